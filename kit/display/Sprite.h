#pragma once

#include <memory>

#include "kit/display/DisplayObjectContainer.h"

namespace kit::display {

class Graphics;

/// A container with vector drawing of its own (drawn under its children). Works as a draw source for
/// BitmapData::draw whether or not it is on the display list.
class Sprite : public DisplayObjectContainer {
    QV_OBJECT
public:
    Sprite();
    ~Sprite() override;

    /// The sprite's own vector drawing, drawn under its children; it lives as long as the sprite.
    Graphics& get_graphics() const { return *graphics_; }
    /// Marks the sprite as a button for the game's own use; the kit changes no cursor for it.
    bool buttonMode = false;

    std::optional<geom::Rectangle> __contentBounds() const override;
    bool __hitTestContent(double localX, double localY) const override;
    void __renderCairo(cairo_t* cr, bool smoothing) const override;
    Graphics* __graphics() const override { return graphics_.get(); }
    bool __isInteractive() const override { return true; }

private:
    /// Graphics.h is left to the files that draw: its command list is costly to compile.
    std::unique_ptr<Graphics> graphics_;
};

}  // namespace kit::display
