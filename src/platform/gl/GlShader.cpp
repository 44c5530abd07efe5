/*
 * Turns two GLSL texts into a linked GL program and answers uniform lookups by name. Build sends
 * each text through Compile, links the results and keeps the program once linking has succeeded.
 * Set finds its location through Location, which remembers answers, and writes to whichever
 * program is current, so Use must come first.
 */
#include "platform/gl/GlShader.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/Log.h"

namespace skyrend::gl {

namespace {
#ifdef __EMSCRIPTEN__
// The shaders are written in GLSL 3.30; WebGL 2's GLSL ES 3.00 reads them once they name that version and
// say how precise their numbers are.
std::string ForWebGl(std::string_view source) {
  constexpr std::string_view Desktop = "#version 330 core";
  std::string out(source);
  // A source that does not begin with exactly this line, say with a blank line before it, is
  // returned unchanged.
  if (out.compare(0, Desktop.size(), Desktop) == 0)
    out.replace(0, Desktop.size(),
                "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
                "precision highp sampler2DShadow;");
  return out;
}
#endif

GLuint Compile(GLenum kind, std::string_view source, std::string_view name) {
  GLuint shader = glCreateShader(kind);
#ifdef __EMSCRIPTEN__
  // Held until the function ends, because source becomes a view into it and glShaderSource reads
  // it further down.
  const std::string translated = ForWebGl(source);
  source = translated;
#endif
  const char* text = source.data();
  // The length is passed because a string_view need not end in a null.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    GLsizei n = 0;
    glGetShaderInfoLog(shader, sizeof log, &n, log);
    Log::Error("shader {} ({}): {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
               std::string_view(log, static_cast<size_t>(n)));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GlShader::~GlShader() {
  if (_program) glDeleteProgram(_program);
}

bool GlShader::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; they go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    GLsizei n = 0;
    glGetProgramInfoLog(program, sizeof log, &n, log);
    Log::Error("shader {}: link: {}", name, std::string_view(log, static_cast<size_t>(n)));
    glDeleteProgram(program);
    return false;
  }
  _program = program;
  // Locations belong to one program, so answers remembered earlier, including -1 from before any
  // build, must go.
  _uniforms.clear();
  return true;
}

void GlShader::Use() const {
  glUseProgram(_program);
}

GLint GlShader::Location(const char* name) {
  for (const Uniform& u : _uniforms)
    if (u.name == name) return u.location;
  const GLint location = _program ? glGetUniformLocation(_program, name) : -1;
  // A missing name is stored too, as -1, so GL is not asked again.
  _uniforms.push_back({name, location});
  return location;
}

void GlShader::Set(const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace skyrend::gl
