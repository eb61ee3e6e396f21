/*
 * Checks that maps and tile sets written as JSON read like their XML form. TiledJson::toXml turns
 * a JSON text into an XML document that the map and tile set constructors accept, so most
 * expectations look at the fields of those readers and not at the JSON. Where a set must be found
 * from its map, both are written as temporary assets and mounted before the map is read by its
 * path. The other tests hand text straight to toXml and check the document, or the message of the
 * error it raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TiledTestUtil.h"
#include "quorvane/addons/editors/tiled/TiledGroupLayer.h"
#include "quorvane/addons/editors/tiled/TiledImageLayer.h"
#include "quorvane/addons/editors/tiled/TiledImageTile.h"
#include "quorvane/addons/editors/tiled/TiledJson.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/addons/editors/tiled/TiledTilePropertySet.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"
#include "quorvane/math/QvPoint.h"

namespace {

using namespace quorvane::addons::editors::tiled;
using tiled_test::errorOf;

// gid 2 flipped horizontally is 2147483650; "AwAAAAEAAAA=" is base64 of the cells 3 and 1.
const char* jsonMap = R"({
  "type": "map", "version": "1.8", "orientation": "orthogonal", "infinite": false,
  "width": 2, "height": 1, "tilewidth": 8, "tileheight": 8, "backgroundcolor": "#29adff",
  "properties": [{"name": "lit", "type": "bool", "value": true}, {"name": "n", "type": "int", "value": 3},
                 {"name": "speed", "type": "float", "value": 1.5}],
  "tilesets": [{"firstgid": 1, "source": "sets/four.tsj"}],
  "layers": [
    {"type": "tilelayer", "name": "ground", "width": 2, "height": 1, "opacity": 0.5, "visible": true,
     "data": [1, 2147483650]},
    {"type": "tilelayer", "name": "packed", "width": 2, "height": 1, "visible": false,
     "encoding": "base64", "data": "AwAAAAEAAAA="},
    {"type": "group", "name": "g", "offsetx": 4, "layers": [
      {"type": "objectgroup", "name": "things", "color": "#ff0000", "objects": [
        {"id": 1, "name": "crate", "type": "box", "x": 8.5, "y": 0, "width": 8, "height": 8, "gid": 4,
         "rotation": 90, "properties": [{"name": "heavy", "type": "bool", "value": false}]},
        {"id": 2, "name": "pond", "x": 0, "y": 0, "width": 16, "height": 8, "ellipse": true},
        {"id": 3, "name": "path", "x": 0, "y": 0, "polyline": [{"x": 0, "y": 0}, {"x": 4.5, "y": -2}]},
        {"id": 4, "name": "spot", "x": 2, "y": 3, "point": true}]}]},
    {"type": "imagelayer", "name": "sky", "image": "../sky.png", "x": 3, "y": 0}]
})";

// Tile id 3 is gid 4 in the map above, because the map gives this set the first gid 1. The object
// "crate" uses that gid and so reaches this tile's type, animation and collision object.
const char* jsonSet = R"({
  "type": "tileset", "name": "four", "tilewidth": 8, "tileheight": 8, "margin": 1, "spacing": 2,
  "image": "four.png", "imagewidth": 32, "imageheight": 8, "transparentcolor": "#ff00ff",
  "tiles": [{"id": 3, "type": "crate", "probability": 0.25,
             "properties": [{"name": "kind", "type": "string", "value": "box"}],
             "animation": [{"tileid": 1, "duration": 100}, {"tileid": 2, "duration": 150}],
             "objectgroup": {"type": "objectgroup", "objects": [{"x": 1, "y": 2, "width": 3, "height": 4}]}}]
})";

// A property the reader refuses names itself and the file it stands in: the map's, or the tile
// set's own file.
TEST(TiledJson, ARefusedPropertyNamesItsFile) {
    // The outer property has nested properties but no value attribute, which is what gets it
    // refused. The same text goes into a map and into a tile set, so only the file named in the
    // error may differ.
    const std::string classed = R"(<properties><property name="door" type="class" propertytype="Door">)"
                                R"(<properties><property name="locked" type="bool" value="true"/></properties>)"
                                R"(</property></properties>)";
    tiled_test::TempAssets files;
    files.write("maps/in-map.tmx", "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">" + classed +
                                       "</map>");
    // The set is named relative to the map's own folder: "sets/doors.tsx" in a map under "maps/"
    // is the asset "maps/sets/doors.tsx".
    files.write("maps/in-set.tmx",
                "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">"
                "<tileset firstgid=\"1\" source=\"sets/doors.tsx\"/></map>");
    files.write("maps/sets/doors.tsx", "<tileset name=\"doors\" tilewidth=\"8\" tileheight=\"8\">"
                                       "<image source=\"doors.png\" width=\"8\" height=\"8\"/>" +
                                           classed + "</tileset>");
    files.mount();
    // Ends with an opening quote. The loop appends the file name and the closing quote.
    const std::string refused =
        "property is missing attribute value: the property \"door\" is of type class, which is not read, in \"";
    // First the map to read, then the file the error has to name. In the second pair they differ,
    // since the property stands in the set.
    const std::pair<const char*, const char*> cases[] = {{"maps/in-map.tmx", "maps/in-map.tmx"},
                                                         {"maps/in-set.tmx", "maps/sets/doors.tsx"}};
    for (const auto& [map, file] : cases) {
        // Stays as it is when the constructor does not throw, so a property that is wrongly
        // accepted fails the comparison below instead of passing unnoticed.
        std::string message = "no error";
        try {
            TiledMap read(map);
        } catch (const runtime::Error& e) {
            message = e.message();
        }
        EXPECT_EQ(message, refused + file + "\"") << map;
    }
}

TEST(TiledJson, MapsAndTileSetsReadLikeTheirXml) {
    tiled_test::TempAssets files;
    files.write("maps/town.tmj", jsonMap);
    files.write("maps/sets/four.tsj", jsonSet);
    files.mount();
    const TiledMap map("maps/town.tmj");
    EXPECT_EQ(map.version, "1.8");
    EXPECT_EQ(map.width, 2);
    // "#29adff" has no alpha part and reads as opaque, with FF in the top byte. That does not fit
    // a positive int, hence the unsigned literal and the cast.
    EXPECT_EQ(map.backgroundColor, static_cast<int>(0xFF29ADFFu));
    // Property values are kept as text whatever their JSON type, so a bool, an int and a float all
    // compare with strings.
    EXPECT_EQ(map.properties.get("lit"), "true");
    EXPECT_EQ(map.properties.get("n"), "3");
    EXPECT_EQ(map.properties.get("speed"), "1.5");

    const auto set = map.getTileSet("four");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->imageSource, "four.png");
    // Four is 32 / 8 columns by 8 / 8 rows. The margin of 1 and the spacing of 2 do not lower the
    // count.
    EXPECT_EQ(set->numTiles, 4);
    EXPECT_EQ(set->margin, 1);
    EXPECT_EQ(set->spacing, 2);
    EXPECT_EQ(set->transparentColor, static_cast<int>(0xFFFF00FFu));
    // The directory keeps its closing slash and is the set's own folder, not the map's.
    EXPECT_EQ(set->directory, "maps/sets/");
    // Per-tile data is looked up by the id within the set, 3, and not by the gid 4.
    EXPECT_EQ(*set->tileTypes.get(3), "crate");
    EXPECT_EQ(*set->tileProbabilities.get(3), 0.25);
    const auto three = set->getProperties(3);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->get("kind"), "box");
    ASSERT_EQ(three->animationFrames.size(), 2u);
    EXPECT_EQ(three->animationFrames[1].duration, 150);
    ASSERT_EQ(three->tileObjects.size(), 1u);
    EXPECT_EQ(three->tileObjects[0]->height, 4);

    // Stops the test when the count is off, as the layers are taken by index below. The casts are
    // unchecked and rely on the order of the layers in the JSON.
    ASSERT_EQ(map.layers.size(), 4u);
    auto& ground = static_cast<TiledTileLayer&>(*map.layers[0]);
    EXPECT_EQ(ground.opacity, 0.5);
    // Has to come before the look at tiles, which this call fills. The second cell gives
    // 2147483650 - 2147483648 = 2 here, and its flip shows up only on the tile.
    EXPECT_EQ(ground.get_tileArray(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(ground.tiles[1]->isFlipHorizontally);
    auto& packed = static_cast<TiledTileLayer&>(*map.layers[1]);
    EXPECT_FALSE(packed.visible);
    EXPECT_EQ(packed.get_tileArray(), (std::vector<int>{3, 1}));

    const auto& group = static_cast<TiledGroupLayer&>(*map.layers[2]);
    EXPECT_EQ(group.type, TiledLayerType::GROUP);
    EXPECT_EQ(group.offsetX, 4);
    const auto& things = static_cast<TiledObjectLayer&>(*group.getLayer("things"));
    EXPECT_EQ(things.color, static_cast<int>(0xFFFF0000u));
    ASSERT_EQ(things.objects.size(), 4u);
    const TiledObject& crate = *things.objects[0];
    EXPECT_EQ(crate.type, "box");
    // An object's position loses its fraction, 8.5 becoming 8, while the points of a polyline
    // below keep theirs.
    EXPECT_EQ(crate.x, 8);
    EXPECT_EQ(crate.angle, 90);
    EXPECT_EQ(crate.gid, 4);
    EXPECT_EQ(crate.objectType, TiledObject::TILE);
    // Gid 4 minus the first gid 1 is tile id 3, so the object has to hold the very property set
    // that getProperties(3) returned.
    EXPECT_EQ(crate.shared, three);
    EXPECT_EQ(crate.properties.get("heavy"), "false");
    EXPECT_EQ(things.objects[1]->objectType, TiledObject::ELLIPSE);
    const TiledObject& path = *things.objects[2];
    EXPECT_EQ(path.objectType, TiledObject::POLYLINE);
    ASSERT_TRUE(path.points);
    ASSERT_EQ(path.points->size(), 2u);
    EXPECT_EQ((*path.points)[1]->x, 4.5);
    EXPECT_EQ((*path.points)[1]->y, -2);
    EXPECT_EQ(things.objects[3]->objectType, TiledObject::POINT);

    const auto& sky = static_cast<TiledImageLayer&>(*map.layers[3]);
    EXPECT_EQ(sky.imagePath, "../sky.png");
    EXPECT_EQ(sky.x, 3);
}

TEST(TiledJson, BadText) {
    // Pairs of a text and the whole message it must give. The 600 brackets are never closed, yet
    // the depth is what gets reported, as the limit of 512 is met before the text ends. The text
    // with the NUL is built with an explicit length of 4, because a string made from the bare
    // literal would end at the NUL and hold just "{}".
    const std::pair<std::string, std::string> cases[] = {
        {"[1, 2]", "Invalid JSON: a map, tile set or template is an object"},
        {"{\"a\": " + std::string(600, '['), "JSON nests deeper than 512 levels"},
        {std::string("{}\0{", 4), "Invalid JSON: a NUL byte at offset 2"},
        // Found by fuzzing: members of the wrong kind, each told as the file's fault.
        {R"({"type":1})", "Invalid JSON: \"type\" is a text, not a number"},
        {R"({"layers":[{"type":[]}]})", "Invalid JSON: \"type\" is a text, not a list"},
        {R"({"layers":[{"type":"tilelayer","encoding":null}]})",
         "Invalid JSON: \"encoding\" is a text, not null"},
        {R"({"layers":[{"type":"objectgroup","objects":[{"ellipse":"yes"}]}]})",
         "Invalid JSON: \"ellipse\" is true or false, not a text"},
        {R"({"layers":[{"type":"objectgroup","objects":[{"point":1}]}]})",
         "Invalid JSON: \"point\" is true or false, not a number"},
        {R"({"layers":[{"type":"objectgroup","objects":[{"x":0,"y":0,"polygon":[1]}]}]})",
         "Invalid JSON: a point is an object, not a number"},
        {R"({"layers":[{"type":"objectgroup","objects":[{"polyline":[{"x":1},"2"]}]}]})",
         "Invalid JSON: a point is an object, not a text"},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(errorOf([&] { TiledJson::toXml(text); }), message);
    // For a text that breaks off, only the start of the message is fixed. Searching backwards from
    // position 0 can match nowhere but at the front, so 0 means the message begins with the
    // prefix.
    EXPECT_EQ(errorOf([] { TiledJson::toXml("{\"type\": \"map\", "); }).rfind("Invalid JSON: ", 0), 0u);
    // A map without its required size fails as the XML form does.
    EXPECT_EQ(errorOf([] { TiledMap(TiledJson::toXml("{\"type\": \"map\", \"layers\": []}")); }),
              "map is missing attribute width");
}

// The editor's older form: tiles as one object keyed by tile id, their properties in another.
TEST(TiledJson, OldTileSetsKeyTheirTilesById) {
    // Ids 0 and 5 have an entry in "tiles", 5 and 7 in "tileproperties". Both objects have to end
    // up in one list of tile elements, with 5 appearing once.
    const auto doc = TiledJson::toXml(R"({"name": "ui", "tilewidth": 32, "tileheight": 16, "tilecount": 3,
        "tiles": {"0": {"image": "button.png", "imagewidth": 32, "imageheight": 16}, "5": {"image": "cloud.png"}},
        "tileproperties": {"5": {"drifts": true}, "7": {"kind": "empty"}}})");
    const TiledTileSet set(doc->child("tileset"), "ui/");
    EXPECT_EQ(set.name, "ui");
    ASSERT_TRUE(set.tileImagesSources);
    std::vector<std::pair<int, std::string>> sources;
    // An id without an entry is skipped, so the comparison also shows which ids exist. Tile 7 is
    // known only from its properties and is still expected to have an entry, with no image source.
    for (int id : {0, 5, 7})
        if (const auto* image = set.tileImagesSources->get(id))
            sources.emplace_back(id, (*image)->source.value_or(""));
    EXPECT_EQ(sources,
              (std::vector<std::pair<int, std::string>>{{0, "button.png"}, {5, "cloud.png"}, {7, ""}}));
    std::vector<std::string> tiles;
    // Writes each tile as its id, a colon and its first property's name. A missing child or
    // attribute gives an empty text in pugixml, so tile 0, which has no properties, becomes "0:"
    // without a check.
    for (pugi::xml_node t : doc->child("tileset").children("tile"))
        tiles.push_back(std::string(t.attribute("id").value()) + ":" +
                        t.child("properties").child("property").attribute("name").value());
    EXPECT_EQ(tiles, (std::vector<std::string>{"0:", "5:drifts", "7:kind"}));
}

}  // namespace
