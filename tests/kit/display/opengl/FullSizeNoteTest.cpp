/*
 * Checks the text that FullSizeNote::text builds from a display object and a reason. The sentence
 * joins a fixed head, the object's class, name and window position, the reason, and for some
 * reasons a hint on what to change. A namer set through setNamer can replace the description of
 * the object. That namer is shared state outside the test's objects, so the order of the calls
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/display/Bitmap.h"
#include "kit/display/Sprite.h"
#include "kit/display/opengl/FullSizeNote.h"

namespace {

using kit::display::DisplayObject;
using kit::display::opengl::FullSizeNote;

TEST(FullSizeNote, NamesTheObjectAsTheGameKnowsItAndWhatToChange) {
    auto parent = std::make_shared<kit::display::Sprite>();
    parent->set_x(10);
    auto cursor = std::make_shared<kit::display::Bitmap>();
    cursor->set_x(2.5);
    cursor->set_y(-4);
    // The parent's x of 10 adds to the cursor's 2.5, giving the 12.5 expected below; y stays 0 - 4
    // = -4.
    parent->addChild(cursor);
    auto named = std::make_shared<kit::display::Sprite>();
    named->name = "board";
    auto instanceLike = std::make_shared<kit::display::Sprite>();
    // Begins like an automatic name but has no number after it, so it must still be printed.
    instanceLike->name = "instances";
    const std::string head = "The stage is drawn at full size: ";
    // The automatic "instanceN" is left out; the place is the object's origin in the window.
    EXPECT_EQ(FullSizeNote::text(cursor.get(), "a bitmap off the grid"),
              head + "a Bitmap at (12.5, -4) of the window has a bitmap off the grid: place it at whole pixels "
                     "of the game's picture, scaled by whole numbers");
    EXPECT_EQ(FullSizeNote::text(named.get(), "a quad off the grid"),
              head + "a Sprite called \"board\" at (0, 0) of the window has a quad off the grid: place what it "
                     "draws at whole pixels of the game's picture");
    EXPECT_EQ(FullSizeNote::text(instanceLike.get(), "triangles"),
              head + "a Sprite called \"instances\" at (0, 0) of the window has triangles");
    EXPECT_EQ(FullSizeNote::text(nullptr, "a scale the window does not divide"),
              head + "a scale the window does not divide");

    // The layer above names its own objects; the others keep the kit's words.
    FullSizeNote::setNamer([&](const DisplayObject& o, const std::string& reason) -> std::string {
        // An empty string means the namer does not know the object, and the default description
        // and hint are used.
        return &o == cursor.get() ? "the mouse cursor has " + reason : "";
    });
    EXPECT_EQ(FullSizeNote::text(cursor.get(), "a smoothed bitmap"), head + "the mouse cursor has a smoothed bitmap");
    EXPECT_EQ(FullSizeNote::text(named.get(), "smoothed quads"),
              head + "a Sprite called \"board\" at (0, 0) of the window has smoothed quads: turn the smoothing of "
                     "what it draws off");
    // The namer captures locals by reference, so it must be cleared before they go out of scope.
    FullSizeNote::setNamer(nullptr);
    EXPECT_EQ(FullSizeNote::text(cursor.get(), "a smoothed bitmap"),
              head + "a Bitmap at (12.5, -4) of the window has a smoothed bitmap: turn its smoothing off");
}

}  // namespace
