#include "engine/render/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/scenes.h"
#include "engine/render/font.h"
#include "engine/render/light.h"
#include "engine/render/mesh_layout.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"

namespace eng::render {

// ---- matrices -------------------------------------------------------------------------------

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return std::fabs(w) > 1e-12f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    // The columns are the rotated, scaled axes; using the engine's own quaternion rotation keeps
    // the renderer in step with Transform whatever the handedness.
    Vec3 ax = r * Vec3{s.x, 0, 0}, ay = r * Vec3{0, s.y, 0}, az = r * Vec3{0, 0, s.z};
    Mat4 o;
    o.m[0] = ax.x, o.m[1] = ax.y, o.m[2] = ax.z;
    o.m[4] = ay.x, o.m[5] = ay.y, o.m[6] = ay.z;
    o.m[8] = az.x, o.m[9] = az.y, o.m[10] = az.z;
    o.m[12] = t.x, o.m[13] = t.y, o.m[14] = t.z;
    return o;
}

Mat4 Mat4::view(Vec3 eye, Quat r) {
    Vec3 ax = r * Vec3::right(), ay = r * Vec3::up(), az = r * Vec3::forward();
    Mat4 o;  // rows are the camera axes: the transpose of the rotation
    o.m[0] = ax.x, o.m[4] = ax.y, o.m[8] = ax.z;
    o.m[1] = ay.x, o.m[5] = ay.y, o.m[9] = ay.z;
    o.m[2] = az.x, o.m[6] = az.y, o.m[10] = az.z;
    o.m[12] = -dot(ax, eye), o.m[13] = -dot(ay, eye), o.m[14] = -dot(az, eye);
    return o;
}

Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovY * 0.5f * kDeg2Rad);
    Mat4 o;
    std::memset(o.m, 0, sizeof o.m);
    o.m[0] = t / aspect;
    o.m[5] = t;
    o.m[10] = (f + n) / (f - n);
    o.m[11] = 1;  // w = z: the camera looks along +z
    o.m[14] = -2 * f * n / (f - n);
    return o;
}

Mat4 Mat4::orthographic(float halfH, float aspect, float n, float f) {
    Mat4 o;
    o.m[0] = 1.0f / (halfH * aspect);
    o.m[5] = 1.0f / halfH;
    o.m[10] = 2.0f / (f - n);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

// ---- shaders --------------------------------------------------------------------------------

namespace {
// Lighting is worked out per vertex: our meshes are flat-shaded (each triangle has its own three
// vertices with the face normal), so this gives the same picture as per-pixel lighting while the
// software rasterizer interpolates fewer varyings and shades each pixel with a few instructions.
// Fog stays per pixel: the offset from the eye is interpolated (exact, it is linear) and its
// length taken per pixel, in high precision, since half floats overflow past 256 m.
const char* kMeshVs = R"(#version 300 es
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
out vec4 vColor;   // lit colour, alpha
out vec3 vFromEye;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat * aNormal);
    float sun = max(dot(n, -uSunDir), 0.0);
    // A touch of sky from above keeps faces in shade readable.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y) + uSunColor * sun;
    vec4 base = aColor * uTint;
    vColor = vec4(base.rgb * light, base.a);
    vFromEye = w.xyz - uCamPos;
#ifdef TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProj * w;
})";

const char* kMeshFs = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in highp vec3 vFromEye;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
uniform vec3 uFogColor;
uniform highp vec2 uFogRamp;   // fog amount = clamp(distance * x + y, 0, 1); zero without fog
out vec4 oColor;
void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(uTex, vUv);
#endif
    highp float d = length(vFromEye);
    float f = clamp(d * uFogRamp.x + uFogRamp.y, 0.0, 1.0);
    oColor = vec4(mix(c.rgb, uFogColor, f), c.a);
})";

const char* kSkyVs = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    // On the far plane: drawn after the opaque meshes with the depth test, it only shades the
    // pixels nothing covers.
    gl_Position = vec4(p, 1.0, 1.0);
})";

