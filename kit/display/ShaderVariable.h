#pragma once

#include <string>

#include "kit/display/ShaderParameterType.h"

namespace kit::display {

/// One attribute or uniform of a shader program, found by its variable name. Attributes take a value
/// per vertex (or per index when drawn de-indexed); uniforms one value for the whole draw.
class ShaderVariable {
public:
    /// Which of the kit's value classes an object is (or derives from): walks over a shader's
    /// variables, made for every batch drawn, then need no cast per variable.
    enum class Kind : unsigned char { OTHER, FLOAT, BOOL, INT, INPUT };

    /// A variable of the program texts: its name, GLSL type and whether it is a uniform.
    ShaderVariable(std::string name, ShaderParameterType type, bool uniform)
        : ShaderVariable(std::move(name), type, uniform, Kind::OTHER) {}
    ShaderVariable(const ShaderVariable&) = delete;
    ShaderVariable& operator=(const ShaderVariable&) = delete;
    virtual ~ShaderVariable() = default;

    /// Its name in the program texts.
    const std::string name;
    /// Its GLSL type.
    const ShaderParameterType type;
    const bool uniform;  ///< false: attribute
    int index = -1;      ///< location in the compiled program, -1 until the GPU side knows it
    /// Set by the value classes' constructors; OTHER for any other variable.
    const Kind kind;

protected:
    /// A variable of one of the value classes, which names its kind.
    ShaderVariable(std::string name, ShaderParameterType type, bool uniform, Kind kind)
        : name(std::move(name)), type(type), uniform(uniform), kind(kind) {}
};

}  // namespace kit::display
