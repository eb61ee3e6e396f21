// A field a game writes directly does what its setter does: a sprite whose field was written and a
// sprite whose setter was called end in the same state and draw the same quad.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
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

// A value of any type, to count the members of an aggregate by how many it can be made from.
struct AnyMember {
    template <class T>
    operator T&() const noexcept {
        return *reinterpret_cast<T*>(const_cast<AnyMember*>(this));  // never called: unevaluated only
    }
};
template <class S, std::size_t... I>
constexpr bool madeFrom(std::index_sequence<I...>) {
    return requires { S{(void(I), AnyMember{})...}; };
}
// The number of members of an aggregate of stored values.
template <class S, std::size_t N = 0>
constexpr std::size_t fieldCount() {
    if constexpr (madeFrom<S>(std::make_index_sequence<N + 1>()))
        return fieldCount<S, N + 1>();
    else
        return N;
}

// One case of a row: the value written, and the same value given to the setter.
struct Case {
    std::function<std::any(QvSprite&)> value;
    std::function<void(QvSprite&)> set;
};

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

// The rows come from the classes' own lists: a row without a case here fails, and so does a stored
// value of a class that no row of its list compares.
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
    const int LEFT = quorvane::util::QvDirectionFlags::LEFT;
    using quorvane::util::QvColor;
    // Per row: the value written (through the row's own field) and the same value through the setter.
    const std::map<std::string, std::vector<Case>> cases = {
        {"graphic",
         {{[&](QvSprite&) -> std::any { return other->graphic; },
           [&](QvSprite& s) { s.set_graphic(other->graphic); }}}},
        {"frames",
         {{[&](QvSprite&) -> std::any { return other->frames; },
           [&](QvSprite& s) { s.set_frames(other->frames); }}}},
        {"frame",
         {{[](QvSprite& s) -> std::any { return s.frames->frames[2]; },
           [](QvSprite& s) { s.set_frame(s.frames->frames[2]); }}}},
        {"clipRect",
         {{[&](QvSprite&) -> std::any { return clip(); }, [&](QvSprite& s) { s.set_clipRect(clip()); }}}},
        // The issue's probe: a direct angle write used to leave the cached trig, so the quad stayed upright.
        {"angle", {{[](QvSprite&) -> std::any { return 90.0; }, [](QvSprite& s) { s.set_angle(90); }}}},
        {"alpha",
         {{[](QvSprite&) -> std::any { return 0.5; }, [](QvSprite& s) { s.set_alpha(0.5); }},
          // clamped
          {[](QvSprite&) -> std::any { return 3.0; }, [](QvSprite& s) { s.set_alpha(3); }}}},
        {"color",
         {{[](QvSprite&) -> std::any { return QvColor(int(0xFF336699)); },
           [](QvSprite& s) { s.set_color(int(0xFF336699)); }}}},
        {"facing", {{[&](QvSprite&) -> std::any { return LEFT; }, [&](QvSprite& s) { s.set_facing(LEFT); }}}},
        {"flipX", {{[](QvSprite&) -> std::any { return true; }, [](QvSprite& s) { s.set_flipX(true); }}}},
        {"flipY", {{[](QvSprite&) -> std::any { return true; }, [](QvSprite& s) { s.set_flipY(true); }}}},
        {"blend",
         {{[](QvSprite&) -> std::any { return std::optional(kit::display::BlendMode::ADD); },
           [](QvSprite& s) { s.set_blend(kit::display::BlendMode::ADD); }}}},
        {"antialiasing",
         {{[](QvSprite&) -> std::any { return true; }, [](QvSprite& s) { s.set_antialiasing(true); }}}},
        {"useFramePixels",
         {{[](QvSprite&) -> std::any { return false; }, [](QvSprite& s) { s.set_useFramePixels(false); }}}},
        {"frameIndex",
         {{[](QvSprite&) -> std::any { return 3; }, [](QvSprite& s) { s.animation->set_frameIndex(3); }}}},
        {"curFrame",
         {{[](QvSprite&) -> std::any { return 2; },
           [](QvSprite& s) { s.animation->_curAnim->set_curFrame(2); }}}},
        {"frameRate",
         {{[](QvSprite&) -> std::any { return 4.0; },
           [](QvSprite& s) { s.animation->_curAnim->set_frameRate(4); }}}},
    };
    auto check = [&](const char* name, auto write, auto set) {
        SCOPED_TRACE(name);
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
        write(*written);
        set(*viaSetter);
        written->draw();
        viaSetter->draw();
        EXPECT_EQ(seen(*written), seen(*viaSetter));
        // Once noticed, the write is not applied again.
        std::string once = seen(*written);
        written->draw();
        EXPECT_EQ(seen(*written).substr(0, once.find(" quad")), once.substr(0, once.find(" quad")));
    };
    // Every row of a list, written through the row's own field, against its case's setter.
    auto checkRows = [&](const auto& rows, auto subjectOf) {
        std::apply(
            [&](const auto&... row) {
                auto one = [&](const auto& r) {
                    auto found = cases.find(r.name);
                    ASSERT_NE(found, cases.end()) << "no case for the row " << r.name;
                    for (const Case& c : found->second) {
                        using Field =
                            std::remove_reference_t<decltype(subjectOf(std::declval<QvSprite&>()).*r.field)>;
                        check(
                            r.name,
                            [&](QvSprite& s) { subjectOf(s).*r.field = std::any_cast<Field>(c.value(s)); },
                            c.set);
                    }
                };
                (one(row), ...);
            },
            rows);
    };
    checkRows(QvSprite::fieldRows(), [](QvSprite& s) -> QvSprite& { return s; });
    checkRows(quorvane::animation::QvAnimationController::fieldRows(),
              [](QvSprite& s) -> quorvane::animation::QvAnimationController& { return *s.animation; });
    checkRows(quorvane::animation::QvAnimation::fieldRows(),
              [](QvSprite& s) -> quorvane::animation::QvAnimation& { return *s.animation->_curAnim; });
    // No stored value is left out of its class's list.
    EXPECT_EQ(fieldCount<QvSprite::Stored>(), std::tuple_size_v<decltype(QvSprite::fieldRows())>);
    EXPECT_EQ(fieldCount<quorvane::animation::QvAnimationController::Stored>(),
              std::tuple_size_v<decltype(quorvane::animation::QvAnimationController::fieldRows())>);
    EXPECT_EQ(fieldCount<quorvane::animation::QvAnimation::Stored>(),
              std::tuple_size_v<decltype(quorvane::animation::QvAnimation::fieldRows())>);
    // The two sprites switched to the other frames, and the two given its graphic, each hold one use
    // of it, whichever way.
    EXPECT_EQ(other->graphic->useCount, 5);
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
        {"flipY", [](auto& g) { g.flipY = true; }, [&](QvSprite& m) { return num(m.flipY); }, "1"},
        {"facing", [](auto& g) { g.facing = quorvane::util::QvDirectionFlags::UP; },
         [&](QvSprite& m) { return num(m.facing); }, num(quorvane::util::QvDirectionFlags::UP)},
        {"blend", [](auto& g) { g.blend = kit::display::BlendMode::ADD; },
         [&](QvSprite& m) { return num(m.blend ? int(*m.blend) : -1); },
         num(int(kit::display::BlendMode::ADD))},
        {"moves", [](auto& g) { g.moves = false; }, [&](QvSprite& m) { return num(m.moves); }, "0"},
        {"immovable", [](auto& g) { g.immovable = true; }, [&](QvSprite& m) { return num(m.immovable); },
         "1"},
        {"pixelPerfectRender", [](auto& g) { g.pixelPerfectRender = true; },
         [&](QvSprite& m) { return num(m.pixelPerfectRender.value_or(false)); }, "1"},
        {"scale", [](auto& g) { g.scale->x = 3; }, [&](QvSprite& m) { return num(m.scale->x); }, "3"},
        {"scrollFactor", [](auto& g) { g.scrollFactor->y = 0; },
         [&](QvSprite& m) { return num(m.scrollFactor->y); }, "0"},
    };
    // Each row of the group's own list has its case.
    std::apply(
        [&](const auto&... r) {
            auto hasCase = [&](const char* name) {
                return std::any_of(rows.begin(), rows.end(),
                                   [&](const Row& row) { return std::string(row.field) == name; });
            };
            auto one = [&](const char* name) {
                EXPECT_TRUE(hasCase(name)) << "no case for the group's row " << name;
            };
            (one(r.name), ...);
        },
        quorvane::group::QvSpriteGroup::groupFieldRows());
    EXPECT_EQ(fieldCount<quorvane::group::QvSpriteGroup::GroupStored>(),
              std::tuple_size_v<decltype(quorvane::group::QvSpriteGroup::groupFieldRows())>);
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

