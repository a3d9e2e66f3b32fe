/*
 * Supplies the renderer's GLSL ES 3.00 sources, and the helpers that turn them into programs and
 * describe vertex buffers and textures to GL. A source first goes through withDefine, once per
 * switch, if a variant is wanted; link then compiles both stages and returns one program, or 0
 * with the reason in the error string. The attribute locations written in the shaders are tied to
 * buffer layouts by floatAttributes, which numbers attributes in the order their sizes are given.
 * The helpers keep no state of their own but work on GL's current bindings, so some leave an
 * object bound that the caller goes on to use.
 */
#include "engine/render/gl_shaders.h"
#include "engine/render/mesh_layout.h"

#include <string>

namespace eng::render {

// Lighting is worked out per vertex: our meshes are flat-shaded (each triangle has its own three
// vertices with the face normal), so this gives the same picture as per-pixel lighting while the
// software rasterizer interpolates fewer varyings and shades each pixel with a few instructions.
// Fog is worked out per vertex too where the triangles are small against the fog's ramp (a few
// metres against hundreds, so the difference is far below a step of colour): the pixel shader is
// then a copy of its input. Meshes with triangles large in the world (a ground plane, a scaled
// wall) take the PIXEL_FOG variant, which interpolates the offset from the eye (exact, it is
// linear) and takes its length per pixel, in high precision since half floats overflow past 256 m.
const char* const kMeshVs = R"(#version 300 es
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec4 aColor;
layout(location=3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uTint;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
// FLAT_FACES: a mesh laid out with shared corners (mesh_layout.h): the colour is the face's, from
// its last corner, and the other corners only lend their positions.
#ifdef FLAT_FACES
flat out vec4 vColor;
#else
out vec4 vColor;   // lit (and, without PIXEL_FOG, fogged) colour, alpha
#endif
#ifdef PIXEL_FOG
out vec3 vFromEye;
#else
uniform vec3 uFogColor;
uniform vec2 uFogRamp;   // fog amount = clamp(distance * x + y, 0, 1); zero without fog
#ifdef TEXTURED
#ifdef FLAT_FACES
flat out vec3 vFog;
#else
out vec3 vFog;     // the fog's share of the colour, added after the texture
#endif
#endif
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
#ifdef WORLD_SPACE
    // A material batch: positions and unit normals are already in the world.
    vec4 w = vec4(aPos, 1.0);
    vec3 n = aNormal;
#else
    vec4 w = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat * aNormal);
#endif
    float sun = max(dot(n, -uSunDir), 0.0);
    // A touch of sky from above keeps faces in shade readable.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uSunColor * sun;
    vec4 base = aColor * uTint;
    vec3 lit = base.rgb * light;
#ifdef PIXEL_FOG
    vColor = vec4(lit, base.a);
    vFromEye = w.xyz - uCamPos;
#else
    float f = clamp(length(w.xyz - uCamPos) * uFogRamp.x + uFogRamp.y, 0.0, 1.0);
#ifdef TEXTURED
    vColor = vec4(lit * (1.0 - f), base.a);
    vFog = uFogColor * f;
#else
    vColor = vec4(mix(lit, uFogColor, f), base.a);
#endif
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProj * w;
})";

// Takes the same TEXTURED, PIXEL_FOG and FLAT_FACES switches as the vertex stage it is linked
// with, since varyings and their flat qualifiers have to agree; WORLD_SPACE changes nothing here.
// With a texture and per-vertex fog the fog's share is added after the texel, so the texture does
// not tint it: at f = 0.25 the result is lit * 0.75 * texel + fog * 0.25, the same as mixing the
// textured colour with the fog.
const char* const kMeshFs = R"(#version 300 es
precision mediump float;
#ifdef FLAT_FACES
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
#ifdef PIXEL_FOG
in highp vec3 vFromEye;
uniform vec3 uFogColor;
uniform highp vec2 uFogRamp;
#elif defined(TEXTURED) && defined(FLAT_FACES)
flat in vec3 vFog;
#elif defined(TEXTURED)
in vec3 vFog;
#endif
out vec4 oColor;
void main() {
#ifdef PIXEL_FOG
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTex, vUv);
#endif
    highp float d = length(vFromEye);
    float f = clamp(d * uFogRamp.x + uFogRamp.y, 0.0, 1.0);
    oColor = vec4(mix(c.rgb, uFogColor, f), c.a);