const char* kSkyFs = R"(#version 300 es
precision highp float;  // the sky direction and its power need more than half floats
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTan;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 oColor;
// y^0.6 without pow: the software rasterizer turns pow into a call to the C library for every
// pixel. y^0.625 from square roots, then two Newton steps on x^5 = y^3 (error below 1e-5).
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
    vec3 d = normalize(uForward + uRight * vNdc.x * uTan.x + uUp * vNdc.y * uTan.y);
    vec3 c = d.y > 0.0 ? mix(uHorizon, uZenith, pow06(d.y)) : mix(uHorizon, uGround, clamp(-d.y * 4.0, 0.0, 1.0));
    oColor = vec4(c, 1.0);
})";

const char* kUiVs = R"(#version 300 es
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

const char* kUiFs = R"(#version 300 es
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

const char* kSpriteVs = R"(#version 300 es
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

const char* kSpriteFs = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec3 uCamPos;
uniform vec3 uFog;
out vec4 oColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    float d = length(vWorld - uCamPos);
    float f = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    oColor = vec4(c.rgb, c.a * (1.0 - f));
})";

GLuint compile(GLenum type, const char* src, std::string* error) {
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

GLuint link(const char* vs, const char* fs, std::string* error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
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

// The same shader source with a #define after its version line (for variants such as TEXTURED).
std::string withDefine(const char* src, const char* name) {
    std::string s = src;
    std::size_t eol = s.find('\n');
    s.insert(eol + 1, std::string("#define ") + name + " 1\n");
    return s;
}

GLint loc(GLuint p, const char* name) { return glGetUniformLocation(p, name); }
void set3(GLuint p, const char* n, Vec3 v) { glUniform3f(loc(p, n), v.x, v.y, v.z); }
void set3(GLuint p, const char* n, Color c) { glUniform3f(loc(p, n), c.r, c.g, c.b); }

GLuint makeTexture(int w, int h, const std::uint8_t* rgba, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return t;
}
}  // namespace

bool GlRenderer::MeshProgram::build(const char* vs, const char* fs, std::string* error) {
    id = link(vs, fs, error);
    if (!id) return false;
    model = loc(id, "uModel");
    viewProj = loc(id, "uViewProj");
    normalMat = loc(id, "uNormalMat");
    tint = loc(id, "uTint");
    sunDir = loc(id, "uSunDir");
    sunColor = loc(id, "uSunColor");
    ambient = loc(id, "uAmbient");
    camPos = loc(id, "uCamPos");
    fogColor = loc(id, "uFogColor");
    fogRamp = loc(id, "uFogRamp");
    glUseProgram(id);
    glUniform1i(loc(id, "uTex"), 0);
    return true;
}

struct GlRenderer::SceneLight {
    Vec3 direction;
    Color color;
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // The context may already be gone at exit; GL ignores names it does not know.
}

bool GlRenderer::init(std::string* error) {
    // Two variants of the mesh shader: most meshes have no texture and skip the (costly, on a
    // software rasterizer) texture fetch altogether.
    bool meshesOk = plain_.build(kMeshVs, kMeshFs, error) &&
                    textured_.build(withDefine(kMeshVs, "TEXTURED").c_str(), withDefine(kMeshFs, "TEXTURED").c_str(), error);
    skyProgram_ = meshesOk ? link(kSkyVs, kSkyFs, error) : 0;
    // The interface shader without and with the fill cut-out: the software rasterizer runs every
    // branch of a shader for every pixel, so whole images should not pay for the fill's atan.
    uiProgram_ = skyProgram_ ? link(kUiVs, kUiFs, error) : 0;
    uiFillProgram_ = uiProgram_ ? link(kUiVs, withDefine(kUiFs, "FILL").c_str(), error) : 0;
    spriteProgram_ = uiFillProgram_ ? link(kSpriteVs, kSpriteFs, error) : 0;
    if (!spriteProgram_) return false;

    std::uint8_t w[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, w, false);
    // The default particle: a soft round dot.
    std::vector<std::uint8_t> dot(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
            float a = clamp01(1 - d);
            std::uint8_t* p = &dot[(y * 32 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(a * a * 255);
        }
    dot_ = makeTexture(32, 32, dot.data(), true);

    glGenTextures(1, &atlas_);
    resetAtlas();

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const GLsizei us = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, r));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, lx));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, us, (void*)offsetof(UiVertex, fill));

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    const GLsizei ss = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ss, (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ss, (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, ss, (void*)(7 * sizeof(float)));

    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);
    return true;
}

