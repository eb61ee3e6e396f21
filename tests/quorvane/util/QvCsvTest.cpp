/*
 * Exercises the string helpers that turn number lists and bitmaps into comma-separated grids, the
 * colour maps behind them, and the lookup of class and enum names. Helpers that dispose bitmaps or
 * detach display children are tested here as well. Problems such as duplicate or unknown colours
 * do not come back as return values but go to the global error log style, so the tests concerned
 * hold a scoped listener and compare the collected messages, whose count grows through the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorvane/QvBasic.h"
#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/util/QvStringUtil.h"
#include "quorvane/util/QvTimerManager.h"
#include "runtime/Class.h"
#include "runtime/Enum.h"

namespace {

using quorvane::QvG;
using quorvane::util::QvStringUtil;

// Collects what the error style receives while it lives.
struct CsvErrorLog {
    std::vector<std::string> messages;
    // The lambda captures this, so the object must stay where it was built: a copy's listener
    // would still push into the original. Keeping it as a member lets the destructor remove the
    // same listener that the constructor added.
    quorvane::system::debug::log::QvLogStyle::LogListener listener =
        [this](const runtime::Dynamic& d, const quorvane::system::debug::log::QvSourcePos&) {
            messages.push_back(d.toString());
        };
    CsvErrorLog() { QvG::log->styles->error->onLog->add(listener); }
    // The log style is global. Without the removal it would keep a listener that points into a
    // dead object once the test ends.
    ~CsvErrorLog() { QvG::log->styles->error->onLog->remove(listener); }
};

TEST(QvCsv, ArrayGrids) {
    // Seven values at width 3 fill two whole rows, and the 7 left over is dropped.
    EXPECT_EQ(QvStringUtil::arrayToCSVHelper(std::vector<int>{1, 2, 3, 4, 5, 6, 7}, 3), "1, 2, 3\n4, 5, 6");
    // With invert set, 0 turns into 1 and any other number into 0, so the 5 prints as 0 just as
    // the 1 does.
    EXPECT_EQ(QvStringUtil::arrayToCSV({0, 5, 0, 1}, 2, true), "1, 0\n1, 0");
    EXPECT_EQ(QvStringUtil::arrayToCSV({0, 5, 0, 1}, 2), "0, 5\n0, 1");
    EXPECT_EQ(QvStringUtil::arrayToCSV({1, 2}, 0), "");
    EXPECT_EQ(QvStringUtil::arrayToCSV({}, 2), "");
    // Two values cannot fill one row of three, so no row is written at all.
    EXPECT_EQ(QvStringUtil::arrayToCSV({1, 2}, 3), "");
    EXPECT_EQ(QvStringUtil::arrayToCSVHelper(std::vector<double>{1.5, 2}, 2), "1.5, 2");
}

TEST(QvCsv, ColorMapsKeepTheFirstPositionAndReportDuplicates) {
    CsvErrorLog log;
    // As a 32-bit int 0xFFFFFFFF is -1 and 0xFF000000 is -16777216. The map is keyed by int, hence
    // the casts.
    const int white = static_cast<int>(0xFFFFFFFFu), black = static_cast<int>(0xFF000000u);
    // White stands at positions 0 and 2. The first one wins, so the map has two entries and white
    // keeps 0.
    auto map = QvStringUtil::generateColorMapFromArray({white, black, white}, false);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map[white], 0);
    EXPECT_EQ(map[black], 1);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Color map contains duplicates of 0xFFFFFFFF");

    // With the RGB flag the alpha byte is cleared before the lookup, so both colours share the key
    // 0x00112233. The message names the second colour as given and then the key it collided on.
    auto rgb = QvStringUtil::generateColorMapFromArray(
        {static_cast<int>(0xFF112233u), static_cast<int>(0x80112233u)}, true);
    EXPECT_EQ(rgb.size(), 1u);
    EXPECT_EQ(rgb[0x00112233], 0);
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[1], "Color map contains duplicate rgb for 0x80112233 and 0x00112233");
}

TEST(QvStringUtil, ClassNames) {
    quorvane::QvBasic basic;
    auto manager = quorvane::util::QvTimerManager::make();
    EXPECT_EQ(QvStringUtil::getClassName(basic), "quorvane.QvBasic");
    // The true flag keeps just the part after the last dot.
    EXPECT_EQ(QvStringUtil::getClassName(*manager, true), "QvTimerManager");
    EXPECT_EQ(QvStringUtil::getClassName(quorvane::util::QvTimerManager::staticClass()),
              "quorvane.util.QvTimerManager");
    EXPECT_EQ(QvStringUtil::getClassName(runtime::Dynamic(manager)), "quorvane.util.QvTimerManager");
    // A plain number has no class, which is reported as an empty optional and not as an empty
    // string.
    EXPECT_EQ(QvStringUtil::getClassName(runtime::Dynamic(3)), std::nullopt);
    EXPECT_TRUE(QvStringUtil::sameClassName(*manager, quorvane::util::QvTimerManager::staticClass()));
    EXPECT_FALSE(QvStringUtil::sameClassName(basic, *manager));

    // The static makes define() run once per process, even if the test itself is repeated.
    static const runtime::Enum& mode = runtime::Enum::define("tests.names.Mode", {"A", "B"});
    EXPECT_EQ(QvStringUtil::getEnumName(mode.make("B")), "tests.names.Mode");
    EXPECT_EQ(QvStringUtil::getEnumName(mode, true), "Mode");
    manager->destroy();
}

}  // namespace

#include <memory>

#include "kit/display/BitmapData.h"
#include "quorvane/util/QvDestroyUtil.h"

namespace {

// Fills the bitmap row by row from a flat list, where pixel (x, y) is entry y * width + x. In a 2
// wide bitmap, (1, 1) is entry 3. The list must hold at least width * height entries, since the
// index is not checked.
std::shared_ptr<kit::display::BitmapData> bitmapOf(int width, int height, std::vector<std::uint32_t> pixels) {
    auto bitmap = std::make_shared<kit::display::BitmapData>(width, height, true, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            bitmap->setPixel32(x, y, pixels[static_cast<std::size_t>(y * width + x)]);
    }
    return bitmap;
}

TEST(QvCsv, BitmapGrids) {
    // A checkerboard of white and black. The default map puts white at 0 and black at 1.
    auto bitmap = bitmapOf(2, 2, {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF});
    EXPECT_EQ(QvStringUtil::bitmap32ToCSV(*bitmap, QvStringUtil::defaultColorMap), "0, 1\n1, 0");
    // Scale 2 repeats every pixel twice across and every row twice down, so the 2 by 2 bitmap
    // becomes a 4 by 4 grid.
    EXPECT_EQ(QvStringUtil::bitmap32ToCSV(*bitmap, 2, QvStringUtil::defaultColorMap),
              "0, 0, 1, 1\n0, 0, 1, 1\n1, 1, 0, 0\n1, 1, 0, 0");
    EXPECT_EQ(QvStringUtil::bitmap32ToCSV(*bitmap, 0, QvStringUtil::defaultColorMap), "");
    EXPECT_EQ(QvStringUtil::bitmap32ToCSV(*bitmap, 1, QvStringUtil::invertColorMap), "1, 0\n0, 1");
}

TEST(QvCsv, UnexpectedColoursBecomeTheDefaultAndAreReportedOnce) {
    CsvErrorLog log;
    // Green is not in the map and occurs twice, yet it is reported once. Both pixels print as 0,
    // the same number as white.
    auto bitmap = bitmapOf(3, 1, {0xFF00FF00, 0xFF00FF00, 0xFF000000});
    EXPECT_EQ(QvStringUtil::bitmap32ToCSV(*bitmap, 1, QvStringUtil::defaultColorMap), "0, 0, 1");
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Bitmap contains unexpected color 0xFF00FF00. Defaulting to 0");

    // With RGB only, alpha does not tell colours apart.
    auto faded = bitmapOf(1, 1, {0x40112233});
    // Without alpha, 0x40112233 and 0xFF112233 are both 0x112233, so the pixel matches position 0.
    // The text "0" would look the same for an unknown colour; the unchanged message count below
    // shows that it was a real match.
    EXPECT_EQ(QvStringUtil::bitmapToCSVHelper(*faded, 1, {static_cast<int>(0xFF112233u)}, true), "0");
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST(QvDestroyUtil, BitmapsAreDisposedUnlessTheyFit) {
    auto bitmap = std::make_shared<kit::display::BitmapData>(16, 8);
    EXPECT_EQ(quorvane::util::QvDestroyUtil::disposeIfNotEqual(bitmap, 16, 8), bitmap);
    EXPECT_FALSE(bitmap->isDisposed());
    // The sides are swapped: 8 by 16 has the same area as 16 by 8, but width and height are
    // compared separately.
    EXPECT_EQ(quorvane::util::QvDestroyUtil::disposeIfNotEqual(bitmap, 8, 16), nullptr);
    EXPECT_TRUE(bitmap->isDisposed());
    auto other = std::make_shared<kit::display::BitmapData>(2, 2);
    EXPECT_EQ(quorvane::util::QvDestroyUtil::dispose(other), nullptr);
    EXPECT_TRUE(other->isDisposed());
    EXPECT_EQ(quorvane::util::QvDestroyUtil::dispose(nullptr), nullptr);
    EXPECT_EQ(quorvane::util::QvDestroyUtil::disposeIfNotEqual(nullptr, 1, 1), nullptr);
}

}  // namespace

#include "kit/display/Sprite.h"

namespace {

TEST(QvDestroyUtil, RemoveChildOnlyFromTheContainerThatHoldsIt) {
    auto parent = std::make_shared<kit::display::Sprite>();
    auto child = std::make_shared<kit::display::Sprite>();
    auto stranger = std::make_shared<kit::display::Sprite>();
    auto elsewhere = std::make_shared<kit::display::Sprite>();
    parent->addChild(child);
    elsewhere->addChild(stranger);
    // The result is null even though nothing was removed, so it cannot tell a caller whether the
    // child was detached.
    EXPECT_EQ(quorvane::util::QvDestroyUtil::removeChild(parent, stranger), nullptr);
    EXPECT_EQ(stranger->get_parent(), static_cast<kit::display::DisplayObjectContainer*>(elsewhere.get()));
    EXPECT_EQ(quorvane::util::QvDestroyUtil::removeChild(nullptr, child), nullptr);
    EXPECT_EQ(quorvane::util::QvDestroyUtil::removeChild(parent, std::shared_ptr<kit::display::Sprite>()),
              nullptr);
    EXPECT_EQ(parent->get_numChildren(), 1);
    // Assigning the result is the intended use: it detaches the child and clears the caller's
    // reference in one step.
    child = quorvane::util::QvDestroyUtil::removeChild(parent, child);
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(parent->get_numChildren(), 0);
}

TEST(QvDestroyUtil, RemoveChildBelowTheContainerOrOfItselfRaisesNothing) {
    auto root = std::make_shared<kit::display::Sprite>();
    auto middle = std::make_shared<kit::display::Sprite>();
    auto leaf = std::make_shared<kit::display::Sprite>();
    root->addChild(middle);
    middle->addChild(leaf);
    // The leaf is a grandchild of root, not a direct child. It is still detached from middle, its
    // real parent, while middle stays in root.
    EXPECT_EQ(quorvane::util::QvDestroyUtil::removeChild(root, leaf), nullptr);
    EXPECT_EQ(leaf->get_parent(), nullptr);
    EXPECT_EQ(middle->get_parent(), static_cast<kit::display::DisplayObjectContainer*>(root.get()));
    // A container passed as its own child is left where it is.
    EXPECT_EQ(quorvane::util::QvDestroyUtil::removeChild(middle, middle), nullptr);
    EXPECT_EQ(middle->get_parent(), static_cast<kit::display::DisplayObjectContainer*>(root.get()));
}

}  // namespace
