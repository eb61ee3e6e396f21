/*
 * Builds small display trees from shared pointers and checks what the objects report after each
 * change: child order and parent links, stage events, bounds, coordinate conversion, stored
 * properties, pointer lookup, broadcasts and access to fields by name. Within a test the steps
 * build on one another, so a later expectation depends on the tree left by the calls before it.
 * The tests share no objects, and boxSprite gives them a filled rectangle where an extent is
 * needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/display/Bitmap.h"
#include "kit/display/Graphics.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Shape.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/errors/ArgumentError.h"
#include "kit/errors/RangeError.h"
#include "kit/events/MouseEvent.h"
#include "kit/filters/BitmapFilter.h"
#include "runtime/Class.h"

using namespace kit::display;
using kit::events::Event;
using kit::geom::Point;
using kit::geom::Rectangle;

namespace {

// The rectangle is drawn in the sprite's own coordinates, so x and y shift the drawing and leave
// the sprite's position alone.
std::shared_ptr<Sprite> boxSprite(double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->get_graphics().beginFill(0xFF0000);
    s->get_graphics().drawRect(x, y, w, h);
    s->get_graphics().endFill();
    return s;
}

TEST(DisplayTree, ChildOrderOperations) {
    auto parent = std::make_shared<Sprite>();
    auto a = std::make_shared<Shape>(), b = std::make_shared<Shape>(), c = std::make_shared<Shape>();
    parent->addChild(a);
    parent->addChild(b);
    // Inserting at 0 moves the others up: the order becomes c, a, b, which puts b at index 2.
    parent->addChildAt(c, 0);
    EXPECT_EQ(parent->getChildIndex(c), 0);
    EXPECT_EQ(parent->getChildIndex(b), 2);
    parent->addChild(c);  // re-adding brings to the front
    // The order is now a, b, c. c leaves its old slot before it goes to the end, so the last index
    // stays 2.
    EXPECT_EQ(parent->getChildIndex(c), 2);
    EXPECT_EQ(parent->getChildAt(0), a);
    // Asking for the index of a stranger answers -1, while removing one, further down, throws.
    EXPECT_EQ(parent->getChildIndex(std::make_shared<Shape>()), -1);
    EXPECT_EQ(a->get_parent(), parent.get());

    auto other = std::make_shared<Sprite>();
    other->addChild(a);  // taken from its old parent
    EXPECT_EQ(parent->get_numChildren(), 2);
    EXPECT_EQ(a->get_parent(), other.get());
    // An object counts as contained in itself.
    EXPECT_TRUE(parent->contains(parent.get()));
    EXPECT_TRUE(parent->contains(b.get()));
    EXPECT_FALSE(parent->contains(a.get()));

    // a belongs to other by now, so its former parent refuses to remove it.
    EXPECT_THROW(parent->removeChild(a), kit::errors::ArgumentError);
    // Two children are left, so 0 and 1 are the valid indices.
    EXPECT_THROW(parent->getChildAt(5), kit::errors::RangeError);
    EXPECT_THROW(parent->addChild(parent), kit::errors::ArgumentError);
    auto grand = std::make_shared<Sprite>();
    parent->addChild(grand);
    // grand already sits inside parent. Accepting this call would close a loop, and a walk up the
    // parents would never end.
    EXPECT_THROW(grand->addChild(parent), kit::errors::ArgumentError);
    EXPECT_THROW(parent->addChild(nullptr), kit::errors::ArgumentError);

    auto removed = parent->removeChildAt(0);
    EXPECT_EQ(removed->get_parent(), nullptr);
}

TEST(DisplayTree, StageEventsReachTheWholeSubtree) {
    auto stage = std::make_shared<Stage>(240, 160);
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    // Joined before either is on the stage, so that one addChild on the stage has to notify both.
    outer->addChild(inner);
    std::vector<std::string> log;
    Sprite* outerRaw = outer.get();  // listeners must not own their object
    for (auto* s : {outer.get(), inner.get()}) {
        s->addEventListener(Event::ADDED_TO_STAGE, [&log, s, outerRaw](Event& e) {
            log.push_back(std::string(s == outerRaw ? "outer" : "inner") + " added");
            // The target is the object whose listener runs, so inner gets an event of its own and
            // does not merely overhear the one for outer.
            EXPECT_EQ(e.get_target(), s);
            EXPECT_NE(s->get_stage(), nullptr);
        });
        s->addEventListener(Event::REMOVED_FROM_STAGE, [&log, s, outerRaw](Event&) {
            log.push_back(std::string(s == outerRaw ? "outer" : "inner") + " removed");
            EXPECT_NE(s->get_stage(), nullptr);  // still on the stage while it hears it
        });
    }
    stage->addChild(outer);
    EXPECT_EQ(inner->get_stage(), stage.get());
    stage->removeChild(outer);
    EXPECT_EQ(inner->get_stage(), nullptr);
    // Parents come before their children on the way in and on the way out, and each object hears
    // each event once; a second dispatch would lengthen the log.
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer added", "inner added", "outer removed", "inner removed"}));
    EXPECT_EQ(stage->get_stage(), stage.get());
}

TEST(DisplayTree, BoundsWithScaleAndChildren) {
    auto parent = boxSprite(0, 0, 10, 10);
    auto child = boxSprite(0, 0, 4, 4);
    child->set_x(20);
    child->set_y(5);
    child->set_scaleX(2);
    parent->addChild(child);
    EXPECT_DOUBLE_EQ(parent->get_width(), 28);  // 0 .. 20 + 4·2
    // The child reaches down to 5 + 4 = 9, which stays within the parent's own 10.
    EXPECT_DOUBLE_EQ(parent->get_height(), 10);
    parent->set_scaleX(0.5);
    // Width includes the object's own scale: 28 · 0.5 = 14.
    EXPECT_DOUBLE_EQ(parent->get_width(), 14);
    // Measured in the parent's space, so the child's scale counts (4 · 2 = 8) and the parent's 0.5
    // does not.
    Rectangle b = child->getBounds(parent.get());
    EXPECT_EQ(b, Rectangle(20, 5, 8, 4));
    // The scale is worked out from the unscaled extent and replaces the old one: 56 / 28 = 2.
    parent->set_width(56);  // scales again
    EXPECT_DOUBLE_EQ(parent->get_scaleX(), 2);

    auto turned = boxSprite(0, 0, 10, 4);
    // A quarter turn swaps the sides, since the bounds are the upright box around the turned
    // drawing.
    turned->set_rotation(90);
    EXPECT_DOUBLE_EQ(turned->get_width(), 4);
    EXPECT_DOUBLE_EQ(turned->get_height(), 10);

    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(16, 8));
    bmp->set_width(32);
    EXPECT_DOUBLE_EQ(bmp->get_scaleX(), 2);
    // Nothing drawn and no children: the width is 0, not an error.
    EXPECT_DOUBLE_EQ(std::make_shared<Sprite>()->get_width(), 0);
}

TEST(DisplayTree, LocalToGlobalThroughTheChain) {
    auto stage = std::make_shared<Stage>(240, 160);
    auto a = std::make_shared<Sprite>();
    a->set_x(100);
    a->set_y(50);
    a->set_scaleX(2);
    a->set_scaleY(2);
    auto b = std::make_shared<Sprite>();
    b->set_x(10);
    b->set_rotation(90);
    stage->addChild(a);
    a->addChild(b);
    Point g = b->localToGlobal(Point(1, 0));  // turned to (0, 1), moved to (10, 1), doubled, moved
    EXPECT_DOUBLE_EQ(g.x, 120);
    EXPECT_DOUBLE_EQ(g.y, 52);
    // The way back needs the inverse of the chain, which may round, hence a tolerance in place of
    // near-exact equality.
    Point back = b->globalToLocal(g);
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 0, 1e-12);

    // The pointer is placed directly in stage coordinates. (120, 52) is where b's point (1, 0)
    // landed above, so b must report x = 1.
    stage->__mouseX = 120;
    stage->__mouseY = 52;
    EXPECT_NEAR(b->get_mouseX(), 1, 1e-12);

    a->set_scrollRect(Rectangle(5, 0, 50, 50));  // content shifts left by 5
    // The scroll offset applies inside a, before its scale of 2, so the point moves by 5 · 2 = 10
    // on the stage, from 120 to 110.
    EXPECT_DOUBLE_EQ(b->localToGlobal(Point(1, 0)).x, 110);

    // Mouse events dispatched on a child get stage coordinates from their local position.
    kit::events::MouseEvent up(kit::events::MouseEvent::MOUSE_UP, true, false, 1, 0);
    b->dispatchEvent(up);
    // The event was built with the local point (1, 0), which the scrolled chain maps to 110 as
    // before.
    EXPECT_DOUBLE_EQ(up.stageX, 110);
}

TEST(DisplayTree, PropertyCopiesAndCheapFilters) {
    auto s = std::make_shared<Sprite>();
    s->set_scrollRect(Rectangle(0, 0, 10, 10));
    // The getter hands out a copy, so the width written to r must not reach the sprite.
    auto r = s->get_scrollRect();
    r->width = 99;
    EXPECT_EQ(s->get_scrollRect()->width, 10);
    s->set_scrollRect(std::nullopt);
    EXPECT_FALSE(s->get_scrollRect());

    // The colour transform is a copy too; a change counts once it is handed back through the
    // setter.
    auto ct = s->get_transform().get_colorTransform();
    ct.redMultiplier = 0.5;
    EXPECT_EQ(s->get_transform().get_colorTransform().redMultiplier, 1);
    s->get_transform().set_colorTransform(ct);
    EXPECT_EQ(s->get_colorTransform().redMultiplier, 0.5);
    s->set_alpha(0.25);
    // Alpha and the colour transform's alpha multiplier are two views of one setting.
    EXPECT_EQ(s->get_transform().get_colorTransform().alphaMultiplier, 0.25);
    s->set_alpha(1.5);  // kept as given
    EXPECT_EQ(s->get_alpha(), 1.5);

    // An empty subclass will do, because the test looks at which filter objects are in the list
    // and not at their effect.
    struct Filter : kit::filters::BitmapFilter {};
    auto f = std::make_shared<Filter>();
    s->set_filters(DisplayObject::FilterList{f});
    auto version = s->__filtersVersion();
    // A new list holding the same filter is no change, so the version must stand still; setting
    // equal filters over and over then stays cheap.
    s->set_filters(DisplayObject::FilterList{f});
    EXPECT_EQ(s->__filtersVersion(), version);
    s->set_filters(std::nullopt);
    EXPECT_NE(s->__filtersVersion(), version);
    EXPECT_FALSE(s->get_filters());

    s->set_blendMode(BlendMode::SCREEN);
    EXPECT_EQ(s->get_blendMode(), BlendMode::SCREEN);
    EXPECT_NE(s->get_blendMode(), std::optional<BlendMode>());
}

// Each property set alone on a fresh bitmap changes only itself: the rarely set state lives apart
// from the position and must start from the same defaults.
TEST(DisplayTree, OnePropertySetLeavesTheOthersAtTheirDefaults) {
    // The lambdas capture nothing, which is what lets them convert to plain function pointers.
    struct Row {
        const char* name;
        void (*set)(Bitmap&);
    };
    const Row rows[] = {
        {"x", [](Bitmap& b) { b.set_x(3); }},
        {"y", [](Bitmap& b) { b.set_y(4); }},
        {"scaleX", [](Bitmap& b) { b.set_scaleX(2); }},
        {"scaleY", [](Bitmap& b) { b.set_scaleY(2); }},
        {"rotation", [](Bitmap& b) { b.set_rotation(90); }},
        {"alpha", [](Bitmap& b) { b.set_alpha(0.5); }},
        {"colorTransform", [](Bitmap& b) { b.set_colorTransform(kit::geom::ColorTransform(0.5)); }},
        {"scrollRect", [](Bitmap& b) { b.set_scrollRect(Rectangle(1, 2, 3, 4)); }},
        {"filters", [](Bitmap& b) { b.set_filters(DisplayObject::FilterList{}); }},
        {"blendMode", [](Bitmap& b) { b.set_blendMode(BlendMode::ADD); }},
        {"visible", [](Bitmap& b) { b.set_visible(false); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // As a std::string the name is compared by its text; comparing the const char* would
        // compare addresses.
        const std::string set = row.name;
        Bitmap b;
        row.set(b);
        const kit::geom::Matrix m = b.get_matrix();
        if (set == "x") {
            EXPECT_EQ(m.toString(), "(a=1, b=0, c=0, d=1, tx=3, ty=0)");
        } else if (set == "y") {
            EXPECT_EQ(m.toString(), "(a=1, b=0, c=0, d=1, tx=0, ty=4)");
        } else if (set == "scaleX") {
            // Setting a scale recomputes the matrix, and c comes out as negative zero. The text
            // shows the sign, whereas == on the numbers takes -0 and 0 as equal.
            EXPECT_EQ(m.toString(), "(a=2, b=0, c=-0, d=1, tx=0, ty=0)");
        } else if (set == "scaleY") {
            EXPECT_EQ(m.toString(), "(a=1, b=0, c=-0, d=2, tx=0, ty=0)");
        } else if (set == "rotation") {
            // The zeros must print as plain 0, although the cosine of a rounded quarter turn is
            // about 6e-17 in doubles.
            EXPECT_EQ(m.toString(), "(a=0, b=1, c=-1, d=0, tx=0, ty=0)");
        } else {
            EXPECT_EQ(m.toString(), kit::geom::Matrix().toString());
        }
        EXPECT_EQ(b.get_scaleX(), set == "scaleX" ? 2 : 1);
        EXPECT_EQ(b.get_scaleY(), set == "scaleY" ? 2 : 1);
        EXPECT_EQ(b.get_rotation(), set == "rotation" ? 90 : 0);
        EXPECT_EQ(b.get_alpha(), set == "alpha" ? 0.5 : 1);
        EXPECT_EQ(b.get_colorTransform().redMultiplier, set == "colorTransform" ? 0.5 : 1);
        EXPECT_EQ(b.get_scrollRect().has_value(), set == "scrollRect");
        // An empty list still counts as set, unlike nullopt, and moves the version from 0 to 1.
        EXPECT_EQ(b.get_filters().has_value(), set == "filters");
        EXPECT_EQ(b.__filtersVersion(), set == "filters" ? 1u : 0u);
        EXPECT_EQ(b.get_blendMode().has_value(), set == "blendMode");
        EXPECT_EQ(b.get_visible(), set != "visible");
    }
}

TEST(DisplayTree, PointerHitsTheTopmostInteractiveObject) {
    auto stage = std::make_shared<Stage>(240, 160);
    auto back = boxSprite(0, 0, 100, 100);
    auto front = std::make_shared<Sprite>();
    auto shape = std::make_shared<Shape>();
    shape->get_graphics().beginFill(0);
    shape->get_graphics().drawCircle(50, 50, 10);
    front->addChild(shape);
    stage->addChild(back);
    stage->addChild(front);
    EXPECT_EQ(stage->__objectUnderPoint(50, 50), front.get());  // the shape's container answers
    // (42, 42) is inside the circle's bounding square, 40 to 60, but about 11.3 from its centre
    // with a radius of 10. The hit follows the drawn outline, not the box.
    EXPECT_EQ(stage->__objectUnderPoint(42, 42), back.get());   // outside the circle itself
    EXPECT_EQ(stage->__objectUnderPoint(150, 50), stage.get());
    front->mouseEnabled = false;
    // A container with the mouse off lets the pointer through to what lies behind, though its
    // shape is still there.
    EXPECT_EQ(stage->__objectUnderPoint(50, 50), back.get());
    EXPECT_TRUE(back->hitTestPoint(99, 99));
    EXPECT_FALSE(back->hitTestPoint(101, 5));
}

TEST(DisplayTree, BroadcastReachesListenersInTreeOrder) {
    auto stage = std::make_shared<Stage>();
    auto clip = std::make_shared<MovieClip>();
    stage->addChild(clip);
    std::vector<std::string> log;
    MovieClip* clipRaw = clip.get();
    clip->addEventListener(Event::ENTER_FRAME, [&log, clipRaw](Event& e) {
        log.push_back("clip");
        EXPECT_EQ(e.get_target(), clipRaw);
    });
    // Added after the clip's listener yet expected first: the order comes from the tree, not from
    // when listeners were added.
    stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("stage"); });
    Event frame(Event::ENTER_FRAME);
    stage->__broadcast(frame);
    EXPECT_EQ(log, (std::vector<std::string>{"stage", "clip"}));
}

TEST(DisplayTree, FieldsByNameForTweens) {
    auto s = boxSprite(0, 0, 10, 10);
    EXPECT_EQ(s->getClass().name(), "kit.display.Sprite");
    const runtime::Class* container = runtime::Class::find("kit.display.DisplayObjectContainer");
    ASSERT_NE(container, nullptr);
    // isInstance follows base classes, so a Sprite passes as a container but not as a Bitmap.
    EXPECT_TRUE(container->isInstance(*s));
    EXPECT_FALSE(runtime::Class::find("kit.display.Bitmap")->isInstance(*s));
    EXPECT_TRUE(s->setField("alpha", runtime::Dynamic(0.25)));
    EXPECT_EQ(s->get_alpha(), 0.25);
    // Setting by name goes through the same logic as set_width: 20 over a box 10 wide gives a
    // scale of 2.
    EXPECT_TRUE(s->setField("width", runtime::Dynamic(20)));
    EXPECT_EQ(s->get_scaleX(), 2);
    EXPECT_EQ(s->getField("x").asFloat(), 0);
}

}  // namespace