void GlRenderer::resetAtlas() {
    glBindTexture(GL_TEXTURE_2D, atlas_);
    std::vector<std::uint8_t> zero(std::size_t(atlasSize_) * atlasSize_, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlasX_ = atlasY_ = atlasRow_ = 1;
    glyphs_.clear();
}

const GlRenderer::Glyph* GlRenderer::glyph(std::uint32_t cp, int size) {
    std::uint64_t key = (std::uint64_t(cp) << 16) | std::uint64_t(size & 0xffff);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    GlyphBitmap bm;
    if (!Fonts::instance().rasterize(cp, float(size), bm)) return nullptr;
    if (bm.width + 2 > atlasSize_ || bm.height + 2 > atlasSize_) return nullptr;
    if (atlasX_ + bm.width + 1 > atlasSize_) {  // next shelf
        atlasX_ = 1;
        atlasY_ += atlasRow_ + 1;
        atlasRow_ = 0;
    }
    if (atlasY_ + bm.height + 1 > atlasSize_) {
        // Full: start over. Text drawn earlier this frame is already flushed to the screen.
        flushUi();
        resetAtlas();
    }
    Glyph g;
    g.w = bm.width;
    g.h = bm.height;
    g.ox = bm.offsetX;
    g.oy = bm.offsetY;
    g.advance = bm.advance;
    float inv = 1.0f / float(atlasSize_);
    g.u0 = atlasX_ * inv;
    g.v0 = atlasY_ * inv;
    g.u1 = (atlasX_ + bm.width) * inv;
    g.v1 = (atlasY_ + bm.height) * inv;
    if (bm.width > 0 && bm.height > 0) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, atlasX_, atlasY_, bm.width, bm.height, GL_RED, GL_UNSIGNED_BYTE,
                        bm.alpha.data());
    }
    atlasX_ += bm.width + 1;
    atlasRow_ = std::max(atlasRow_, bm.height);
    return &(glyphs_[key] = g);
}

GlRenderer::GpuMesh* GlRenderer::meshFor(const MeshRef& m) {
    if (!m || m->indices.empty()) return nullptr;
    auto it = meshes_.find(m.get());
    if (it != meshes_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    MeshLayout layout = layoutMesh(*m);
    if (layout.indices.empty()) return nullptr;
    const std::vector<float>& v = layout.vertices;
    GpuMesh g;
    g.ref = m;
    g.count = GLsizei(layout.indices.size());
    g.chunks = std::move(layout.chunks);
    g.lastUsed = frame_;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(layout.indices.size() * 4), layout.indices.data(), GL_STATIC_DRAW);
    const GLsizei st = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st, (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, st, (void*)(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, st, (void*)(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, st, (void*)(10 * sizeof(float)));
    glBindVertexArray(0);
    return &(meshes_[m.get()] = std::move(g));
}

GLuint GlRenderer::textureFor(const TextureRef& t) {
    if (!t || t->width <= 0 || t->height <= 0 ||
        t->rgba.size() < std::size_t(t->width) * std::size_t(t->height) * 4)
        return white_;
    auto it = textures_.find(t.get());
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.id;
    }
    GpuTexture g;
    g.ref = t;
    g.lastUsed = frame_;
    g.id = makeTexture(t->width, t->height, t->rgba.data(), true);
    return (textures_[t.get()] = std::move(g)).id;
}

void GlRenderer::collectGarbage() {
    // Meshes and textures nobody drew for a while give their GL memory back (and their data).
    const std::uint64_t keep = 600;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second.lastUsed > keep) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > keep) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

GlRenderer::SceneLight GlRenderer::sceneLight(World& world, const RenderSettings& rs) {
    for (Light* l : world.findComponents<Light>())
        if (l->isActiveAndEnabled() && l->type == LightType::Directional) {
            Color c = l->color;
            return {l->transform().forward().normalized(),
                    {c.r * l->intensity, c.g * l->intensity, c.b * l->intensity, 1}};
        }
    Vec3 d = rs.sunDirection.normalized();
    if (d.sqrLength() < 0.5f) d = Vec3{0, -1, 0};
    Color c = rs.sunColor;
    return {d, {c.r * rs.sunIntensity, c.g * rs.sunIntensity, c.b * rs.sunIntensity, 1}};
}

