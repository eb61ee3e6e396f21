/*
 * Exercises the loading and lookup of characters. The loading tests install a temporary
 * actors.json and pictures, call loadActors, then compare the trace lines or standard error, the
 * surviving keys in order and the converted fields. The search test skips loading: it builds a
 * manager from rows of id, place and position and asks it for characters by place, by distance and
 * by id. Trace capture begins before the manager exists, so what loading and lookups say can be
 * compared line by line.
 */
#include <gtest/gtest.h>

#include "../GameTestSupport.h"
#include "game/actor/ActorManager.h"
#include "quorvane/graphics/QvGraphic.h"

namespace {

using game::actor::Actor;
using game::actor::ActorManager;
using Names = std::vector<std::string>;

TEST(ActorManager, LoadsConvertsAndSkipsMissingPictures) {
    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    // The entries cover one failure each: both pictures absent, only the profile absent, and a
    // file that exists but is no picture in either role. The last entry reuses the id "ann" to
    // show what a duplicate does.
    assets
        .text("assets/data/actors.json", R"([
        {"id": "ann", "name": "Ann", "image": "assets/a/s.png", "image_profile": "assets/a/p.png",
         "location_id": "home", "voice_pitch": 1.25, "default_line": "Hi", "offset_x": "3", "offset_y": true},
        {"id": "nobody", "image": "assets/a/none.png", "image_profile": "assets/a/none.png"},
        {"id": "half", "image": "assets/a/s.png", "image_profile": "assets/a/none.png"},
        {"id": "odd", "image": "assets/a/bad.png", "image_profile": "assets/a/p.png"},
        {"id": "oddp", "image": "assets/a/s.png", "image_profile": "assets/a/bad.png"},
        {"id": 5, "image": "assets/a/s.png", "image_profile": "assets/a/s.png"},
        {"id": "ann", "name": "Second", "image": "assets/a/s.png", "image_profile": "assets/a/p.png",
         "location_id": "home"}
    ])")
        .image("assets/a/s.png")
        .image("assets/a/p.png")
        .notAnImage("assets/a/bad.png")
        .install();
    ActorManager manager;
    manager.loadActors();
    // Lines come in file order. The image is checked before the profile, so "nobody", which lacks
    // both, is reported once and for its image. A file that cannot be read as a picture counts as
    // missing, and the numeric id 5 becomes the text "5".
    EXPECT_EQ(traces.take(), (Names{
                                 "Loaded actor: ann",
                                 "Skipping actor \"nobody\": missing image \"assets/a/none.png\".",
                                 "Skipping actor \"half\": missing image_profile \"assets/a/none.png\".",
                                 "Skipping actor \"odd\": missing image \"assets/a/bad.png\".",
                                 "Skipping actor \"oddp\": missing image_profile \"assets/a/bad.png\".",
                                 "Loaded actor: 5",
                                 "Loaded actor: ann",
                             }));
    // The second "ann" replaces the first one's value but keeps its place in the walk order, so
    // "ann" still comes before "5".
    EXPECT_EQ(manager.actors.keys(), (Names{"ann", "5"}));
    const auto ann = manager.getActorById("ann");
    EXPECT_EQ(ann->name, "Second");
    // The replaced entry had a pitch of 1.25, so this also shows that nothing is carried over from
    // it.
    EXPECT_EQ(ann->voicePitch, 0);  // absent gives 0, not 1
    const auto five = manager.getActorById("5");
    EXPECT_EQ(five->locationId, std::nullopt);
    // Equal paths give the same graphic object, both within one character and, below, between two
    // characters. Destroying a picture through one character would therefore affect the others.
    EXPECT_EQ(five->image, five->imageProfile);
    EXPECT_TRUE(five->image->persist);
    EXPECT_EQ(ann->image, five->image);
    EXPECT_NE(ann->imageProfile, ann->image);
}

