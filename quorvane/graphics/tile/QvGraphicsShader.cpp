#include "quorvane/graphics/tile/QvGraphicsShader.h"

#include <string>
#include <string_view>

#include "kit/display/GraphicsShader.h"
#include "kit/display/ShaderSource.h"

namespace quorvane::graphics::tile {

namespace {

using kit::display::joinSource;

// On top of the kit's default vertex program: a second per-vertex alpha and colour transform.
constexpr char kBatchVertexDeclarations[] = R"(attribute float alpha;
attribute vec4 colorMultiplier;
attribute vec4 colorOffset;
uniform bool hasColorTransform;
)";

constexpr char kBatchVertexStatements[] = R"(    kit_Alphav = kit_Alpha * alpha;
    if (hasColorTransform) {
        if (kit_HasColorTransform) {
            kit_ColorOffsetv = kit_ColorOffsetv * colorMultiplier + colorOffset / 255.0;
            kit_ColorMultiplierv = kit_ColorMultiplierv * colorMultiplier;
        } else {
            kit_ColorOffsetv = colorOffset / 255.0;
            kit_ColorMultiplierv = colorMultiplier;
        }
    }
)";

constexpr auto kVertexSource =
    joinSource(kit::display::defaultVertexDeclarations, kBatchVertexDeclarations, "\nvoid main(void) {\n",
               kit::display::defaultVertexStatements, kBatchVertexStatements, "}\n");

// The declarations and texture read shared by the batch program and its subclasses' own programs.
constexpr auto kFragmentHeader =
    joinSource(kit::display::defaultFragmentDeclarations, R"(uniform bool hasColorTransform;
uniform bool hasTransform;

vec4 quorvane_texture2D(sampler2D bitmap, vec2 coord) {
    vec4 color = texture2D(bitmap, coord);
    if (!hasTransform && !kit_HasColorTransform) {
        return color;
    }
    if (color.a == 0.0) {
        return vec4(0.0, 0.0, 0.0, 0.0);
    }
    if (kit_HasColorTransform || hasColorTransform) {
        color = vec4(color.rgb / color.a, color.a);
        color = vec4(color.rgb * kit_ColorMultiplierv.rgb, color.a);
        color = clamp(color + kit_ColorOffsetv, 0.0, 1.0);
        if (color.a == 0.0) {
            return vec4(0.0, 0.0, 0.0, 0.0);
        }
        return vec4(color.rgb * color.a * kit_Alphav, color.a * kit_Alphav);
    }
    return color * kit_Alphav;
}
)");

constexpr char kFragmentMain[] = R"(
void main(void) {
    gl_FragColor = quorvane_texture2D(bitmap, kit_TextureCoordv);
}
)";

constexpr auto kFragmentSource = joinSource(kFragmentHeader, kFragmentMain);

// What the batch program computes while neither colour transform applies: the texel times both
// alphas (a premultiplied texel of alpha 0 is all zero, so no test for it is needed). Without the
// colour varyings the GPU interpolates a quarter as much per pixel.
constexpr char kNeutralVertex[] = R"(attribute float kit_Alpha;
attribute vec4 kit_Position;
attribute vec2 kit_TextureCoord;
attribute float alpha;
varying float kit_Alphav;
varying vec2 kit_TextureCoordv;
uniform mat4 kit_Matrix;

void main(void) {
    kit_Alphav = kit_Alpha * alpha;
    kit_TextureCoordv = kit_TextureCoord;
    gl_Position = kit_Matrix * kit_Position;
}
)";

constexpr const char* kNeutralFragment = kit::display::plainFragmentSource;

const std::shared_ptr<kit::display::Shader>& neutralBatchProgram() {
    static const auto* const program = new std::shared_ptr<kit::display::Shader>(
        std::make_shared<kit::display::GraphicsShader>(kNeutralVertex, kNeutralFragment));
    return *program;
}

}  // namespace

const char* const QvGraphicsShader::vertexSource = kVertexSource.data();

const char* const QvGraphicsShader::fragmentHeader = kFragmentHeader.data();

const char* const QvGraphicsShader::fragmentSource = kFragmentSource.data();

const char* const QvGraphicsShader::neutralVertexSource = kNeutralVertex;

const char* const QvGraphicsShader::neutralFragmentSource = kNeutralFragment;

QvGraphicsShader::QvGraphicsShader(std::optional<std::string> vertex, std::optional<std::string> fragment)
    : kit::display::GraphicsShader(
          vertex ? std::move(vertex) : std::optional<std::string>(vertexSource),
          fragment ? std::move(fragment) : std::optional<std::string>(fragmentSource)) {
    // The batch programs read only their own texel; a subclass with texts of its own declares it
    // itself (a text moved into the base is still there).
    pixelLocal = !vertex && !fragment;
    __isGenerated = true;
    QvGraphicsShader::__initGL();
}

void QvGraphicsShader::__selectNeutralProgram(bool colorTransform, bool opaque) {
    // Runs for every batch: the texts' lengths are known, so a text of another length is told
    // apart without reading it, and the batch program's without a pass to find its end.
    auto is = [](const std::optional<std::string>& text, const auto& source) {
        return text && std::string_view(*text) == std::string_view(source.data(), source.size() - 1);
    };
    // With every batch alpha 1 the leaner program's product with it changes no bit: the kit's plain
    // program draws the same without reading the alphas.
    const auto& plain = kit::display::GraphicsShader::__plainProgram();
    if (!colorTransform && is(glVertexSource, kVertexSource) && is(glFragmentSource, kFragmentSource))
        __neutralProgram = opaque ? plain : neutralBatchProgram();
    else if (__neutralProgram == neutralBatchProgram() || __neutralProgram == plain)
        __neutralProgram.reset();
}

void QvGraphicsShader::__initGL() {
    kit::display::GraphicsShader::__initGL();
    alpha = floatParameter("alpha");
    colorMultiplier = floatParameter("colorMultiplier");
    colorOffset = floatParameter("colorOffset");
    hasColorTransform = boolParameter("hasColorTransform");
    hasTransform = boolParameter("hasTransform");
}

}  // namespace quorvane::graphics::tile
