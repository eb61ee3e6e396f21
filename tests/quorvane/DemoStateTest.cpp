#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/Lib.h"
#include "kit/display/Application.h"
#include "kit/display/BitmapData.h"
#include "kit/display/BlendMode.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/display/Window.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/ui/GameInput.h"
#include "platform/graphics/opengl/GLCalls.h"
#include "platform/ui/Window.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvObject.h"
#include "quorvane/QvSprite.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/input/gamepad/QvGamepadManager.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/scaleModes/BaseScaleMode.h"
#include "tests/kit/gpu/GpuFixture.h"
#include "tests/kit/gpu/RendererSwitches.h"
#include "tests/quorvane/support/RealGame.h"
#include "tools/demo/DemoState.h"

using namespace quorvane;

namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 640;

// The demo in an offscreen 960 × 640 window, its clock stepped by exactly 60 frames a second.
class DemoStateTest : public ::testing::Test, protected tests::RealGame {
protected:
    void SetUp() override {
        tile = QvG::renderTile, blit = QvG::renderBlit;
        pixelPerfect = QvObject::defaultPixelPerfectPosition;
        openWindow(kWindowWidth, kWindowHeight, "Demo");
        util::typeLimit::StateMaker maker([this]() -> std::shared_ptr<QvState> {
            state = std::make_shared<demo::DemoState>();
            return state;
        });
        auto made = std::make_shared<QvGame>(demo::DemoState::kGameWidth, demo::DemoState::kGameHeight,
                                             util::typeLimit::InitialState(maker), 60, 60, true);
        made->getTimer = runtime::Callback<int()>([this] { return frames * 1000 / 60; });
        show(made);
        // The cursor would cover part of the picture.
        QvG::mouse->set_visible(false);
    }

    void TearDown() override {
        stop(state);
        QvG::renderTile = tile, QvG::renderBlit = blit;
        QvObject::defaultPixelPerfectPosition = pixelPerfect;
    }

    void runTo(int frame) {
        while (frames < frame) {
            ++frames;
            app->step();
        }
    }

    // Every sprite in drawing order, with its colour.
    struct Shown {
        QvSprite* sprite;
        std::uint32_t colour;
    };
    std::vector<Shown> shown() const {
        std::vector<Shown> out;
        for (const auto& group : {state->markers, state->movers})
            for (const auto& sprite : group->members)
                out.push_back({sprite.get(), sprite->frames->parent->bitmap->getPixel32(0, 0)});
        return out;
    }

