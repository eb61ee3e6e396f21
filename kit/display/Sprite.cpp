/*
 * Gives a container a drawing of its own: bounds come from its Graphics, while hit tests and Cairo
 * rendering pass the same Graphics to CairoGraphics.
 */
#include "kit/display/Sprite.h"

#include "kit/display/CairoGraphics.h"
#include "kit/display/Graphics.h"
#include "runtime/Class.h"

namespace kit::display {

Sprite::Sprite() : graphics_(std::make_unique<Graphics>()) {}
// Must stay in a file that includes Graphics.h: the unique_ptr can't delete a type that is just
// forward-declared.
Sprite::~Sprite() = default;

const runtime::Class& Sprite::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<Sprite>("kit.display.Sprite").parent<DisplayObjectContainer>().factory().done();
    return c;
}
QV_REGISTER_CLASS(Sprite)

std::optional<geom::Rectangle> Sprite::__contentBounds() const { return graphics_->__bounds(); }

bool Sprite::__hitTestContent(double localX, double localY) const {
    return CairoGraphics::hitTest(*graphics_, localX, localY);
}

void Sprite::__renderCairo(cairo_t* cr, bool smoothing) const {
    CairoGraphics::render(*graphics_, cr, smoothing);
}

}  // namespace kit::display
