#pragma once

#include <array>
#include <cstddef>
#include <iterator>

namespace kit::display {

template <class Part>
struct SourceLength;
/// The length of a literal, without its terminating zero.
template <std::size_t N>
struct SourceLength<char[N]> {
    /// Characters before the terminating zero.
    static constexpr std::size_t value = N - 1;
};
/// The length of an earlier join, without its terminating zero.
template <std::size_t N>
struct SourceLength<std::array<char, N>> {
    /// Characters before the terminating zero.
    static constexpr std::size_t value = N - 1;
};

/// Program texts (string literals or earlier joins) joined at compile time: a text built from shared
/// parts is a constant, with no start-up order of its own.
template <class... Parts>
constexpr std::array<char, (SourceLength<Parts>::value + ...) + 1> joinSource(const Parts&... parts) {
    std::array<char, (SourceLength<Parts>::value + ...) + 1> out{};
    std::size_t at = 0;
    const auto append = [&](const char* part, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) out[at++] = part[i];
    };
    (append(std::data(parts), SourceLength<Parts>::value), ...);
    return out;
}

/// The default vertex program in parts, for programs that extend it: its declarations, and the
/// statements of its main. GraphicsShader::defaultVertexSource is the two joined around
/// "void main(void) {".
inline constexpr char defaultVertexDeclarations[] = R"(attribute float kit_Alpha;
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
)";

inline constexpr char defaultVertexStatements[] = R"(    kit_Alphav = kit_Alpha;
    kit_TextureCoordv = kit_TextureCoord;
    if (kit_HasColorTransform) {
        kit_ColorMultiplierv = kit_ColorMultiplier;
        kit_ColorOffsetv = kit_ColorOffset / 255.0;
    }
    gl_Position = kit_Matrix * kit_Position;
)";

/// The declarations the default fragment program begins with: the vertex program's varyings, the
/// kit's uniforms and the texture input.
inline constexpr char defaultFragmentDeclarations[] = R"(varying float kit_Alphav;
varying vec4 kit_ColorMultiplierv;
varying vec4 kit_ColorOffsetv;
varying vec2 kit_TextureCoordv;
uniform bool kit_HasColorTransform;
uniform vec2 kit_TextureSize;
uniform sampler2D bitmap;
)";

/// The vertex program of a draw that no colour transform changes: the vertex's alpha and texture
/// coordinate passed on.
inline constexpr char plainVertexSource[] = R"(attribute float kit_Alpha;
attribute vec4 kit_Position;
attribute vec2 kit_TextureCoord;
varying float kit_Alphav;
varying vec2 kit_TextureCoordv;
uniform mat4 kit_Matrix;
void main(void) {
    kit_Alphav = kit_Alpha;
    kit_TextureCoordv = kit_TextureCoord;
    gl_Position = kit_Matrix * kit_Position;
}
)";

/// The fragment program of a draw that no colour transform changes: the texel times the vertex's
/// alpha (a premultiplied texel of alpha 0 is all zero, so scaling it needs no test).
inline constexpr char plainFragmentSource[] = R"(varying float kit_Alphav;
varying vec2 kit_TextureCoordv;
uniform sampler2D bitmap;
void main(void) { gl_FragColor = texture2D(bitmap, kit_TextureCoordv) * kit_Alphav; }
)";

}  // namespace kit::display
