/*
 * Builds the default shader texts and sets up display-list shaders from them or from a caller's
 * own. The constructor settles both texts before __initGL reads their declarations and picks out
 * the bitmap input.
 */
#include "kit/display/GraphicsShader.h"

#include "kit/display/ShaderSource.h"

namespace kit::display {

namespace {

constexpr auto kDefaultVertex =
    joinSource(defaultVertexDeclarations, "\nvoid main(void) {\n", defaultVertexStatements, "}\n");

// Texel colours are premultiplied by alpha, so they are divided by it before the colour transform
// and multiplied again afterwards; testing for zero alpha first avoids dividing by 0. Red 0.25 at
// alpha 0.5 becomes 0.5, a multiplier of 0.5 makes it 0.25, and it is written as 0.125.
constexpr auto kDefaultFragment = joinSource(defaultFragmentDeclarations, R"(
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
)");

}  // namespace

const char* const GraphicsShader::defaultVertexSource = kDefaultVertex.data();

const std::shared_ptr<Shader>& GraphicsShader::__plainProgram() {
    // Never destroyed: renderers compare against it until the process ends.
    static const auto* const plain =
        new std::shared_ptr<Shader>(std::make_shared<GraphicsShader>(plainVertexSource, plainFragmentSource));
    return *plain;
}

const char* const GraphicsShader::defaultFragmentSource = kDefaultFragment.data();

GraphicsShader::GraphicsShader(std::optional<std::string> vertexSource,
                               std::optional<std::string> fragmentSource) {
    // Tested on the arguments, since both members hold a text once the defaults are filled in.
    pixelLocal = !vertexSource && !fragmentSource;
    glVertexSource = std::move(vertexSource);
    glFragmentSource = std::move(fragmentSource);
    if (!glVertexSource) glVertexSource = defaultVertexSource;
    if (!glFragmentSource) glFragmentSource = defaultFragmentSource;
    __isGenerated = true;
    // During construction a subclass's override cannot run, so the call names this class's
    // version.
    GraphicsShader::__initGL();
}

void GraphicsShader::__initGL() {
    Shader::__initGL();
    bitmap = input("bitmap");
}

}  // namespace kit::display
