#pragma once
// GLSL bodies of the window's shaders, written to the common subset of GLSL 3.30 core and
// GLSL ES 3.00 (explicit precision comes from the header, float literals everywhere).
namespace ft::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace ft::shaders
