/*
 * Checks that the debugger's icons exist as separate, fully white 11 × 11 bitmaps of their own
 * classes, and that an icon class made directly hands its arguments to BitmapData.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "quorvane/system/debug/Icon.h"

namespace {

using quorvane::system::debug::Icon;
namespace _Icon = quorvane::system::debug::_Icon;

// T is taken from the declared type of the icon field, so the class to expect need not be named at
// the call. The address is returned for the caller to count.
template <class T>
const kit::display::BitmapData* check(const std::shared_ptr<T>& icon, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(icon != nullptr);
    // EXPECT_TRUE does not leave the function, so a missing icon has to stop here before it is
    // dereferenced.
    if (!icon) return nullptr;
    // Exactly its own class, not merely some bitmap.
    const kit::display::BitmapData& base = *icon;
    EXPECT_EQ(typeid(base), typeid(T));
    EXPECT_EQ(icon->get_width(), 11);
    EXPECT_EQ(icon->get_height(), 11);
    EXPECT_TRUE(icon->get_transparent());
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            if (icon->getPixel32(x, y) != 0xFFFFFFFFu) ADD_FAILURE() << "pixel " << x << "," << y;
    return icon.get();
}

// The set holds addresses, so two fields that share one bitmap would leave it short of 29.
TEST(Icon, TwentyNineDistinctWhiteBitmapsEachOfItsClass) {
    std::set<const kit::display::BitmapData*> seen;
#define ICON(field) seen.insert(check(Icon::field, #field));
    ICON(quorvane)
    ICON(cross)
    ICON(mover) ICON(eraser) ICON(bitmapLog) ICON(transform) ICON(scaleX) ICON(scaleY) ICON(scaleXY)
        ICON(rotate) ICON(drawDebug) ICON(log) ICON(stats) ICON(watch) ICON(console) ICON(arrowLeft)
            ICON(arrowRight) ICON(close) ICON(interactive) ICON(windowHandle) ICON(minimize) ICON(maximize)
                ICON(open) ICON(pause) ICON(recordOff) ICON(recordOn) ICON(restart) ICON(step) ICON(stop)
#undef ICON
                    seen.erase(nullptr);
    EXPECT_EQ(seen.size(), 29u);
}

TEST(Icon, ClassMadeDirectlyPassesItsArgumentsOn) {
    _Icon::Close opaque(3, 2, false, 0x80123456);
    EXPECT_EQ(opaque.get_width(), 3);
    EXPECT_EQ(opaque.get_height(), 2);
    EXPECT_FALSE(opaque.get_transparent());
    // The expected pixel comes from a plain bitmap made with the same arguments, so the test does
    // not depend on how an opaque bitmap stores the 0x80 alpha byte.
    kit::display::BitmapData plain(3, 2, false, 0x80123456);
    EXPECT_EQ(opaque.getPixel32(2, 1), plain.getPixel32(2, 1));
    // With the last two arguments left out, the bitmap is transparent and filled with opaque
    // white.
    _Icon::Watch defaults(4, 4);
    EXPECT_TRUE(defaults.get_transparent());
    EXPECT_EQ(defaults.getPixel32(3, 3), 0xFFFFFFFFu);
}

}  // namespace
