/*
 * Builds small maps from XML text and checks what their layers hold. Helpers turn a list of cells
 * into bytes, compress them and wrap them in a data element, and tileMap puts that into a map with
 * two fixed tile sets. Reading has two stages: names, sizes and required elements are checked
 * while the map is built, but the cells are decoded only when get_tileArray is called, which also
 * fills the layer's tiles. Tests of bad cell data therefore build the map first and expect the
 * error from the later call.
 */
#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <cmath>
#include <string>
#include <vector>

#include "TiledTestUtil.h"
#include "kit/errors/EOFError.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/addons/editors/tiled/TiledImageLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "tests/support/Base64.h"

namespace {

using namespace quorvane::addons::editors::tiled;
using qvtest::base64Of;
using tiled_test::errorOf;
using tiled_test::mapOf;

// Tile sets covering the gids 1 to 6 and 7 to 8.
const std::string tileSets =
    "<tileset firstgid=\"1\" name=\"six\" tilewidth=\"8\" tileheight=\"8\"><image source=\"s.png\" "
    "width=\"24\" "
    "height=\"16\"/></tileset>"
    "<tileset firstgid=\"7\" name=\"two\" tilewidth=\"8\" tileheight=\"8\"><image source=\"t.png\" "
    "width=\"16\" "
    "height=\"8\"/></tileset>";

// A map whose only layer is a tile layer of that size with that data element.
std::shared_ptr<TiledMap> tileMap(const std::string& data, std::size_t width = 4, std::size_t height = 2) {
    // The tile sets go in front so that gids can be resolved: 24 / 8 by 16 / 8 makes six tiles and
    // 16 / 8 by 8 / 8 makes two. With the default size the data must hold 4 × 2 = 8 cells.
    return mapOf(tileSets + "<layer name=\"l\" width=\"" + std::to_string(width) + "\" height=\"" +
                 std::to_string(height) + "\">" + data + "</layer>");
}

// The reference points into the map, so the caller has to keep the map alive while using it. The
// cast is unchecked: the first layer must be a tile layer.
TiledTileLayer& layerOf(const std::shared_ptr<TiledMap>& map) {
    return static_cast<TiledTileLayer&>(*map->layers.at(0));
}

std::vector<unsigned char> zlibOf(const std::vector<unsigned char>& bytes) {
    // Worst-case size at first. compress takes it as the room available and overwrites it with the
    // bytes written, to which the buffer is then cut.
    uLongf size = compressBound(bytes.size());
    std::vector<unsigned char> out(size);
    compress(out.data(), &size, bytes.data(), bytes.size());
    out.resize(size);
    return out;
}

std::vector<unsigned char> gzipOf(const std::vector<unsigned char>& bytes) {
    z_stream zs{};
    // compress can only write the zlib format. Adding 16 to the window bits 15 makes deflate write
    // a gzip header and trailer instead.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Asked for after the stream is set up, since the bound depends on its settings, the gzip
    // wrapper included.
    std::vector<unsigned char> out(deflateBound(&zs, bytes.size()) + 32);
    // zlib's input pointer is not const by default, though deflate only reads through it.
    zs.next_in = const_cast<unsigned char*>(bytes.data());
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // One call is enough because the output has room for the whole result.
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::vector<unsigned char> zstdOf(const std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> out(ZSTD_compressBound(bytes.size()));
    // The arguments use the full buffer size. The return value, the bytes really written, then
    // becomes the new size.
    out.resize(ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3));
    return out;
}

// Writes each cell as four bytes, lowest first, whatever the byte order of the machine: 0x80000002
// becomes 02 00 00 80.
std::vector<unsigned char> cellBytes(const std::vector<unsigned>& cells) {
    std::vector<unsigned char> out;
    for (unsigned c : cells)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(c >> (8 * i)));
    return out;
}

