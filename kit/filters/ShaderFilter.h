#pragma once

#include <memory>

#include "kit/filters/BitmapFilter.h"

namespace kit::display {
class Shader;
}

namespace kit::filters {

/// Draws a display object's rendered picture through a shader: the renderer draws the object (its
/// children included) into an offscreen texture the size of its bounds on screen, binds that texture
/// to the shader's "bitmap" input and draws it back in place with the shader. kit_TextureCoord runs
/// over the picture from 0 to 1 and the picture's alpha and colour transform are already applied, so
/// kit_Alpha is 1 and kit_HasColorTransform false. The shader's other parameters are read at drawing
/// time. Several shader filters in a list run one after the other.
class ShaderFilter : public BitmapFilter {
public:
    /// A filter drawing through the shader.
    explicit ShaderFilter(std::shared_ptr<display::Shader> shader = nullptr) : shader(std::move(shader)) {}

    /// The shader; with none the filter draws the picture unchanged.
    std::shared_ptr<display::Shader> shader;
};

}  // namespace kit::filters
