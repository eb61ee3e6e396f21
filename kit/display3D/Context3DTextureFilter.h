#pragma once

namespace kit::display3D {

/// How a texture is sampled between texels.
enum class Context3DTextureFilter { LINEAR, NEAREST };

inline const char* toString(Context3DTextureFilter f) {
    return f == Context3DTextureFilter::LINEAR ? "linear" : "nearest";
}

}  // namespace kit::display3D
