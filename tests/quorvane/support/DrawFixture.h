/*
 * Supplies tests with graphics and frames and keeps each one in a list, so a test can drop its own
 * pointers freely. TearDown destroys what the lists hold, then hands over to CameraFixture for the
 * cameras and globals.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "tests/quorvane/support/CameraFixture.h"

namespace quorvane::testbed {

// Cameras plus graphics and frames made outside the bitmap cache, destroyed after the test.
class DrawFixture : public CameraFixture {
protected:
    void TearDown() override {
        // Frames go first, while the graphics they point at are still alive.
        for (auto& f : frames) f->destroy();
        // A graphic left with neither shader nor bitmap is skipped.
        for (auto& g : graphics)
            if (g->shader || g->bitmap) g->destroy();
        frames.clear();
        graphics.clear();
        CameraFixture::TearDown();
    }

    std::shared_ptr<graphics::QvGraphic> graphic(const std::string& key, int w = 32, int h = 32) {
        auto g = std::make_shared<graphics::QvGraphic>(
            key, std::make_shared<kit::display::BitmapData>(w, h, true, 0));
        // Only a graphic that the constructor left without a shader gets one here.
        if (!g->shader) g->shader = std::make_shared<graphics::tile::QvGraphicsShader>();
        graphics.push_back(g);
        return g;
    }

    std::shared_ptr<graphics::frames::QvFrame> frame(graphics::QvGraphic& parent, double x, double y,
                                                     double w, double h) {
        // The frame gets the graphic's bare address, not a share in it, so the parent must outlive
        // the frame's use of it.
        auto f = std::make_shared<graphics::frames::QvFrame>(&parent);
        f->set_frame(math::QvRect::get(x, y, w, h));
        frames.push_back(f);
        return f;
    }

    std::vector<std::shared_ptr<graphics::QvGraphic>> graphics;
    std::vector<std::shared_ptr<graphics::frames::QvFrame>> frames;
};

}  // namespace quorvane::testbed
