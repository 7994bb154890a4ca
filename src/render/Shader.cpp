/*
 * Compiles a vertex and a fragment shader and links them into one program, which the Shader object
 * owns and deletes. Each step that fails frees what was made before it and leaves the driver's log
 * in the error text.
 */
#include "render/Shader.h"

#include <vector>

namespace render {

namespace {

GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    // This string has to outlive the pointer taken from it; GL copies the text in glShaderSource,
    // so it may go once that returns.
    const std::string written = gl::shaderSource(source);
    const char* lines = written.c_str();
    glShaderSource(shader, 1, &lines, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so the text is a terminated string even when the log is empty.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    error =
        std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + text.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

Shader::~Shader() {
    if (program_) glDeleteProgram(program_);
}

bool Shader::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // GL only flags attached shaders for deletion; they live on until the program itself goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char text[1024] = {};
    glGetProgramInfoLog(program_, sizeof text, nullptr, text);
    error = std::string("shader link: ") + text;
    glDeleteProgram(program_);
    program_ = 0;
    return false;
}

}  // namespace render
