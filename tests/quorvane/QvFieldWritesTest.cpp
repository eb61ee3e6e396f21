// A field a game writes directly does what its setter does: a sprite whose field was written and a
// sprite whose setter was called end in the same state and draw the same quad.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SpriteFixture.h"
#include "kit/display/BlendMode.h"
#include "kit/text/TextFormat.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimation.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/group/QvTypedSpriteGroup.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/path/QvPath.h"
#include "quorvane/text/QvText.h"
#include "quorvane/util/QvDirectionFlags.h"

using quorvane::QvCamera;
using quorvane::QvSprite;

namespace {

class QvFieldWritesTest : public SpriteFixture {
protected:
    void TearDown() override {
        for (auto& c : cameras) c->destroy();
        SpriteFixture::TearDown();
    }
    // A 4-frame strip drawn into a camera of its own, with a second graphic at hand.
    std::shared_ptr<QvSprite> drawn() {
        auto s = strip(4);
        auto cam = std::make_shared<QvCamera>(0, 0, 64, 64, 1);
        cameras.push_back(cam);
        s->set_cameras(std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{cam}));
        s->setFacingFlip(quorvane::util::QvDirectionFlags::LEFT, true, false);
        s->animation->add("walk",
                          quorvane::animation::QvAnimation::FrameList(new std::vector<int>{0, 1, 2, 3}), 10);
        s->animation->play("walk");
        return s;
    }
    // Everything the setters derive, and the quad the camera was given.
    static std::string seen(QvSprite& s) {
        std::ostringstream out;
        const auto& ct = s.colorTransform;
        out << "ct " << ct.redMultiplier << ' ' << ct.greenMultiplier << ' ' << ct.blueMultiplier << ' '
            << ct.alphaMultiplier << ' ' << s.useColorTransform << " trig " << s._sinAngle << ' '
            << s._cosAngle << " frame " << s.frameWidth << 'x' << s.frameHeight;
        if (s._frame)
            out << " @" << s._frame->frame->x << ',' << s._frame->frame->y << ' ' << s._frame->frame->width
                << 'x' << s._frame->frame->height;
        out << " flips " << s.checkFlipX() << s.checkFlipY() << ' ' << s._facingHorizontalMult << ' '
            << s._facingVerticalMult << " uses " << (s.graphic ? s.graphic->useCount : -1) << " size "
            << s.get_width() << 'x' << s.get_height() << " alpha " << s.alpha;
        if (s.clipRect) out << " clip " << s.clipRect->x << ',' << s.clipRect->width;
        if (auto a = s.animation->_curAnim)
            out << " anim " << s.animation->frameIndex << ' ' << a->curFrame << ' ' << a->frameDuration;
        auto* camera = (*s.getCamerasLegacy())[0].get();
        auto* batch = dynamic_cast<quorvane::graphics::tile::QvDrawQuadsItem*>(camera->_headOfDrawStack);
        if (batch && batch->transforms) {
            out << " quad";
            for (double v : *batch->transforms) out << ' ' << v;
            out << " blend " << (batch->blend ? int(*batch->blend) : -1) << " smooth " << batch->antialiasing;
            if (batch->alphas) out << " a " << (*batch->alphas)[0];
            if (batch->colorMultipliers && !batch->colorMultipliers->empty())
                out << " cm " << (*batch->colorMultipliers)[0] << ' ' << (*batch->colorMultipliers)[1];
        }
        return out.str();
    }
    std::vector<std::shared_ptr<QvCamera>> cameras;
};

