#pragma once

#include <memory>

#include "kit/display/ShaderVariable.h"
#include "kit/display3D/Context3DTextureFilter.h"
#include "kit/display3D/Context3DWrapMode.h"

namespace kit::display {

class BitmapData;

/// A sampler uniform: the texture it reads and how.
class ShaderInput : public ShaderVariable {
public:
    /// The sampler of that name in the program texts.
    ShaderInput(std::string name)
        : ShaderVariable(std::move(name), ShaderParameterType::SAMPLER2D, true, Kind::INPUT) {}

    /// The bitmap sampled; null until one is set.
    std::shared_ptr<BitmapData> input;
    /// How it is sampled between pixels; NEAREST by default.
    display3D::Context3DTextureFilter filter = display3D::Context3DTextureFilter::NEAREST;
    /// What is sampled outside it; CLAMP (its edge pixels) by default.
    display3D::Context3DWrapMode wrap = display3D::Context3DWrapMode::CLAMP;
};

}  // namespace kit::display
