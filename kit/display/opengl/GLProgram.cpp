#include "kit/display/opengl/GLProgram.h"

#include <epoxy/gl.h>

namespace kit::display::opengl {

namespace {

std::string withVersion(const std::string& source) {
    // A "#version" directive must come first; texts that carry their own keep it.
    std::size_t i = source.find_first_not_of(" \t\r\n");
    if (i != std::string::npos && source.compare(i, 8, "#version") == 0) return source;
    return "#version 120\n" + source;
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? std::size_t(length) : 0, '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? std::size_t(length) : 0, '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    std::string text = withVersion(source);
    const char* ptr = text.c_str();
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(kind == GL_VERTEX_SHADER ? "the vertex program" : "the fragment program") +
                " does not compile: " + shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

std::string baseName(const char* name) {
    std::string s(name);
    std::size_t bracket = s.find('[');
    return bracket == std::string::npos ? s : s.substr(0, bracket);
}

}  // namespace

std::unique_ptr<GLProgram> GLProgram::build(const std::string& vertexSource,
                                            const std::string& fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return nullptr;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, 0, "kit_Position");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "the program does not link: " + programLog(program);
        glDeleteProgram(program);
        return nullptr;
    }

    std::unique_ptr<GLProgram> p(new GLProgram());
    p->id_ = program;
    char name[256];
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(program, GLuint(i), sizeof name, &length, &size, &type, name);
        if (length <= 0 || std::string(name).rfind("gl_", 0) == 0) continue;
        p->attributes_.push_back({baseName(name), glGetAttribLocation(program, name), type, size});
    }
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), sizeof name, &length, &size, &type, name);
        if (length <= 0 || std::string(name).rfind("gl_", 0) == 0) continue;
        p->uniforms_.push_back({baseName(name), glGetUniformLocation(program, name), type, size});
    }
    return p;
}

GLProgram::~GLProgram() {
    if (id_) glDeleteProgram(id_);
}

int GLProgram::attribute(const std::string& name) const {
    for (const auto& a : attributes_)
        if (a.name == name) return a.location;
    return -1;
}

const GLProgram::Variable* GLProgram::findAttribute(const std::string& name) const {
    for (const auto& a : attributes_)
        if (a.name == name) return &a;
    return nullptr;
}

int GLProgram::uniform(const std::string& name) const {
    for (const auto& u : uniforms_)
        if (u.name == name) return u.location;
    return -1;
}

int GLProgram::components(unsigned type) {
    switch (type) {
        case GL_FLOAT:
        case GL_INT:
        case GL_BOOL:
            return 1;
        case GL_FLOAT_VEC2:
        case GL_INT_VEC2:
        case GL_BOOL_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
        case GL_INT_VEC3:
        case GL_BOOL_VEC3:
            return 3;
        case GL_FLOAT_VEC4:
        case GL_INT_VEC4:
        case GL_BOOL_VEC4:
        case GL_FLOAT_MAT2:
            return 4;
        case GL_FLOAT_MAT3:
            return 9;
        case GL_FLOAT_MAT4:
            return 16;
        default:
            return 1;
    }
}

}  // namespace kit::display::opengl