#elif defined(TEXTURED)
    vec4 t = texture(uTex, vUv);
    oColor = vec4(vColor.rgb * t.rgb + vFog, vColor.a * t.a);
#else
    oColor = vColor;
#endif
})";

// The sky is a dome of rings round the eye whose colours are worked out per vertex (the gradient
// depends only on a direction's height, and the rings are close where it changes fast, at the
// horizon), so its pixels only copy the interpolated colour.
const char* const kSkyVs = R"(#version 300 es
layout(location=0) in vec3 aDir;
uniform mat4 uViewProj;  // the camera's turn and projection, without its position
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
// y^0.6 from square roots (y^0.625), then two Newton steps on x^5 = y^3 (error below 1e-5).
float pow06(float y) {
    float r = sqrt(y);
    float x = max(r * sqrt(sqrt(r)), 1e-6);
    float y3 = y * y * y;
    float x2 = x * x;
    x = (4.0 * x + y3 / (x2 * x2)) * 0.2;
    x2 = x * x;
    x = (4.0 * x + y3 / (x2 * x2)) * 0.2;
    return x;
}
void main() {
    float y = aDir.y;
    vColor = y > 0.0 ? mix(uHorizon, uZenith, pow06(y)) : mix(uHorizon, uGround, clamp(-y * 4.0, 0.0, 1.0));
    // Drawn first without depth, or after the opaque meshes at the far plane (GlRenderer::drawSky).
    gl_Position = uViewProj * vec4(aDir, 1.0);
})";

const char* const kSkyFs = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 oColor;
void main() {
    oColor = vec4(vColor, 1.0);
})";

// Turns pixels with the origin at the top left into clip space, where y points up, hence the
// flipped sign. On an 800 by 600 uScreen the pixel (200, 150) becomes 200 / 800 * 2 - 1 = -0.5 and
// 1 - 150 / 600 * 2 = 0.5. The inputs follow the 4, 4, 2, 4 float layout that GlRenderer::init
// asserts for UiVertex.
const char* const kUiVs = R"(#version 300 es
layout(location=0) in vec4 aPosUv;
layout(location=1) in vec4 aColor;
layout(location=2) in vec2 aLocal;
layout(location=3) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vFill;
void main() {
    vUv = aPosUv.zw;
    vColor = aColor;
    vLocal = aLocal;
    vFill = aFill;
    gl_Position = vec4(aPosUv.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosUv.y / uScreen.y * 2.0, 0.0, 1.0);
})";

// Method 0 cuts along x, 1 along y and 2 by angle round the centre. With amount 0.3 and method 0,
// origin 0 keeps x up to 0.3 and another origin keeps x from 0.7. In the radial case origin 2
// starts at angle 0, so a pixel at d = (0.5, 0) has rel = 0.25 and goes once amount falls below
// that. The 0.5 added before int() rounds values that interpolation left slightly low. Text reads
// its coverage from red because the glyph atlas is a one-channel texture.
const char* const kUiFs = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;   // amount, method, origin, mode (0 image, 1 text coverage)
uniform sampler2D uTex;
out vec4 oColor;
void main() {
#ifdef FILL
    // Partly filled images (bars, radial timers) cut pixels away; only they pay for it.
    float amount = vFill.x;
    int method = int(vFill.y + 0.5);
    int origin = int(vFill.z + 0.5);
    if (amount < 0.9999) {
        if (method == 0 && (origin == 0 ? vLocal.x > amount : vLocal.x < 1.0 - amount)) discard;
        if (method == 1 && (origin == 0 ? vLocal.y > amount : vLocal.y < 1.0 - amount)) discard;
        if (method == 2) {
            vec2 d = vLocal - vec2(0.5);
            float a = atan(d.x, d.y);  // 0 at the top, growing clockwise
            float start = origin == 0 ? 3.14159265 : origin == 1 ? 1.5707963 : origin == 2 ? 0.0 : -1.5707963;
            float rel = mod(a - start + 6.2831853, 6.2831853) / 6.2831853;
            if (rel > amount) discard;
        }
    }
#endif
    vec4 t = texture(uTex, vUv);
    oColor = vFill.w > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
})";