TEST(TiledLayer, CommonAttributes) {
    struct Case {
        const char* attributes;
        bool visible;
        double opacity;
    };
    // Only the exact text "0" hides a layer; "false" and " 0" leave it visible. Opacity takes the
    // leading number and ignores what follows, so "0.5px" is 0.5.
    const Case cases[] = {
        {"", true, 1},
        {" visible=\"0\"", false, 1},
        {" visible=\"false\"", true, 1},
        {" visible=\"1\"", true, 1},
        {" visible=\"\"", true, 1},
        {" visible=\" 0\"", true, 1},
        {" opacity=\"0.25\"", true, 0.25},
        {" opacity=\"0.5px\"", true, 0.5},
    };
    for (const auto& c : cases) {
        const auto map = mapOf(std::string("<objectgroup name=\"o\"") + c.attributes + "/>");
        const auto& layer = *map->layers.at(0);
        EXPECT_EQ(layer.visible, c.visible) << c.attributes;
        EXPECT_EQ(layer.opacity, c.opacity) << c.attributes;
    }
    // Text without a leading number gives NaN, which is unequal even to itself, so it cannot go
    // into the table above.
    EXPECT_TRUE(std::isnan(mapOf("<objectgroup name=\"o\" opacity=\"abc\"/>")->layers[0]->opacity));

    // The first layer spells its attributes in the wrong case, so they are ignored and the
    // defaults stay: 0 for the offset, 1 for the parallax.
    const auto map = mapOf(
        "<objectgroup name=\"plain\" offsetX=\"5\" parallaxX=\"3\"/>"
        "<objectgroup name=\"moved\" offsetx=\"1.5\" offsety=\"-2\" parallaxx=\"0.5\" parallaxy=\"2\"/>");
    const auto& plain = *map->layers[0];
    EXPECT_EQ(plain.offsetX, 0);  // attribute names are lower case
    EXPECT_EQ(plain.parallaxX, 1);
    EXPECT_EQ(plain.parallaxY, 1);
    const auto& moved = *map->layers[1];
    EXPECT_EQ(moved.offsetX, 1.5);
    EXPECT_EQ(moved.offsetY, -2);
    EXPECT_EQ(moved.parallaxX, 0.5);
    EXPECT_EQ(moved.parallaxY, 2);
    EXPECT_EQ(std::string(toString(moved.type)), "TiledLayerType.OBJECT");
    EXPECT_EQ(errorOf([] { mapOf("<layer width=\"1\" height=\"1\"><data/></layer>"); }),
              "layer is missing attribute name");
}

TEST(TiledLayer, Properties) {
    // Two properties elements on one layer are merged, and the later value of "a" wins. The
    // object's own property must not show up on the layer.
    const auto map = mapOf(
        "<objectgroup name=\"o\"><properties><property name=\"a\" value=\"1\"/><property name=\"e\" "
        "value=\"\"/>"
        "</properties><properties><property name=\"a\" value=\"2\"/></properties>"
        "<object x=\"0\" y=\"0\"><properties><property name=\"deep\" value=\"x\"/></properties></object>"
        "</objectgroup>");
    const auto& props = map->layers[0]->properties;
    EXPECT_EQ(props.get("a"), "2");
    EXPECT_EQ(props.get("e"), "");
    // An empty value still counts as set. Only contains, or get returning nullopt, tells it from a
    // missing one.
    EXPECT_TRUE(props.contains("e"));
    EXPECT_EQ(props.get("deep"), std::nullopt);
    EXPECT_FALSE(props.contains("deep"));
    // "a" is written twice but listed once.
    EXPECT_EQ(props.keysIterator(), (std::vector<std::string>{"a", "e"}));

    // Text inside the element does not stand in for the value attribute, and a property of type
    // class gets a longer message that names the type.
    const std::pair<const char*, const char*> errors[] = {
        {"<property value=\"1\"/>", "property is missing attribute name"},
        {"<property name=\"a\">1</property>", "property is missing attribute value: the property \"a\""},
        {"<property name=\"solid\" type=\"class\"><properties><property name=\"x\" value=\"1\"/>"
         "</properties></property>",
         "property is missing attribute value: the property \"solid\" is of type class, which is not read"},
    };
    for (const auto& [prop, message] : errors)
        EXPECT_EQ(errorOf([&] { mapOf(std::string("<properties>") + prop + "</properties>"); }), message)
            << prop;
}

