/*
 * Reads the renderer's switches from the environment through one table that pairs each variable
 * with the member it sets.
 */
#include "kit/display/opengl/RendererOptions.h"

#include "platform/system/Switch.h"

namespace kit::display::opengl {

using platform::system::Switch;

const std::array<RendererOptions::Variable, 9>& RendererOptions::variables() {
    // A new switch needs a row and a larger size both here and in the header; a row left empty
    // would hold a null pointer that fromEnvironment follows.
    static const std::array<Variable, 9> list{{
        {&Switch::named("KIT_GL_STATE_CACHE"), &RendererOptions::stateCache},
        {&Switch::named("KIT_REUSE_DRAWS"), &RendererOptions::reuseDraws},
        {&Switch::named("KIT_DRAW_FULL_SIZE"), &RendererOptions::drawFullSize},
        {&Switch::named("KIT_DEFER_CLEARS"), &RendererOptions::deferClears},
        {&Switch::named("KIT_BOUND_PIECES"), &RendererOptions::boundPieces},
        {&Switch::named("KIT_TRIM_HEAP"), &RendererOptions::trimHeap},
        {&Switch::named("KIT_FILTER_IN_ENLARGEMENT"), &RendererOptions::filterInEnlargement},
        {&Switch::named("KIT_TEXEL_PROGRAM"), &RendererOptions::texelProgram},
        {&Switch::named("KIT_LATE_STENCIL"), &RendererOptions::lateStencil},
    }};
    return list;
}

RendererOptions RendererOptions::fromEnvironment() {
    RendererOptions o;
    for (const Variable& v : variables()) o.*v.option = v.variable->on();
    // Set apart from the loop because this variable drives two members and a row holds only one.
    o.reuseCheck = Switch::named("KIT_REUSE_DRAWS").is("check");
    return o;
}

}  // namespace kit::display::opengl
