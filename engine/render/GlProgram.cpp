/*
 * Turns a vertex and a fragment source into one linked GL program, passing each through GlDialect
 * before it is compiled. A failure at any step frees the GL objects made so far and throws with
 * the driver's log, so a constructed object always holds a linked program.
 */
#include "engine/render/GlProgram.h"

#include "engine/render/GlDialect.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <epoxy/gl.h>

namespace qm {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length includes the terminating null and is 0 when there is no log; one zeroed char then
    // still makes a valid empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(std::string_view label, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    // Held in a local so the pointer below stays valid until glShaderSource has copied the text.
    const std::string dialect = GlDialect::ShaderSource(source);
    const char* text = dialect.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(label) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view label, const std::string& vertexSource,
                     const std::string& fragmentSource) {
    GLuint vs = Compile(label, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(label, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(program, true);
        // A constructor that throws gets no destructor call, so the program is deleted by hand.
        glDeleteProgram(program);
        throw std::runtime_error(std::string(label) + " program: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program);
}

void GlProgram::Use() const {
    glUseProgram(program);
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program, name);
}

}  // namespace qm
