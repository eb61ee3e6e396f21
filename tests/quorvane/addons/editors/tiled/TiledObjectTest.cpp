/*
 * Checks how objects and object layers are read: position and size, gids with flip bits, shapes,
 * default types, pooled points and templates. The first tests put object XML into a one-layer map
 * whose tile set gives one tile a property, so an object's shared record shows whether its gid was
 * resolved. The template tests write maps, templates and tile sets to temporary assets, mount them
 * and then load by name, because template and set paths are relative to the file that holds them.
 * Objects are read through references into the map, which therefore has to outlive them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TiledTestUtil.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"
#include "quorvane/addons/editors/tiled/TiledTilePropertySet.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/util/QvPool.h"

namespace {

using namespace quorvane::addons::editors::tiled;
using tiled_test::errorOf;
using tiled_test::mapOf;

// 64x8 pixels in 8x8 tiles make 8 tiles, gids 1 to 8. Tile ids count from 0 and gids from 1, so
// the record of tile 4 belongs to gid 5, the number used throughout these tests.
const std::string doorSet =
    "<tileset firstgid=\"1\" name=\"s\" tilewidth=\"8\" tileheight=\"8\"><image source=\"s.png\" "
    "width=\"64\" "
    "height=\"8\"/><tile id=\"4\"><properties><property name=\"kind\" "
    "value=\"door\"/></properties></tile></tileset>";

// The objects of a map whose only layer is an object layer with that content.
std::shared_ptr<TiledMap> objectMap(const std::string& objects, const std::string& layerAttributes = "") {
    // The attributes are appended straight after the closing quote of the name, so a non-empty
    // value must begin with a space.
    return mapOf(doorSet + "<objectgroup name=\"o\"" + layerAttributes + ">" + objects + "</objectgroup>");
}

// Returns a reference into the map, so the caller must keep the map alive; a temporary map lasts
// only to the end of its full expression. The first layer must be an object layer, as the cast is
// not checked.
const TiledObjectLayer& objectLayerOf(const std::shared_ptr<TiledMap>& map) {
    return static_cast<const TiledObjectLayer&>(*map->layers.at(0));
}

const TiledObject& firstObject(const std::shared_ptr<TiledMap>& map) { return *objectLayerOf(map).objects.at(0); }

// Copies the coordinates out, as the points themselves belong to the object and return to a pool
// with it. The object must have points: the pointer is null for shapes without them.
std::vector<std::pair<double, double>> pointsOf(const TiledObject& o) {
    std::vector<std::pair<double, double>> out;
    for (const auto* p : *o.points) out.emplace_back(p->x, p->y);
    return out;
}

TEST(TiledObject, PlainObject) {
    // Positions are cut toward zero: 12.75 becomes 12, and -0.5 becomes 0 where rounding down
    // would give -1.
    const auto map = objectMap("<object x=\"12.75\" y=\"-0.5\"/>");
    const TiledObject& o = firstObject(map);
    EXPECT_EQ(o.x, 12);
    EXPECT_EQ(o.y, 0);
    EXPECT_EQ(o.name, "");
    EXPECT_EQ(o.type, "");
    EXPECT_EQ(o.width, 0);
    EXPECT_EQ(o.height, 0);
    EXPECT_EQ(o.angle, 0);
    EXPECT_EQ(o.objectType, TiledObject::RECTANGLE);
    // -1 stands for an object without a gid; 0 is not used for that.
    EXPECT_EQ(o.gid, -1);
    EXPECT_FALSE(o.flippedHorizontally);
    EXPECT_FALSE(o.flippedVertically);
    EXPECT_EQ(o.shared, nullptr);
    EXPECT_FALSE(o.points);
    EXPECT_EQ(o.layer, &objectLayerOf(map));
    EXPECT_EQ(std::string(o.xmlData.name()), "object");

    const auto named = objectMap(
        "<object name=\"Tibby\" type=\"cat\" x=\"1\" y=\"2\" width=\"3.9\" height=\"4\" rotation=\"90.5\">"
        "<properties><property name=\"id\" value=\"tib\"/></properties></object>");
    const TiledObject& cat = firstObject(named);
    EXPECT_EQ(cat.name, "Tibby");
    EXPECT_EQ(cat.type, "cat");
    EXPECT_EQ(cat.width, 3);
    // Rotation keeps its fraction, unlike width, where 3.9 was cut to 3.
    EXPECT_EQ(cat.angle, 90.5);
    EXPECT_EQ(cat.properties.get("id"), "tib");

    EXPECT_EQ(errorOf([] { objectMap("<object y=\"1\"/>"); }), "object is missing attribute x");
    EXPECT_EQ(errorOf([] { objectMap("<object x=\"1\"/>"); }), "object is missing attribute y");
}

TEST(TiledObject, DefaultTypeOfTheLayer) {
    // The layer's defaultType fills in only for a missing attribute. An empty type counts as
    // written, so the second object keeps it.
    const auto map = objectMap(
        "<properties><property name=\"defaultType\" value=\"npc\"/></properties><object x=\"0\" y=\"0\"/>"
        "<object x=\"0\" y=\"0\" type=\"\"/><object x=\"0\" y=\"0\" type=\"own\"/>");
    const auto& objects = objectLayerOf(map).objects;
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]->type, "npc");
    EXPECT_EQ(objects[1]->type, "");
    EXPECT_EQ(objects[2]->type, "own");
}

TEST(TiledObject, Gids) {
    struct Case {
        const char* gid;
        int expected;
        bool h, v;
        int kind;
    };
    // The two top bits become flip flags and are cleared from the gid. The third value is 5 +
    // 2^29, whose bit is kept, so the gid stays large. Spaces around the number are ignored, and
    // an empty attribute reads as no gid at all, which also leaves the object a rectangle.
    const Case cases[] = {
        {"2147483653", 5, true, false, TiledObject::TILE},          // 5 + 2^31
        {"1073741829", 5, false, true, TiledObject::TILE},          // 5 + 2^30
        {"536870917", 536870917, false, false, TiledObject::TILE},  // the diagonal bit stays
        {" 5 ", 5, false, false, TiledObject::TILE},
        {"", -1, false, false, TiledObject::RECTANGLE},
    };
    for (const auto& c : cases) {
        const auto map = objectMap(std::string("<object x=\"0\" y=\"0\" gid=\"") + c.gid + "\"/>");
        const TiledObject& o = firstObject(map);
        EXPECT_EQ(o.gid, c.expected) << c.gid;
        EXPECT_EQ(o.flippedHorizontally, c.h) << c.gid;
        EXPECT_EQ(o.flippedVertically, c.v) << c.gid;
        EXPECT_EQ(o.objectType, c.kind) << c.gid;
        // A tile record is found for gid 5 alone. The gid with the diagonal bit still set lies
        // outside the set, so that object is a tile without a shared record.
        EXPECT_EQ(o.shared != nullptr, c.expected == 5) << c.gid;
    }
    // The whole text must be a number, so "5a" is an error and not a 5. The two long values lie
    // beyond the signed 64-bit range, one on each side, and are reported instead of wrapped.
    const std::pair<const char*, const char*> errors[] = {
        {"5a", "NumberFormatError"},
        {"99999999999999999999", "NumberFormatError: Overflow"},
        {"-99999999999999999999", "NumberFormatError: Underflow"},
    };
    for (const auto& [gid, message] : errors)
        EXPECT_EQ(errorOf([&] { objectMap(std::string("<object x=\"0\" y=\"0\" gid=\"") + gid + "\"/>"); }),
                  message)
            << gid;

    // The shared set is the tile's record; an object made without a layer looks nothing up.
    const auto map = objectMap("<object x=\"0\" y=\"0\" gid=\"5\"/>");
    // Compares pointers: the object shares the tile set's own record and holds no copy.
    EXPECT_EQ(firstObject(map).shared, map->getTileSet("s")->getPropertiesByGid(5));
    EXPECT_EQ(firstObject(map).shared->get("kind"), "door");
    // The XML node still belongs to the map above, which stays in scope. Tile sets are reached
    // through the layer, so with a null layer the gid is decoded but no record is found.
    const TiledObject alone(static_cast<const TiledObjectLayer&>(*map->layers[0]).objects[0]->xmlData,
                            nullptr);
    EXPECT_EQ(alone.gid, 5);
    EXPECT_EQ(alone.shared, nullptr);
}

TEST(TiledObject, Shapes) {
    // One object per rule, checked by index below; a new one belongs at the end, with the expected
    // count raised.
    const auto map = objectMap(
        "<object x=\"0\" y=\"0\" gid=\"5\"><ellipse/></object>"
        "<object x=\"9\" y=\"9\"><polyline points=\"9,9\"/><polygon points=\"0,0 10,5 -3.5,2\"/></object>"
        "<object x=\"0\" y=\"0\"><polyline points=\"1,2  3,4\"/></object>"
        "<object x=\"0\" y=\"0\"><polygon points=\"7 8,9,10\"/></object>"
        "<object x=\"0\" y=\"0\"><point/></object>"
        "<object x=\"0\" y=\"0\"><text>hello</text></object>");
    const auto& objects = objectLayerOf(map).objects;
    ASSERT_EQ(objects.size(), 6u);
    // A shape element outranks the gid in the object's type, yet the gid and the shared record are
    // kept.
    EXPECT_EQ(objects[0]->objectType, TiledObject::ELLIPSE);
    EXPECT_EQ(objects[0]->gid, 5);
    EXPECT_TRUE(objects[0]->shared);
    EXPECT_FALSE(objects[0]->points);

    // With both a polyline and a polygon present, the object ends as the polygon, and the
    // polyline's 9,9 is not among its points.
    EXPECT_EQ(objects[1]->objectType, TiledObject::POLYGON);
    // Points stay as written, not moved by the object's position.
    EXPECT_EQ(pointsOf(*objects[1]), (std::vector<std::pair<double, double>>{{0, 0}, {10, 5}, {-3.5, 2}}));

    EXPECT_EQ(objects[2]->objectType, TiledObject::POLYLINE);
    const auto doubled = pointsOf(*objects[2]);
    // The double space leaves an empty piece between the two pairs, which becomes a point of two
    // NaNs and is not dropped.
    ASSERT_EQ(doubled.size(), 3u);
    EXPECT_EQ(doubled[0], (std::pair<double, double>{1, 2}));
    // NaN never equals itself, so these coordinates need isnan; comparing the pair for equality
    // would always fail.
    EXPECT_TRUE(std::isnan(doubled[1].first) && std::isnan(doubled[1].second));
    EXPECT_EQ(doubled[2], (std::pair<double, double>{3, 4}));

    const auto noComma = pointsOf(*objects[3]);
    // Pairs are split at spaces and then at commas. "7" has no second number, so its y is NaN, and
    // in "8,9,10" the third number is ignored.
    ASSERT_EQ(noComma.size(), 2u);
    EXPECT_EQ(noComma[0].first, 7);
    EXPECT_TRUE(std::isnan(noComma[0].second));
    EXPECT_EQ(noComma[1], (std::pair<double, double>{8, 9}));

    EXPECT_EQ(objects[4]->objectType, TiledObject::POINT);
    EXPECT_EQ(objects[5]->objectType, TiledObject::RECTANGLE);
    EXPECT_EQ(errorOf([] { objectMap("<object x=\"0\" y=\"0\"><polyline/></object>"); }),
              "polyline is missing attribute points");
}

TEST(TiledObject, PointsGoBackToThePool) {
    auto& pool = quorvane::math::QvPoint::pool();
    auto map = objectMap("<object x=\"0\" y=\"0\"><polygon points=\"0,0 1,1 2,2\"/></object>");
    // Taken after the load, because reading the polygon may itself draw points from the pool. The
    // pool is shared by the whole process, so only the difference of 3 is meaningful, not the
    // length.
    const int afterRead = pool.length();
    // Drops the only owner of the map, which destroys the layer and the object and so releases the
    // points.
    map.reset();
    EXPECT_EQ(pool.length(), afterRead + 3);
}

TEST(TiledObjectLayer, ColourAndObjects) {
    const std::pair<const char*, int> colours[] = {
        {"", 0},
        {" color=\"#ff0000\"", static_cast<int>(0xFFFF0000u)},
        {" color=\"#80ff0000\"", static_cast<int>(0x80FF0000u)},
        {" color=\"reddish\"", 0},
    };
    for (const auto& [attribute, colour] : colours)
        EXPECT_EQ(objectLayerOf(objectMap("", attribute)).color, colour) << attribute;

    // Only direct children of the layer are read: the object inside the nested group is left out,
    // and a and b keep their order.
    const auto map = objectMap(
        "<object name=\"a\" x=\"0\" y=\"0\"/><group><object name=\"hidden\" x=\"0\" y=\"0\"/>"
        "</group><object name=\"b\" x=\"0\" y=\"0\"/>");
    const auto& layer = objectLayerOf(map);
    EXPECT_EQ(layer.type, TiledLayerType::OBJECT);
    ASSERT_EQ(layer.objects.size(), 2u);
    EXPECT_EQ(layer.objects[0]->name, "a");
    EXPECT_EQ(layer.objects[1]->name, "b");
    EXPECT_TRUE(objectLayerOf(objectMap("")).objects.empty());
}

TEST(TiledObject, Templates) {
    tiled_test::TempAssets files;
    // Four tiles of 16x16, with the property on tile id 1. That is gid 2 where the set starts at
    // 1, and gid 6 in the map, where it starts at 5.
    files.write("tiles/props.tsx",
                "<tileset name=\"props\" tilewidth=\"16\" tileheight=\"16\"><image source=\"p.png\" width=\"64\" "
                "height=\"16\"/><tile id=\"1\"><properties><property name=\"kind\" value=\"door\"/></properties>"
                "</tile></tileset>");
    // The template numbers the door 2 in its own copy of the set, flipped horizontally.
    files.write("maps/parts/door.tx",
                "<template><tileset firstgid=\"1\" source=\"../../tiles/props.tsx\"/>"
                "<object name=\"door\" type=\"gate\" gid=\"2147483650\" width=\"16\" height=\"16\">"
                "<properties><property name=\"a\" value=\"1\"/><property name=\"b\" value=\"2\"/></properties>"
                "</object></template>");
    // Has no tile set and no gid, so objects made from it need no renumbering.
    files.write("maps/parts/zone.tx", "<template><object width=\"40\" height=\"8\"><ellipse/></object></template>");
    // Leaves the object layer and the map open, so each map built on it has to close both. Its set
    // path goes up one folder and the template's goes up two, but both come to tiles/props.tsx,
    // which is how the sets are matched.
    const std::string head =
        "<map width=\"4\" height=\"4\" tilewidth=\"16\" tileheight=\"16\">"
        "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"16\" tileheight=\"16\"><image source=\"g.png\" "
        "width=\"64\" height=\"16\"/></tileset><tileset firstgid=\"5\" source=\"../tiles/props.tsx\"/>"
        "<objectgroup name=\"o\">";
    files.write("maps/town.tmx",
                head +
                    "<object template=\"parts/door.tx\" name=\"front\" x=\"8\" y=\"16\"><properties>"
                    "<property name=\"b\" value=\"3\"/></properties></object>"
                    "<object template=\"parts/door.tx\" x=\"0\" y=\"0\" gid=\"7\" type=\"\"/>"
                    "<object template=\"parts/zone.tx\" x=\"1\" y=\"2\" height=\"9\"><point/></object>"
                    "<object template=\"parts/zone.tx\" x=\"1\" y=\"2\"/>"
                    "</objectgroup></map>");
    // Same head as the good map, so the missing template is the only thing wrong.
    files.write("maps/broken.tmx", head + "<object template=\"parts/none.tx\" x=\"1\" y=\"2\"/></objectgroup></map>");
    // Loads no tile set at all, so the template's gid cannot be moved into the map's numbering.
    files.write("maps/stray.tmx",
                "<map width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><objectgroup name=\"o\">"
                "<object template=\"parts/door.tx\" x=\"0\" y=\"0\"/></objectgroup></map>");
    files.mount();

    const TiledMap map("maps/town.tmx");
    const auto& objects = static_cast<TiledObjectLayer&>(*map.layers.at(0)).objects;
    ASSERT_EQ(objects.size(), 4u);
    const TiledObject& front = *objects[0];
    EXPECT_EQ(front.name, "front");  // the object's own attributes win
    EXPECT_EQ(front.type, "gate");
    EXPECT_EQ(front.x, 8);
    EXPECT_EQ(front.y, 16);
    EXPECT_EQ(front.width, 16);
    // The move is 2 - 1 + 5 = 6: the template's first gid is taken off and the map's added. The
    // flip bit from 2147483650, which is 2^31 + 2, survives it.
    EXPECT_EQ(front.gid, 6);  // 2 in the template's numbering, 6 in the map's
    EXPECT_TRUE(front.flippedHorizontally);
    EXPECT_EQ(front.objectType, TiledObject::TILE);
    ASSERT_TRUE(front.shared);
    EXPECT_EQ(front.shared->get("kind"), "door");
    EXPECT_EQ(front.properties.get("a"), "1");
    // Properties merge by name: b is overridden by the object, while a still comes from the
    // template.
    EXPECT_EQ(front.properties.get("b"), "3");
    const TiledObject& own = *objects[1];
    EXPECT_EQ(own.gid, 7);  // its own gid is already the map's
    // The object's gid replaces the template's as a whole, flip bits included, so the template's
    // flip is not inherited.
    EXPECT_FALSE(own.flippedHorizontally);
    // An empty type overrides the template's "gate", while the name, which is not written, is
    // taken from the template.
    EXPECT_EQ(own.type, "");
    EXPECT_EQ(own.name, "door");
    EXPECT_EQ(objects[2]->objectType, TiledObject::POINT);  // its own shape wins
    EXPECT_EQ(objects[2]->height, 9);
    EXPECT_EQ(objects[3]->objectType, TiledObject::ELLIPSE);
    EXPECT_EQ(objects[3]->width, 40);

    // The template path is joined to the map's folder before it is looked up, and the message
    // shows the joined form.
    EXPECT_EQ(errorOf([] { TiledMap("maps/broken.tmx"); }), "Invalid template path: maps/parts/none.tx");
    EXPECT_EQ(errorOf([] { TiledMap("maps/stray.tmx"); }),
              "Template maps/parts/door.tx uses the tile set tiles/props.tsx, which the map does not load");
}

// The map embeds the set that its templates name by file (as the editor's export with tile sets
// embedded writes it): the template's set is the map's set of that file's name.
TEST(TiledObject, TemplatesFindEmbeddedSetsByName) {
    tiled_test::TempAssets files;
    files.write(
        "tiles/props.tsx",
        "<tileset name=\"props\" tilewidth=\"16\" tileheight=\"16\"><image source=\"p.png\" width=\"64\" "
        "height=\"16\"/></tileset>");
    files.write("maps/door.tx",
                "<template><tileset firstgid=\"1\" source=\"../tiles/props.tsx\"/>"
                "<object name=\"door\" gid=\"2\" width=\"16\" height=\"16\"/></template>");
    // Found by fuzzing: the largest gid a file can write, moved to the map's numbering.
    files.write("maps/huge.tx",
                "<template><tileset firstgid=\"1\" source=\"../tiles/props.tsx\"/>"
                "<object gid=\"9223372036854775807\"/></template>");
    // Builds a map that holds its set inline from gid 3 under the given name, so it records no
    // file path to match against.
    const auto mapWith = [](const std::string& setName, const std::string& object) {
        return "<map width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"><tileset firstgid=\"3\" "
               "name=\"" +
               setName +
               "\" tilewidth=\"16\" tileheight=\"16\"><image source=\"../tiles/p.png\" width=\"64\" "
               "height=\"16\"/></tileset><objectgroup name=\"o\"><object template=\"" +
               object + "\" x=\"0\" y=\"0\"/></objectgroup></map>";
    };
    files.write("maps/embedded.tmx", mapWith("props", "door.tx"));
    // Differs from the first map only in the set's name, so its failure shows that the name is
    // what links the sets.
    files.write("maps/other.tmx", mapWith("ground", "door.tx"));
    files.write("maps/huge.tmx", mapWith("props", "huge.tx"));
    files.mount();

    const TiledMap map("maps/embedded.tmx");
    const TiledObject& door = *static_cast<TiledObjectLayer&>(*map.layers.at(0)).objects.at(0);
    // Here the move is 2 - 1 + 3 = 4.
    EXPECT_EQ(door.gid, 4);  // 2 in the template's numbering, 4 in the map's
    EXPECT_EQ(errorOf([] { TiledMap("maps/other.tmx"); }),
              "Template maps/door.tx uses the tile set tiles/props.tsx, which the map does not load");
    const TiledMap huge("maps/huge.tmx");
    const TiledObject& far = *static_cast<TiledObjectLayer&>(*huge.layers.at(0)).objects.at(0);
    // The low 32 bits of the wrapped value are just 1, which is the gid that remains.
    EXPECT_EQ(far.gid, 1);  // 2^63 - 1 + 2 wraps to -2^63 + 1
    // The gid as written has bit 31 set, so a true here would mean the flags were read before the
    // renumbering and not after it.
    EXPECT_FALSE(far.flippedHorizontally);
}

}  // namespace
