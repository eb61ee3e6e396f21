#include "kit/display/GraphicsShader.h"

namespace kit::display {

const char* const GraphicsShader::defaultVertexSource = R"(attribute float kit_Alpha;
attribute vec4 kit_ColorMultiplier;
attribute vec4 kit_ColorOffset;
attribute vec4 kit_Position;
attribute vec2 kit_TextureCoord;
varying float kit_Alphav;
varying vec4 kit_ColorMultiplierv;
varying vec4 kit_ColorOffsetv;
varying vec2 kit_TextureCoordv;
uniform mat4 kit_Matrix;
uniform bool kit_HasColorTransform;
uniform vec2 kit_TextureSize;

void main(void) {
    kit_Alphav = kit_Alpha;
    kit_TextureCoordv = kit_TextureCoord;
    if (kit_HasColorTransform) {
        kit_ColorMultiplierv = kit_ColorMultiplier;
        kit_ColorOffsetv = kit_ColorOffset / 255.0;
    }
    gl_Position = kit_Matrix * kit_Position;
}
)";

const char* const GraphicsShader::defaultFragmentSource = R"(varying float kit_Alphav;
varying vec4 kit_ColorMultiplierv;
varying vec4 kit_ColorOffsetv;
varying vec2 kit_TextureCoordv;
uniform bool kit_HasColorTransform;
uniform vec2 kit_TextureSize;
uniform sampler2D bitmap;

void main(void) {
    vec4 color = texture2D(bitmap, kit_TextureCoordv);
    if (color.a == 0.0) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);
    } else if (kit_HasColorTransform) {
        color = vec4(color.rgb / color.a, color.a);
        color = clamp(color * vec4(kit_ColorMultiplierv.rgb, 1.0) + kit_ColorOffsetv, 0.0, 1.0);
        if (color.a == 0.0) {
            gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);
        } else {
            gl_FragColor = vec4(color.rgb * color.a * kit_Alphav, color.a * kit_Alphav);
        }
    } else {
        gl_FragColor = color * kit_Alphav;
    }
}
)";

GraphicsShader::GraphicsShader(std::optional<std::string> vertexSource,
                               std::optional<std::string> fragmentSource) {
    glVertexSource = std::move(vertexSource);
    glFragmentSource = std::move(fragmentSource);
    if (!glVertexSource) glVertexSource = defaultVertexSource;
    if (!glFragmentSource) glFragmentSource = defaultFragmentSource;
    __isGenerated = true;
    GraphicsShader::__initGL();
}

void GraphicsShader::__initGL() {
    Shader::__initGL();
    bitmap = input("bitmap");
}

}  // namespace kit::display
