#pragma once

#include <memory>

#include "kit/display/DisplayObject.h"
#include "kit/display/Graphics.h"

namespace kit::display {

// Vector drawing without children; takes no pointer events.
class Shape : public DisplayObject {
    QV_OBJECT
public:
    Shape() = default;

    Graphics& get_graphics() const { return *graphics_; }

    std::optional<geom::Rectangle> __contentBounds() const override { return graphics_->__bounds(); }
    bool __hitTestContent(double localX, double localY) const override;
    void __renderCairo(cairo_t* cr, bool smoothing) const override;
    Graphics* __graphics() const override { return graphics_.get(); }

private:
    std::unique_ptr<Graphics> graphics_ = std::make_unique<Graphics>();
};

}  // namespace kit::display