    // Checks a grid of window pixels: inside a sprite (a pixel in from its edges) its colour, the
    // topmost one where sprites overlap; away from every sprite the background.
    void expectPicture(const kit::display::BitmapData& picture) const {
        const double scale = QvG::scaleMode->scale->x;
        const double scrollX = QvG::camera->scroll->x, scrollY = QvG::camera->scroll->y;
        const std::vector<Shown> sprites = shown();
        int checkedSprite = 0, checkedBackground = 0, wrong = 0;
        for (int py = 1; py < kWindowHeight; py += 6) {
            for (int px = 1; px < kWindowWidth; px += 6) {
                const double cx = px + 0.5, cy = py + 0.5;
                const Shown* top = nullptr;
                bool nearEdge = false;
                for (const Shown& s : sprites) {
                    const double left = (s.sprite->x - scrollX) * scale,
                                 top_ = (s.sprite->y - scrollY) * scale;
                    const double right = left + s.sprite->width * scale,
                                 bottom = top_ + s.sprite->height * scale;
                    if (cx > left + 1 && cx < right - 1 && cy > top_ + 1 && cy < bottom - 1)
                        top = &s;
                    else if (cx > left - 1 && cx < right + 1 && cy > top_ - 1 && cy < bottom + 1)
                        nearEdge = true;
                }
                if (!top && nearEdge) continue;
                const std::uint32_t want = top ? top->colour : demo::DemoState::kBackground;
                const std::uint32_t got = picture.getPixel32(px, py);
                (top ? checkedSprite : checkedBackground)++;
                if (!gputest::near(got, want, 2) && wrong++ < 5)
                    ADD_FAILURE() << "pixel (" << px << ", " << py << "): " << std::hex << got << " wanted "
                                  << want;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(checkedSprite, 100);
        EXPECT_GT(checkedBackground, 1000);
    }

    std::vector<std::uint8_t> drawn(int w, int h) {
        window->get_platformWindow().makeCurrent();
        window->renderer().renderStage(*window->get_stage(), w, h);
        std::vector<std::uint8_t> rows(std::size_t(w) * std::size_t(h) * 4);
        platform::graphics::opengl::gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        return rows;
    }

    // Draws the last frame as the game left it, then at full size: answers the scale the first was
    // drawn at, and fails where the two differ.
    int drawnAt() {
        kit::display::Stage& stage = *window->get_stage();
        const int w = window->get_platformWindow().drawableWidth();
        const int h = window->get_platformWindow().drawableHeight();
        const int promised = stage.__pictureScale;
        std::vector<std::uint8_t> asLeft = drawn(w, h);
        const int used = window->renderer().frameStats().drawScale;
        stage.__pictureScale = 1;
        std::vector<std::uint8_t> full = drawn(w, h);
        stage.__pictureScale = promised;
        EXPECT_TRUE(asLeft == full) << "the picture drawn at scale " << used << " differs";
        return used;
    }

    bool tile = true, blit = false, pixelPerfect = false;
    std::shared_ptr<demo::DemoState> state;
    int frames = 0;
};

TEST_F(DemoStateTest, SpritesWherePositionScrollAndScalePutThem) {
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(QvG::scaleMode->scale->x, 4);
    EXPECT_EQ(QvG::scaleMode->scale->y, 4);
    struct Row {
        int frame;
        double leaderX, leaderY, scrollX, scrollY;
    };
    // One update step a frame: the leader moves 70 × 45 pixels a second from (40, 30); the camera
    // locks on to its 16-pixel square (centred across, a quarter of its height above the middle)
    // and stays within the 480 × 320 world.
    const Row rows[] = {
        {60, 110, 75, 0, 7},
        {150, 215, 142.5, 103, 74.5},
        {300, 390, 255, 240, 160},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("frame " + std::to_string(row.frame));
        runTo(row.frame);
        const auto& leader = state->movers->members[0];
        EXPECT_NEAR(leader->x, row.leaderX, 1e-6);
        EXPECT_NEAR(leader->y, row.leaderY, 1e-6);
        EXPECT_NEAR(QvG::camera->scroll->x, row.scrollX, 1e-6);
        EXPECT_NEAR(QvG::camera->scroll->y, row.scrollY, 1e-6);
        auto picture = window->readPixels();
        ASSERT_NE(picture, nullptr);
        ASSERT_EQ(picture->get_width(), kWindowWidth);
        ASSERT_EQ(picture->get_height(), kWindowHeight);
        expectPicture(*picture);
    }
}

TEST_F(DemoStateTest, DrawnAtTheGameSizeWhileNothingWouldDiffer) {
    ASSERT_NE(state, nullptr);
    QvG::camera->pixelPerfectRender = true;
    runTo(30);
    EXPECT_EQ(window->get_stage()->__pictureScale, 4);
    EXPECT_EQ(drawnAt(), 4);

    // The followed square, always in view, turned for a frame.
    QvSprite& leader = *state->movers->members[0];
    leader.set_angle(30);
    runTo(frames + 1);
    EXPECT_EQ(drawnAt(), 1);
    leader.set_angle(0);
    runTo(frames + 1);
    EXPECT_EQ(drawnAt(), 4);

    // The camera's zoom: not whole, then whole again.
    QvG::camera->set_zoom(1.5);
    runTo(frames + 2);
    EXPECT_EQ(window->get_stage()->__pictureScale, 1);
    EXPECT_EQ(drawnAt(), 1);
    QvG::camera->set_zoom(2);
    runTo(frames + 2);
    EXPECT_EQ(window->get_stage()->__pictureScale, 4);
    EXPECT_EQ(drawnAt(), 4);
    QvG::camera->set_zoom(1);

    // Without pixel-perfect drawing the squares stand between game pixels on some frame.
    QvG::camera->pixelPerfectRender = false;
    int full = 0;
    for (int i = 0; i < 6; ++i) {
        runTo(frames + 1);
        full += drawnAt() == 1;
    }
    EXPECT_GT(full, 0);
}

TEST_F(DemoStateTest, AResizedWindowTakesTheScaleItGives) {
    ASSERT_NE(state, nullptr);
    QvG::camera->pixelPerfectRender = true;
    runTo(10);
    struct Size {
        int w, h, scale;
    };
    // 1080 × 720 scales the game 4.5 times; 1920 × 1280 8 times.
    for (const Size& size : {Size{1080, 720, 1}, Size{1920, 1280, 8}, Size{960, 640, 4}}) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        window->resize(size.w, size.h);
        runTo(frames + 2);
        ASSERT_EQ(window->get_platformWindow().drawableWidth(), size.w);
        EXPECT_EQ(window->get_stage()->__pictureScale, size.scale);
        EXPECT_EQ(drawnAt(), size.scale);
    }
}

// The demo changed at random frame by frame (its squares shown and hidden, moved by whole and
// half pixels, turned, scaled, faded, tinted, flipped, clipped and blended in every mode; the
// camera's zoom, shake, flash, fade, alpha, colour and background; the stage's colour; still runs
// ended by one pixel), each frame drawn by a renderer of each switch alone off, of all off and of
// the defaults (with the reuse's check), compared with one that keeps no picture and draws at full
// size.
TEST_F(DemoStateTest, RandomChangesAreDrawnAlikeUnderEverySwitch) {
    ASSERT_NE(state, nullptr);
    QvG::camera->pixelPerfectRender = true;
    // The squares stand still but for the changes: the camera then stays, and pictures are kept.
    for (const auto& mover : state->movers->members) mover->velocity->set(0, 0);
    runTo(5);
    gputest::SwitchBank bank([this] { window->get_platformWindow().makeCurrent(); });
    const kit::display::BlendMode modes[] = {
        kit::display::BlendMode::NORMAL,   kit::display::BlendMode::ADD,     kit::display::BlendMode::MULTIPLY,
        kit::display::BlendMode::SCREEN,   kit::display::BlendMode::OVERLAY, kit::display::BlendMode::HARDLIGHT,
        kit::display::BlendMode::DIFFERENCE, kit::display::BlendMode::INVERT};
    std::uint32_t seed = 20261219;
    auto below = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(n));
    };
    math::QvRect clip(0, 0, 10, 12);
    const int w = window->get_platformWindow().drawableWidth(), h = window->get_platformWindow().drawableHeight();
    kit::display::Stage& stage = *window->get_stage();
    int still = 0;
    for (int k = 0; k < 90; ++k) {
        auto& sprites = below(2) ? state->movers->members : state->markers->members;
        QvSprite& s = *sprites[std::size_t(below(int(sprites.size())))];
        std::string changes;
        for (int n = still > 0 ? 0 : 1 + below(3); n > 0; --n) {
            const int change = below(20);
            changes += (changes.empty() ? "" : ", ") + std::to_string(change);
            switch (change) {
                case 0: s.alive ? s.kill() : s.revive(); break;
                case 1: s.x = std::floor(s.x) + below(5) - 2; break;
                case 2: s.x += 0.5; break;
                case 3: s.set_angle(below(3) ? 0 : 90); break;
                case 4: s.scale->set(below(2) + 1, below(2) + 1); break;
                case 5: s.set_alpha(below(2) ? 1 : 0.5); break;
                case 6: s.set_color(below(2) ? 0xFFFFFF : 0xFF8040); break;
                case 7: s.set_flipX(!s.flipX); break;
                case 8: s.set_clipRect(below(2) ? &clip : nullptr); break;
                case 9: s.set_blend(modes[below(8)]); break;
                case 10: QvG::camera->set_zoom(below(3) ? 1 : 2); break;
                case 11: QvG::camera->shake(0.01, 0.1); break;
                case 12: QvG::camera->flash(0xFFFFFFFF, 0.1); break;
                case 13: QvG::camera->fade(0xFF000000, 0.2, below(2) == 0, {}, true); break;
                case 14: QvG::camera->set_alpha(below(2) ? 1 : 0.5); break;
                case 15: QvG::camera->set_color(below(2) ? 0xFFFFFF : 0x80C0FF); break;
                case 16: QvG::camera->bgColor = below(3) ? int(demo::DemoState::kBackground) : 0; break;
                case 17: stage.set_color(below(2) ? 0x000000 : 0x40A060); break;
                case 18: s.x = std::floor(s.x); s.set_angle(0); break;
                default: still = 3 + below(15); break;
            }
        }
        if (still > 0 && --still == 0) s.x = std::floor(s.x) + 1;  // one pixel ends the still run
        runTo(frames + 1);
        bank.draw(stage, w, h, "frame " + std::to_string(k), "changes " + changes);
    }
    // The paths compared are taken.
    EXPECT_GT(bank.small[0], 20);
    EXPECT_GT(bank.reused[0], 8);
    stage.set_color(0x000000);
}

}  // namespace
