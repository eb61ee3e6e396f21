#pragma once

#include <memory>

#include "kit/display/DisplayObject.h"

namespace kit::display {

class Graphics;

/// Vector drawing without children; takes no pointer events.
class Shape : public DisplayObject {
    QV_OBJECT
public:
    Shape();
    ~Shape() override;

    /// The shape's vector drawing; it lives as long as the shape.
    Graphics& get_graphics() const { return *graphics_; }

    std::optional<geom::Rectangle> __contentBounds() const override;
    bool __hitTestContent(double localX, double localY) const override;
    void __renderCairo(cairo_t* cr, bool smoothing) const override;
    Graphics* __graphics() const override { return graphics_.get(); }

private:
    /// Graphics.h is left to the files that draw: its command list is costly to compile.
    std::unique_ptr<Graphics> graphics_;
};

}  // namespace kit::display
