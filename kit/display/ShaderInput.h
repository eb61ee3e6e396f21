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
    ShaderInput(std::string name) : ShaderVariable(std::move(name), ShaderParameterType::SAMPLER2D, true) {}

    std::shared_ptr<BitmapData> input;
    display3D::Context3DTextureFilter filter = display3D::Context3DTextureFilter::NEAREST;
    display3D::Context3DWrapMode wrap = display3D::Context3DWrapMode::CLAMP;
};

}  // namespace kit::display
