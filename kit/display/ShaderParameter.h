#pragma once

#include <optional>
#include <vector>

#include "kit/display/ShaderVariable.h"

namespace kit::display {

/// A float, bool or int attribute or uniform. `value` is null until someone fills it; for an
/// attribute it holds the components of every vertex one after another.
template <class T>
class ShaderParameter : public ShaderVariable {
public:
    /// A parameter of that name, GLSL type and kind (uniform or attribute).
    using ShaderVariable::ShaderVariable;
    /// The values given, component by component of its GLSL type; none until set.
    std::optional<std::vector<T>> value;
};

}  // namespace kit::display
