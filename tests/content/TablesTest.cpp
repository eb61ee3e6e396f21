/*
 * Checks the game's JSON tables (actors, items, store, ambience, tasks) for shape and for
 * references that lead nowhere. Each test loads its tables by name through content::table; those
 * that need places, zones or map texts parse level_1.tmx as well, so tables and map have to change
 * together. Ids are gathered into sets, and every id one table names is looked up in the set of
 * the other. Several tests also pin exact ids or counts, so adding an actor, an item, an offer or
 * an ambience zone means changing the expected values here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "Content.h"

using json = nlohmann::ordered_json;

namespace {

// Place ids of the town map's "locations" layer.
std::set<std::string> placeIds() {
    pugi::xml_document doc;
    // EXPECT rather than ASSERT: ASSERT returns without a value, which a function returning a set
    // can't do. A map that fails to parse gives an empty set, and the callers' place checks then
    // fail too.
    EXPECT_TRUE(doc.load_string(content::readAsset("assets/maps/level_1.tmx").c_str()));
    std::set<std::string> ids;
    for (auto group : doc.child("map").children("objectgroup")) {
        // pugixml gives an empty string for a missing attribute, so a layer without a name is
        // passed over as well.
        if (std::string(group.attribute("name").value()) != "locations") {
            continue;
        }
        for (auto obj : group.children("object")) {
            for (auto prop : obj.child("properties").children("property")) {
                if (std::string(prop.attribute("name").value()) == "id") {
                    ids.insert(prop.attribute("value").value());
                }
            }
        }
    }
    return ids;
}

// A missing "id" throws and so fails the calling test. Repeated ids collapse into one, which is
// why the tasks test compares this set's size with the table's.
std::set<std::string> idsOf(const json& table) {
    std::set<std::string> ids;
    for (const auto& entry : table) {
        ids.insert(entry.at("id").get<std::string>());
    }
    return ids;
}

// Needs both: the path is in the asset list exactly as written, and a regular file lies there
// under the content root. A listed file that was deleted fails, and so does a file on disk that
// isn't listed.
bool isAsset(const std::string& path) {
    const auto& all = content::assetPaths();
    return std::find(all.begin(), all.end(), path) != all.end() &&
           std::filesystem::is_regular_file(content::root() / path);
}

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

TEST(Tables, ActorsHaveImagesAndPlaces) {
    const json actors = content::table("actors");
    const auto places = placeIds();
    std::set<std::string> seen;
    for (const auto& a : actors) {
        const std::string id = a.at("id");
        SCOPED_TRACE(id);
        // insert reports false in second when the id was already there, so the set that is
        // compared below also finds repeats on the way.
        EXPECT_TRUE(seen.insert(id).second) << "duplicate id";
        EXPECT_FALSE(a.at("name").get<std::string>().empty());
        EXPECT_TRUE(isAsset(a.at("image"))) << a.at("image");
        EXPECT_TRUE(isAsset(a.at("image_profile"))) << a.at("image_profile");
        EXPECT_TRUE(a.at("voice_pitch").is_number());
        // A place is optional, but an actor who has one needs a default line too, and the place
        // must be an id on the map.
        if (a.contains("location_id")) {
            EXPECT_TRUE(places.count(a.at("location_id"))) << a.at("location_id");
            EXPECT_TRUE(a.at("default_line").is_string());
        }
    }
    const std::set<std::string> expected = {"baker", "coolcat", "librarian", "fishercat", "doctor", "teacher",
                                            "vuvoz", "wizard",  "postcat",   "lifeguard", "tibby"};
    EXPECT_EQ(seen, expected);
    // The cat speaks but stands nowhere: the player is the cat.
    for (const auto& a : actors) {
        if (a.at("id") == "tibby") {
            EXPECT_FALSE(a.contains("location_id"));
        }
    }
}

TEST(Tables, ItemsHaveImagesAndValues) {
    const json items = content::table("items");
    // Compared as whole sets, so an item missing from the table fails just as an extra one does.
    const std::set<std::string> expected = {"book",      "bread",     "medicine", "apple", "fish",
                                            "ice_cream", "toy_mouse", "letter",   "catnip"};
    EXPECT_EQ(idsOf(items), expected);
    for (const auto& item : items) {
        SCOPED_TRACE(item.at("id").get<std::string>());
        EXPECT_TRUE(isAsset(item.at("image")));
        // A price such as 1.5 fails here, though get<int> below would cut it to 1 and accept it.
        EXPECT_TRUE(item.at("value").is_number_integer());
        EXPECT_GT(item.at("value").get<int>(), 0);
        EXPECT_TRUE(item.at("name").is_string());
    }
}

TEST(Tables, StoreOffersSpeedCarryMapAndHat) {
    const json store = content::table("store");
    // Together with the four counts at the end, this fixes the store's make-up: a fifth offer
    // fails at once.
    ASSERT_EQ(store.size(), 4u);
    int speed = 0, carry = 0, minimap = 0, plainOverlay = 0;
    for (const auto& offer : store) {
        SCOPED_TRACE(offer.at("id").get<std::string>());
        EXPECT_TRUE(offer.at("name").is_string());
        EXPECT_TRUE(offer.at("price").is_number_integer());
        EXPECT_TRUE(offer.at("dialogue").is_string());
        // Ends the test when the key is missing, since at() on the next line would throw.
        ASSERT_TRUE(offer.contains("overlay"));
        EXPECT_TRUE(isAsset(offer.at("overlay")));
        const bool hasSpeed = offer.contains("speedBonus");
        const bool hasCarry = offer.contains("carryBonus");
        const bool hasUnlock = offer.contains("unlocks");
        // A bool adds 0 or 1. An offer with both bonuses would count under speed and under carry.
        speed += hasSpeed;
        carry += hasCarry;
        if (hasUnlock) {
            // Compares the whole array: ["minimap"] counts, while a list with a second unlock adds
            // nothing and leaves the count at 0.
            minimap += offer.at("unlocks") == json::array({"minimap"});
        }
        // Counts an offer that changes only the look: an overlay with no bonus and no unlock.
        plainOverlay += !hasSpeed && !hasCarry && !hasUnlock;
    }
    EXPECT_EQ(speed, 1);
    EXPECT_EQ(carry, 1);
    EXPECT_EQ(minimap, 1);
    EXPECT_EQ(plainOverlay, 1);
}

TEST(Tables, AmbienceLoopsMatchTheMapZones) {
    const json ambience = content::table("ambience");
    const std::set<std::string> expected = {"suburbs", "warf", "pool", "city", "park", "beach", "forest"};
    // The map's zones are compared with the same set below, so table and map must name the same
    // ids.
    EXPECT_EQ(idsOf(ambience), expected);
    for (const auto& a : ambience) {
        // The path follows from the id: "pool" must have "assets/sounds/ambience/pool.ogg".
        EXPECT_EQ(a.at("file"), "assets/sounds/ambience/" + a.at("id").get<std::string>() + ".ogg");
        EXPECT_TRUE(isAsset(a.at("file")));
        EXPECT_GT(a.at("gain").get<double>(), 0.0);
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(content::readAsset("assets/maps/level_1.tmx").c_str()));
    std::set<std::string> zones;
    // Without an "ambience" layer pugixml returns a null node, the loop runs zero times, and the
    // comparison below fails on an empty set. Several zones may share a name.
    for (auto obj :
         doc.child("map").find_child_by_attribute("objectgroup", "name", "ambience").children("object")) {
        zones.insert(obj.attribute("name").value());
    }
    EXPECT_EQ(zones, expected);
}

TEST(Tables, EveryTaskLoadsAndEveryIdItNamesExists) {
    const json tasks = content::table("tasks");
    const auto places = placeIds();
    const auto items = idsOf(content::table("items"));
    const json actors = content::table("actors");
    std::map<std::string, std::string> actorPlace;
    for (const auto& a : actors) {
        // Each actor is entered, also one without a place, because the conversations below look up
        // speakers in this map's keys.
        actorPlace[a.at("id")] = a.value("location_id", "");
    }
    const auto taskIds = idsOf(tasks);
    EXPECT_EQ(taskIds.size(), tasks.size()) << "task ids repeat";
    const std::set<std::string> times = {"Morning", "Afternoon", "Evening", "Night"};
    std::set<std::string> kinds;
    int timed = 0;
    for (const auto& t : tasks) {
        const std::string id = t.at("id");
        SCOPED_TRACE(id);
        // Kinds are compared in lower case, so "Delivery" and "delivery" are the same kind.
        const std::string kind = lower(t.at("type"));
        kinds.insert(kind);
        EXPECT_TRUE(kind == "delivery" || kind == "find" || kind == "photo" || kind == "escort");
        EXPECT_TRUE(t.at("name").is_string());
        EXPECT_TRUE(t.at("description").is_string());
        EXPECT_TRUE(places.count(t.at("giverLocationId"))) << "giver";
        // The giver's character offers the task.
        bool giverHasActor = false;
        // Any one actor living at the giver's place is enough; the task names the place, not the
        // actor.
        for (const auto& [actor, place] : actorPlace) {
            giverHasActor |= place == t.at("giverLocationId").get<std::string>();
        }
        EXPECT_TRUE(giverHasActor);
        if (t.contains("itemId")) {
            EXPECT_TRUE(items.count(t.at("itemId")));
        } else {
            // Only a delivery must name an item; the other kinds may leave it out.
            EXPECT_NE(kind, "delivery");
        }
        if (kind == "delivery" || kind == "escort") {
            // The escort check below reads fromId with at(). A failed ASSERT ends the whole test,
            // so later tasks go unchecked until this one is mended.
            ASSERT_TRUE(t.contains("fromId"));
        }
        if (t.contains("fromId")) {
            EXPECT_TRUE(places.count(t.at("fromId")));
        }
        if (kind == "escort") {
            bool someoneThere = false;
            for (const auto& [actor, place] : actorPlace) {
                someoneThere |= place == t.at("fromId").get<std::string>();
            }
            EXPECT_TRUE(someoneThere) << "nobody to escort";
        }
        // Kept for two uses: whether the task has a destination at all, and which keys its
        // "complete" lines may have.
        std::set<std::string> tos;
        for (const auto& to : t.value("toIds", json::array())) {
            EXPECT_TRUE(places.count(to)) << to;
            tos.insert(to);
        }
        if (kind == "photo") {
            if (t.contains("targetActorId")) {
                // A photographed actor must stand somewhere on the map. An unknown actor id makes
                // at() throw, which fails the test as well.
                EXPECT_FALSE(actorPlace.at(t.at("targetActorId")).empty());
            } else {
                EXPECT_FALSE(tos.empty()) << "a photo needs a target";
            }
        } else {
            EXPECT_FALSE(tos.empty());
        }
        if (t.contains("precursorId")) {
            EXPECT_TRUE(taskIds.count(t.at("precursorId")));
            // Catches a task that waits for itself; longer loops are found by
            // PrecursorChainsEndAtTheOpeningTask.
            EXPECT_NE(t.at("precursorId"), id);
        }
        for (const auto& b : t.value("blockedByTasks", json::array())) {
            EXPECT_TRUE(taskIds.count(b)) << b;
        }
        for (const auto& when : t.value("availableAt", json::array())) {
            EXPECT_TRUE(times.count(when)) << when;
        }
        if (t.contains("timeLimit")) {
            ++timed;
            // The limit must be above 10: exactly 10 fails.
            EXPECT_GT(t.at("timeLimit").get<double>(), 10.0);
        }
        EXPECT_TRUE(t.at("reward").is_number_integer());
        // A task without a conversation gets an empty object here and so fails the next check.
        const json conv = t.value("conversation", json::object());
        ASSERT_TRUE(conv.contains("start"));
        auto checkLines = [&](const json& lines) {
            for (const auto& l : lines) {
                EXPECT_TRUE(actorPlace.count(l.at("actor"))) << l.at("actor");
                EXPECT_FALSE(l.at("text").get<std::string>().empty());
            }
        };
        checkLines(conv.at("start"));
        // The closing lines come in two shapes: an object keyed by destination id, each entry with
        // its own "lines", or one list for the whole task. In the first, every key must be among
        // the task's toIds.
        if (conv.contains("complete") && conv.at("complete").is_object()) {
            for (const auto& [to, entry] : conv.at("complete").items()) {
                EXPECT_TRUE(tos.count(to)) << to;
                checkLines(entry.value("lines", json::array()));
            }
        } else if (conv.contains("complete")) {
            checkLines(conv.at("complete"));
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"delivery", "find", "photo", "escort"}));
    EXPECT_GT(timed, 0);
    // With the check above, this asks for at least one task with a time limit and at least one
    // without.
    EXPECT_LT(timed, static_cast<int>(tasks.size()));
    // The opening task waits at Vuvoz's place and comes first.
    ASSERT_FALSE(tasks.empty());
    // The emptiness check has to come first: indexing a const JSON array past its end is
    // undefined.
    EXPECT_EQ(tasks[0].at("id"), "intro");
    EXPECT_EQ(tasks[0].at("giverLocationId"), "vuvoz_house");
    EXPECT_FALSE(tasks[0].contains("precursorId"));
}

TEST(Tables, PrecursorChainsEndAtTheOpeningTask) {
    const json tasks = content::table("tasks");
    std::map<std::string, std::string> precursor;
    for (const auto& t : tasks) {
        precursor[t.at("id")] = t.value("precursorId", "");
    }
    // Follows each task back to one without a precursor. If c needs b and b needs intro, the walk
    // from c is c, b, intro.
    for (const auto& [id, first] : precursor) {
        std::string at = id;
        std::set<std::string> visited;
        while (!precursor[at].empty()) {
            // A repeat means a loop, and ASSERT is what leaves it: a chain a, b, a stops when a
            // comes up again, where EXPECT would go round forever.
            ASSERT_TRUE(visited.insert(at).second) << "precursor loop through " << id;
            at = precursor[at];
        }
        EXPECT_EQ(at, "intro") << id;
    }
}

namespace {

// Collects every text of a table that the player reads.
void shownTexts(const json& value, const std::string& key, std::vector<std::string>& out) {
    // An object's entries pass on their own key, while an array's elements keep the key of the
    // array. So {"actor": "baker", "text": "Hi"} gives only "Hi", at whatever depth it sits.
    if (value.is_object()) {
        for (const auto& [k, v] : value.items()) {
            shownTexts(v, k, out);
        }
    } else if (value.is_array()) {
        for (const auto& v : value) {
            shownTexts(v, key, out);
        }
    } else if (value.is_string() && (key == "name" || key == "text" || key == "description" ||
                                     key == "dialogue" || key == "default_line")) {
        out.push_back(value.get<std::string>());
    }
}

}  // namespace

TEST(Tables, ShownTextsUseOnlyCharactersTheFontsHave) {
    std::vector<std::string> texts;
    for (const char* t : {"tasks", "actors", "items", "store"}) {
        shownTexts(content::table(t), "", texts);
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(content::readAsset("assets/maps/level_1.tmx").c_str()));
    for (auto obj :
         doc.child("map").find_child_by_attribute("objectgroup", "name", "locations").children("object")) {
        // The map's place names and descriptions are shown too, though they come from no table.
        texts.push_back(obj.attribute("name").value());
        texts.push_back(obj.child("properties")
                            .find_child_by_attribute("property", "name", "description")
                            .attribute("value")
                            .value());
    }
    // Guards against passing on nothing: renamed keys or a missing layer would leave few texts to
    // check.
    EXPECT_GT(texts.size(), 100u);
    for (const auto& text : texts) {
        // Goes byte by byte over 32 to 126. A line break (10) fails, and a UTF-8 "é" fails twice,
        // once for each of its bytes.
        for (unsigned char c : text) {
            EXPECT_TRUE(c >= 32 && c < 127) << "\"" << text << "\" holds a character outside the fonts";
        }
    }
}
