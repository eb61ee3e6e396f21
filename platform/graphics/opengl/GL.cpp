/*
 * Answers questions about the current GL context: state values, version, extensions and pending
 * errors. A state query looks its name up in a fixed table, which says what kind of value GL
 * returns, then makes the matching call through the gl wrappers and packs the result into a
 * GLParameter. The calls run on the current GLThread and the asking thread waits for each answer,
 * so these queries are costly in the middle of drawing.
 */
#include "platform/graphics/opengl/GL.h"

#include "platform/graphics/opengl/GLCalls.h"

namespace platform::graphics::opengl {

// Holds no data: each query looks up the current GLThread when it is made, so this one object
// follows whichever context is current.
GLContext GL::context;

namespace {

enum class Kind { Int, Int2, Int4, Bool, Float2, Float4, String };

struct Known {
    GLenum name;
    Kind kind;
};

// A name missing here answers none without reaching GL. The kind must cover every value GL writes
// for the name, four at most, since that is the room getParameter gives it.
constexpr Known kKnown[] = {
    {GL_MAX_TEXTURE_SIZE, Kind::Int},
    {GL_MAX_VERTEX_ATTRIBS, Kind::Int},
    {GL_MAX_TEXTURE_IMAGE_UNITS, Kind::Int},
    {GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, Kind::Int},
    {GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, Kind::Int},
    {GL_MAX_VARYING_FLOATS, Kind::Int},
    {GL_MAX_VERTEX_UNIFORM_COMPONENTS, Kind::Int},
    {GL_MAX_FRAGMENT_UNIFORM_COMPONENTS, Kind::Int},
    {GL_MAX_RENDERBUFFER_SIZE, Kind::Int},
    {GL_RED_BITS, Kind::Int},
    {GL_GREEN_BITS, Kind::Int},
    {GL_BLUE_BITS, Kind::Int},
    {GL_ALPHA_BITS, Kind::Int},
    {GL_DEPTH_BITS, Kind::Int},
    {GL_STENCIL_BITS, Kind::Int},
    {GL_SAMPLES, Kind::Int},
    {GL_SAMPLE_BUFFERS, Kind::Int},
    {GL_FRAMEBUFFER_BINDING, Kind::Int},
    {GL_RENDERBUFFER_BINDING, Kind::Int},
    {GL_CURRENT_PROGRAM, Kind::Int},
    {GL_TEXTURE_BINDING_2D, Kind::Int},
    {GL_ARRAY_BUFFER_BINDING, Kind::Int},
    {GL_ELEMENT_ARRAY_BUFFER_BINDING, Kind::Int},
    {GL_ACTIVE_TEXTURE, Kind::Int},
    {GL_PACK_ALIGNMENT, Kind::Int},
    {GL_UNPACK_ALIGNMENT, Kind::Int},
    {GL_MAX_VIEWPORT_DIMS, Kind::Int2},
    {GL_VIEWPORT, Kind::Int4},
    {GL_SCISSOR_BOX, Kind::Int4},
    {GL_BLEND, Kind::Bool},
    {GL_SCISSOR_TEST, Kind::Bool},
    {GL_STENCIL_TEST, Kind::Bool},
    {GL_DEPTH_TEST, Kind::Bool},
    {GL_CULL_FACE, Kind::Bool},
    {GL_ALIASED_LINE_WIDTH_RANGE, Kind::Float2},
    {GL_ALIASED_POINT_SIZE_RANGE, Kind::Float2},
    {GL_COLOR_CLEAR_VALUE, Kind::Float4},
    {GL_VENDOR, Kind::String},
    {GL_RENDERER, Kind::String},
    {GL_VERSION, Kind::String},
    {GL_SHADING_LANGUAGE_VERSION, Kind::String},
    {GL_EXTENSIONS, Kind::String},
};

}  // namespace

bool GLContext::available() const { return GLThread::current() != nullptr; }

GLParameter GLContext::getParameter(int pname) const {
    // Without this test the wrappers would answer zero and report no error, so a missing context
    // would look like a real value of 0.
    if (!available()) return std::monostate{};
    const Known* known = nullptr;
    for (const Known& k : kKnown)
        if (static_cast<int>(k.name) == pname) known = &k;
    if (!known) return std::monostate{};

    // Drop errors left by earlier calls; bounded, since a lost context keeps reporting one.
    for (int i = 0; i < 16 && gl::GetError() != GL_NO_ERROR; ++i) {
    }
    GLParameter out;
    GLint ints[4] = {0, 0, 0, 0};
    GLfloat floats[4] = {0, 0, 0, 0};
    GLboolean flag = GL_FALSE;
    switch (known->kind) {
        case Kind::Int:
            gl::GetIntegerv(known->name, ints);
            out = static_cast<int>(ints[0]);
            break;
        case Kind::Int2:
            gl::GetIntegerv(known->name, ints);
            out = std::vector<int>{ints[0], ints[1]};
            break;
        case Kind::Int4:
            gl::GetIntegerv(known->name, ints);
            out = std::vector<int>{ints[0], ints[1], ints[2], ints[3]};
            break;
        case Kind::Bool:
            gl::GetBooleanv(known->name, &flag);
            out = flag == GL_TRUE;
            break;
        case Kind::Float2:
            gl::GetFloatv(known->name, floats);
            out = std::vector<double>{floats[0], floats[1]};
            break;
        case Kind::Float4:
            gl::GetFloatv(known->name, floats);
            out = std::vector<double>{floats[0], floats[1], floats[2], floats[3]};
            break;
        case Kind::String: {
            const GLubyte* s = gl::GetString(known->name);
            // Returning early also keeps a null pointer out of the std::string below, which copies
            // the text.
            if (!s) return std::monostate{};
            out = std::string(reinterpret_cast<const char*>(s));
            break;
        }
    }
    // A refused query leaves the zeros set above, which must not pass for an answer. Errors
    // pending before the query were dropped, so a later getError() no longer sees them.
    if (gl::GetError() != GL_NO_ERROR) return std::monostate{};
    return out;
}

// Flags and lists are not converted: GL_BLEND holds a bool and GL_VIEWPORT a vector, so both give
// nullopt.
std::optional<int> GLContext::getInteger(int pname) const {
    GLParameter p = getParameter(pname);
    if (const int* v = std::get_if<int>(&p)) return *v;
    return std::nullopt;
}

// Version 3.3 gives 33; a context that is not desktop GL gives 0, as having none does.
int GLContext::version() const { return available() ? gl::Version() : 0; }

bool GLContext::hasExtension(const std::string& name) const {
    return available() && gl::HasExtension(name.c_str());
}

int GLContext::getError() const { return available() ? static_cast<int>(gl::GetError()) : 0; }

}  // namespace platform::graphics::opengl
