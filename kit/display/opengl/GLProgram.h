#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit::display::opengl {

// A linked GLSL program made from a vertex and a fragment text, with its active attributes and
// uniforms. Texts without a "#version" line get "#version 120" in front, so programs written for
// OpenGL 2.1 compile as written. Needs the GL context current; delete it with the same context.
class GLProgram {
public:
    struct Variable {
        std::string name;  // without an array suffix
        int location = -1;
        unsigned type = 0;  // GL type: GL_FLOAT_VEC4, GL_BOOL, GL_SAMPLER_2D, ...
        int size = 1;       // array length
    };

    // Compiles and links; on failure answers null and puts the compiler's or linker's log into
    // `error`. kit_Position is bound to attribute 0.
    static std::unique_ptr<GLProgram> build(const std::string& vertexSource,
                                            const std::string& fragmentSource, std::string& error);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    unsigned id() const { return id_; }
    // Never the same for two programs of a process, unlike the GL name and the address.
    std::uint64_t serial() const { return serial_; }
    const std::vector<Variable>& attributes() const { return attributes_; }
    const std::vector<Variable>& uniforms() const { return uniforms_; }
    // The locations of the kit's own variables, -1 where the program has none: looked up once, as
    // every draw takes them.
    struct KitVariables {
        int matrix = -1, hasColorTransform = -1, textureSize = -1;  // uniforms
        int position = -1, textureCoord = -1, alpha = -1, colorMultiplier = -1, colorOffset = -1;
    };
    const KitVariables& kitVariables() const { return kit_; }
    // Location of an active attribute or uniform, -1 when the program has none of that name.
    int attribute(std::string_view name) const;
    int uniform(std::string_view name) const;
    const Variable* findAttribute(std::string_view name) const;

    // Number of float components of a GL attribute or uniform type (4 for vec4, 16 for mat4).
    static int components(unsigned type);
    // Forgets the GL name without deleting it: for a context that is gone.
    void abandon() { id_ = 0; }

private:
    GLProgram();
    unsigned id_ = 0;
    std::uint64_t serial_;
    std::vector<Variable> attributes_;
    std::vector<Variable> uniforms_;
    KitVariables kit_;
};

}  // namespace kit::display::opengl
