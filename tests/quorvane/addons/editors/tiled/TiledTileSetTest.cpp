/*
 * Checks how a tile set is built from TMX text and how its lookups answer, then how a raw tile
 * number splits into an id, flips and a rotation. Most tests put a short tileset element together
 * with imageSet, hand it to setOf and compare the public fields and getters of the finished set.
 * Malformed text goes through errorOf, which turns the thrown error into its message, so the exact
 * wording is part of what is checked. The image measuring test needs real files and mounts a
 * temporary asset folder as the default library before it builds its sets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TiledTestUtil.h"
#include "quorvane/QvG.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/addons/editors/tiled/TiledImageTile.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledTile.h"
#include "quorvane/addons/editors/tiled/TiledTilePropertySet.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"

namespace {

using namespace quorvane::addons::editors::tiled;
using tiled_test::errorOf;

// A tile set read from its text; the document lives as long as the set through the byte form.
std::shared_ptr<TiledTileSet> setOf(const std::string& text) {
    // Errors thrown while the set is being built pass straight through, which is what the errorOf
    // checks below rely on.
    return std::make_shared<TiledTileSet>(kit::utils::ByteArray::fromText(text));
}

// The attributes go into the tileset tag, the image text into the image tag, and the tiles follow
// the image. Both attribute strings are glued on right behind a closing quote, so a non-empty one
// has to begin with a space. The fixed name "t" turns up again in the negative id message.
std::string imageSet(const std::string& attributes, const std::string& image, const std::string& tiles = "") {
    return "<tileset name=\"t\"" + attributes + "><image source=\"t.png\"" + image + "/>" + tiles +
           "</tileset>";
}

TEST(TiledTileSet, SizesAndTileCounts) {
    // The label is printed with a failed check, since the loop would otherwise not show which row
    // broke.
    struct Case {
        const char* what;
        std::string text;
        int cols, rows, tiles;
    };
    // Plain division gives the first row: 128 / 8 = 16 columns, 48 / 8 = 6 rows, 96 tiles. Spacing
    // and margin leave these numbers unchanged. When either tile size is missing or 0 there is
    // nothing to divide by, so the set counts as one cell with 0xFFFFFF tiles. An image 7 pixels
    // wide holds 7 / 8 = 0 columns, hence no tiles.
    const Case cases[] = {
        {"8 by 8 tiles", imageSet(" tilewidth=\"8\" tileheight=\"8\"", " width=\"128\" height=\"48\""), 16, 6,
         96},
        {"spacing not counted",
         imageSet(" tilewidth=\"8\" tileheight=\"8\" spacing=\"1\" margin=\"2\"",
                  " width=\"128\" height=\"48\""),
         16, 6, 96},
        {"no tile size", imageSet("", " width=\"128\" height=\"48\""), 1, 1, 0xFFFFFF},
        {"tile height 0", imageSet(" tilewidth=\"8\" tileheight=\"0\"", " width=\"128\" height=\"48\""), 1, 1,
         0xFFFFFF},
        {"image narrower than a tile",
         imageSet(" tilewidth=\"8\" tileheight=\"8\"", " width=\"7\" height=\"8\""), 0, 1, 0},
        // A collection covers its tiles whatever the first one's size says.
        {"collection without a width",
         "<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\"><tile id=\"0\"/></tileset>", 0, 0, 1},
    };
    for (const auto& c : cases) {
        const auto set = setOf(c.text);
        EXPECT_EQ(set->numCols, c.cols) << c.what;
        EXPECT_EQ(set->numRows, c.rows) << c.what;
        EXPECT_EQ(set->numTiles, c.tiles) << c.what;
    }
    // This picks the row with the narrow image by its position, so a row inserted before it would
    // shift the index. With no tiles even the first gid is outside the set, and with 0 columns
    // getRect has no remainder to take and throws.
    const auto empty = setOf(cases[4].text);
    EXPECT_FALSE(empty->hasGid(1));
    EXPECT_EQ(errorOf([&] { empty->getRect(0); }), "Mod by 0 Error.");
}

TEST(TiledTileSet, IdsAndRanges) {
    // 32 by 16 pixels make 4 columns and 2 rows, so 8 tiles. Without a firstgid attribute the set
    // starts at 1, which makes 1 to 8 the valid gids and 9 the first one past the end.
    const auto set = setOf(imageSet(" tilewidth=\"8\" tileheight=\"8\"", " width=\"32\" height=\"16\""));
    EXPECT_EQ(set->firstGID, 1);
    EXPECT_TRUE(set->hasGid(1));
    EXPECT_TRUE(set->hasGid(8));
    EXPECT_FALSE(set->hasGid(1 + set->numTiles));
    EXPECT_FALSE(set->hasGid(0));
    // The two conversions are not inverses of each other: with a first gid of 1, fromGid leaves a
    // number as it is while toGid adds 1. Going through both therefore turns 6 into 7.
    EXPECT_EQ(set->fromGid(1), 1);
    EXPECT_EQ(set->toGid(0), 1);
    EXPECT_EQ(set->toGid(set->fromGid(6)), 7);
    // Id 5 in 4 columns lies in column 5 % 4 = 1 and row 5 / 4 = 1, so at 8, 8. The rectangle
    // carries only the position here; its width and height are 0.
    EXPECT_EQ(set->getRect(5), kit::geom::Rectangle(8, 8, 0, 0));
    EXPECT_EQ(set->getRect(3), kit::geom::Rectangle(24, 0, 0, 0));
    // Per-tile images exist only for collections, so a set with one shared image answers null for
    // a local id and for a gid alike.
    EXPECT_EQ(set->getImageSource(0), nullptr);
    EXPECT_EQ(set->getImageSourceByGid(1), nullptr);

    // A range at the top of the ids does not wrap round into negative ones.
    const auto doc = runtime::Xml::parse(
        "<tileset firstgid=\"2147483000\" name=\"top\"><image source=\"t.png\"/></tileset>");
    // No tile size means 0xFFFFFF tiles, and 2147483000 + 16777215 is more than a 32-bit int can
    // hold. A wrapped end would be negative and spoil the comparison, so both the largest int and
    // a negative gid are tried.
    const TiledTileSet top(doc->child("tileset"));
    EXPECT_TRUE(top.hasGid(2147483647));
    EXPECT_FALSE(top.hasGid(-5));
}

TEST(TiledTileSet, TileTypesPropertiesAndProbabilities) {
    // The first gid is 5, so local id 2 is gid 7 in the checks below. The odd ids at the end test
    // parsing: no number at all, a number with trailing letters, no id, and the largest int.
    const auto set = setOf(imageSet(
        " firstgid=\"5\" tilewidth=\"8\" tileheight=\"8\"", " width=\"32\" height=\"32\"",
        "<properties><property name=\"kind\" value=\"town\"/></properties>"
        "<tile id=\"2\" type=\"wall\" probability=\"0.5\"><properties><property name=\"a\" value=\"1\"/>"
        "</properties></tile>"
        "<tile id=\"2\"><properties><property name=\"b\" value=\"2\"/></properties></tile>"
        "<tile id=\"abc\"/><tile id=\"12abc\"/><tile type=\"none\"/><tile id=\"2147483647\"/>"));
    EXPECT_EQ(set->properties.get("kind"), "town");
    // The later element replaces the property set; the type only the earlier one gave stays.
    const auto two = set->getProperties(2);
    // Stops the test here when the record is missing, because the next lines dereference it.
    ASSERT_TRUE(two);
    // The "id" key was not written in the file; the set adds it itself. Property "a" is gone
    // because it belonged to the earlier element.
    EXPECT_EQ(two->keysIterator(), (std::vector<std::string>{"id", "b"}));
    EXPECT_EQ(*set->tileTypes.get(2), "wall");
    EXPECT_EQ(*set->tileProbabilities.get(2), 0.5);
    EXPECT_EQ(set->getPropertiesByGid(7), two);
    // Gid 4 lies just below the first gid, and a negative local id is outside any set; both give
    // null, not an error.
    EXPECT_EQ(set->getPropertiesByGid(4), nullptr);
    EXPECT_EQ(set->getProperties(-1), nullptr);
    EXPECT_EQ(set->getProperties(0)->get("id"), "0");  // "abc" counts as 0
    // The leading digits count and the letters after them are ignored, so "12abc" becomes 12.
    EXPECT_EQ(set->getProperties(12)->get("id"), "12");
    EXPECT_EQ(set->getProperties(1), nullptr);
    EXPECT_EQ(set->tileTypes.get(1), nullptr);
    // A huge id is stored like any other, without a list of its size.
    EXPECT_EQ(set->tileProps.length(), 2147483648);
    // An id that no element named has no record, even though it lies below the stored length of
    // highest id + 1.
    EXPECT_EQ(set->getProperties(2147483646), nullptr);
    EXPECT_EQ(set->getProperties(2147483647)->tileID, 2147483647);

    // A negative id makes the whole set fail to build, and the message gives both the set's name
    // and the id.
    EXPECT_EQ(errorOf([] { setOf(imageSet("", "", "<tile id=\"-3\"/>")); }),
              "Tile set \"t\" has a tile with the negative id -3");
}

TEST(TiledTileSet, TileRecords) {
    const auto set = setOf(
        imageSet(" tilewidth=\"8\" tileheight=\"8\"", " width=\"32\" height=\"32\"",
                 "<tile id=\"3\"/>"
                 "<tile id=\"4\"><properties><property name=\"id\" value=\"door\"/></properties></tile>"
                 "<tile id=\"5\"><animation><frame tileid=\"1\" duration=\"100\"/><frame tileid=\"2\" "
                 "duration=\"150.5\"/>"
                 "</animation><animation><frame tileid=\"9\" duration=\"1\"/></animation>"
                 "<objectgroup><object x=\"1\" y=\"2\" type=\"box\"/><object x=\"3\" y=\"4\"/></objectgroup>"
                 "<objectgroup><object x=\"5\" y=\"6\"/></objectgroup><image source=\"own.png\" width=\"1\" "
                 "height=\"1\"/>"
                 "</tile>"
                 "<tile><properties><property name=\"lost\" value=\"1\"/></properties></tile>"));
    // A tile element with nothing but an id still gets a record, holding the id as text and empty
    // lists for frames and objects.
    const auto three = set->getProperties(3);
    EXPECT_EQ(three->keysIterator(), std::vector<std::string>{"id"});
    EXPECT_EQ(three->get("id"), "3");
    EXPECT_TRUE(three->animationFrames.empty());
    EXPECT_TRUE(three->tileObjects.empty());
    // An "id" property written in the file wins over the one the set would add, so this reads
    // "door" and not "4".
    EXPECT_EQ(set->getProperties(4)->get("id"), "door");

    const auto five = set->getProperties(5);
    // Only the first animation element is read: the frame with tile 9 from the second one would
    // make this 3. The object groups behave the same way, and the object at x 5 is left out.
    ASSERT_EQ(five->animationFrames.size(), 2u);
    EXPECT_EQ(five->animationFrames[0].tileID, 1);
    EXPECT_EQ(five->animationFrames[0].duration, 100.0);
    EXPECT_EQ(five->animationFrames[1].tileID, 2);
    EXPECT_EQ(five->animationFrames[1].duration, 150.5);
    ASSERT_EQ(five->tileObjects.size(), 2u);
    EXPECT_EQ(five->tileObjects[0]->type, "box");
    // Objects found inside a tile belong to no map layer, so the pointer stays null.
    EXPECT_EQ(five->tileObjects[0]->layer, nullptr);
    EXPECT_EQ(five->tileObjects[1]->x, 3);
    // A set with its own image makes no per-tile images; a tile without an id makes nothing.
    EXPECT_FALSE(set->tileImagesSources);
    EXPECT_EQ(set->tileProps.entries().size(), 3u);

    // The duration has no default. A frame without one makes the construction throw.
    EXPECT_EQ(
        errorOf([] {
            setOf(imageSet("", "", "<tile id=\"1\"><animation><frame tileid=\"1\"/></animation></tile>"));
        }),
        "frame is missing attribute duration");
}

TEST(TiledTileSet, ImageCollections) {
    // A set without an image element of its own is a collection, where each tile may bring a
    // picture. Tile 0 has two image elements, and the last tile has a picture but no id.
    const auto set = setOf(
        "<tileset name=\"c\" tilewidth=\"8\" tileheight=\"8\">"
        "<tile id=\"0\" width=\"16\" height=\"8\"><image source=\"a.png\" width=\"1\" height=\"2\"/>"
        "<image source=\"../pics/b.png\" width=\"3.5\" height=\"4\"/></tile>"
        "<tile id=\"2\"/><tile><image source=\"lost.png\" width=\"1\" height=\"1\"/></tile></tileset>");
    EXPECT_EQ(set->imageSource, "");
    // The grid comes from the first tile's own size, 16 / 8 = 2 columns and 8 / 8 = 1 row. The
    // tile count does not follow from it.
    EXPECT_EQ(set->numCols, 2);
    EXPECT_EQ(set->numRows, 1);
    EXPECT_EQ(set->numTiles, 3);  // up to its highest tile, id 2
    const auto first = set->getImageSourceByGid(1);
    ASSERT_TRUE(first);
    // The later image element of a tile replaces the earlier one, so the source and both sizes
    // come from b.png. Sizes may have fractions.
    EXPECT_EQ(first->source, "../pics/b.png");
    EXPECT_EQ(first->width, 3.5);
    EXPECT_EQ(first->height, 4);
    // Tile 2 has no picture but does have an element, so it gets an entry with no source and size
    // 0. Id 1 has no element and gives null.
    const auto bare = set->getImageSource(2);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->source, std::nullopt);
    EXPECT_EQ(bare->width, 0);
    EXPECT_EQ(set->getImageSource(1), nullptr);
    EXPECT_EQ(set->tileImagesSources->entries().size(), 2u);

    // A set needs an image or at least one tile, a source for each image, a name, and the right
    // root element. The messages tell these cases apart.
    const std::pair<std::string, const char*> errors[] = {
        {"<tileset name=\"c\"/>", "tileset is missing element tile"},
        {"<tileset name=\"c\"><tile id=\"0\"><image width=\"1\" height=\"1\"/></tile></tileset>",
         "image is missing attribute source"},
        {"<tileset tilewidth=\"8\"><image source=\"a.png\"/></tileset>", "tileset is missing attribute name"},
        {"<set/>", "Document is missing element tileset"},
    };
    for (const auto& [text, message] : errors) EXPECT_EQ(errorOf([&] { setOf(text); }), message) << text;
    // An empty node is rejected before any attribute is looked up, with a message of its own.
    EXPECT_EQ(errorOf([] { TiledTileSet s{pugi::xml_node()}; }), "Unknown TMX tileset format");
}

TEST(TiledTileSet, ColourKeyAndMeasuredImage) {
    // Six hex digits become an opaque ARGB colour: the alpha byte 0xFF is put in front of ff00ff.
    // The result is stored as a signed int, so it is negative, -65281.
    const std::pair<const char*, std::optional<int>> keys[] = {
        {"", std::nullopt},
        {" trans=\"ff00ff\"", static_cast<int>(0xFFFF00FFu)},
        {" trans=\"#00ff00\"", std::nullopt},  // the file writes no "#"
    };
    for (const auto& [attribute, colour] : keys)
        EXPECT_EQ(setOf(imageSet("", std::string(attribute) + " width=\"8\" height=\"8\""))->transparentColor, colour)
            << attribute;

    // Neither image element below states a size, so the set has to measure the picture itself. The
    // files must be written before mount, which lists only what is in the folder at that moment.
    tiled_test::TempAssets files;
    files.picture("sheets/pic.png", kit::display::BitmapData(24, 17, true, 0xFF102030));
    files.write("sheets/measured.tsx",
                "<tileset name=\"m\" tilewidth=\"8\" tileheight=\"8\"><image source=\"pic.png\"/></tileset>");
    files.write("sheets/missing.tsx",
                "<tileset name=\"x\" tilewidth=\"8\" tileheight=\"8\"><image source=\"none.png\"/></tileset>");
    files.mount();
    const auto doc = runtime::Xml::parse("<m><tileset source=\"measured.tsx\"/><tileset source=\"missing.tsx\"/></m>");
    const TiledTileSet measured(doc->first_child().child("tileset"), "sheets/");
    // The picture is 24 by 17 pixels: 24 / 8 = 3 columns and 17 / 8 = 2 rows, with the odd last
    // pixel row dropped.
    EXPECT_EQ(measured.numCols, 3);
    EXPECT_EQ(measured.numRows, 2);
    EXPECT_EQ(measured.numTiles, 6);
    EXPECT_EQ(measured.filePath, "sheets/measured.tsx");
    EXPECT_EQ(measured.directory, "sheets/");
    // The capture starts after the measured set is built, so the single expected message can come
    // only from the set whose picture is absent. That set is still constructed, just with no
    // tiles.
    qvtest::LogCapture warnings(quorvane::QvG::log->styles->warning);
    const TiledTileSet missing(doc->first_child().child("tileset").next_sibling("tileset"), "sheets/");
    EXPECT_EQ(missing.numTiles, 0);
    EXPECT_EQ(warnings.messages, std::vector<std::string>{"Tile set \"x\" has an image \"none.png\" without a size "
                                                          "that cannot be measured: it has no tiles"});
}

// The three highest bits of a raw number hold the horizontal, vertical and diagonal flips. The
// table covers all eight combinations. A diagonal flip is expressed as a rotation, with a mirror
// left over where a rotation alone is not enough: horizontal plus diagonal is a plain 90, diagonal
// alone is 270 plus a vertical flip.
TEST(TiledTile, FlipsAndRotations) {
    struct Case {
        unsigned bits;
        bool h, v;
        int rotate;
    };
    const Case cases[] = {
        {0x00000000u, false, false, TiledTile::ROTATE_0},   {0x80000000u, true, false, TiledTile::ROTATE_0},
        {0x40000000u, false, true, TiledTile::ROTATE_0},    {0xC0000000u, true, true, TiledTile::ROTATE_0},
        {0x20000000u, false, true, TiledTile::ROTATE_270},  {0xA0000000u, false, false, TiledTile::ROTATE_90},
        {0x60000000u, false, false, TiledTile::ROTATE_270}, {0xE0000000u, true, false, TiledTile::ROTATE_270},
    };
    for (const auto& c : cases) {
        // Gid 7 sits in the low bits under the flags. Rows with the highest bit set become
        // negative ints, so the flags must still be read correctly from a signed value: tileID
        // keeps the raw number, tilesetID only the 7.
        const int raw = static_cast<int>(c.bits | 7u);
        const TiledTile tile(raw);
        EXPECT_EQ(tile.tileID, raw) << std::hex << c.bits;
        EXPECT_EQ(tile.tilesetID, 7) << std::hex << c.bits;
        EXPECT_EQ(tile.isFlipHorizontally, c.h) << std::hex << c.bits;
        EXPECT_EQ(tile.isFlipVertically, c.v) << std::hex << c.bits;
        EXPECT_EQ(tile.rotate, c.rotate) << std::hex << c.bits;
    }
}

}  // namespace
