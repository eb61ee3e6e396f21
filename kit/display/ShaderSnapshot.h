#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/display3D/Context3DTextureFilter.h"
#include "kit/display3D/Context3DWrapMode.h"

namespace kit::display {

class BitmapData;
class Shader;

/// The values of a shader's parameters at one moment. A shader object is re-filled for every batch it
/// draws, so a draw command keeps the values it was recorded with.
struct ShaderSnapshot {
    /// A bitmap input of the shader as it was set.
    struct Input {
        /// The input's name in the shader.
        std::string name;
        /// The bitmap sampled, shared; null when none was set.
        std::shared_ptr<BitmapData> bitmap;
        /// How it is sampled between pixels.
        display3D::Context3DTextureFilter filter;
        /// What is sampled outside it.
        display3D::Context3DWrapMode wrap;
    };
    /// A parameter's values of one type.
    template <class T>
    struct Values {
        /// The parameter's name in the shader.
        std::string name;
        /// Its values, as many as the parameter's type holds; none when never set.
        std::optional<std::vector<T>> value;
    };

    /// The bitmap inputs, in the shader's order.
    std::vector<Input> inputs;
    /// The parameters by value type, each in the shader's order.
    ///@{
    std::vector<Values<double>> floats;
    std::vector<Values<bool>> bools;
    std::vector<Values<int>> ints;
    ///@}
    /// The shader's __neutralProgram at this moment.
    std::shared_ptr<Shader> neutralProgram;

    /// The input of that name, or null.
    const Input* input(const std::string& name) const {
        for (const auto& i : inputs)
            if (i.name == name) return &i;
        return nullptr;
    }
    /// The values of the parameter of that name (unset when never given one), or null when the shader has no
    /// such parameter of that type.
    ///@{
    const std::optional<std::vector<double>>* floatValue(const std::string& name) const {
        for (const auto& f : floats)
            if (f.name == name) return &f.value;
        return nullptr;
    }
    const std::optional<std::vector<bool>>* boolValue(const std::string& name) const {
        for (const auto& b : bools)
            if (b.name == name) return &b.value;
        return nullptr;
    }
    ///@}
};

}  // namespace kit::display
