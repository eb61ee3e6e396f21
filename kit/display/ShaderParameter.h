#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/display/ShaderVariable.h"

namespace kit::display {

/// A float, bool or int attribute or uniform. `value` is null until someone fills it; for an
/// attribute it holds the components of every vertex one after another.
template <class T>
class ShaderParameter : public ShaderVariable {
public:
    /// A parameter of that name, GLSL type and kind (uniform or attribute).
    ShaderParameter(std::string name, ShaderParameterType type, bool uniform)
        : ShaderVariable(std::move(name), type, uniform,
                         std::is_same_v<T, double> ? Kind::FLOAT
                         : std::is_same_v<T, bool> ? Kind::BOOL
                         : std::is_same_v<T, int>  ? Kind::INT
                                                   : Kind::OTHER) {}
    /// The values given, component by component of its GLSL type; none until set.
    std::optional<std::vector<T>> value;
};

}  // namespace kit::display
