/*
 * Checks the game's asset list against the disk and the PNG pictures against fixed rules of size,
 * colour and shape. A test takes paths from content::assetPaths() or names them itself, and
 * decodes the bytes through picture() into pixels read with argb(x, y). Those are 0xAARRGGBB
 * words, so shifting right by 24 leaves the alpha, and zero there means a clear pixel. The tests
 * share only the constant palette and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Content.h"

namespace {

// Every entry has alpha FF, so a half-clear pixel never matches, even when its red, green and blue
// are those of a palette colour.
const std::set<unsigned> kPalette = {0xFF000000, 0xFF5F574F, 0xFFC2C3C7, 0xFFFFF1E8, 0xFFFF004D,
                                     0xFFFFA300, 0xFFFFEC27, 0xFF00E436, 0xFF008751, 0xFF29ADFF,
                                     0xFF83769C, 0xFFAB5236, 0xFFFF77A8};

// Bytes that do not decode come back as an empty picture rather than an exception, so check the
// width before reading pixels.
content::Picture picture(const std::string& rel) { return content::decodePng(content::readAsset(rel)); }

struct Size {
    std::string path;
    int width;
    int height;
};

}  // namespace

TEST(Images, EveryAssetPathExists) {
    const auto& paths = content::assetPaths();
    // The count is pinned: adding or removing an asset means changing this number too.
    EXPECT_EQ(paths.size(), 105u);
    // A set drops repeats, so equal sizes prove that no path is listed twice.
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
    for (const auto& p : paths) {
        EXPECT_TRUE(std::filesystem::is_regular_file(content::root() / p)) << p;
        EXPECT_GT(std::filesystem::file_size(content::root() / p), 0u) << p;
    }
    // Nothing else lies among the game's assets but the record of how they were made.
    std::set<std::string> onDisk;
    for (const auto& e : std::filesystem::recursive_directory_iterator(content::root() / "assets")) {
        if (e.is_regular_file()) {
            // Relative paths with forward slashes have the same form as the list's entries, which
            // lets the two sets be compared directly.
            onDisk.insert(std::filesystem::relative(e.path(), content::root()).generic_string());
        }
    }
    onDisk.erase("assets/LICENSES.md");
    EXPECT_EQ(onDisk, std::set<std::string>(paths.begin(), paths.end()));
}

TEST(Images, PicturesHaveTheirFixedSizes) {
    std::vector<Size> sizes = {
        {"assets/images/dialogue.png", 48, 96},
        {"assets/images/title.png", 240, 160},
        {"assets/images/cat.png", 8, 10},
        {"assets/images/cat_backpack.png", 8, 10},
        {"assets/images/cat_hat.png", 8, 10},
        {"assets/images/cat_map.png", 8, 10},
        {"assets/images/cat_running_shoes.png", 8, 10},
        {"assets/images/arrow.png", 9, 8},
        {"assets/images/marker.png", 9, 9},
        {"assets/images/palette.png", 104, 8},
    };
    // Each actor has a small figure and a larger portrait, so these eleven names add 22 entries.
    for (const char* actor : {"baker", "coolcat", "librarian", "fishercat", "doctor", "teacher", "vuvoz",
                              "wizard", "postcat", "lifeguard", "tibby"}) {
        sizes.push_back({std::string("assets/images/actors/") + actor + ".png", 10, 12});
        sizes.push_back({std::string("assets/images/actors/") + actor + "_profile.png", 32, 32});
    }
    for (const auto& p : content::assetPaths()) {
        // rfind with start 0 can only match at the beginning, which makes it a prefix test.
        if (p.rfind("assets/images/items/", 0) == 0 || p.rfind("assets/images/store/", 0) == 0) {
            sizes.push_back({p, 16, 16});
        }
    }
    for (const auto& s : sizes) {
        // The size is checked twice: the header alone can be right while the pixel data after it
        // is broken, and only the full decode shows that.
        const auto header = content::pngHeader(content::readAsset(s.path));
        EXPECT_EQ(header.width, s.width) << s.path;
        EXPECT_EQ(header.height, s.height) << s.path;
        EXPECT_EQ(picture(s.path).width, s.width) << s.path << " does not decode";
    }
}

TEST(Images, EveryPictureKeepsToThePalette) {
    for (const auto& p : content::assetPaths()) {
        // The length test must come first, since size() - 4 would wrap round for a shorter path.
        // Pictures under assets/fonts/ are exempt from the palette.
        if (p.size() < 4 || p.compare(p.size() - 4, 4, ".png") != 0 || p.rfind("assets/fonts/", 0) == 0) {
            continue;
        }
        const auto pic = picture(p);
        ASSERT_GT(pic.width, 0) << p;
        // Being a set, this counts distinct colours, not pixels: a hundred pixels of one wrong
        // colour report as one.
        std::set<unsigned> strays;
        for (int y = 0; y < pic.height; ++y) {
            for (int x = 0; x < pic.width; ++x) {
                const unsigned c = pic.argb(x, y);
                // A fully clear pixel may carry any hidden colour; all others must match a palette
                // entry exactly.
                if ((c >> 24) != 0 && !kPalette.count(c)) {
                    strays.insert(c);
                }
            }
        }
        EXPECT_TRUE(strays.empty()) << p << " has " << strays.size() << " colours outside the palette";
    }
}

TEST(Images, PaletteShowsTheThirteenColoursInOrder) {
    const auto pic = picture("assets/images/palette.png");
    // The order is spelled out again because kPalette is a sorted set and does not keep it.
    const std::vector<unsigned> order = {0xFF000000, 0xFF5F574F, 0xFFC2C3C7, 0xFFFFF1E8, 0xFFFF004D,
                                         0xFFFFA300, 0xFFFFEC27, 0xFF00E436, 0xFF008751, 0xFF29ADFF,
                                         0xFF83769C, 0xFFAB5236, 0xFFFF77A8};
    ASSERT_EQ(pic.width, 104);
    for (int i = 0; i < 13; ++i) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Swatch i fills columns i * 8 to i * 8 + 7, so swatch 4 is columns 32 to 39, and
                // 13 swatches make the width of 104.
                ASSERT_EQ(pic.argb(i * 8 + x, y), order[i]) << "swatch " << i;
            }
        }
    }
}

TEST(Images, PanelPiecesStretchCleanly) {
    // The edge pieces are stretched along one axis and the centre along both: they must not vary
    // in that direction, or a stretched panel would show streaks. Two sets of nine, one above the
    // other.
    const auto pic = picture("assets/images/dialogue.png");
    ASSERT_EQ(pic.width, 48);
    ASSERT_EQ(pic.height, 96);
    for (int y = 0; y < 96; ++y) {
        // Columns 16 to 31 are the middle third. Comparing each with column 16 of its row covers
        // the top edge, centre and bottom edge of both sets.
        for (int x = 16; x < 32; ++x) {
            EXPECT_EQ(pic.argb(x, y), pic.argb(16, y)) << x << "," << y;
        }
    }
    for (int top : {0, 48}) {
        for (int x = 0; x < 48; ++x) {
            // The same check turned round: rows 16 to 31 of a set, which are rows 64 to 79 for the
            // lower one, must repeat its row 16.
            for (int y = top + 16; y < top + 32; ++y) {
                EXPECT_EQ(pic.argb(x, y), pic.argb(x, top + 16)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(pic.argb(24, 24), 0xFFFFF1E8u);  // the panels' pale ground under dark text
    EXPECT_EQ(pic.argb(24, 72), 0xFF5F574Fu);  // the minimap's dark ground under white dots
}

TEST(Images, ArrowPointsRight) {
    const auto pic = picture("assets/images/arrow.png");
    ASSERT_GT(pic.width, 0);
    // The tip: the rightmost column holds ink only around the middle row.
    int top = pic.height, bottom = -1;
    // The start values are crossed on purpose: a column without ink leaves bottom at -1, below
    // top, and the assertion after the loop catches it.
    for (int y = 0; y < pic.height; ++y) {
        if (pic.argb(pic.width - 1, y) >> 24) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(bottom, top);
    EXPECT_LE(bottom - top, 2);
    // With a height of 8 the middle is 3.5, so a tip on rows 3 and 4 is exact and a centre from
    // 2.5 to 4.5 passes.
    EXPECT_NEAR((top + bottom) / 2.0, (pic.height - 1) / 2.0, 1.0);
    // The shaft reaches the left edge, narrower than the head.
    int left = 0, head = 0;
    for (int y = 0; y < pic.height; ++y) {
        left += (pic.argb(0, y) >> 24) != 0;
        // For a width of 9 this samples column 5, just right of the middle.
        head += (pic.argb(pic.width / 2 + 1, y) >> 24) != 0;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(head, left);
}

TEST(Images, OverlaysOnlyAddToTheCat) {
    // Each overlay is drawn at the cat's corner over the cat; it must cover little of it.
    const auto cat = picture("assets/images/cat.png");
    for (const char* name : {"cat_backpack", "cat_hat", "cat_map", "cat_running_shoes"}) {
        const auto over = picture(std::string("assets/images/") + name + ".png");
        ASSERT_EQ(over.width, cat.width);
        ASSERT_EQ(over.height, cat.height);
        int ink = 0;
        for (int y = 0; y < over.height; ++y) {
            for (int x = 0; x < over.width; ++x) {
                ink += (over.argb(x, y) >> 24) != 0;
            }
        }
        EXPECT_GT(ink, 2) << name;
        // Integer division: an 8 by 10 overlay has 80 pixels and 80 / 3 is 26, so 3 to 25 inked
        // pixels pass.
        EXPECT_LT(ink, over.width * over.height / 3) << name;
    }
}
