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
    struct Input {
        std::string name;
        std::shared_ptr<BitmapData> bitmap;
        display3D::Context3DTextureFilter filter;
        display3D::Context3DWrapMode wrap;
    };
    template <class T>
    struct Values {
        std::string name;
        std::optional<std::vector<T>> value;
    };

    std::vector<Input> inputs;
    std::vector<Values<double>> floats;
    std::vector<Values<bool>> bools;
    std::vector<Values<int>> ints;
    /// The shader's __neutralProgram at this moment.
    std::shared_ptr<Shader> neutralProgram;

    const Input* input(const std::string& name) const {
        for (const auto& i : inputs)
            if (i.name == name) return &i;
        return nullptr;
    }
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
};

}  // namespace kit::display
