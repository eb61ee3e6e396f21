#include "quorvane/graphics/tile/QvGraphicsShader.h"

#include <array>
#include <cstddef>
#include <string>

namespace quorvane::graphics::tile {

const char* const QvGraphicsShader::vertexSource = R"(attribute float kit_Alpha;
attribute vec4 kit_ColorMultiplier;
attribute vec4 kit_ColorOffset;
attribute vec4 kit_Position;
attribute vec2 kit_TextureCoord;
attribute float alpha;
attribute vec4 colorMultiplier;
attribute vec4 colorOffset;
varying float kit_Alphav;
varying vec4 kit_ColorMultiplierv;
varying vec4 kit_ColorOffsetv;
varying vec2 kit_TextureCoordv;
uniform mat4 kit_Matrix;
uniform bool kit_HasColorTransform;
uniform vec2 kit_TextureSize;
uniform bool hasColorTransform;

void main(void) {
    kit_Alphav = kit_Alpha;
    kit_TextureCoordv = kit_TextureCoord;
    if (kit_HasColorTransform) {
        kit_ColorMultiplierv = kit_ColorMultiplier;
        kit_ColorOffsetv = kit_ColorOffset / 255.0;
    }
    gl_Position = kit_Matrix * kit_Position;
    kit_Alphav = kit_Alpha * alpha;
    if (hasColorTransform) {
        if (kit_HasColorTransform) {
            kit_ColorOffsetv = kit_ColorOffsetv * colorMultiplier + colorOffset / 255.0;
            kit_ColorMultiplierv = kit_ColorMultiplierv * colorMultiplier;
        } else {
            kit_ColorOffsetv = colorOffset / 255.0;
            kit_ColorMultiplierv = colorMultiplier;
        }
    }
}
)";

namespace {

// The declarations and texture read shared by the batch program and its subclasses' own programs.
constexpr char kFragmentHeader[] = R"(varying float kit_Alphav;
varying vec4 kit_ColorMultiplierv;
varying vec4 kit_ColorOffsetv;
varying vec2 kit_TextureCoordv;
uniform bool kit_HasColorTransform;
uniform vec2 kit_TextureSize;
uniform sampler2D bitmap;
uniform bool hasColorTransform;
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
)";

constexpr char kFragmentMain[] = R"(
void main(void) {
    gl_FragColor = quorvane_texture2D(bitmap, kit_TextureCoordv);
}
)";

// The two texts joined at compile time, so the header is written once and the result needs no
// initialisation order.
template <std::size_t A, std::size_t B>
constexpr std::array<char, A + B - 1> join(const char (&a)[A], const char (&b)[B]) {
    std::array<char, A + B - 1> out{};
    for (std::size_t i = 0; i + 1 < A; ++i) out[i] = a[i];
    for (std::size_t i = 0; i < B; ++i) out[A - 1 + i] = b[i];
    return out;
}

constexpr auto kFragmentSource = join(kFragmentHeader, kFragmentMain);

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

constexpr char kNeutralFragment[] = R"(varying float kit_Alphav;
varying vec2 kit_TextureCoordv;
uniform sampler2D bitmap;

void main(void) {
    gl_FragColor = texture2D(bitmap, kit_TextureCoordv) * kit_Alphav;
}
)";

const std::shared_ptr<kit::display::Shader>& neutralBatchProgram() {
    static const auto* const program = new std::shared_ptr<kit::display::Shader>(
        std::make_shared<kit::display::GraphicsShader>(kNeutralVertex, kNeutralFragment));
    return *program;
}

}  // namespace

const char* const QvGraphicsShader::fragmentHeader = kFragmentHeader;

const char* const QvGraphicsShader::fragmentSource = kFragmentSource.data();

QvGraphicsShader::QvGraphicsShader(std::optional<std::string> vertex, std::optional<std::string> fragment)
    : kit::display::GraphicsShader(
          vertex ? std::move(vertex) : std::optional<std::string>(vertexSource),
          fragment ? std::move(fragment) : std::optional<std::string>(fragmentSource)) {
    __isGenerated = true;
    QvGraphicsShader::__initGL();
}

void QvGraphicsShader::__selectNeutralProgram(bool colorTransform) {
    const bool batchProgram = glVertexSource && *glVertexSource == vertexSource && glFragmentSource &&
                              *glFragmentSource == fragmentSource;
    if (batchProgram && !colorTransform)
        __neutralProgram = neutralBatchProgram();
    else if (__neutralProgram == neutralBatchProgram())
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
