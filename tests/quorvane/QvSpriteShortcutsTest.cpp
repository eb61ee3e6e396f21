// The short ways of a sprite's update and draw (QvObject::shortcuts) step and draw exactly what the
// long ways do: the same quads to the bit, the same state, the same setter calls, also when a field
// is written directly between an update and a draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SpriteFixture.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimation.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/math/QvPoint.h"
#include "tests/support/SwitchSetting.h"

using quorvane::QvCamera;
using quorvane::QvObject;
using quorvane::QvSprite;

namespace {

// Counts the angle setter's calls, as a game's override would see them.
class Counting : public QvSprite {
public:
    static std::shared_ptr<Counting> make() { return makeAs<Counting>(0, 0, Asset()); }
    double set_angle(double value) override {
        ++angleCalls;
        return QvSprite::set_angle(value);
    }
    int angleCalls = 0;

protected:
    Counting() = default;
    friend class QvSprite;
};

// Every bit of a double, so that -0 and +0 (or two NaNs) tell apart.
std::string bits(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    std::ostringstream out;
    out << std::hex << u;
    return out.str();
}

class QvSpriteShortcutsTest : public SpriteFixture {
protected:
    void TearDown() override {
        for (auto& c : cameras) c->destroy();
        SpriteFixture::TearDown();
    }
    struct Row {
        const char* name;
        std::function<void(QvSprite&)> setUp;
        // Written directly after each update, before the draw.
        std::function<void(QvSprite&, int)> between;
    };
    // Three frames of a sprite made by the row, either way: its state and its camera's quads.
    std::string frames(const Row& row, bool shortcuts) {
        const qvtest::SwitchSetting ways("QV_SPRITE_SHORTCUTS", shortcuts ? "1" : "0");
        auto cam = std::make_shared<QvCamera>(0, 0, 96, 64, 1);
        cameras.push_back(cam);
        cam->pixelPerfectRender = false;
        auto counting = Counting::make();
        keep(counting);
        Counting* s = counting.get();
        s->loadGraphic(sheet(64, 16), true, 16, 16);
        s->setPosition(20.25, 10.5);
        s->velocity->set(30, -12);
        s->set_cameras(std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{cam}));
        row.setUp(*s);
        std::ostringstream out;
        for (int frame = 0; frame < 3; ++frame) {
            s->update(1.0 / 60);
            if (row.between) row.between(*s, frame);
            s->draw();
            out << "| " << bits(s->x) << ' ' << bits(s->y) << ' ' << bits(s->angle) << ' '
                << bits(s->angularVelocity) << ' ' << bits(s->velocity->x) << ' ' << s->animation->frameIndex
                << ' ' << s->angleCalls << ' ' << s->checkFlipX() << ' ' << bits(s->alpha);
            int batches = 0;
            for (auto* item = cam->_headOfDrawStack; item; item = item->next) {
                auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(item);
                if (!batch) continue;
                ++batches;
                out << " quads";
                for (double v : *batch->rects) out << ' ' << bits(v);
                for (double v : *batch->transforms) out << ' ' << bits(v);
                for (double v : *batch->alphas) out << ' ' << bits(v);
                if (batch->colorMultipliers)
                    for (double v : *batch->colorMultipliers) out << ' ' << bits(v);
                out << " coloured " << batch->colored;
            }
            EXPECT_EQ(batches, row.name == std::string("off the camera") ? 0 : 1) << row.name << " frame " << frame;
            cam->clearDrawStack();
        }
        return out.str();
    }
    std::vector<std::shared_ptr<QvCamera>> cameras;
};

TEST_F(QvSpriteShortcutsTest, TheShortWaysStepAndDrawAsTheLongWays) {
    const Row rows[] = {
        {"plain", [](QvSprite&) {}, nullptr},
        {"scaled", [](QvSprite& s) { s.scale->set(2, 1.5); }, nullptr},
        {"turning", [](QvSprite& s) { s.angularVelocity = 90; }, nullptr},
        {"turn slowed by drag", [](QvSprite& s) { s.angularDrag = 10; }, nullptr},
        {"a still turn of -0", [](QvSprite& s) { s.angularVelocity = -0.0; }, nullptr},
        {"flipped", [](QvSprite& s) { s.set_flipX(true); }, nullptr},
        {"tinted and faded", [](QvSprite& s) { s.set_color(int(0xFF336699)), s.set_alpha(0.5); }, nullptr},
        {"animated",
         [](QvSprite& s) {
             s.animation->add("walk", quorvane::animation::QvAnimation::FrameList(new std::vector<int>{0, 1, 2, 3}),
                              30);
             s.animation->play("walk");
         },
         nullptr},
        {"whole pixels", [](QvSprite& s) { s.set_pixelPerfectRender(true); }, nullptr},
        {"off the camera", [](QvSprite& s) { s.setPosition(500, 10); }, nullptr},
        // Written directly after the update: the draw right after shows it.
        {"angle written", [](QvSprite&) {}, [](QvSprite& s, int frame) { s.angle = 30.0 * frame; }},
        {"alpha written", [](QvSprite&) {}, [](QvSprite& s, int frame) { s.alpha = 1 - 0.25 * frame; }},
        {"flip written", [](QvSprite&) {}, [](QvSprite& s, int frame) { s.flipX = frame == 1; }},
        {"frame index written", [](QvSprite&) {}, [](QvSprite& s, int frame) { s.animation->frameIndex = frame; }},
        {"scale written", [](QvSprite&) {}, [](QvSprite& s, int frame) { s.scale->x = 1 + frame; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string longWays = frames(row, false);
        EXPECT_EQ(frames(row, true), longWays);
    }
}

// What a write between an update and a draw shows, with the short ways on: the quad of that draw.
TEST_F(QvSpriteShortcutsTest, AFieldWrittenBetweenUpdateAndDrawShowsInThatDraw) {
    const qvtest::SwitchSetting ways("QV_SPRITE_SHORTCUTS", "1");
    auto cam = std::make_shared<QvCamera>(0, 0, 96, 64, 1);
    cameras.push_back(cam);
    auto s = sprite(10, 10);
    s->makeGraphic(16, 16, quorvane::util::QvColor::WHITE, true);
    s->set_cameras(std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{cam}));
    auto quad = [&] {
        auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(cam->_headOfDrawStack);
        std::vector<double> seen = batch ? std::vector<double>(batch->transforms->begin(), batch->transforms->end())
                                         : std::vector<double>();
        if (batch) seen.push_back((*batch->alphas)[0]);
        cam->clearDrawStack();
        return seen;
    };
    s->update(0);
    s->draw();
    EXPECT_EQ(quad(), (std::vector<double>{1, 0, 0, 1, 10, 10, 1}));
    s->update(0);
    s->alpha = 0.5;
    s->flipX = true;  // mirrored about the frame: a = -1, moved right by its width
    s->draw();
    EXPECT_EQ(quad(), (std::vector<double>{-1, 0, 0, 1, 26, 10, 0.5}));
    EXPECT_EQ(s->colorTransform.alphaMultiplier, 0.5);  // as set_alpha leaves it
    s->update(0);
    s->angle = 90;
    s->draw();
    const auto turned = quad();
    ASSERT_EQ(turned.size(), 7u);
    EXPECT_NEAR(turned[1], -1, 1e-12);  // the flip, then the quarter turn
    EXPECT_NEAR(turned[2], -1, 1e-12);
}

}  // namespace