// A NaN written into a group's field is applied once, as a NaN its setter stored is never applied
// again: the group's setter, and the pass over every member it makes, is not run at each update.
TEST_F(QvFieldWritesTest, AGroupsNaNIsAppliedOnce) {
    using Group = quorvane::group::QvSpriteGroup;
    struct Counted : Group {
        int xCalls = 0, alphaCalls = 0;
        static std::shared_ptr<Counted> make() {
            std::shared_ptr<Counted> made(new Counted);
            made->init(0, 0, Asset());
            return made;
        }
        double set_x(double value) override {
            ++xCalls;
            return Group::set_x(value);
        }
        double set_alpha(double value) override {
            ++alphaCalls;
            return Group::set_alpha(value);
        }

    private:
        Counted() : Group(0) {}
    };
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "alpha" : "x");
        auto group = Counted::make();
        group->add(QvSprite::make(5, 7));
        group->set_moves(false);  // the motion step sets x itself
        group->xCalls = group->alphaCalls = 0;
        (alpha ? group->alpha : group->x) = std::numeric_limits<double>::quiet_NaN();
        for (int i = 0; i < 3; ++i) {
            group->update(0);
            group->draw();
        }
        EXPECT_EQ(alpha ? group->alphaCalls : group->xCalls, 1);
        group->destroy();
    }
}

}  // namespace
