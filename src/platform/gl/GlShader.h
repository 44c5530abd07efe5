#pragma once
// One linked GLSL program and its uniform locations (looked up once, by name). A program that fails to
// compile or link logs why and stays invalid; drawing with it draws nothing.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/GlApi.h"

namespace skyrend::gl {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Returns false (and logs the compiler's words with `name`) when the program cannot be built.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  bool Valid() const { return _program != 0; }
  GLuint Program() const { return _program; }
  void Use() const;

  // -1 for a uniform the program does not have (the GL ignores writes to -1).
  GLint Location(const char* name);
  void Set(const char* name, float v) { glUniform1f(Location(name), v); }
  void Set(const char* name, int v) { glUniform1i(Location(name), v); }
  void Set(const char* name, const glm::vec2& v) { glUniform2f(Location(name), v.x, v.y); }
  void Set(const char* name, const glm::vec3& v) { glUniform3f(Location(name), v.x, v.y, v.z); }
  void Set(const char* name, const glm::vec4& v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
  void Set(const char* name, const glm::mat4& m);

 private:
  struct Uniform {
    std::string name;
    GLint location;
  };
  GLuint _program = 0;
  std::vector<Uniform> _uniforms;
};

}  // namespace skyrend::gl
