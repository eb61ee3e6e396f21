#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/display/Shader.h"

namespace kit::display {

/// The shader of display-list drawing: what Bitmaps and bitmap fills are drawn with, and the base of
/// shaders for shader fills. The kit feeds the variables whose names begin with "kit_":
///   attributes kit_Position (vec4, local pixels), kit_TextureCoord (vec2), kit_Alpha (float, the
///   display object's alpha), kit_ColorMultiplier and kit_ColorOffset (vec4, the display object's
///   colour transform, offsets in 0..255 units, the multiplier's fourth component 1);
///   uniforms kit_Matrix (mat4, local pixels to clip space), kit_HasColorTransform (bool),
///   kit_TextureSize (vec2, of the texture bound to "bitmap").
/// Every other variable takes the values of its parameter object in `data`.
///
/// A subclass that wants its own program texts hands them to this constructor (C++ runs the base
/// constructor first, so that is how texts are set "before" it); a text not given gets the default
/// below. The constructor marks the shader generated and reads the texts; a subclass that adds
/// parameters of its own calls __initGL again once its texts are final.
class GraphicsShader : public Shader {
public:
    /// A shader of those GL program texts; a text not given is the default one, which draws the "bitmap"
    /// input with the object's alpha and colour transform.
    explicit GraphicsShader(std::optional<std::string> vertexSource = std::nullopt,
                            std::optional<std::string> fragmentSource = std::nullopt);

    /// The texture input, "bitmap" in the program texts (null when the texts declare none).
    std::shared_ptr<ShaderInput> bitmap;

    /// Also takes `bitmap` from the declarations.
    void __initGL() override;

    /// The renderer's own program of a draw that no colour transform changes (the texel times the
    /// display object's alpha), as a shader to stand in as another's __neutralProgram: the renderer
    /// draws with it as it draws bitmaps, as the texels are at full alpha. It reads no variable but
    /// the kit's and "bitmap".
    static const std::shared_ptr<Shader>& __plainProgram();

    /// The default program texts, a starting point for one's own.
    ///@{
    static const char* const defaultVertexSource;
    static const char* const defaultFragmentSource;
    ///@}
};

}  // namespace kit::display
