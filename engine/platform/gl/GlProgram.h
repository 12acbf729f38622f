#pragma once
// A linked GLSL program with cached uniform locations. Shader bodies get the version header of
// the target (desktop GL 3.3 core, or OpenGL ES 3.0 / WebGL 2 in the browser build: only kShaderHeader
// differs).
#include <map>
#include <string>

#include "engine/base/Result.h"

namespace ft {

class ProgramCache;

#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Loads the program from `cache` when it keeps one for these sources, else compiles and links it
  // (and hands the cache its binary); an Error with the compiler's log on failure. `defines`
  // ("#define X\n" lines) go after the version header, before both bodies.
  Result<void> Build(ProgramCache& cache, const char* name, const char* vertexBody, const char* fragmentBody,
                     const std::string& defines = "");
  void Use() const;
  // Location of a uniform (-1 when the program has none of that name; setting -1 is a no-op in GL).
  int Uniform(const char* name);
  unsigned id() const { return program_; }

 private:
  unsigned program_ = 0;
  std::map<std::string, int, std::less<>> uniforms_;
};

}  // namespace ft
