/*
 * Checks the files compiled into the program: that they equal those on disk, and that the
 * pictures, wall sheets, cursor and pad frames have the form expected of them. The tests fetch
 * bytes by name through resource() and hand pictures on to content::pngHeader or
 * content::decodePng. The wall sheets are compared pixel by pixel with wallPixel(), which computes
 * each tile from its neighbours instead of storing a reference picture.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Content.h"
#include "runtime/Resources.h"

namespace {

// An unknown name gives an empty string, which then fails in the comparison, the header check or
// the decode.
std::string resource(const std::string& name) {
    const auto bytes = runtime::Resources::find(name);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string();
}

// A bitDepth of 0 means that only the size is checked, not the format.
struct Expected {
    const char* name;
    int width;
    int height;
    int bitDepth;
    int colourType;  // 3 palette, 4 grey with alpha, 6 RGBA
};

const unsigned kBlack = 0xFF000000, kGrey = 0xFF5E5E5E;

// The pixel rule of the four-neighbour wall sheet; bits 1 up, 2 right, 4 down, 8 left are walls.
unsigned wallPixel(int k, int x, int y) {
    // k = 5, for example, has walls above and below and open sides left and right: grey lines at x
    // = 1 and x = 6 run the full height and the rest is black.
    const bool up = k & 1, right = k & 2, down = k & 4, left = k & 8;
    const bool corner = (x == 0 || x == 7) && (y == 0 || y == 7);
    // A corner pixel is clear only where both sides meeting there are open, which rounds off the
    // outer corners. One neighbouring wall is enough to fill it.
    if (corner && ((y == 0 && !up) || (y == 7 && !down)) && ((x == 0 && !left) || (x == 7 && !right))) {
        return 0;
    }
    // A line runs to the tile's border where the wall goes on, so that it joins the next tile, and
    // stops at 1 or 6 where it turns. With only a right neighbour, k = 2, the top line covers x =
    // 1 to 7.
    const int x0 = left ? 0 : 1, x1 = right ? 7 : 6, y0 = up ? 0 : 1, y1 = down ? 7 : 6;
    const bool h = ((!up && y == 1) || (!down && y == 6)) && x >= x0 && x <= x1;
    const bool v = ((!left && x == 1) || (!right && x == 6)) && y >= y0 && y <= y1;
    return h || v ? kGrey : kBlack;
}

}  // namespace

TEST(Resources, BuiltInFilesAreCompiledInUnderTheirNames) {
    const std::vector<std::string> names = {"quorvane/images/logo/default.png",
                                            "quorvane/system/GraphicLogo.png",
                                            "quorvane/system/GraphicLogoLight.png",
                                            "quorvane/system/GraphicLogoCorners.png",
                                            "quorvane/system/GraphicVirtualInput.png",
                                            "quorvane/system/VirtualInputData.txt",
                                            "quorvane/input/mouse/GraphicCursor.png",
                                            "quorvane/tile/GraphicAuto.png",
                                            "quorvane/tile/GraphicAutoAlt.png",
                                            "quorvane/tile/GraphicAutoFull.png",
                                            "quorvane/sounds/beep.ogg",
                                            "quorvane/sounds/quorvane.ogg",
                                            "quorvane/fonts/nokiafc22.ttf",
                                            "quorvane/fonts/monsterrat.ttf",
                                            "assets/fonts/sonic_advance.ttf",
                                            "assets/fonts/glasstown.ttf",
                                            "assets/fonts/atlantis_international.ttf"};
    for (const auto& n : names) {
        const auto onDisk = content::readFile(content::root() / "resources" / n);
        ASSERT_TRUE(onDisk) << n;
        // The whole content is compared, so a file changed on disk without being built in again
        // fails here.
        EXPECT_EQ(resource(n), *onDisk) << n;
    }
    // The game's fonts are built in as the very files the game ships.
    for (const char* f : {"assets/fonts/sonic_advance.ttf", "assets/fonts/glasstown.ttf",
                          "assets/fonts/atlantis_international.ttf"}) {
        EXPECT_EQ(resource(f), content::readAsset(f)) << f;
    }
}

TEST(Resources, PicturesHaveTheirSizesAndFormats) {
    const Expected all[] = {
        {"quorvane/system/GraphicLogo.png", 100, 100, 8, 3},
        {"quorvane/system/GraphicLogoLight.png", 64, 64, 8, 6},
        {"quorvane/system/GraphicLogoCorners.png", 64, 64, 8, 4},
        {"quorvane/system/GraphicVirtualInput.png", 399, 183, 8, 6},
        {"quorvane/input/mouse/GraphicCursor.png", 24, 32, 8, 6},
        {"quorvane/tile/GraphicAuto.png", 128, 8, 0, 0},
        {"quorvane/tile/GraphicAutoAlt.png", 128, 8, 0, 0},
        {"quorvane/tile/GraphicAutoFull.png", 256, 48, 2, 3},
    };
    for (const auto& e : all) {
        const std::string bytes = resource(e.name);
        const auto h = content::pngHeader(bytes);
        EXPECT_EQ(h.width, e.width) << e.name;
        EXPECT_EQ(h.height, e.height) << e.name;
        // The format is checked only for entries that state one.
        if (e.bitDepth) {
            EXPECT_EQ(h.bitDepth, e.bitDepth) << e.name;
            EXPECT_EQ(h.colourType, e.colourType) << e.name;
        }
        // The header can be right while the pixel data is damaged, so the picture is decoded as
        // well.
        EXPECT_EQ(content::decodePng(bytes).width, e.width) << e.name << " does not decode";
    }
    EXPECT_GT(content::decodePng(resource("quorvane/images/logo/default.png")).width, 0);
}

TEST(Resources, WallSheetsFollowTheirPixelRule) {
    const auto plain = content::decodePng(resource("quorvane/tile/GraphicAuto.png"));
    const auto alt = content::decodePng(resource("quorvane/tile/GraphicAutoAlt.png"));
    ASSERT_EQ(plain.width, 128);
    ASSERT_EQ(alt.width, 128);
    // The alternative sheet differs only in the four tiles with a single neighbouring wall. There
    // three grey pixels on black, listed as (x, y), replace the outline.
    const std::map<int, std::set<std::pair<int, int>>> innerCorners = {{1, {{0, 6}, {1, 6}, {1, 7}}},
                                                                       {2, {{1, 0}, {0, 1}, {1, 1}}},
                                                                       {4, {{6, 0}, {6, 1}, {7, 1}}},
                                                                       {8, {{6, 6}, {7, 6}, {6, 7}}}};
    for (int k = 0; k < 16; ++k) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const unsigned want = wallPixel(k, x, y);
                auto seen = [&](const content::Picture& p) {
                    // Tile k takes columns 8k to 8k + 7, so the 16 tiles fill the width of 128.
                    // Clear pixels are read as 0 whatever colour they hide, to match what
                    // wallPixel returns for them.
                    const unsigned c = p.argb(8 * k + x, y);
                    return (c >> 24) == 0 ? 0u : c;
                };
                ASSERT_EQ(seen(plain), want) << "tile " << k << " at " << x << "," << y;
                const unsigned altWant =
                    innerCorners.count(k) ? (innerCorners.at(k).count({x, y}) ? kGrey : kBlack) : want;
                ASSERT_EQ(seen(alt), altWant) << "alt tile " << k << " at " << x << "," << y;
            }
        }
    }
}

TEST(Resources, CursorTipIsTheHotSpot) {
    const auto pic = content::decodePng(resource("quorvane/input/mouse/GraphicCursor.png"));
    ASSERT_EQ(pic.width, 24);
    EXPECT_EQ(pic.argb(0, 0), 0xFF131C1Bu);  // outline red 19, green 28, blue 27
    // The other three corners must be fully clear, so only the top left one carries the pointer.
    EXPECT_EQ(pic.argb(23, 0) >> 24, 0u);
    EXPECT_EQ(pic.argb(0, 31) >> 24, 0u);
    EXPECT_EQ(pic.argb(23, 31) >> 24, 0u);
    bool partlyClear = false;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 24; ++x) {
            const unsigned a = pic.argb(x, y) >> 24;
            // At least one pixel must be neither clear nor solid, so a cursor with only hard edges
            // fails.
            partlyClear |= a > 0 && a < 255;
        }
    }
    EXPECT_TRUE(partlyClear);
}

TEST(Resources, PadFramesNameElevenPlacesOnTheSheet) {
    const std::string text = resource("quorvane/system/VirtualInputData.txt");
    ASSERT_FALSE(text.empty());
    // The last line must be ended too, as getline below would accept it either way.
    EXPECT_EQ(text.back(), '\n');
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> names;
    std::vector<std::array<int, 4>> rects;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string name, eq;
        std::array<int, 4> r{};
        // Each line reads as a name, an equals sign, then x, y, width and height. A blank line or
        // a missing number stops the test; text after the fourth number is not looked at.
        ASSERT_TRUE(ls >> name >> eq >> r[0] >> r[1] >> r[2] >> r[3]) << line;
        EXPECT_EQ(eq, "=");
        names.push_back(name);
        rects.push_back(r);
    }
    // The order counts: the size checks below take index 0 as the base, 1 as the thumb and the
    // rest as buttons.
    EXPECT_EQ(names, (std::vector<std::string>{"base", "thumb", "a", "b", "c", "down", "left", "right", "up",
                                               "x", "y"}));
    ASSERT_EQ(rects.size(), 11u);
    EXPECT_EQ(rects[0][2], 84);
    EXPECT_EQ(rects[0][3], 84);
    EXPECT_EQ(rects[1][2], 52);
    EXPECT_EQ(rects[1][3], 52);
    for (size_t i = 2; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i][2], 132) << names[i];
        EXPECT_EQ(rects[i][3], 45) << names[i];
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        // 399 by 183 is the size that the picture test demands of GraphicVirtualInput.png.
        EXPECT_LE(rects[i][0] + rects[i][2], 399) << names[i];
        EXPECT_LE(rects[i][1] + rects[i][3], 183) << names[i];
        for (size_t j = i + 1; j < rects.size(); ++j) {
            // Two frames are apart if one ends where the other begins, or before, on either axis.
            // Touching is allowed: x = 0 with width 132 and a neighbour at x = 132 gives 132 <=
            // 132.
            const bool apart =
                rects[i][0] + rects[i][2] <= rects[j][0] || rects[j][0] + rects[j][2] <= rects[i][0] ||
                rects[i][1] + rects[i][3] <= rects[j][1] || rects[j][1] + rects[j][3] <= rects[i][1];
            EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
        }
    }
}
