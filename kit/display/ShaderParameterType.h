#pragma once

namespace kit::display {

/// The GLSL type of a shader attribute or uniform.
enum class ShaderParameterType {
    BOOL,
    BOOL2,
    BOOL3,
    BOOL4,
    FLOAT,
    FLOAT2,
    FLOAT3,
    FLOAT4,
    INT,
    INT2,
    INT3,
    INT4,
    MATRIX2X2,
    MATRIX3X3,
    MATRIX4X4,
    SAMPLER2D,
};

}  // namespace kit::display
