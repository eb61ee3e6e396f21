#include "kit/display/opengl/RendererOptions.h"

#include <cstdlib>
#include <cstring>

namespace kit::display::opengl {

const std::array<RendererOptions::Variable, 9>& RendererOptions::variables() {
    static const std::array<Variable, 9> list{{
        {"KIT_DRAW_FULL_SIZE", &RendererOptions::drawFullSize},
        {"KIT_GL_STATE_CACHE", &RendererOptions::stateCache},
        {"KIT_DEFER_CLEARS", &RendererOptions::deferClears},
        {"KIT_REUSE_DRAWS", &RendererOptions::reuseDraws},
        {"KIT_BOUND_PIECES", &RendererOptions::boundPieces},
        {"KIT_TRIM_HEAP", &RendererOptions::trimHeap},
        {"KIT_FILTER_IN_ENLARGEMENT", &RendererOptions::filterInEnlargement},
        {"KIT_TEXEL_PROGRAM", &RendererOptions::texelProgram},
        {"KIT_LATE_STENCIL_CLEAR", &RendererOptions::lateStencilClear},
    }};
    return list;
}

RendererOptions RendererOptions::fromEnvironment() {
    RendererOptions o;
    for (const Variable& v : variables()) {
        const char* value = std::getenv(v.name);
        if (!value) continue;
        const bool off = std::strcmp(value, "0") == 0;
        // The one that is off by default is turned on by any value but "0" or empty; the others
        // are turned off by "0" alone.
        if (o.*v.option)
            o.*v.option = !off;
        else
            o.*v.option = *value && !off;
    }
    const char* reuse = std::getenv("KIT_REUSE_DRAWS");
    o.reuseCheck = reuse && std::strcmp(reuse, "check") == 0;
    return o;
}

}  // namespace kit::display::opengl