// A picture the manifest does not list leaves its character out with one line on standard error
// naming the entry, the path quoted short and printable, and why when no asset could have it.
TEST(ActorManager, APictureThatIsNoAssetIsSaidOnStandardError) {
    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    const std::string longPath = "assets/" + std::string(5000, 'a') + ".png";
    assets
        .text("assets/data/actors.json", R"([
        {"id": "up", "image": "../../etc/passwd", "image_profile": "assets/a/p.png"},
        {"id": "root", "image": "/etc/passwd", "image_profile": "assets/a/p.png"},
        {"id": "nul", "image": "assets/a/s.png\u0000.txt", "image_profile": "assets/a/p.png"},
        {"id": "long", "image": ")" + longPath + R"(", "image_profile": "assets/a/p.png"},
        {"id": "typo", "image": "assets/a/none.png", "image_profile": "assets/a/p.png"},
        {"id": "inside", "image": "assets/a/s.png", "image_profile": "assets/a/../a/p.png"},
        {"id": "fine", "image": "assets/a/s.png", "image_profile": "assets/a/p.png"}
    ])")
        .image("assets/a/s.png")
        .image("assets/a/p.png")
        .install();
    ActorManager manager;
    ::testing::internal::CaptureStderr();
    // Only loadActors runs between the start and the end of the capture, so other output cannot
    // slip into the exact comparison.
    manager.loadActors();
    const std::string told = ::testing::internal::GetCapturedStderr();
    const std::string of = "\" of \"assets/data/actors.json\" is left out: its ";
    // The whole output is compared, so "fine" must add no line. The long path is cut after 80
    // characters, 7 for "assets/" and 73 letters, before the dots. For "inside" the image passes
    // and the profile is refused, although its path would lead to an existing file once the ".."
    // was resolved.
    EXPECT_EQ(told,
              "The character \"up" + of +
                  "image \"../../etc/passwd\" is not an asset of the game (the path leaves the asset folder).\n"
                  "The character \"root" + of +
                  "image \"/etc/passwd\" is not an asset of the game (the path is absolute).\n"
                  "The character \"nul" + of +
                  "image \"assets/a/s.png\\x00.txt\" is not an asset of the game (the path holds a NUL byte).\n"
                  "The character \"long" + of + "image \"assets/" + std::string(73, 'a') +
                  "...\" is not an asset of the game.\n"
                  "The character \"typo" + of + "image \"assets/a/none.png\" is not an asset of the game.\n"
                  "The character \"inside" + of +
                  "image_profile \"assets/a/../a/p.png\" is not an asset of the game (the path holds a \"..\" "
                  "part).\n");
    EXPECT_EQ(manager.actors.keys(), (Names{"fine"}));
}

// Each value has a JSON type that may differ from its field: the number 4 becomes the text "4",
// the text "3" gives 0 because it is not parsed as a number, and true gives 1.
TEST(ActorManager, TableValuesOfOneEntry) {
    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    assets
        .text("assets/data/actors.json", R"([
        {"id": "ann", "name": "Ann", "description": 4, "image": "assets/a/s.png", "image_profile": "assets/a/s.png",
         "location_id": "home", "voice_pitch": 1.25, "default_line": "Hi", "offset_x": "3", "offset_y": true}
    ])")
        .image("assets/a/s.png")
        .install();
    ActorManager manager;
    manager.loadActors();
    const auto ann = manager.getActorById("ann");
    // An ASSERT, since the lines below dereference the pointer and must not run when the entry was
    // left out.
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->description, "4");
    EXPECT_EQ(ann->locationId, "home");
    EXPECT_EQ(ann->voicePitch, 1.25);
    EXPECT_EQ(ann->defaultLine, "Hi");
    EXPECT_EQ(ann->offsetX, 0);
    EXPECT_EQ(ann->offsetY, 1);
    EXPECT_EQ(ann->x, 0);
}

// Characters placed by hand, in this walk order.
ActorManager placed(
    const std::vector<std::tuple<std::string, std::optional<std::string>, double, double>>& rows) {
    // Ids must differ between rows, because setting an id again would replace the earlier
    // character. An empty place stands for a character who is nowhere.
    ActorManager manager;
    for (const auto& [id, place, x, y] : rows) {
        auto a = std::make_shared<Actor>();
        a->id = id;
        a->locationId = place;
        a->x = x;
        a->y = y;
        manager.actors.set(id, a);
    }
    return manager;
}

TEST(ActorManager, Searches) {
    game::testbed::TraceCapture traces;
    // "a" and "b" both lie exactly 16 from the origin, which sets up the tie, while "nowhere" sits
    // on the origin itself without a place.
    const ActorManager m = placed(
        {{"nowhere", std::nullopt, 0, 0}, {"a", "park", 16, 0}, {"b", "park", 0, 16}, {"c", "shop", 40, 0}});
    EXPECT_EQ(m.getActorForLocation("park")->id, "a");  // first met
    // Asking for no place does not match the character who has none.
    EXPECT_EQ(m.getActorForLocation(std::nullopt), nullptr);
    EXPECT_EQ(m.getClosestActor(0, 0, 16)->id, "b");  // exactly 16 counts; of equals the last met
    EXPECT_EQ(m.getClosestActor(56, 0, 16)->id, "c");
    EXPECT_EQ(m.getClosestActor(56.01, 0, 16), nullptr);
    // Here "a" is 15.99 away and "b" slightly more than 16, so only "a" is in reach and the order
    // no longer matters.
    EXPECT_EQ(m.getClosestActor(0.01, 0, 16)->id, "a");
    EXPECT_EQ(m.getClosestActor(-16.01, 0, 16), nullptr);  // the character at (0, 0) stands nowhere
    // "nowhere" is at distance 0 and would be found even with a reach of 0 if characters without a
    // place were counted.
    EXPECT_EQ(m.getClosestActor(0, 0, 0), nullptr);
    // Searches by place and by distance stay silent when they find nothing; only the lookup by id
    // warns. This check has to come before the "ghost" lookup.
    EXPECT_TRUE(traces.take().empty());
    EXPECT_EQ(m.getActorById("nowhere")->id, "nowhere");
    EXPECT_EQ(m.getActorById("ghost"), nullptr);
    EXPECT_EQ(traces.take(), Names{"Warning: Actor with ID 'ghost' not found."});
}

}  // namespace
