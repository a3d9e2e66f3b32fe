// The GL programs' sources and the small GL helpers the renderer's files share (gl_resources.cpp
// builds the programs and textures, gl_renderer.cpp and gl_interface.cpp set uniforms).
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/math.h"

namespace eng::render {

extern const char* const kMeshVs;
extern const char* const kMeshFs;
extern const char* const kSkyVs;
extern const char* const kSkyFs;
extern const char* const kUiVs;
extern const char* const kUiFs;
extern const char* const kSpriteVs;
extern const char* const kSpriteFs;

/// A linked program, or 0 with the compiler's or linker's message in *error.
GLuint link(const char* vs, const char* fs, std::string* error);
/// The same shader source with a #define after its version line (for variants such as TEXTURED).
std::string withDefine(const char* src, const char* name);
/// How a texture is sampled where it is drawn smaller than it is.
enum class Minify {
    Linear,        ///< from the full image only (no mipmaps)
    Trilinear,     ///< blending the two nearest mipmap levels
    NearestLevel,  ///< from the nearest mipmap level: half the fetches, for a software rasterizer
};
GLuint makeTexture(int w, int h, const std::uint8_t* rgba, Minify minify);

/// A vertex array over `vbo` in the meshes' vertex layout (MeshLayout: position, normal, colour,
/// uv) with `ibo` as its indices; left bound.
GLuint meshVertexArray(GLuint vbo, GLuint ibo);
/// Vertex attributes 0, 1, ... of the bound array buffer: consecutive floats, `sizes` of them each,
/// one vertex after another with nothing between.
void floatAttributes(std::initializer_list<GLint> sizes);

inline GLint loc(GLuint p, const char* name) { return glGetUniformLocation(p, name); }
inline void set3(GLuint p, const char* n, Vec3 v) { glUniform3f(loc(p, n), v.x, v.y, v.z); }
inline void set3(GLuint p, const char* n, Color c) { glUniform3f(loc(p, n), c.r, c.g, c.b); }

}  // namespace eng::render
