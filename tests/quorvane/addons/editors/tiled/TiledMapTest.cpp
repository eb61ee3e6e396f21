/*
 * Checks how maps are read from Tiled's XML and JSON: map attributes, tile sets, layers, groups
 * and the errors raised on bad input. Most tests pass a fragment of map content to mapOf and query
 * the finished map. Those about paths, templates of folders or asset reading load a map by asset
 * name, because tile-set sources are resolved against the map's folder. Failures are compared as
 * exact text through errorOf, so rewording a loader's message breaks tests here. Cell arrays serve
 * as evidence of gid handling: an id that no indexed tile set owns shows up as 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TiledTestUtil.h"
#include "quorvane/QvG.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"
#include "quorvane/addons/editors/tiled/TiledGroupLayer.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/addons/editors/tiled/TiledTilePropertySet.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"

namespace {

using namespace quorvane::addons::editors::tiled;
using tiled_test::errorOf;
using tiled_test::mapOf;
using tiled_test::TiledMapFiles;

// The 24x16 image cut into 8x8 tiles gives 3 columns and 2 rows, so this set owns gids 1 to 6.
// Tests that append a second set start it at 7 for that reason; a change of image size here would
// shift or overlap those ranges.
const std::string sixTiles =
    "<tileset firstgid=\"1\" name=\"six\" tilewidth=\"8\" tileheight=\"8\">"
    "<image source=\"six.png\" width=\"24\" height=\"16\"/></tileset>";

// Keeps document order and duplicates, so a comparison with its result checks order and count as
// well as names.
std::vector<std::string> layerNames(const std::vector<std::shared_ptr<TiledLayer>>& layers) {
    std::vector<std::string> names;
    for (const auto& l : layers) names.push_back(l->name);
    return names;
}

// The cast is unchecked, so the layer must be non-null and really a tile layer; any other kind is
// undefined behaviour, not a test failure.
std::vector<int> cells(const std::shared_ptr<TiledLayer>& layer) {
    return std::static_pointer_cast<TiledTileLayer>(layer)->get_tileArray();
}

TEST(TiledMap, AttributesAndTheirDefaults) {
    const auto map = mapOf("");
    EXPECT_EQ(map->version, "unknown");
    EXPECT_EQ(map->orientation, "orthogonal");
    EXPECT_EQ(map->backgroundColor, 0);
    EXPECT_EQ(map->fullWidth, 32);
    EXPECT_EQ(map->fullHeight, 16);
    EXPECT_EQ(map->rootPath, "");

    // Numbers are read leniently: "3.9" is cut to 3, and "16px" yields the leading 16 instead of
    // an error.
    const auto written = std::make_shared<TiledMap>(runtime::Xml::parse(
        "<map version=\"1.8\" orientation=\"isometric\" width=\"3.9\" height=\"2\" tilewidth=\"16px\" "
        "tileheight=\"8\"/>"));
    EXPECT_EQ(written->version, "1.8");
    EXPECT_EQ(written->orientation, "isometric");
    EXPECT_EQ(written->width, 3);
    EXPECT_EQ(written->tileWidth, 16);

    // The other three size attributes are present, so the message can only be about width.
    EXPECT_EQ(errorOf([] {
                  TiledMap m(runtime::Xml::parse("<map height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>"));
              }),
              "map is missing attribute width");
}

TEST(TiledMap, OtherOrientationsLoadWithAWarning) {
    // Capture has to begin before the first load. The explicit orthogonal map must leave it empty,
    // which ties the single warning at the end to the hexagonal map.
    qvtest::LogCapture warnings(quorvane::QvG::log->styles->warning);
    EXPECT_EQ(mapOf("", " orientation=\"orthogonal\"")->orientation, "orthogonal");
    EXPECT_TRUE(warnings.messages.empty());
    EXPECT_EQ(mapOf("", " orientation=\"hexagonal\"")->orientation, "hexagonal");
    EXPECT_EQ(warnings.messages,
              std::vector<std::string>{"The map's orientation is hexagonal: its tile layers are drawn as orthogonal"});
}

TEST(TiledMap, BackgroundColour) {
    // Colours are ARGB held in a signed int. Six digits gain a full alpha, so #29adff becomes
    // 0xFF29ADFF, while eight digits keep their own alpha of 0x80. Both exceed the largest int,
    // hence the unsigned literals with a cast. Text that is not a colour gives 0, the same as no
    // attribute.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {" backgroundcolor=\"no colour\"", 0},
        {" backgroundcolor=\"#29adff\"", static_cast<int>(0xFF29ADFFu)},
        {" backgroundcolor=\"#8029adff\"", static_cast<int>(0x8029ADFFu)},
    };
    for (const auto& [attribute, colour] : cases)
        EXPECT_EQ(mapOf("", attribute)->backgroundColor, colour) << attribute;
}

TEST(TiledMap, NoLoadSkipsTileSetsAndLayersByName) {
    // Comma, bar and semicolon all separate names, and the spaces around a name are dropped, so
    // this odd value must yield exactly a, b, c and d.
    const std::string props = "<properties><property name=\"noload\" value=\" a, b|c ;d\"/></properties>";
    // Each skipped name belongs to a different kind of element: a tile set, a tile layer, an
    // object layer and an image layer. The kept layer uses gid 7, the only tile of skipped set
    // "a".
    const auto map =
        mapOf(props + sixTiles +
              "<tileset firstgid=\"7\" name=\"a\" tilewidth=\"8\" tileheight=\"8\">"
              "<image source=\"a.png\" width=\"8\" height=\"8\"/></tileset>"
              "<layer name=\"b\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></layer>"
              "<objectgroup name=\"c\"/><imagelayer name=\"d\"><image source=\"d.png\"/></imagelayer>"
              "<layer name=\"kept\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,7</data></layer>");
    EXPECT_EQ(map->noLoadHash.keys(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(map->tilesetArray.size(), 1u);
    EXPECT_EQ(map->getTileSet("a"), nullptr);
    EXPECT_EQ(layerNames(map->layers), std::vector<std::string>{"kept"});
    EXPECT_EQ(map->getLayer("b"), nullptr);
    // The skipped tile set's ids resolve to nothing.
    EXPECT_EQ(cells(map->getLayer("kept")), (std::vector<int>{1, 0}));
}

TEST(TiledMap, NoLoadWithATrailingSeparatorSkipsUnnamedTileSetsAndNamesGroups) {
    // The trailing semicolon leaves an empty name in the skip set. The tile set written with only
    // a source has no name, so it matches and is dropped before its file is opened; otherwise the
    // missing file would make the load fail.
    const auto map = mapOf(
        "<properties><property name=\"noload\" value=\"outer;\"/></properties>"
        "<tileset source=\"missing.tsx\"/>" +
        sixTiles +
        "<group name=\"outer\"><layer name=\"inner\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data>"
        "</layer></group><group name=\"kept\"><group name=\"outer\"/></group>");
    EXPECT_TRUE(map->noLoadHash.contains(""));
    EXPECT_EQ(map->tilesetArray.size(), 1u);
    EXPECT_EQ(layerNames(map->layers), std::vector<std::string>{"kept"});
    // The same skip set holds inside groups.
    EXPECT_TRUE(std::static_pointer_cast<TiledGroupLayer>(map->getLayer("kept"))->layers.empty());
}

TEST(TiledMap, TileSetPathsAreNormalised) {
    // Worked through: in a/../../b the first ".." cancels a and the second has nothing left to
    // cancel, so it stays and gives ../b. Backslashes count as slashes, and a trailing slash goes
    // unless the path is the root alone.
    const std::pair<const char*, const char*> cases[] = {
        {"assets/maps/../tiles/a.tsx", "assets/tiles/a.tsx"},
        {"assets/maps/./a//b.tsx", "assets/maps/a/b.tsx"},
        {"/a.tsx", "/a.tsx"},
        {"/", "/"},
        {"x://y//z", "x://y/z"},  // a scheme keeps its double slash
        {"a\\b\\..\\c\\", "a/c"},
        {"../../a/./b", "../../a/b"},
        {"a/../../b", "../b"},
        {"", ""},
    };
    for (const auto& [path, normal] : cases) EXPECT_EQ(TiledTileSet::normalizePath(path), normal) << path;
}

TEST_F(TiledMapFiles, TileSetFilesLoadBesideTheMap) {
    const auto map = std::make_shared<TiledMap>("maps/town.tmx");
    EXPECT_EQ(map->rootPath, "maps/");
    ASSERT_EQ(map->tilesetArray.size(), 2u);
    // Keys come in document order, and each is the set's name, not its file path.
    EXPECT_EQ(map->tilesets.keys(), (std::vector<std::string>{"ground", "props"}));
    EXPECT_EQ(map->getTileSet("props")->firstGID, 7);
    // The image path still begins with "..", so it has not been folded into the map's folder the
    // way tile-set paths are.
    EXPECT_EQ(map->getTileSet("props")->imageSource, "../props.png");
    EXPECT_EQ(cells(map->getLayer("floor")), (std::vector<int>{1, 7, 0}));

    // The object's tile record comes from the tile-set file, collision shape and all.
    auto layer = std::static_pointer_cast<TiledObjectLayer>(map->getLayer("things"));
    // ASSERT stops the test here, since the next line indexes the first object.
    ASSERT_EQ(layer->objects.size(), 1u);
    const auto shared = layer->objects[0]->shared;
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->get("heavy"), "yes");
    ASSERT_EQ(shared->tileObjects.size(), 1u);
    EXPECT_EQ(shared->tileObjects[0]->width, 6);
    // The lookup returns a pointer that is null for a tile without a type; the conditional turns
    // that into an empty string, so a lost type fails the comparison instead of crashing.
    EXPECT_EQ(map->getTileSet("props")->tileTypes.get(1) ? *map->getTileSet("props")->tileTypes.get(1) : "",
              "crate");
}

TEST_F(TiledMapFiles, TileSetFileErrors) {
    // Every message shows the path after joining and normalising. With root deep/er/, the ".." in
    // the set's source removes er, which leaves deep/tiles/ground.tsx.
    const std::pair<std::function<void()>, const char*> cases[] = {
        // A given root path is used as it is.
        {[] { TiledMap m("maps/town.tmx", std::string("deep/er/")); },
         "Invalid TSX tileset path: deep/tiles/ground.tsx"},
        // A map name without a folder makes tile-set paths absolute.
        {[] { TiledMap m("bare.tmx"); }, "Invalid TSX tileset path: /a.tsx"},
        {[] { TiledMap m("maps/none.tmx"); }, "There is no map asset with the id \"maps/none.tmx\""},
        {[] {
             TiledTileSet s(runtime::Xml::parse("<tileset source=\"tiles/nested.tsx\"/>")->child("tileset"));
         },
         "TMX tileset misses source image or tiles"},
        // Listed or not, a path that climbs out of the assets is never read.
        {[] {
             TiledTileSet s(
                 runtime::Xml::parse("<tileset source=\"../tiles/ground.tsx\"/>")->child("tileset"));
         },
         "Invalid TSX tileset path: ../tiles/ground.tsx"},
    };
    for (const auto& [load, message] : cases) EXPECT_EQ(errorOf(load), message);
    // Proves that the last case was refused for its path: the file can be found under that very
    // name, so a plain existence check would have let it through.
    ASSERT_TRUE(kit::utils::Assets::exists("../tiles/ground.tsx"));
}

// A NUL in a tile set's source, as the XML form refers to it or the JSON form escapes it, would
// end the path there and open the file before it: the map is refused, in a line naming it, also
// when an attribute before it holds what would open an instruction. A long source is cut short in
// the message.
TEST(TiledMap, TileSetSourcesThatCannotBeFilesAreRefusedAloud) {
    tiled_test::TempAssets files;
    files.write("maps/tiles.tsx", sixTiles);
    files.write("maps/ext.tsx", sixTiles);
    // The text is kept in a variable because it is both written to disk and searched below for the
    // column the error must report.
    const std::string nulMap = tiled_test::mapText("<tileset firstgid=\"1\" source=\"tiles.tsx&#x0;.png\"/>");
    files.write("maps/nul.tmx", nulMap);
    // The class attribute puts "<?" ahead of the character reference, so a scan that takes this
    // for the start of an instruction would miss the NUL.
    const std::string openerMap =
        tiled_test::mapText("<tileset firstgid=\"1\" source=\"ext.tsx&#0;.png\"/>", " class=\"<?\"");
    files.write("maps/opener.tmx", openerMap);
    files.write("maps/nul.json", R"({"type": "map", "width": 4, "height": 2, "tilewidth": 8, "tileheight": 8,
        "layers": [], "tilesets": [{"firstgid": 1, "source": "tiles.tsx\u0000.png"}]})");
    files.write("maps/long.tmx",
                tiled_test::mapText("<tileset firstgid=\"1\" source=\"" + std::string(5000, 'a') + ".tsx\"/>"));
    // Mounted after the writes and before the first load, since the maps below are opened by asset
    // name.
    files.mount();
    // find counts from 0 and the parser's columns from 1. The reported line is 1, so the offset in
    // the whole text is also the offset in the line.
    const std::string column = std::to_string(nulMap.find("&#") + 1);
    // The long path is cut after 80 characters: "maps/" takes 5 and 75 letters follow, then the
    // dots. That map is itself well formed and only names a set that cannot be found, so nothing
    // is expected on stderr.
    const struct {
        const char* map;
        std::string error;
        bool badData;  // whether the map's reading says so, naming it
    } cases[] = {
        {"maps/nul.tmx", "XML parse error: a reference to the character NUL at line 1, column " + column, true},
        {"maps/opener.tmx",
         "XML parse error: a reference to the character NUL at line 1, column " +
             std::to_string(openerMap.find("&#") + 1),
         true},
        {"maps/nul.json", "Invalid JSON: the text \"tiles.tsx\\x00.png\" holds a NUL byte", true},
        {"maps/long.tmx", "Invalid TSX tileset path: maps/" + std::string(75, 'a') + "...", false},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(errorOf([&] { TiledMap m(c.map); }), c.error);
        // Ends the capture begun for this case. GoogleTest allows one stderr capture at a time, so
        // each pass must close its own before the next starts.
        const std::string told = ::testing::internal::GetCapturedStderr();
        // Compares the whole of stderr, so an extra line or a second report of the same error
        // fails too.
        EXPECT_EQ(told, c.badData ? "Asset file \"" + (files.root / c.map).string() + "\" holds bad data: " +
                                        c.error + "\n"
                                  : "");
    }
}

TEST(TiledMap, TakesTheDocumentNotTheMapElement) {
    // Kept in a local because pugi nodes are only handles into the document, which must live as
    // long as they are used.
    const auto doc = runtime::Xml::parse(tiled_test::mapText(sixTiles));
    EXPECT_EQ(TiledMap(pugi::xml_node(*doc)).tilesetArray.size(), 1u);
    // The constructor looks for a map child of the node it gets. Given the map element itself, it
    // searches inside it, and so the message names "map" as the parent.
    EXPECT_EQ(errorOf([&] { TiledMap m(doc->child("map")); }), "map is missing element map");
    EXPECT_EQ(errorOf([] { TiledMap m(runtime::Xml::parse("<tmx/>")); }), "Document is missing element map");
    // The text inside the element is a PCData node, neither a document nor an element, so it is
    // refused by node type before any child is looked for.
    const auto text = runtime::Xml::parse("<a>text</a>");
    EXPECT_EQ(errorOf([&] { TiledMap m(text->child("a").first_child()); }), "Invalid nodeType PCData");
    EXPECT_EQ(errorOf([] { TiledMap m(pugi::xml_node{}); }), "Invalid nodeType Null");
}

TEST(TiledMap, LaterNamesWinInTheIndexesOnly) {
    // Both sets share a name and hold one 8x8 tile each, gids 1 and 2. The capitalised Layer
    // element still loads as a layer, while the empty properties and the unknown element add none.
    const auto map = mapOf(
        "<tileset firstgid=\"1\" name=\"same\" tilewidth=\"8\" tileheight=\"8\"><image source=\"a.png\" "
        "width=\"8\" "
        "height=\"8\"/></tileset>"
        "<tileset firstgid=\"2\" name=\"same\" tilewidth=\"8\" tileheight=\"8\"><image source=\"b.png\" "
        "width=\"8\" "
        "height=\"8\"/></tileset>"
        "<layer name=\"twice\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,2</data></layer>"
        "<objectgroup name=\"twice\"/><Layer name=\"upper\" width=\"1\" height=\"1\"><data "
        "encoding=\"csv\">2</data>"
        "</Layer><properties/><unknown name=\"x\"/>");
    EXPECT_EQ(map->tilesetArray.size(), 2u);
    ASSERT_EQ(map->tilesets.size(), 1u);
    EXPECT_EQ(map->getTileSet("same")->imageSource, "b.png");
    // Gid lookup goes through the name index, where the second set has replaced the first. Gid 1
    // therefore has no owner although its set is still in tilesetArray, and the cells 1,2 of the
    // first layer become 0,2.
    EXPECT_EQ(map->getGidOwner(1), nullptr);
    EXPECT_EQ(map->getGidOwner(2), map->tilesetArray[1]);
    EXPECT_EQ(layerNames(map->layers), (std::vector<std::string>{"twice", "twice", "upper"}));
    EXPECT_EQ(map->getLayer("twice")->type, TiledLayerType::OBJECT);
    EXPECT_EQ(cells(map->layers[0]), (std::vector<int>{0, 2}));
}

TEST(TiledMap, GroupsHoldTheirOwnLayers) {
    const auto map = mapOf(
        "<group name=\"outer\" opacity=\"0.5\"><objectgroup name=\"a\"/>"
        "<group name=\"inner\"><objectgroup name=\"b\"/></group></group>");
    ASSERT_EQ(map->layers.size(), 1u);
    // Lookup by name covers direct children only, at the map and in each group alike; nested
    // layers are reached one group at a time.
    EXPECT_EQ(map->getLayer("a"), nullptr);
    const auto outer = std::static_pointer_cast<TiledGroupLayer>(map->getLayer("outer"));
    EXPECT_EQ(outer->type, TiledLayerType::GROUP);
    EXPECT_EQ(outer->opacity, 0.5);
    EXPECT_EQ(layerNames(outer->layers), (std::vector<std::string>{"a", "inner"}));
    EXPECT_EQ(outer->getLayer("b"), nullptr);
    const auto inner = std::static_pointer_cast<TiledGroupLayer>(outer->getLayer("inner"));
    // However deep a layer lies, its map pointer is the root map and not the enclosing group.
    EXPECT_EQ(inner->getLayer("b")->map, map.get());
}

TEST(TiledMap, GroupsNestedPastTheLimitAreRefused) {
    // Names count from g0, so a depth of 65 ends with g64, the first group past the limit of 64.
    const auto nested = [](int depth) {
        std::string body;
        for (int i = 0; i < depth; ++i) body += "<group name=\"g" + std::to_string(i) + "\">";
        for (int i = 0; i < depth; ++i) body += "</group>";
        return body;
    };
    EXPECT_EQ(errorOf([&] { mapOf(nested(TiledGroupLayer::MAX_DEPTH)); }), "no error");
    EXPECT_EQ(errorOf([&] { mapOf(nested(TiledGroupLayer::MAX_DEPTH + 1)); }),
              "group \"g64\" is nested deeper than 64 groups");
    // 500 groups stay below the XML reader's own 512 levels, so the group limit is what answers,
    // and at the same group as before.
    EXPECT_EQ(errorOf([&] { mapOf(nested(500)); }), "group \"g64\" is nested deeper than 64 groups");
    // Deeper still, the XML reader refuses the text before any group is read.
    EXPECT_EQ(errorOf([&] { mapOf(nested(100000)); }), "XML parse error: elements nested deeper than 512 levels");
}

TEST(TiledMap, GidOwnerAtTheEndsOfRanges) {
    const auto map = mapOf(sixTiles +
                           "<tileset firstgid=\"7\" name=\"two\" tilewidth=\"8\" tileheight=\"8\">"
                           "<image source=\"two.png\" width=\"16\" height=\"8\"/></tileset>");
    const auto six = map->getTileSet("six");
    const auto two = map->getTileSet("two");
    // The sets cover 1 to 6 and 7 to 8, so both edges of each are tried, along with 0 and the
    // first gid past the end. The last case is gid 1 with the top bit set: flip bits are not
    // stripped here, so callers must clear them first.
    const std::pair<int, std::shared_ptr<TiledTileSet>> cases[] = {
        {0, nullptr},
        {1, six},
        {6, six},
        {7, two},
        {8, two},
        {9, nullptr},
        {static_cast<int>(0x80000001u), nullptr},
    };
    for (const auto& [gid, owner] : cases) EXPECT_EQ(map->getGidOwner(gid), owner) << gid;
}

TEST(TiledMap, TheGamesTown) {
    // Reads a real level asset, so an edit to that map's size, layers or first location has to be
    // matched here.
    const auto map = std::make_shared<TiledMap>("assets/maps/level_1.tmx");
    EXPECT_EQ(map->rootPath, "assets/maps/");
    EXPECT_EQ(map->width, 100);
    EXPECT_EQ(map->height, 60);
    EXPECT_EQ(map->tileWidth, 8);
    EXPECT_EQ(map->fullWidth, 800);
    EXPECT_EQ(map->fullHeight, 480);
    EXPECT_EQ(map->backgroundColor, static_cast<int>(0xFF29ADFFu));

    const auto set = map->getTileSet("tilemap");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->firstGID, 1);
    EXPECT_EQ(set->numCols, 16);
    // 80 tiles in 16 columns make 5 rows.
    EXPECT_EQ(set->numTiles, 80);

    EXPECT_EQ(layerNames(map->layers),
              (std::vector<std::string>{"terrain", "midlayer", "foreground", "collision", "objects", "nodes",
                                        "locations", "ambience"}));
    // The first four layers hold tiles and the rest hold objects, so the index alone decides the
    // expected type.
    for (std::size_t i = 0; i < map->layers.size(); ++i) {
        const auto& layer = map->layers[i];
        EXPECT_EQ(layer->type, i < 4 ? TiledLayerType::TILE : TiledLayerType::OBJECT) << layer->name;
        // Object layers must not reach cells(), whose cast is unchecked. Each tile layer has 100 x
        // 60 = 6000 cells.
        if (layer->type != TiledLayerType::TILE) continue;
        EXPECT_EQ(cells(layer).size(), 6000u) << layer->name;
        EXPECT_EQ(layer->visible, layer->name != "collision");
    }
    const auto locations = std::static_pointer_cast<TiledObjectLayer>(map->getLayer("locations"));
    ASSERT_FALSE(locations->objects.empty());
    EXPECT_EQ(locations->objects[0]->properties.get("id"), "wizard_tower");
    EXPECT_EQ(locations->objects[0]->objectType, TiledObject::POINT);
}

}  // namespace
