#pragma once

#include <memory>

#include "quorvane/graphics/tile/QvGraphicsShader.h"

namespace game::shader {

// Tints the whole rendered picture by the day phase in [0, 1): each quarter starts at its named
// tint and blends toward the next one's.
class DayNightShader : public quorvane::graphics::tile::QvGraphicsShader {
public:
    // The tint worked out once a vertex, unless PAWRINDLE_VERTEX_TINT is "0".
    DayNightShader();
    // Once a vertex (carried to the pixels) or at every pixel: the same picture.
    explicit DayNightShader(bool onceAVertex);

    void setPhase(double phase);

    // Whether shaders made with the default constructor work the tint out once a vertex (the
    // switch PAWRINDLE_VERTEX_TINT).
    static bool tintOnceAVertex();

    std::shared_ptr<kit::display::ShaderParameter<double>> uPhase;
};

}  // namespace game::shader