TEST(TiledLayer, ImageLayer) {
    const auto map = mapOf(
        "<imagelayer name=\"sky\" x=\"12.9\"><image source=\"../images/sky.png\"/></imagelayer>"
        "<imagelayer name=\"bad\" x=\"left\" y=\"-3\"><image source=\"\"/></imagelayer>");
    const auto& sky = static_cast<TiledImageLayer&>(*map->layers[0]);
    EXPECT_EQ(sky.type, TiledLayerType::IMAGE);
    EXPECT_EQ(sky.imagePath, "../images/sky.png");
    // The fraction is cut off, not rounded: 12.9 gives 12.
    EXPECT_EQ(sky.x, 12);
    EXPECT_EQ(sky.y, 0);
    const auto& bad = static_cast<TiledImageLayer&>(*map->layers[1]);
    // Text that is no number gives 0 and raises no error. In the same way an empty source is
    // accepted, while a missing source attribute is refused below.
    EXPECT_EQ(bad.x, 0);
    EXPECT_EQ(bad.y, -3);
    EXPECT_EQ(errorOf([] { mapOf("<imagelayer name=\"i\"/>"); }), "imagelayer is missing element image");
    EXPECT_EQ(errorOf([] { mapOf("<imagelayer name=\"i\"><image/></imagelayer>"); }),
              "image is missing attribute source");
}

TEST(TiledTileLayer, Csv) {
    // Carriage returns are written as &#13; because an XML parser turns raw ones into line feeds
    // before the layer sees them. A comma at the end of a row adds no cell, and the empty field in
    // "1,,2" is dropped. In "0,9,x,8" the 9 lies in no tile set and the x is no number, so both
    // become 0.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"\n1,2,3,\n4,5,6\n", {1, 2, 3, 4, 5, 6}},
        {"&#13;\n1,2,3,&#13;\n4,5,6&#13;\n", {1, 2, 3, 4, 5, 6}},
        {"1,,2", {1, 2}},
        {"1,2\n   ", {1, 2, 0}},  // a row of blanks before the closing tag is one cell
        {"  7,  8", {7, 8}},
        {"0,9,x,8", {0, 0, 0, 8}},
        // Every kind of line end ends a row, mixed or not.
        {"1,2&#13;\n3\n4&#13;5", {1, 2, 3, 4, 5}},
        {"2147483653", {5}},  // 5 with the horizontal flip
    };
    for (const auto& [text, expected] : cases) {
        // The layer is made one row as long as the expected list, since the number of cells has to
        // agree with its size. Line breaks in the text need not match the layer's rows:
        // "1,2,3,\n4,5,6" fills a 6 × 1 layer.
        const auto map = tileMap(std::string("<data encoding=\"csv\">") + text + "</data>", expected.size(), 1);
        auto& layer = layerOf(map);
        EXPECT_EQ(layer.get_tileArray(), expected) << text;
        EXPECT_EQ(layer.tiles.size(), expected.size()) << text;
    }

    const auto map = tileMap("<data encoding=\"csv\">\n 2147483653,0\n</data>", 2, 1);
    auto& layer = layerOf(map);
    // The blanks before the first cell are gone, but the line end after the last one is kept.
    EXPECT_EQ(layer.get_csvData(), "2147483653,0\n");
    const std::vector<int>& first = layer.get_tileArray();
    ASSERT_TRUE(layer.tiles[0]);
    // tileID keeps the gid as written, flip bit included, which makes it negative as an int. The
    // tile array holds 5 for the same cell.
    EXPECT_EQ(layer.tiles[0]->tileID, static_cast<int>(2147483653u));
    EXPECT_TRUE(layer.tiles[0]->isFlipHorizontally);
    // Gid 0 is an empty cell: it keeps its place in the list but has no tile.
    EXPECT_FALSE(layer.tiles[1]);
    // A second read returns the same list and resolves nothing again.
    EXPECT_EQ(&layer.get_tileArray(), &first);
    // Resolving the cells again would have appended to the list and made it 4.
    EXPECT_EQ(layer.tiles.size(), 2u);
}