// Corners arrive already placed in the world, so there is no model matrix; the position is also
// passed on for the fragment stage to measure its fog distance.
const char* const kSpriteVs = R"(#version 300 es
layout(location=0) in vec3 aPos;
layout(location=1) in vec4 aColor;
layout(location=2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vUv = aUv;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
})";

// Fog fades a sprite's alpha instead of mixing in a fog colour. uFog holds the start distance, the
// end distance and the strength: with (100, 300, 1) a pixel 200 away gets f = 0.5 and keeps half
// its alpha. The max() avoids a division by zero when start and end coincide.
const char* const kSpriteFs = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
in highp vec3 vWorld;
uniform sampler2D uTex;
uniform highp vec3 uCamPos;
uniform highp vec3 uFog;
out vec4 oColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    // In high precision: the square of a distance past 256 m overflows a medium-precision float,
    // which fogged far sprites (a lightning flash over the hills) away entirely.
    highp float d = length(vWorld - uCamPos);
    highp float f = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    oColor = vec4(c.rgb, c.a * (1.0 - f));
})";

// Returns a shader the caller must delete, or 0 after freeing it and, if error is not null,
// storing the driver's log there, cut to the buffer's size.
static GLuint compile(GLenum type, const char* src, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        if (error) *error = std::string("shader does not compile: ") + buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The caller owns the returned program. On 0 nothing is left allocated, and error, which may be
// null, tells which step failed.
GLuint link(const char* vs, const char* fs, std::string* error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        // No program holds the vertex shader yet, so it has to be freed here.
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion, so they live as long as the program and go
    // with it; from here on the program is the one name to look after.
    glDeleteShader(v);
    glDeleteShader(f);
    // Two stages that compile can still fail together, for instance when a varying's type differs
    // between them.
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        if (error) *error = std::string("shaders do not link: ") + buf;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Puts the define on the second line, because #version has to stay first: "#version 300 es" is
// followed by "#define FILL 1", then the rest. The source must therefore have a line break after
// its version. Calls can be stacked for several switches, and as the text is copied first, the
// result may be assigned to the very string src points into, as GlRenderer::init does.
std::string withDefine(const char* src, const char* name) {
    std::string s = src;
    std::size_t eol = s.find('\n');
    s.insert(eol + 1, std::string("#define ") + name + " 1\n");
    return s;
}


// Leaves the new vertex array and ibo bound. GlRenderer::meshFor relies on this: it uploads its
// indices straight after the call for g.ibo, so that call has to come last, after the one for
// g.facingIbo.
GLuint meshVertexArray(GLuint vbo, GLuint ibo) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The index buffer binding is stored in the vertex array, so it must follow glBindVertexArray;
    // the vertex buffer is recorded by the attribute pointers set below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    static_assert(MeshLayout::kFloatsPerVertex == 3 + 3 + 4 + 2, "position, normal, colour, uv");
    floatAttributes({3, 3, 4, 2});
    return vao;
}

// Describes interleaved floats for the vertex array and array buffer bound at the time; both must
// be bound beforehand. Sizes {3, 3, 4, 2} give locations 0 to 3, a stride of 12 floats or 48
// bytes, and byte offsets 0, 12, 24 and 40.
void floatAttributes(std::initializer_list<GLint> sizes) {
    GLint stride = 0;
    // The first pointer already needs the full stride, hence a separate pass.
    for (GLint n : sizes) stride += n;
    GLuint index = 0;
    std::uintptr_t offset = 0;
    for (GLint n : sizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index++, n, GL_FLOAT, GL_FALSE, GLsizei(stride * GLint(sizeof(float))), (const void*)offset);
        offset += std::uintptr_t(n) * sizeof(float);
    }
}

// Returns a texture the caller owns and leaves it bound. rgba must hold w * h * 4 bytes, which
// GlRenderer::textureFor checks before calling; GL copies them, so the caller's buffer may go
// afterwards.
GLuint makeTexture(int w, int h, const std::uint8_t* rgba, Minify minify) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (minify != Minify::Linear) {
        // Has to follow the upload, as the smaller levels are computed from level 0.
        glGenerateMipmap(GL_TEXTURE_2D);
        // Trilinear blends two mipmap levels; the other choice filters within the nearest one,
        // which takes half the texel reads.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        minify == Minify::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    } else {
        // GL's default minifying filter expects mipmaps, and without them the texture would be
        // incomplete and sample as black, so this must be set even for a single level.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}

}  // namespace eng::render
