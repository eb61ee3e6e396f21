#pragma once

#include <memory>

#include "quorvane/graphics/tile/QvGraphicsShader.h"

namespace game::shader {

// Tints the whole rendered picture by the day phase in [0, 1): each quarter starts at its named
// tint and blends toward the next one's.
class DayNightShader : public quorvane::graphics::tile::QvGraphicsShader {
public:
    DayNightShader();

    void setPhase(double phase);

    std::shared_ptr<kit::display::ShaderParameter<double>> uPhase;

    static const char* const fragmentMain;
};

}  // namespace game::shader