TEST(TiledTileLayer, Base64) {
    const std::string plain = base64Of(cellBytes({1, 2}));  // AQAAAAIAAAA=
    // Expected back as 1, 7, 0, 2: the 9 lies in no tile set, and the last cell loses its flip
    // bit.
    const std::string packed = base64Of(zlibOf(cellBytes({1, 7, 9, 0x80000002u})));
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"<data encoding=\"base64\">" + plain + "</data>", {1, 2}},
        {"<data encoding=\"base64\">\n   " + plain + "\n  </data>", {1, 2}},
        {"<data encoding=\"base64\"><![CDATA[" + plain + "]]></data>", {1, 2}},
        {"<data encoding=\"base64\" compression=\"zlib\">\n " + packed + "\n</data>", {1, 7, 0, 2}},
    };
    // The map is a temporary that lives until the comparison is done, which keeps the returned
    // reference valid.
    for (const auto& [data, expected] : cases)
        EXPECT_EQ(layerOf(tileMap(data, expected.size(), 1)).get_tileArray(), expected) << data;

    // "==" writes one byte, "=" two; a tab is a character of value 0 and shifts what follows.
    const std::pair<std::string, std::vector<std::uint8_t>> bytes[] = {
        {"AQ==", {0x01}},
        {"AQI=", {0x01, 0x02}},
        {"AQID", {0x01, 0x02, 0x03}},
        {" \r\nAQID\n", {0x01, 0x02, 0x03}},
        {"AQ\tD", {0x01, 0x00, 0x03}},
        {"AQIDB", {0x01, 0x02, 0x03}},
    };
    // For "AQ\tD" the values are 0, 16, 0 and 3, whose 24 bits are the bytes 01 00 03. In "AQIDB"
    // the fifth character has only six bits, too few for a byte, and is dropped. White space
    // around the text is trimmed.
    for (const auto& [text, expected] : bytes)
        EXPECT_EQ(TiledTileLayer::base64ToByteArray(text).bytes(), expected) << text;
}

TEST(TiledTileLayer, BadDataFailsOnEveryRead) {
    // One whole cell and three bytes of a second, so reading the second runs past the end.
    const std::string sevenBytes = base64Of({1, 0, 0, 0, 2, 0, 0});
    // The encoding is matched by exact case, so "CSV" is not csv. An empty encoding or compression
    // attribute is not the same as none: both are refused as unknown.
    const std::pair<std::string, std::string> cases[] = {
        {"<data encoding=\"base64\" compression=\"lz4\">AAAA</data>",
         "TiledLayer - data compression type not supported!"},
        {"<data encoding=\"base64\" compression=\"\">AAAA</data>",
         "TiledLayer - data compression type not supported!"},
        {"<data encoding=\"base64\" compression=\"gzip\">AAAA</data>",
         "TiledLayer - the data is not valid gzip data (incorrect header check)"},
        {"<data encoding=\"base64\" compression=\"zstd\">AAAAAA==</data>",
         "TiledLayer - the data is not valid zstd data (Unknown frame descriptor)"},
        {"<data encoding=\"CSV\">1</data>", "Must use base64 encoding in order to get tileArray data."},
        {"<data encoding=\"\">1</data>", "Must use base64 encoding in order to get tileArray data."},
        // Without an encoding the cells are "tile" elements: text is no cell.
        {"<data>1</data>", "layer \"l\" is 4 × 2 tiles but its data holds 0 cells"},
        {"<data encoding=\"csv\"/>", "data does not have data"},
        {"<data encoding=\"base64\">   </data>", "data does not have data"},
        {"<data encoding=\"csv\">1<x/>2</data>", "data does not only have data"},
        {"<data encoding=\"csv\"><x/></data>", "data does not have data"},
        {"<data encoding=\"base64\" compression=\"zlib\">AQID</data>",
         "TiledLayer - the data is not valid zlib data (incorrect header check)"},
        {"<data encoding=\"base64\" compression=\"zlib\">eLsAAAAB</data>",
         "TiledLayer - the data is not valid zlib data (needs a preset dictionary)"},
        {"<data encoding=\"base64\">" + sevenBytes + "</data>", "EOF"},
    };
    for (const auto& [data, message] : cases) {
        // Built outside errorOf, so an error raised this early would fail the test. The fault must
        // stay unreported until the cells are asked for.
        const auto map = tileMap(data);
        auto& layer = layerOf(map);
        // Read twice to make sure a failure is not remembered as a finished, empty result.
        for (int read = 0; read < 2; ++read) {
            // "EOF" is a marker in the table, not a message: this case is checked by the type of
            // the exception.
            if (message == "EOF") {
                EXPECT_THROW(layer.get_tileArray(), kit::errors::EOFError) << data << " read " << read;
            } else {
                EXPECT_EQ(errorOf([&] { layer.get_tileArray(); }), message) << data << " read " << read;
            }
        }
        // A failed read leaves no partly filled list, even where the first cell was good, as with
        // the seven bytes.
        EXPECT_TRUE(layer.tiles.empty()) << data;
    }
    EXPECT_EQ(errorOf([] { layerOf(tileMap("<data encoding=\"base64\">AAAA</data>")).get_csvData(); }),
              "Must use CSV encoding in order to get CSV data.");
    // A missing width or data element, unlike bad cell data, is reported while the map is being
    // built.
    EXPECT_EQ(errorOf([] { mapOf("<layer name=\"l\" height=\"1\"><data/></layer>"); }),
              "layer is missing attribute width");
    EXPECT_EQ(errorOf([] { mapOf("<layer name=\"l\" width=\"1\" height=\"1\"/>"); }),
              "layer is missing element data");
}

