#pragma once
// A linked GL shader program that owns its GL name, with its uniforms looked up by name once.
// Needs a current GL context for its whole life.

#include "engine/render/GlApi.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Matrix4x4.h"

namespace engine {

class GlProgram {
public:
    /// Compiles and links; throws std::runtime_error with the GL log when either fails. The
    /// sources have no #version line: the one for the current context's dialect goes first.
    /// Shaders are written once in the part that GLSL 3.30 core and GLSL ES 3.00 share.
    GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// The lines that open every shader for a context whose GL_VERSION string is glVersion:
    /// GLSL ES 3.00 with high precision for an OpenGL ES (WebGL2) context, else GLSL 3.30 core.
    static std::string ShaderHeader(std::string_view glVersion);
    /// Programs linked so far in this process: the warm-up's tests check that every program a
    /// frame uses was made (and drawn with) before the first frame.
    static long long LinkedCount();

    void Use() const { glUseProgram(_program); }
    /// The uniform's location; -1 (ignored by GL) for a uniform the compiler removed. Names are
    /// string literals: the cache keeps a view of them.
    GLint Location(const char* uniform);

    void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
    void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
    void Set(const char* uniform, float x, float y) { glUniform2f(Location(uniform), x, y); }
    void Set(const char* uniform, Vector3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
    /// The colour's r, g, b.
    void SetRgb(const char* uniform, Color c) { glUniform3f(Location(uniform), c.r, c.g, c.b); }
    void Set(const char* uniform, Color c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
    void Set(const char* uniform, const Matrix4x4& m) {
        glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.Data());
    }
    /// The upper-left 3x3 of m.
    void Set3x3(const char* uniform, const Matrix4x4& m);

private:
    std::string _name;
    GLuint _program = 0;
    std::unordered_map<std::string_view, GLint> _locations;
};

}  // namespace engine
