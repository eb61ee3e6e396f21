/*
 * Compiles a vertex and a fragment text, links them and records the active attributes and uniforms
 * with their locations. The work is done in build, which hands out a program only when each step
 * has succeeded; a failed step deletes the GL objects made so far and leaves its message in the
 * error string. After that, lookups by name search the recorded lists and make no GL calls.
 */
#include "kit/display/opengl/GLProgram.h"

#include <atomic>

#include "platform/graphics/opengl/GLCalls.h"

namespace kit::display::opengl {

namespace gl = platform::graphics::opengl::gl;

namespace {

std::string withVersion(const std::string& source) {
    // A "#version" directive must come first; texts that carry their own keep it.
    std::size_t i = source.find_first_not_of(" \t\r\n");
    // Leading blanks are skipped for the test, but the text is returned whole. A comment ahead of
    // the directive is not skipped, so such a text gets a second version line in front.
    if (i != std::string::npos && source.compare(i, 8, "#version") == 0) return source;
    return "#version 120\n" + source;
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing null in the length, so the buffer has room for it, and the loop below
    // takes it off again with the trailing line breaks.
    std::string log(length > 0 ? std::size_t(length) : 0, '\0');
    if (length > 0) gl::GetShaderInfoLog(shader, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

std::string programLog(GLuint program) {
    GLint length = 0;
    gl::GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(length > 0 ? std::size_t(length) : 0, '\0');
    if (length > 0) gl::GetProgramInfoLog(program, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = gl::CreateShader(kind);
    std::string text = withVersion(source);
    const char* ptr = text.c_str();
    // The null in place of lengths tells GL that the text ends at its null character; text has to
    // live until this call returns, as GL copies it here.
    gl::ShaderSource(shader, 1, &ptr, nullptr);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(kind == GL_VERTEX_SHADER ? "the vertex program" : "the fragment program") +
                " does not compile: " + shaderLog(shader);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

// GL reports an array under its first element: "weights[0]" is recorded as "weights", so lookups
// use the plain name.
std::string baseName(const char* name) {
    std::string s(name);
    std::size_t bracket = s.find('[');
    return bracket == std::string::npos ? s : s.substr(0, bracket);
}

}  // namespace

GLProgram::GLProgram() {
    // Counts up from 1 across the process and is atomic, so programs built on different threads
    // get different serials too.
    static std::atomic<std::uint64_t> made{0};
    serial_ = ++made;
}

std::unique_ptr<GLProgram> GLProgram::build(const std::string& vertexSource,
                                            const std::string& fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return nullptr;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return nullptr;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    // A binding takes effect at the next link, so it must come before LinkProgram.
    gl::BindAttribLocation(program, 0, "kit_Position");
    gl::LinkProgram(program);
    // A shader attached to a program is only marked for deletion and goes away with the program,
    // so nothing has to remember the two names.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "the program does not link: " + programLog(program);
        gl::DeleteProgram(program);
        return nullptr;
    }

    // The constructor is private, which make_unique could not reach. From here on the object owns
    // the GL name and its destructor deletes it.
    std::unique_ptr<GLProgram> p(new GLProgram());
    p->id_ = program;
    char name[256];
    GLint count = 0;
    gl::GetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl::GetActiveAttrib(program, GLuint(i), sizeof name, &length, &size, &type, name);
        // Built-in variables such as gl_Vertex can be listed as active but have no location to
        // set.
        if (length <= 0 || std::string(name).rfind("gl_", 0) == 0) continue;
        // The location is asked for with the name as GL gave it; the suffix is cut from the
        // recorded name only.
        p->attributes_.push_back({baseName(name), gl::GetAttribLocation(program, name), type, size});
    }
    gl::GetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl::GetActiveUniform(program, GLuint(i), sizeof name, &length, &size, &type, name);
        if (length <= 0 || std::string(name).rfind("gl_", 0) == 0) continue;
        p->uniforms_.push_back({baseName(name), gl::GetUniformLocation(program, name), type, size});
    }
    KitVariables& kit = p->kit_;
    // These lookups need the lists filled above. A variable the linker dropped as unused is
    // missing from them and gets -1, just like one that was never declared.
    kit.matrix = p->uniform("kit_Matrix");
    kit.hasColorTransform = p->uniform("kit_HasColorTransform");
    kit.textureSize = p->uniform("kit_TextureSize");
    kit.position = p->attribute("kit_Position");
    kit.textureCoord = p->attribute("kit_TextureCoord");
    kit.alpha = p->attribute("kit_Alpha");
    kit.colorMultiplier = p->attribute("kit_ColorMultiplier");
    kit.colorOffset = p->attribute("kit_ColorOffset");
    return p;
}

GLProgram::~GLProgram() {
    // The id is 0 after abandon, and then no GL call is made.
    if (id_) gl::DeleteProgram(id_);
}

int GLProgram::attribute(std::string_view name) const {
    for (const auto& a : attributes_)
        if (a.name == name) return a.location;
    return -1;
}

const GLProgram::Variable* GLProgram::findAttribute(std::string_view name) const {
    // The pointer leads into the program's own list, so it must not outlive the program.
    for (const auto& a : attributes_)
        if (a.name == name) return &a;
    return nullptr;
}

int GLProgram::uniform(std::string_view name) const {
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
        // Samplers end here with 1, as does a type the table does not list.
        default:
            return 1;
    }
}

}  // namespace kit::display::opengl
