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
    using ShaderVariable::ShaderVariable;
    std::optional<std::vector<T>> value;
};

}  // namespace kit::display
