#include "kit/display/Shape.h"

#include "kit/display/CairoGraphics.h"

namespace kit::display {

bool Shape::__hitTestContent(double localX, double localY) const {
    return CairoGraphics::hitTest(*graphics_, localX, localY);
}

void Shape::__renderCairo(cairo_t* cr, bool smoothing) const {
    CairoGraphics::render(*graphics_, cr, smoothing);
}

}  // namespace kit::display