TEST(TiledTileLayer, EveryEncodingAndCompression) {
    // Cell 1 holds gid 2 flipped horizontally; 9 lies in no tile set.
    const std::vector<unsigned> raw = {1, 0x80000002u, 7, 0, 9, 3};
    const std::vector<unsigned char> bytes = cellBytes(raw);
    // The same six cells in each form, so one set of expectations serves them all. Among the tile
    // elements, one without a gid is the empty cell, and the line breaks between them add nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"csv", "<data encoding=\"csv\">1,2147483650,7,\n0,9,3</data>"},
        {"base64", "<data encoding=\"base64\">" + base64Of(bytes) + "</data>"},
        {"zlib", "<data encoding=\"base64\" compression=\"zlib\">" + base64Of(zlibOf(bytes)) + "</data>"},
        {"gzip", "<data encoding=\"base64\" compression=\"gzip\">" + base64Of(gzipOf(bytes)) + "</data>"},
        {"zstd", "<data encoding=\"base64\" compression=\"zstd\">" + base64Of(zstdOf(bytes)) + "</data>"},
        {"tile elements",
         "<data>\n <tile gid=\"1\"/><tile gid=\"2147483650\"/><tile gid=\"7\"/>\n <tile/><tile gid=\"9\"/>"
         "<tile gid=\"3\"/></data>"},
    };
    for (const auto& [what, data] : cases) {
        const auto map = tileMap(data, 3, 2);
        auto& layer = layerOf(map);
        EXPECT_EQ(layer.get_tileArray(), (std::vector<int>{1, 2, 7, 0, 0, 3})) << what;
        // The size and the tile at 1 are asserted, because the lines below index the list and
        // follow the pointer.
        ASSERT_EQ(layer.tiles.size(), 6u) << what;
        ASSERT_TRUE(layer.tiles[1]) << what;
        EXPECT_TRUE(layer.tiles[1]->isFlipHorizontally) << what;
        // Index 4 is the gid 9. Like gid 0 it gives 0 in the array and no tile.
        EXPECT_FALSE(layer.tiles[4]) << what;
    }
}

