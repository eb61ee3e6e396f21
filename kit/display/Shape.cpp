/*
 * Gives a childless display object its drawing: bounds come from its Graphics, while hit tests and
 * Cairo rendering pass the same Graphics to CairoGraphics.
 */
#include "kit/display/Shape.h"

#include "kit/display/CairoGraphics.h"
#include "kit/display/Graphics.h"
#include "runtime/Class.h"

namespace kit::display {

Shape::Shape() : graphics_(std::make_unique<Graphics>()) {}
// Defaulted here and not in the header, because deleting through the unique_ptr needs the complete
// Graphics type.
Shape::~Shape() = default;

const runtime::Class& Shape::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<Shape>("kit.display.Shape").parent<DisplayObject>().factory().done();
    return c;
}
QV_REGISTER_CLASS(Shape)

std::optional<geom::Rectangle> Shape::__contentBounds() const { return graphics_->__bounds(); }

bool Shape::__hitTestContent(double localX, double localY) const {
    return CairoGraphics::hitTest(*graphics_, localX, localY);
}

void Shape::__renderCairo(cairo_t* cr, bool smoothing) const {
    CairoGraphics::render(*graphics_, cr, smoothing);
}

}  // namespace kit::display
