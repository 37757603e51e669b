/*
 * Compiles two shader stages and links them into one program, passing the driver's log back
 * through `error` on failure. Build must succeed before Use or Uniform is useful, and it needs a
 * current GL context. Each failure path deletes the GL objects made so far, so a failed Build
 * leaves the program id at 0.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

namespace maskfire {
namespace {

// Returns 0 on failure, which GL never uses as a shader name, so callers can test the result
// directly.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    // An object that was never built makes no GL call here and needs no context.
    if (_program) {
        glDeleteProgram(_program);
    }
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) {
        return false;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // GL only marks attached shaders for deletion and frees them together with the program, so
    // this is right whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(_program, sizeof(log), nullptr, log);
        error = std::string("program link: ") + log;
        glDeleteProgram(_program);
        // Cleared so that the destructor does not delete the same name again.
        _program = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const {
    glUseProgram(_program);
}

int GlProgram::Uniform(const char* name) const {
    // Gives -1 for a name that is not an active uniform, including one the compiler removed as
    // unused; glUniform calls ignore that location.
    return glGetUniformLocation(_program, name);
}

} // namespace maskfire
