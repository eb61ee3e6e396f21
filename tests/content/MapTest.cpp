/*
 * Checks the town map, a TMX file read with pugixml, for its layers, tile ids, places and
 * walkability. The fixture parses the map anew before each test; cells() then turns a tile layer
 * into a flat list of ids, and places() collects the objects of the locations group. Object
 * positions are in pixels and tiles are 8 pixels wide and high, so dividing by 8 leads from a
 * place to its cell. The reachability test joins the two by flooding the collision layer from one
 * place and looking up the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Content.h"

namespace {

// Position is in pixels. The id comes from the object's custom properties and stays empty if there
// is none.
struct Place {
    std::string id;
    std::string name;
    int x = 0;
    int y = 0;
};

class TownMap : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can rely on a parsed map.
    void SetUp() override {
        ASSERT_TRUE(doc.load_string(content::readAsset("assets/maps/level_1.tmx").c_str()));
        map = doc.child("map");
        ASSERT_TRUE(map);
        width = map.attribute("width").as_int();
        height = map.attribute("height").as_int();
    }

    // Returns the layer row by row, so cell (x, y) is at index y * width + x. stoi skips leading
    // white space, so the line breaks between rows do no harm: "1,2,\n3" gives 1, 2, 3. A piece
    // without a number makes it throw.
    std::vector<int> cells(const char* layer) {
        auto node = map.find_child_by_attribute("layer", "name", layer);
        EXPECT_TRUE(node) << layer;
        EXPECT_STREQ(node.child("data").attribute("encoding").value(), "csv");
        std::vector<int> out;
        std::stringstream text(node.child("data").text().get());
        std::string cell;
        while (std::getline(text, cell, ',')) {
            out.push_back(std::stoi(cell));
        }
        return out;
    }

    // Keeps the order of the file. A missing x or y attribute reads as 0.
    std::vector<Place> places() {
        std::vector<Place> out;
        for (auto obj : map.find_child_by_attribute("objectgroup", "name", "locations").children("object")) {
            Place p;
            p.name = obj.attribute("name").value();
            p.x = obj.attribute("x").as_int();
            p.y = obj.attribute("y").as_int();
            for (auto prop : obj.child("properties").children("property")) {
                if (std::string(prop.attribute("name").value()) == "id") {
                    p.id = prop.attribute("value").value();
                }
            }
            out.push_back(p);
        }
        return out;
    }

    // Owns the parsed tree; map is only a handle into it and is valid as long as doc is.
    pugi::xml_document doc;
    pugi::xml_node map;
    int width = 0;
    int height = 0;
};

}  // namespace

TEST_F(TownMap, HasTheFourTileLayersAndTheFourObjectLayers) {
    EXPECT_EQ(map.attribute("tilewidth").as_int(), 8);
    EXPECT_EQ(map.attribute("tileheight").as_int(), 8);
    EXPECT_GT(width, 30);
    EXPECT_GT(height, 20);
    std::vector<std::string> tileLayers, objectLayers;
    for (auto child : map.children()) {
        if (std::string(child.name()) == "layer") {
            tileLayers.push_back(child.attribute("name").value());
            EXPECT_EQ(child.attribute("width").as_int(), width);
            EXPECT_EQ(child.attribute("height").as_int(), height);
        } else if (std::string(child.name()) == "objectgroup") {
            objectLayers.push_back(child.attribute("name").value());
        }
    }
    // Comparing whole vectors fixes the order of the layers as well as their names, and an extra
    // layer fails too.
    EXPECT_EQ(tileLayers, (std::vector<std::string>{"terrain", "midlayer", "foreground", "collision"}));
    EXPECT_EQ(objectLayers, (std::vector<std::string>{"objects", "nodes", "locations", "ambience"}));

    // child() gives the first match, so the player has to be the first object of its group.
    auto player = map.find_child_by_attribute("objectgroup", "name", "objects").child("object");
    EXPECT_STREQ(player.attribute("type").value(), "player");
    for (auto node : map.find_child_by_attribute("objectgroup", "name", "nodes").children("object")) {
        EXPECT_STREQ(node.attribute("name").value(), "location");
        EXPECT_STREQ(node.child("properties")
                         .find_child_by_attribute("property", "name", "enemy_name")
                         .attribute("value")
                         .value(),
                     "seagull");
    }
}

TEST_F(TownMap, TileIdsStayInsideTheSheet) {
    auto tileset = map.child("tileset");
    // Ids start at 1 and 0 means an empty cell, so id v is tile v - 1 of the sheet.
    EXPECT_EQ(tileset.attribute("firstgid").as_int(), 1);
    ASSERT_STREQ(tileset.attribute("source").value(), "tilemap.tsx");
    pugi::xml_document tsx;
    ASSERT_TRUE(tsx.load_string(content::readAsset("assets/maps/tilemap.tsx").c_str()));
    auto def = tsx.child("tileset");
    EXPECT_EQ(def.attribute("tilewidth").as_int(), 8);
    EXPECT_EQ(def.attribute("tileheight").as_int(), 8);
    auto image = def.child("image");
    ASSERT_STREQ(image.attribute("source").value(), "tilemap_packed.png");
    const auto header = content::pngHeader(content::readAsset("assets/maps/tilemap_packed.png"));
    const int w = header.width, h = header.height;
    ASSERT_GT(w, 0);
    EXPECT_EQ(image.attribute("width").as_int(), w);
    EXPECT_EQ(image.attribute("height").as_int(), h);
    EXPECT_EQ(w % 8, 0);
    EXPECT_EQ(h % 8, 0);
    // This is also the highest valid id: a sheet of 16 by 8 pixels has two tiles, with ids 1 and
    // 2. A flipped tile, which TMX marks in the high bits of the id, would not pass.
    const int count = (w / 8) * (h / 8);
    EXPECT_EQ(def.attribute("tilecount").as_int(), count);
    for (const char* layer : {"terrain", "midlayer", "foreground", "collision"}) {
        const auto values = cells(layer);
        // Must hold before other tests' indexing by ty * width + tx makes sense.
        ASSERT_EQ(values.size(), static_cast<size_t>(width * height)) << layer;
        for (int v : values) {
            ASSERT_GE(v, 0) << layer;
            ASSERT_LE(v, count) << layer;
        }
    }
    // The ground covers every cell.
    for (int v : cells("terrain")) {
        ASSERT_GT(v, 0);
    }
}

TEST_F(TownMap, PlacesHaveIdsAndDescriptionsAsValueAttributes) {
    std::set<std::string> ids;
    for (auto obj : map.find_child_by_attribute("objectgroup", "name", "locations").children("object")) {
        SCOPED_TRACE(obj.attribute("name").value());
        EXPECT_FALSE(std::string(obj.attribute("name").value()).empty());
        std::map<std::string, std::string> props;
        for (auto prop : obj.child("properties").children("property")) {
            // TMX may also store a property's text as the element's content, which places() would
            // not see, as it reads only the attribute.
            ASSERT_TRUE(prop.attribute("value")) << "property without value attribute";
            props[prop.attribute("name").value()] = prop.attribute("value").value();
        }
        // operator[] adds an empty string for an absent key, so a missing id and an empty one fail
        // alike.
        ASSERT_FALSE(props["id"].empty());
        EXPECT_FALSE(props["description"].empty());
        EXPECT_TRUE(ids.insert(props["id"]).second) << "duplicate place " << props["id"];
    }
    // The reachability test starts its search from this place.
    EXPECT_TRUE(ids.count("tibbys_house"));
    EXPECT_TRUE(ids.count("store"));
}

TEST_F(TownMap, EveryPlaceIsWalkableAndReachableFromHome) {
    const auto solid = cells("collision");
    auto blocked = [&](int tx, int ty) {
        // The bounds come first so that solid is never indexed outside the map. Counting the
        // outside as wall also keeps the search from leaving it.
        return tx < 0 || ty < 0 || tx >= width || ty >= height || solid[ty * width + tx] != 0;
    };
    const auto all = places();
    Place home;
    for (const auto& p : all) {
        if (p.id == "tibbys_house") {
            home = p;
        }
    }
    ASSERT_FALSE(home.id.empty());
    std::vector<char> seen(width * height, 0);
    std::vector<std::pair<int, int>> stack = {{home.x / 8, home.y / 8}};
    ASSERT_FALSE(blocked(home.x / 8, home.y / 8));
    // Cells are marked when pushed, not when popped, so each enters the stack at most once and the
    // search ends.
    seen[(home.y / 8) * width + home.x / 8] = 1;
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        // Only the four straight steps are taken, so a gap between two walls that touch at a
        // corner does not count as a way through.
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (!blocked(nx, ny) && !seen[ny * width + nx]) {
                seen[ny * width + nx] = 1;
                stack.push_back({nx, ny});
            }
        }
    }
    for (const auto& p : all) {
        SCOPED_TRACE(p.id);
        EXPECT_FALSE(blocked(p.x / 8, p.y / 8));
        // A place at pixel (100, 44) lies in cell (12, 5), looked up at 5 * width + 12.
        EXPECT_TRUE(seen[(p.y / 8) * width + p.x / 8]) << "unreachable";
    }
    // The edges of the world are walls all round.
    for (int x = 0; x < width; ++x) {
        // These cells are inside the map, so the answer comes from the collision layer and not
        // from the bounds test in blocked.
        EXPECT_TRUE(blocked(x, 0));
        EXPECT_TRUE(blocked(x, height - 1));
    }
    for (int y = 0; y < height; ++y) {
        EXPECT_TRUE(blocked(0, y));
        EXPECT_TRUE(blocked(width - 1, y));
    }
}

TEST_F(TownMap, PlacesAreFarEnoughApartToTellThemApart) {
    const auto all = places();
    for (size_t i = 0; i < all.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a place with itself.
        for (size_t j = i + 1; j < all.size(); ++j) {
            const double d = std::hypot(all[i].x - all[j].x, all[i].y - all[j].y);
            // The limit is four tiles and strict: places 32 pixels apart in a row fail, while 24
            // across and 24 down, about 33.9, passes.
            EXPECT_GT(d, 32.0) << all[i].id << " and " << all[j].id;
        }
    }
}