// ---- the frame ------------------------------------------------------------------------------

static std::vector<Camera*> camerasByDepth(World& world) {
    std::vector<Camera*> cams;
    for (Camera* c : world.findComponents<Camera>())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

void GlRenderer::renderWorld(World& world, int w, int h, GLuint fbo, bool withInterface) {
    ++frame_;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const RenderSettings& rs = SceneManager::of(world).settings();
    SceneLight light = sceneLight(world, rs);
    for (Camera* cam : camerasByDepth(world)) {
        const Rect& v = cam->viewport;
        int x0 = int(std::lround(clamp01(v.x) * w)), y0 = int(std::lround(clamp01(v.y) * h));
        int x1 = int(std::lround(clamp01(v.x + v.width) * w)), y1 = int(std::lround(clamp01(v.y + v.height) * h));
        if (x1 <= x0 || y1 <= y0) continue;
        drawCamera(world, *cam, x0, y0, x1 - x0, y1 - y0, light, rs);
    }
    if (withInterface) {
        const Screen& s = world.screen();
        drawInterface(w, h, s.width > 0 ? float(w) / float(s.width) : 1, s.height > 0 ? float(h) / float(s.height) : 1);
    }
    if (frame_ % 120 == 0) collectGarbage();
}

void GlRenderer::renderSingleCamera(World& world, Camera& cam, int w, int h, GLuint fbo) {
    ++frame_;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const RenderSettings& rs = SceneManager::of(world).settings();
    drawCamera(world, cam, 0, 0, w, h, sceneLight(world, rs), rs);
}

void GlRenderer::drawSky(const Camera& cam, float aspect, const RenderSettings& rs) {
    const Transform& t = cam.transform();
    Quat r = t.rotation();
    float ty = std::tan(cam.fieldOfView * 0.5f * kDeg2Rad);
    glUseProgram(skyProgram_);
    set3(skyProgram_, "uRight", r * Vec3::right());
    set3(skyProgram_, "uUp", r * Vec3::up());
    set3(skyProgram_, "uForward", r * Vec3::forward());
    glUniform2f(loc(skyProgram_, "uTan"), ty * aspect, ty);
    Color zen = rs.sky;
    Color hor = rs.fog ? lerp(rs.sky, rs.fogColor, 0.75f) : lerp(rs.sky, Color::white(), 0.45f);
    set3(skyProgram_, "uZenith", zen);
    set3(skyProgram_, "uHorizon", hor);
    set3(skyProgram_, "uGround", rs.fog ? rs.fogColor : lerp(hor, Color::black(), 0.3f));
    // Where a mesh was drawn the depth is below the far plane and the sky fails the test, so its
    // gradient is only worked out for the pixels that show it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void GlRenderer::setFrustum(const Mat4& viewProj) {
    // The six clip planes from the rows of the view-projection matrix (-w <= x, y, z <= w),
    // normalised so a plane's value is a distance.
    const float* m = viewProj.m;
    auto row = [&](int i) { return std::array<float, 4>{m[i], m[4 + i], m[8 + i], m[12 + i]}; };
    auto r3 = row(3);
    for (int i = 0; i < 3; ++i) {
        auto r = row(i);
        for (int sgn = 0; sgn < 2; ++sgn) {
            std::array<float, 4>& p = frustum_[i * 2 + sgn];
            for (int k = 0; k < 4; ++k) p[k] = sgn ? r3[k] - r[k] : r3[k] + r[k];
            float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (len > 1e-12f)
                for (float& f : p) f /= len;
        }
    }
}

bool GlRenderer::sphereInView(Vec3 c, float r) const {
    for (const auto& p : frustum_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
}

void GlRenderer::setCameraUniforms(const MeshProgram& p, const Mat4& viewProj, Vec3 eye, const SceneLight& light,
                                   const RenderSettings& rs) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
    glUniform3f(p.sunDir, light.direction.x, light.direction.y, light.direction.z);
    glUniform3f(p.sunColor, light.color.r, light.color.g, light.color.b);
    glUniform3f(p.ambient, rs.ambient.r, rs.ambient.g, rs.ambient.b);
    glUniform3f(p.camPos, eye.x, eye.y, eye.z);
    glUniform3f(p.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    // Fog grows linearly from fogStart to fogEnd: amount = distance * scale + offset, clamped.
    float scale = rs.fog ? 1.0f / std::max(rs.fogEnd - rs.fogStart, 0.001f) : 0.0f;
    glUniform2f(p.fogRamp, scale, -rs.fogStart * scale);
}

void GlRenderer::drawMeshes(const std::vector<MeshDraw>& draws, const Mat4& viewProj, Vec3 eye,
                            const SceneLight& light, const RenderSettings& rs) {
    if (draws.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    const MeshProgram* prog = nullptr;
    GLuint boundTex = ~0u;
    const GpuMesh* boundMesh = nullptr;
    bool ccw = false;
    Color tint{-1, -1, -1, -1};
    for (const MeshDraw& d : draws) {
        const MeshProgram* want = d.texture ? &textured_ : &plain_;
        if (want != prog) {
            prog = want;
            setCameraUniforms(*prog, viewProj, eye, light, rs);
            tint = {-1, -1, -1, -1};
        }
        if (d.texture && d.texture != boundTex) {
            glBindTexture(GL_TEXTURE_2D, d.texture);
            boundTex = d.texture;
        }
        const Transform& t = d.renderer->transform();
        Vec3 s = t.lossyScale();
        Quat r = t.rotation();
        Mat4 model = Mat4::trs(t.position(), r, s);
        // Normals go through the inverse scale; a mirrored object turns its winding.
        auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; };
        Vec3 nx = r * Vec3{inv(s.x), 0, 0}, ny = r * Vec3{0, inv(s.y), 0}, nz = r * Vec3{0, 0, inv(s.z)};
        float nm[9] = {nx.x, nx.y, nx.z, ny.x, ny.y, ny.z, nz.x, nz.y, nz.z};
        glUniformMatrix4fv(prog->model, 1, GL_FALSE, model.m);
        glUniformMatrix3fv(prog->normalMat, 1, GL_FALSE, nm);
        Color c = d.renderer->color;
        if (c.r != tint.r || c.g != tint.g || c.b != tint.b || c.a != tint.a) {
            glUniform4f(prog->tint, c.r, c.g, c.b, c.a);
            tint = c;
        }
        bool mirrored = s.x * s.y * s.z < 0;
        if (mirrored != ccw) {
            glFrontFace(mirrored ? GL_CCW : GL_CW);
            ccw = mirrored;
        }
        if (d.mesh != boundMesh) {
            glBindVertexArray(d.mesh->vao);
            boundMesh = d.mesh;
        }
        if (d.mesh->chunks.size() <= 1) {
            glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
            continue;
        }
        // A large mesh: only its chunks in the view, consecutive ones in one draw.
        float grow = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        std::uint32_t runFirst = 0, runCount = 0;
        auto drawRun = [&] {
            if (runCount)
                glDrawElements(GL_TRIANGLES, GLsizei(runCount), GL_UNSIGNED_INT,
                               (const void*)(std::uintptr_t(runFirst) * sizeof(std::uint32_t)));
            runCount = 0;
        };
        for (const MeshChunk& c : d.mesh->chunks) {
            if (!sphereInView(model.transformPoint(c.centre), c.radius * grow)) {
                drawRun();
                continue;
            }
            if (runCount && runFirst + runCount != c.firstIndex) drawRun();
            if (!runCount) runFirst = c.firstIndex;
            runCount += c.indexCount;
        }
        drawRun();
    }
    if (ccw) glFrontFace(GL_CW);
}

void GlRenderer::drawCamera(World& world, Camera& cam, int x, int y, int w, int h, const SceneLight& light,
                            const RenderSettings& rs) {
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    float aspect = float(w) / float(h);
    switch (cam.clearFlags) {
    case ClearFlags::Skybox:
        glClear(GL_DEPTH_BUFFER_BIT);  // the sky itself goes in after the opaque meshes
        break;
    case ClearFlags::SolidColor:
        glClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case ClearFlags::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case ClearFlags::Nothing:
        break;
    }

    const Transform& ct = cam.transform();
    Vec3 eye = ct.position();
    float nearZ = std::max(cam.nearClip, 0.01f), farZ = std::max(cam.farClip, nearZ + 0.1f);
    Mat4 proj = cam.orthographic ? Mat4::orthographic(cam.orthographicSize, aspect, nearZ, farZ)
                                 : Mat4::perspective(clamp(cam.fieldOfView, 1, 179), aspect, nearZ, farZ);
    Mat4 viewProj = proj * Mat4::view(eye, ct.rotation());
    setFrustum(viewProj);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from the front
    glDisable(GL_BLEND);

    // Gather what this camera sees, then draw the opaque meshes sorted by shader, texture and
    // mesh (fewest state changes) and the blended ones back to front.
    opaque_.clear();
    blended_.clear();
    for (MeshRenderer* mr : world.findComponents<MeshRenderer>()) {
        if (!mr->isActiveAndEnabled() || !mr->mesh) continue;
        if (!(cam.cullingMask & (1 << mr->object().layer()))) continue;
        if (!mr->isVisibleFrom(cam)) continue;
        GpuMesh* g = meshFor(mr->mesh);
        if (!g) continue;
        GLuint tex = mr->texture ? textureFor(mr->texture) : 0;
        if (tex == white_) tex = 0;  // a texture that cannot be used draws as none
        MeshDraw d{mr, g, tex, distance(mr->transform().position(), eye)};
        (mr->transparent() ? blended_ : opaque_).push_back(d);
    }
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const MeshDraw& a, const MeshDraw& b) {
        if (a.texture != b.texture) return a.texture < b.texture;  // untextured (0) first
        return a.mesh < b.mesh;
    });
    drawMeshes(opaque_, viewProj, eye, light, rs);

    if (cam.clearFlags == ClearFlags::Skybox) drawSky(cam, aspect, rs);

    if (!blended_.empty()) {
        std::stable_sort(blended_.begin(), blended_.end(),
                         [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawMeshes(blended_, viewProj, eye, light, rs);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    drawParticles(world, cam, viewProj, rs);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::drawParticles(World& world, const Camera& cam, const Mat4& viewProj, const RenderSettings& rs) {
    std::vector<ParticleSystem*> systems;
    for (ParticleSystem* p : world.findComponents<ParticleSystem>())
        if (p->isActiveAndEnabled() && !p->particles().empty() && (cam.cullingMask & (1 << p->object().layer())))
            systems.push_back(p);
    if (systems.empty()) return;
    const Transform& ct = cam.transform();
    Vec3 right = ct.right(), up = ct.up(), eye = ct.position();
    glUseProgram(spriteProgram_);
    glUniformMatrix4fv(loc(spriteProgram_, "uViewProj"), 1, GL_FALSE, viewProj.m);
    set3(spriteProgram_, "uCamPos", eye);
    glUniform3f(loc(spriteProgram_, "uFog"), rs.fogStart, rs.fogEnd, rs.fog ? 1.0f : 0.0f);
    glUniform1i(loc(spriteProgram_, "uTex"), 0);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // Every system's sprites go into one buffer, uploaded once; each system is then one draw.
    spriteVerts_.clear();
    spriteBatches_.clear();
    for (ParticleSystem* ps : systems) {
        GLint first = GLint(spriteVerts_.size() / 9);
        for (const Particle& p : ps->particles()) {
            float s = ps->sizeOf(p) * 0.5f;
            Color c = ps->colorOf(p);
            Vec3 r = right * s, u = up * s;
            Vec3 q[4] = {p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u};
            Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            for (int k : {0, 1, 2, 0, 2, 3})
                spriteVerts_.insert(spriteVerts_.end(), {q[k].x, q[k].y, q[k].z, c.r, c.g, c.b, c.a, uv[k].x, uv[k].y});
        }
        GLuint tex = ps->texture ? textureFor(ps->texture) : dot_;
        spriteBatches_.push_back({tex, first, GLsizei(spriteVerts_.size() / 9) - first, ps->additive, false});
    }
    uploadStream(spriteVbo_, spriteVerts_.data(), spriteVerts_.size() * sizeof(float));
    for (const Batch& b : spriteBatches_) {
        glBlendFunc(GL_SRC_ALPHA, b.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// ---- the interface --------------------------------------------------------------------------

void GlRenderer::drawInterface(int w, int h, float sx, float sy) {
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GLuint p : {uiProgram_, uiFillProgram_}) {
        glUseProgram(p);
        glUniform2f(loc(p, "uScreen"), float(w), float(h));
        glUniform1i(loc(p, "uTex"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    uiVerts_.clear();
    uiBatches_.clear();
    uiTexture_ = white_;
    uiFill_ = false;
    uiBatchStart_ = 0;
    drawList(ui::canvasDrawList(), sx, sy);
    drawList(ui::guiDrawList(), sx, sy);
    flushUi();
    glDisable(GL_BLEND);
}

void GlRenderer::drawList(const ui::DrawList& list, float sx, float sy) {
    std::vector<const ui::DrawItem*> items;
    items.reserve(list.items.size());
    for (const ui::DrawItem& it : list.items) items.push_back(&it);
    std::stable_sort(items.begin(), items.end(), [](const ui::DrawItem* a, const ui::DrawItem* b) {
        if (a->depth != b->depth) return a->depth > b->depth;
        return a->order < b->order;
    });
    for (const ui::DrawItem* it : items) {
        if (it->kind == ui::DrawItem::Kind::Text) addText(*it, sx, sy);
        else addQuad(*it, sx, sy);
    }
}

void GlRenderer::uploadStream(GLuint vbo, const void* data, std::size_t bytes) {
    // Orphan the old storage first: a software rasterizer that may still be reading the buffer
    // for an earlier draw would otherwise make us wait until it has finished.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

void GlRenderer::endUiBatch() {
    GLint end = GLint(uiVerts_.size());
    if (end > uiBatchStart_) uiBatches_.push_back({uiTexture_, uiBatchStart_, end - uiBatchStart_, false, uiFill_});
    uiBatchStart_ = end;
}

void GlRenderer::flushUi() {
    // The vertices gathered so far, in one upload, then one draw per run of the same texture.
    endUiBatch();
    if (uiBatches_.empty()) return;
    glBindVertexArray(uiVao_);
    uploadStream(uiVbo_, uiVerts_.data(), uiVerts_.size() * sizeof(UiVertex));
    GLuint program = 0;
    for (const Batch& b : uiBatches_) {
        GLuint want = b.fill ? uiFillProgram_ : uiProgram_;
        if (want != program) glUseProgram(program = want);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glBindVertexArray(0);
    uiVerts_.clear();
    uiBatches_.clear();
    uiBatchStart_ = 0;
}

void GlRenderer::addQuad(const ui::DrawItem& it, float sx, float sy) {
    if (it.width == 0 || it.height == 0 || it.color.a <= 0) return;
    GLuint tex = it.texture ? textureFor(it.texture) : white_;
    bool fill = it.fill < 0.9999f;
    if (tex != uiTexture_ || fill != uiFill_) {
        endUiBatch();
        uiTexture_ = tex;
        uiFill_ = fill;
    }
    float x0 = it.x, y0 = it.y, x1 = it.x + it.width, y1 = it.y + it.height;
    Vec2 corner[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};  // top-left, clockwise on screen
    Vec2 uv[4] = {{it.uvMin.x, it.uvMin.y}, {it.uvMax.x, it.uvMin.y}, {it.uvMax.x, it.uvMax.y}, {it.uvMin.x, it.uvMax.y}};
    Vec2 local[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    float c = std::cos(it.rotation * kDeg2Rad), s = std::sin(it.rotation * kDeg2Rad);
    UiVertex v[4];
    for (int k = 0; k < 4; ++k) {
        Vec2 p = corner[k];
        if (it.rotation != 0) {
            Vec2 d = p - it.pivot;  // y down, so this turns clockwise on screen
            p = it.pivot + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
        }
        v[k] = {p.x * sx, p.y * sy, uv[k].x, uv[k].y, it.color.r, it.color.g, it.color.b, it.color.a,
                local[k].x, local[k].y, it.fill, float(it.fillMethod), float(it.fillOrigin), 0};
    }
    for (int k : {0, 1, 2, 0, 2, 3}) uiVerts_.push_back(v[k]);
}

void GlRenderer::addText(const ui::DrawItem& it, float sx, float sy) {
    if (it.text.empty() || it.color.a <= 0) return;
    Fonts& fonts = Fonts::instance();
    if (!fonts.ensureLoaded()) return;
    if (uiTexture_ != atlas_ || uiFill_) {
        endUiBatch();
        uiTexture_ = atlas_;
        uiFill_ = false;
    }
    // Lay out in draw-list pixels, rasterize at the size the screen shows.
    float scale = std::min(sx, sy);
    int px = std::max(1, int(std::lround(it.fontSize * scale)));
    float size = float(px) / scale;
    std::vector<std::string> lines = wrapText(it.text, size, it.wrap ? it.width : 0);
    float lineH = fonts.lineHeight(size);
    float top = it.y;
    if (it.verticalCenter) top = it.y + (it.height - lineH * float(lines.size())) * 0.5f;
    float ascent = fonts.ascent(size);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        float lw = fonts.measure(lines[li], size);
        float x = it.x;
        if (it.align == ui::TextAlign::Center) x = it.x + (it.width - lw) * 0.5f;
        else if (it.align == ui::TextAlign::Right) x = it.x + it.width - lw;
        // Pen in screen pixels, snapped so glyphs stay crisp.
        float penX = std::round(x * sx);
        float baseY = std::round((top + ascent + lineH * float(li)) * sy);
        for (std::uint32_t cp : decodeUtf8(lines[li])) {
            const Glyph* g = glyph(cp, px);
            if (!g) continue;
            if (uiTexture_ != atlas_) uiTexture_ = atlas_;  // the atlas may have been reset and flushed
            if (g->w > 0 && g->h > 0) {
                float gx0 = penX + float(g->ox), gy0 = baseY + float(g->oy);
                float gx1 = gx0 + float(g->w), gy1 = gy0 + float(g->h);
                UiVertex v[4] = {
                    {gx0, gy0, g->u0, g->v0, it.color.r, it.color.g, it.color.b, it.color.a, 0, 1, 1, 0, 0, 1},
                    {gx1, gy0, g->u1, g->v0, it.color.r, it.color.g, it.color.b, it.color.a, 1, 1, 1, 0, 0, 1},
                    {gx1, gy1, g->u1, g->v1, it.color.r, it.color.g, it.color.b, it.color.a, 1, 0, 1, 0, 0, 1},
                    {gx0, gy1, g->u0, g->v1, it.color.r, it.color.g, it.color.b, it.color.a, 0, 0, 1, 0, 0, 1}};
                for (int k : {0, 1, 2, 0, 2, 3}) uiVerts_.push_back(v[k]);
            }
            penX += g->advance * scale;
        }
    }
}

// ---- offscreen ------------------------------------------------------------------------------

bool GlRenderer::offscreenTarget(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (fbo_ && fboW_ == w && fboH_ == h) return true;
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &colorRb_);
        glDeleteRenderbuffers(1, &depthRb_);
    }
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    fboW_ = w;
    fboH_ = h;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::error("offscreen framebuffer is incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo_);
        fbo_ = 0;
        return false;
    }
    return true;
}

bool GlRenderer::drawAndFinish(int w, int h, const std::function<void(GLuint)>& draw) {
    if (!offscreenTarget(w, h)) return false;
    draw(fbo_);
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool GlRenderer::readBack(int w, int h, std::vector<std::uint8_t>& rgba, const std::function<void(GLuint)>& draw) {
    if (!offscreenTarget(w, h)) return false;
    draw(fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    const std::size_t row = std::size_t(w) * 4;
    rgba.resize(row * std::size_t(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom-up; images go top-down: swap the rows in place.
    readRow_.resize(row);
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* a = &rgba[std::size_t(y) * row];
        std::uint8_t* b = &rgba[std::size_t(h - 1 - y) * row];
        std::memcpy(readRow_.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, readRow_.data(), row);
    }
    return true;
}

}  // namespace eng::render
