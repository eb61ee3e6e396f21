/*
 * Paints the pause overlay into the sprite's own graphics, while the logo is a child added once by
 * the constructor. That split lets draw clear and repaint for a new window size without rebuilding
 * the logo.
 */
#include "quorvane/system/ui/QvFocusLostScreen.h"

#include <algorithm>

#include "kit/Lib.h"
#include "kit/display/Graphics.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "runtime/Numbers.h"

namespace quorvane::system::ui {

QvFocusLostScreen::QvFocusLostScreen() {
    draw();
    auto logo = std::make_shared<kit::display::Sprite>();
    QvAssets::drawLogo(logo->get_graphics());
    logo->set_scaleX(0.2);
    logo->set_scaleY(0.2);
    logo->set_x(5);
    logo->set_y(5);
    logo->set_alpha(0.35);
    addChild(logo);
    set_visible(false);
}

void QvFocusLostScreen::draw() {
    // The whole window, not the game picture.
    kit::display::Stage* stage = kit::Lib::current ? kit::Lib::current->get_stage() : nullptr;
    // With no stage both sizes are 0, and the shapes below shrink to nothing.
    const int w = stage ? runtime::toInt(stage->get_stageWidth()) : 0;
    const int h = stage ? runtime::toInt(stage->get_stageHeight()) : 0;

    kit::display::Graphics& gfx = get_graphics();
    gfx.clear();
    gfx.beginFill(0x000000, 0.5);
    gfx.drawRect(0, 0, w, h);
    gfx.endFill();

    const int halfW = runtime::toInt(0.5 * w);
    const int halfH = runtime::toInt(0.5 * h);
    // A third of the shorter half. A 1280 × 720 window gives min(640, 360) / 3 = 120, so the
    // triangle runs from x 520 to its tip at 760, and from y 240 to 480.
    const int size = std::min(halfW, halfH) / 3;
    gfx.beginFill(0xFFFFFF, 0.65);
    gfx.moveTo(halfW - size, halfH - size);
    gfx.lineTo(halfW + size, halfH);
    gfx.lineTo(halfW - size, halfH + size);
    gfx.lineTo(halfW - size, halfH - size);
    gfx.endFill();

    // The game object stands at the scale mode's offset; this puts the overlay at the window's corner.
    if (const auto& mode = QvG::scaleMode; mode && mode->offset) {
        // Reads the offset of the latest measurement, so draw has to run after the scale mode has
        // measured.
        set_x(-mode->offset->x);
        set_y(-mode->offset->y);
    }
}

}  // namespace quorvane::system::ui
