/*
 * Builds a GL program from vertex and fragment source and caches where its uniforms live. The
 * constructor puts the context's dialect header before each source, compiles both stages, links
 * them, and throws with the GL log at the first failure. The setters find their uniform through
 * Location and write to the program in use, so Use must come before them.
 */
#include "engine/render/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Goes up only after a successful link; destroying a program does not lower it.
long long gLinked = 0;

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.data();
}

std::string ContextShaderHeader() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return GlProgram::ShaderHeader(version != nullptr ? version : "");
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    const std::string header = ContextShaderHeader();
    // The header goes first because GLSL wants #version ahead of any other code.
    const char* parts[] = {header.c_str(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the shader that holds it is deleted.
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error("The " + name +
                                 (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

std::string GlProgram::ShaderHeader(std::string_view glVersion) {
    // WebGL2 reports "OpenGL ES 3.0 (WebGL 2.0)"; a desktop core context reports "3.3.0 ...".
    if (glVersion.starts_with("OpenGL ES")) {
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    }
    return "#version 330 core\n";
}

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource)
    : _name(name) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader is released
        // here.
        glDeleteShader(vs);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = ProgramLog(_program);
        glDeleteProgram(_program);
        throw std::runtime_error("The " + name + " shader program does not link: " + log);
    }
    ++gLinked;
}

long long GlProgram::LinkedCount() {
    return gLinked;
}

GlProgram::~GlProgram() {
    glDeleteProgram(_program);
}

GLint GlProgram::Location(const char* uniform) {
    const auto it = _locations.find(uniform);
    if (it != _locations.end()) {
        return it->second;
    }
    const GLint location = glGetUniformLocation(_program, uniform);
    // A result of -1 is cached too, so a removed uniform is not looked up again.
    _locations.emplace(uniform, location);
    return location;
}

void GlProgram::Set3x3(const char* uniform, const Matrix4x4& m) {
    // Column by column, as GL_FALSE (no transpose) expects: v[3] is m(0, 1), the top of the second
    // column.
    const float v[9] = {m(0, 0), m(1, 0), m(2, 0), m(0, 1), m(1, 1),
                        m(2, 1), m(0, 2), m(1, 2), m(2, 2)};
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, v);
}

}  // namespace engine