TEST(TiledTileLayer, SizesMustAgreeWithTheCells) {
    // Only 24 bytes once inflated, far fewer than the 4096 × 2048 layers below call for. Those
    // maps still build, as nothing is decoded until the cells are read.
    const std::string six = base64Of(zlibOf(cellBytes({1, 2, 3, 4, 5, 6})));
    const std::pair<std::string, std::string> reads[] = {
        {"<data encoding=\"csv\">1,2,3</data>", "layer \"l\" is 4 × 2 tiles but its data holds 3 cells"},
        {"<data encoding=\"csv\">1,2,3,4,5,6,7,8,9</data>",
         "layer \"l\" is 4 × 2 tiles but its data holds 9 cells"},
        {"<data encoding=\"base64\">" + base64Of(cellBytes({1, 2})) + "</data>",
         "layer \"l\" is 4 × 2 tiles but its data holds 2 cells"},
        // Inflating stops at the layer's size rather than at a general limit.
        {"<data encoding=\"base64\" compression=\"zlib\">" + base64Of(zlibOf(cellBytes(std::vector<unsigned>(9, 1)))) +
             "</data>",
         "layer \"l\" is 4 × 2 tiles but its data holds more than 8 cells"},
    };
    // The map itself builds here. The mismatch is found when the cells are counted on reading.
    for (const auto& [data, message] : reads) {
        const auto map = tileMap(data);
        EXPECT_EQ(errorOf([&] { layerOf(map).get_tileArray(); }), message) << data;
    }
    // 100000 × 100000 is 10000000000 cells, more than 32 bits can hold. The size is refused while
    // the map is built, before its cells are read.
    EXPECT_EQ(errorOf([&] { tileMap("<data encoding=\"csv\">1</data>", 100000, 100000); }),
              "The map's tile layers hold more than the 16777216 cells a map may have (layer \"l\" is 100000 × "
              "100000)");
    // Written out by hand because tileMap takes unsigned sizes and cannot pass -3.
    EXPECT_EQ(errorOf([&] {
                  mapOf("<layer name=\"l\" width=\"-3\" height=\"2\"><data encoding=\"csv\">1</data></layer>");
              }),
              "layer \"l\" has the size -3 × 2");
    // The bound is on the whole map: layers that each fit may not add up past it.
    const std::string big = "<layer name=\"a\" width=\"4096\" height=\"2048\"><data encoding=\"base64\" "
                            "compression=\"zlib\">" + six + "</data></layer>";
    // Each layer has 4096 × 2048 = 8388608 cells, so two make exactly 16777216. The limit itself
    // is allowed, and the third layer goes past it.
    EXPECT_EQ(errorOf([&] { mapOf(big + big); }), "no error");
    EXPECT_EQ(errorOf([&] { mapOf(big + big + big); }),
              "The map's tile layers hold more than the 16777216 cells a map may have (layer \"a\" is 4096 × 2048)");
}

TEST(TiledTileLayer, ChunksOfAnInfiniteMapShareOneGrid) {
    const auto map = mapOf(tileSets +
                           "<layer name=\"a\" width=\"4\" height=\"2\"><data encoding=\"csv\">"
                           "<chunk x=\"-2\" y=\"0\" width=\"2\" height=\"1\">1,2</chunk>"
                           "<chunk x=\"0\" y=\"1\" width=\"2\" height=\"1\">3,2147483652</chunk></data></layer>"
                           "<group name=\"g\"><layer name=\"b\" width=\"4\" height=\"2\"><data encoding=\"base64\">"
                           "<chunk x=\"0\" y=\"0\" width=\"1\" height=\"1\">" + base64Of(cellBytes({5})) +
                           "</chunk></data></layer></group>",
                           " infinite=\"1\"");
    auto& a = layerOf(map);
    // The chunks of the layer cover x from -2 to 1 and y from 0 to 1, a grid of 4 × 2. The second
    // chunk starts at column 0 - (-2) = 2 of row 1, so its cells go to 1 × 4 + 2 = 6 and to 7.
    // Cells under no chunk are 0.
    EXPECT_EQ(a.get_tileArray(), (std::vector<int>{1, 2, 0, 0, 0, 0, 3, 4}));
    EXPECT_TRUE(a.tiles[7]->isFlipHorizontally);
    EXPECT_EQ(a.x, -2);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(a.width, 4);
    EXPECT_EQ(a.height, 2);
    // The second layer sits inside a group, so it is fetched through tileLayers, which reaches
    // into groups.
    auto& b = static_cast<TiledTileLayer&>(*map->tileLayers().at(1));
    // Its only chunk is at x 0, but it is placed on the grid shared with the first layer: column 0
    // - (-2) = 2, so the 5 lands at index 2.
    EXPECT_EQ(b.get_tileArray(), (std::vector<int>{0, 0, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.x, -2);
    EXPECT_EQ(map->width, 4);
    // Four columns of 8 pixels.
    EXPECT_EQ(map->fullWidth, 32);

    // Each chunk is held to its own size: 2 × 2 needs four cells and the data has three. The error
    // names the chunk by its position and comes on reading, not while the map is built.
    const auto bad = mapOf(tileSets +
                           "<layer name=\"a\" width=\"1\" height=\"1\"><data encoding=\"csv\">"
                           "<chunk x=\"16\" y=\"0\" width=\"2\" height=\"2\">1,2,3</chunk></data></layer>");
    EXPECT_EQ(errorOf([&] { layerOf(bad).get_tileArray(); }),
              "chunk at 16, 0 of layer \"a\" is 2 × 2 tiles but its data holds 3 cells");
}

}  // namespace