TEST_F(QvFieldWritesTest, SpriteFieldsWrittenDirectlyActAsTheirSetters) {
    auto other = QvSprite::make();  // a second graphic and frames collection to switch to
    other->makeGraphic(8, 4, quorvane::util::QvColor(int(0xFF00FF00)), true);
    // The clip rectangles stay the caller's.
    std::vector<std::unique_ptr<quorvane::math::QvRect, void (*)(quorvane::math::QvRect*)>> clips;
    auto clip = [&] {
        clips.emplace_back(quorvane::math::QvRect::get(1.4, 0, 8.6, 16),
                           [](quorvane::math::QvRect* r) { r->put(); });
        return clips.back().get();
    };
    struct Row {
        const char* field;
        std::function<void(QvSprite&)> write;
        std::function<void(QvSprite&)> set;
    };
    const int LEFT = quorvane::util::QvDirectionFlags::LEFT;
    const std::vector<Row> rows = {
        // The issue's probe: a direct angle write used to leave the cached trig, so the quad stayed upright.
        {"angle", [](QvSprite& s) { s.angle = 90; }, [](QvSprite& s) { s.set_angle(90); }},
        {"alpha", [](QvSprite& s) { s.alpha = 0.5; }, [](QvSprite& s) { s.set_alpha(0.5); }},
        {"alpha clamped", [](QvSprite& s) { s.alpha = 3; }, [](QvSprite& s) { s.set_alpha(3); }},
        {"color", [](QvSprite& s) { s.color = int(0xFF336699); },
         [](QvSprite& s) { s.set_color(int(0xFF336699)); }},
        {"facing", [&](QvSprite& s) { s.facing = LEFT; }, [&](QvSprite& s) { s.set_facing(LEFT); }},
        {"flipX", [](QvSprite& s) { s.flipX = true; }, [](QvSprite& s) { s.set_flipX(true); }},
        {"flipY", [](QvSprite& s) { s.flipY = true; }, [](QvSprite& s) { s.set_flipY(true); }},
        {"frame", [](QvSprite& s) { s.frame = s.frames->frames[2]; },
         [](QvSprite& s) { s.set_frame(s.frames->frames[2]); }},
        {"frames", [&](QvSprite& s) { s.frames = other->frames; },
         [&](QvSprite& s) { s.set_frames(other->frames); }},
        {"clipRect", [&](QvSprite& s) { s.clipRect = clip(); }, [&](QvSprite& s) { s.set_clipRect(clip()); }},
        {"blend", [](QvSprite& s) { s.blend = kit::display::BlendMode::ADD; },
         [](QvSprite& s) { s.set_blend(kit::display::BlendMode::ADD); }},
        {"antialiasing", [](QvSprite& s) { s.antialiasing = true; },
         [](QvSprite& s) { s.set_antialiasing(true); }},
        {"animation frameIndex", [](QvSprite& s) { s.animation->frameIndex = 3; },
         [](QvSprite& s) { s.animation->set_frameIndex(3); }},
        {"animation curFrame", [](QvSprite& s) { s.animation->_curAnim->curFrame = 2; },
         [](QvSprite& s) { s.animation->_curAnim->set_curFrame(2); }},
        {"animation frameRate", [](QvSprite& s) { s.animation->_curAnim->frameRate = 4; },
         [](QvSprite& s) { s.animation->_curAnim->set_frameRate(4); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        auto written = drawn();
        auto viaSetter = drawn();
        // Drawn once before the write, as the probe's upright bar was.
        for (auto* s : {written.get(), viaSetter.get()}) {
            s->update(0);
            s->draw();
        }
        // Written in a state's update after the members' own, as the probe did: the draw must see it.
        written->update(0);
        viaSetter->update(0);
        row.write(*written);
        row.set(*viaSetter);
        written->draw();
        viaSetter->draw();
        EXPECT_EQ(seen(*written), seen(*viaSetter));
        // Once noticed, the write is not applied again.
        std::string once = seen(*written);
        written->draw();
        EXPECT_EQ(seen(*written).substr(0, once.find(" quad")), once.substr(0, once.find(" quad")));
    }
    // The two sprites switched to the other frames each hold one use of its graphic, whichever way.
    EXPECT_EQ(other->graphic->useCount, 3);
    other->destroy();
    for (auto& s : sprites) s->set_clipRect(nullptr);
}

// A graphic written directly takes its use at the next update and gives the old one's back, as
// set_graphic does; a setter called after a direct write of the same value still acts.
TEST_F(QvFieldWritesTest, AGraphicWrittenDirectlyKeepsTheUseCounts) {
    auto s = strip(2);
    auto old = s->graphic;
    auto other = QvSprite::make();
    other->makeGraphic(2, 2, quorvane::util::QvColor::WHITE, true);
    s->graphic = other->graphic;
    s->update(0);
    EXPECT_EQ(old->useCount, 0);
    EXPECT_EQ(other->graphic->useCount, 2);
    s->update(0);
    EXPECT_EQ(other->graphic->useCount, 2);
    other->destroy();
}

TEST_F(QvFieldWritesTest, ASetterAfterADirectWriteOfTheSameValueStillActs) {
    auto s = drawn();
    s->alpha = 0.25;
    s->set_alpha(0.25);
    EXPECT_DOUBLE_EQ(s->colorTransform.alphaMultiplier, 0.25);
    auto g = s->graphic;
    int uses = g->useCount;
    auto other = QvSprite::make();
    other->makeGraphic(2, 2, quorvane::util::QvColor::WHITE, true);
    s->graphic = other->graphic;
    s->set_graphic(other->graphic);
    EXPECT_EQ(g->useCount, uses - 1);
    EXPECT_EQ(other->graphic->useCount, 2);
    other->destroy();
}

// A text's colour setter does nothing when its format has the colour already: a colour set through
// it stays set at the next update, and one written directly reaches the format.
TEST_F(QvFieldWritesTest, ATextsColourSetOrWritten) {
    auto text = quorvane::text::QvText::make(0, 0, 0, "hi");
    text->set_color(int(0xFFFF0000));
    text->update(0);
    EXPECT_EQ(int(text->color), int(0xFFFF0000));
    text->color = int(0xFF0000FF);
    text->update(0);
    EXPECT_EQ(int(text->color), int(0xFF0000FF));
    EXPECT_EQ(text->_defaultFormat->color, 0x0000FF);
    text->destroy();
}

TEST_F(QvFieldWritesTest, APathWrittenDirectlyIsAttachedAtTheNextUpdate) {
    auto s = sprite();
    auto first = std::make_shared<quorvane::path::QvPath>();
    auto second = std::make_shared<quorvane::path::QvPath>();
    s->path = first;
    s->update(0);
    EXPECT_EQ(first->get_object(), s.get());
    s->path = second;
    s->update(0);
    EXPECT_EQ(first->get_object(), nullptr);  // detached, as set_path detaches
    EXPECT_EQ(second->get_object(), s.get());
}

TEST_F(QvFieldWritesTest, GroupFieldsWrittenDirectlyReachTheMembers) {
    struct Row {
        const char* field;
        std::function<void(quorvane::group::QvSpriteGroup&)> write;
        std::function<std::string(QvSprite&)> member;
        std::string expected;
    };
    auto num = [](double v) {
        std::ostringstream o;
        o << v;
        return o.str();
    };
    const std::vector<Row> rows = {
        {"x", [](auto& g) { g.x = 15; }, [&](QvSprite& m) { return num(m.x); }, "20"},
        {"y", [](auto& g) { g.y = -3; }, [&](QvSprite& m) { return num(m.y); }, "4"},
        {"angle", [](auto& g) { g.angle = 30; }, [&](QvSprite& m) { return num(m.angle); }, "40"},
        // Scaled by the ratio to the group's old alpha, once.
        {"alpha", [](auto& g) { g.alpha = 0.5; }, [&](QvSprite& m) { return num(m.alpha); }, "0.25"},
        {"color", [](auto& g) { g.color = int(0xFF102030); },
         [&](QvSprite& m) { return num(int(m.color) & 0xFFFFFF); }, num(0x102030)},
        {"flipX", [](auto& g) { g.flipX = true; }, [&](QvSprite& m) { return num(m.flipX); }, "1"},
        {"moves", [](auto& g) { g.moves = false; }, [&](QvSprite& m) { return num(m.moves); }, "0"},
        {"immovable", [](auto& g) { g.immovable = true; }, [&](QvSprite& m) { return num(m.immovable); },
         "1"},
        {"pixelPerfectRender", [](auto& g) { g.pixelPerfectRender = true; },
         [&](QvSprite& m) { return num(m.pixelPerfectRender.value_or(false)); }, "1"},
        {"scale", [](auto& g) { g.scale->x = 3; }, [&](QvSprite& m) { return num(m.scale->x); }, "3"},
        {"scrollFactor", [](auto& g) { g.scrollFactor->y = 0; },
         [&](QvSprite& m) { return num(m.scrollFactor->y); }, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        auto group = quorvane::group::QvSpriteGroup::make();
        auto m = QvSprite::make(5, 7);
        m->set_angle(10);
        m->set_alpha(0.5);
        group->add(m);
        row.write(*group);
        group->update(0);
        group->draw();
        group->draw();  // a second pass changes nothing more
        EXPECT_EQ(row.member(*m), row.expected);
        group->destroy();
    }
}

}  // namespace
