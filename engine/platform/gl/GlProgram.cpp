/*
 * Builds a GL program from shader texts, taking a ready one from the program cache when it can,
 * and remembers uniform locations by name. Build tries the cache first, then compiles both stages,
 * links them and hands the result to the cache. Use and Uniform work on the program the last Build
 * left.
 */
#include "engine/platform/gl/GlProgram.h"

#include "engine/platform/gl/GlApi.h"
#include "engine/platform/gl/ProgramCache.h"

namespace ft {

namespace {

Result<GLuint> Compile(GLenum kind, const char* body, const std::string& defines) {
  GLuint s = glCreateShader(kind);
  // The defines come before the body so that its preprocessor conditions see them.
  const char* parts[] = {kShaderHeader, defines.c_str(), body};
  glShaderSource(s, 3, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
    glDeleteShader(s);
    return Error{log};
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

Result<void> GlProgram::Build(ProgramCache& cache, const char* name, const char* vertexBody,
                              const char* fragmentBody, const std::string& defines) {
  if (program_) glDeleteProgram(program_);
  // Locations belong to one linked program and may differ in the next.
  uniforms_.clear();
  // Every text the two shaders are made of, told apart so that no two programs share it.
  const std::string sources =
      std::string(kShaderHeader) + '\0' + defines + '\0' + vertexBody + '\0' + fragmentBody;
  if (cache.enabled()) {
    program_ = glCreateProgram();
    if (cache.Load(sources, program_)) return {};
    glDeleteProgram(program_);
    program_ = 0;
  }
  const Result<GLuint> compiled = Compile(GL_VERTEX_SHADER, vertexBody, defines);
  if (!compiled) return Error{std::string(name) + " vertex shader: " + compiled.error().message};
  const GLuint vs = *compiled;
  const Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody, defines);
  if (!fragment) {
    glDeleteShader(vs);
    return Error{std::string(name) + " fragment shader: " + fragment.error().message};
  }
  const GLuint fs = *fragment;
  program_ = glCreateProgram();
#ifndef __EMSCRIPTEN__
  // The hint takes effect at linking, so it must be set before glLinkProgram.
  if (cache.enabled()) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked here; GL frees them once the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(program_, sizeof(log) - 1, nullptr, log);
    glDeleteProgram(program_);
    program_ = 0;
    return Error{std::string(name) + " link: " + log};
  }
  ++cache.compiled;
  cache.Store(sources, program_);
  return {};
}

void GlProgram::Use() const {
  glUseProgram(program_);
}

int GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(std::string_view(name));
  if (it != uniforms_.end()) return it->second;
  // A name the program lacks gives -1, which is remembered too; glUniform calls ignore that
  // location.
  const int loc = glGetUniformLocation(program_, name);
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace ft
