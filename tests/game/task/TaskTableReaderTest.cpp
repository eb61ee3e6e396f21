/*
 * Loads task tables and checks which entries survive, what their fields become and the exact trace
 * lines written on the way. The fixture's build() does a first load and throws its traces away, so
 * tests that compare traces clear the list and call load() again. Valid tasks keep the order of
 * the table, which is what task(i) relies on. A bad entry costs only itself, while a table that
 * cannot be used as a whole leaves no tasks.
 */
#include "TaskWorld.h"
#include "game/dialogue/DialogueLine.h"
#include "runtime/Json.h"

namespace {

using game::task::TaskManager;
using game::task::TaskState;
using game::task::TaskType;

class TaskTableReader : public game::testbed::TaskWorld {};

// The giver is checked first and ends the entry: "Lost" also has an unknown item and destination,
// but neither is traced. Lookups trace a warning of their own, so a failed one can come before the
// line that skips the entry. An entry without a type is treated as a delivery, as "No Item" shows.
// A missing name or item id is printed as null.
TEST_F(TaskTableReader, SkipMessagesWordForWord) {
    build(R"([
        {"id": "ok1", "name": "One", "type": "find", "giverLocationId": "home", "toIds": ["park"]},
        {"name": "Lost", "type": "find", "giverLocationId": "nowhere", "itemId": "ghost", "toIds": ["x"]},
        {"name": "No Item", "giverLocationId": "home", "fromId": "shop", "toIds": ["park"]},
        {"name": "Bad Item", "giverLocationId": "home", "itemId": "ghost", "fromId": "shop", "toIds": ["park"]},
        {"id": "ok2", "name": "Two", "type": "Find", "giverLocationId": "home", "itemId": "ghost", "toIds": ["park"]},
        {"name": "Walk", "type": "ESCORT", "giverLocationId": "home", "toIds": ["park"]},
        {"name": "Carry", "giverLocationId": "home", "itemId": "bread", "toIds": ["park"]},
        {"name": "Nowhere", "type": "find", "giverLocationId": "home", "toIds": ["moon", "mars"]},
        {"id": "ok1", "name": "Three", "type": "photo", "giverLocationId": "home"},
        {"type": "find", "giverLocationId": "home"}
    ])");
    // build() dropped the lines of the first load; read again for them.
    manager->tasks.clear();
    manager->load(items, places, actors);
    // The list is compared as a whole, so the order and number of lines matter as much as their
    // wording. Of ten entries three load; the other seven give one skip line each. The type in a
    // skip line is the parsed one, so "ESCORT" is reported as Escort.
    EXPECT_EQ(traces.take(), (std::vector<std::string>{
                                 "Warning: No location found with id 'nowhere'",
                                 "Skipping task \"Lost\": unknown giver \"nowhere\".",
                                 "Skipping delivery \"No Item\": item \"null\" not found.",
                                 "Warning: Item with ID 'ghost' not found.",
                                 "Skipping delivery \"Bad Item\": item \"ghost\" not found.",
                                 "Warning: Item with ID 'ghost' not found.",  // a Find task keeps going
                                 "Skipping Escort \"Walk\": missing \"from\".",
                                 "Skipping Delivery \"Carry\": missing \"from\".",
                                 "Warning: No location found with id 'moon'",
                                 "Warning: No location found with id 'mars'",
                                 "Skipping \"Nowhere\": no valid destinations.",
                                 "Skipping \"null\": no valid destinations.",
                                 "Loaded 3 tasks.",
                             }));
    // Ids need not be unique: both "ok1" entries load.
    ASSERT_EQ(manager->tasks.size(), 3u);
    EXPECT_EQ(task(0)->name, "One");
    EXPECT_EQ(task(1)->name, "Two");
    // The unknown item leaves a null pointer on the loaded task, so code that reads a find task's
    // item must allow for null.
    EXPECT_EQ(task(1)->item, nullptr);
    EXPECT_EQ(task(2)->id, "ok1");
    EXPECT_EQ(task(2)->type, TaskType::Photo);
    // A photo task may load without destinations, whereas a find task without them is skipped.
    EXPECT_TRUE(task(2)->tos.empty());
}

// Case is ignored, but the whole word must match, so "escorts" is not an escort. Unknown, empty
// and absent text all become Delivery, with no error for a misspelt type.
TEST(TaskTableReaderType, CaseFoldedAndExact) {
    const std::pair<std::optional<std::string>, TaskType> rows[] = {
        {"ESCORT", TaskType::Escort}, {"Escort", TaskType::Escort},       {"escorts", TaskType::Delivery},
        {"find", TaskType::Find},     {"Photo", TaskType::Photo},         {"delivery", TaskType::Delivery},
        {"", TaskType::Delivery},     {std::nullopt, TaskType::Delivery},
    };
    for (const auto& [text, type] : rows)
        EXPECT_EQ(TaskManager::parseType(text), type) << text.value_or("null");
}

// The first entry fills in nearly every field and mixes in bad parts, to show that a bad part is
// dropped alone and the task still loads. The second has the other shape of "complete", a plain
// list. The third has a time name in the wrong case.
TEST_F(TaskTableReader, FieldsAndConversation) {
    build(R"([
        {"id": 7, "name": "Walk", "type": "escort", "giverLocationId": "home", "fromId": "shop",
         "toIds": ["park", "moon", "beach"], "precursorId": "intro", "blockedByTasks": ["a", 5],
         "timeLimit": 30.5, "availableAt": ["Evening"], "reward": 7.9, "targetActorId": "ann",
         "conversation": {
            "start": [{"actor": "ann", "text": "Hi"}, "junk", {"text": 3}],
            "complete": {"park": {"lines": [{"actor": "ann", "text": "Park!"}], "reward": 7.9},
                         "beach": {"reward": 2}, "moon": {}, "sea": 5}}},
        {"name": "Find", "type": "find", "giverLocationId": "home", "fromId": "moon", "toIds": ["park"],
         "availableAt": [], "conversation": {"start": "hello", "complete": [{"actor": "b"}]}},
        {"name": "Lower", "type": "find", "giverLocationId": "home", "toIds": ["park"], "availableAt": ["morning"]}
    ])");
    manager->tasks.clear();
    manager->load(items, places, actors);
    EXPECT_EQ(traces.take(), (std::vector<std::string>{
                                 "Warning: No location found with id 'moon'",
                                 "Task \"Walk\": a dialogue line is not an object, skipping.",
                                 "Task \"Walk\": \"complete\" entry \"sea\" is not an object, skipping.",
                                 "Warning: No location found with id 'moon'",  // a Find task's unknown from
                                 "Loaded 3 tasks.",
                             }));
    const auto walk = task(0);
    // Numbers given where ids are expected become text: 7 turns into "7", and the blocker 5 into
    // "5".
    EXPECT_EQ(walk->id, "7");
    EXPECT_EQ(walk->type, TaskType::Escort);
    EXPECT_EQ(walk->from->id, "shop");
    // The unknown "moon" is left out and the others close up in table order, so "beach" moves from
    // index 2 to index 1.
    ASSERT_EQ(walk->tos.size(), 2u);
    EXPECT_EQ(walk->tos[1]->id, "beach");
    EXPECT_EQ(walk->precursorId, "intro");
    EXPECT_EQ(walk->blockedByTasks, (std::vector<std::string>{"a", "5"}));
    EXPECT_EQ(walk->timeLimit, 30.5);
    EXPECT_EQ(walk->reward, 7.9);  // kept as read; resolveReward cuts it
    EXPECT_EQ(walk->targetActorId, "ann");
    // The string "junk" is dropped with a trace, but an object that lacks an actor is still a
    // line, and its numeric text 3 becomes "3".
    ASSERT_EQ(walk->startLines.size(), 2u);
    EXPECT_EQ(walk->startLines[0]->actorId, "ann");
    EXPECT_EQ(walk->startLines[0]->text, "Hi");
    EXPECT_EQ(walk->startLines[1]->actorId, std::nullopt);
    EXPECT_EQ(walk->startLines[1]->text, "3");
    EXPECT_TRUE(walk->completeLines.empty());
    // A destination gets a key for what its entry holds: "beach" has a reward but no lines, and
    // the empty "moon" entry adds nothing to either map.
    EXPECT_EQ(walk->completeLinesByTo.keys(), std::vector<std::string>{"park"});
    EXPECT_EQ(walk->rewardsByTo.keys(), (std::vector<std::string>{"park", "beach"}));
    // Rewards per destination are whole numbers, so 7.9 is cut to 7 on reading.
    EXPECT_EQ(*walk->rewardsByTo.find("park"), 7);
    EXPECT_EQ(walk->state, TaskState::Idle);

    const auto find = task(1);
    EXPECT_EQ(find->from, nullptr);
    // A "start" that is a string rather than a list gives no lines, and no trace either.
    EXPECT_TRUE(find->startLines.empty());
    // A list under "complete" becomes the general lines, used for whatever destination has none of
    // its own.
    ASSERT_EQ(find->completeLines.size(), 1u);
    EXPECT_EQ(find->completeLines[0]->text, std::nullopt);
    // An empty list is never on offer; a lower-case name never matches.
    EXPECT_FALSE(manager->canActivate(*find));
    EXPECT_FALSE(manager->canActivate(*task(2)));
    // An absent availableAt stays nullopt and must not be confused with the empty list above,
    // which keeps a task from being offered at all.
    EXPECT_EQ(manager
                  ->parseTask(runtime::Json::parse(R"({"type": "find", "giverLocationId": "home",
        "toIds": ["park"]})"),
                              *items, *places)
                  ->availableAt,
              std::nullopt);
}

// Covers text that does not parse, JSON that is not an array and an array entry that is not an
// object. Each gives one line with the cause and then the usual count, so load() returns normally
// with zero tasks.
TEST_F(TaskTableReader, ABrokenTableIsOneTraceAndNoTasks) {
    const std::pair<const char*, const char*> rows[] = {
        {"[1, 2", "Table \"assets/data/tasks.json\" cannot be read ("},
        {"{\"id\": 1}", "Table \"assets/data/tasks.json\" does not hold an array; it stays empty."},
        {"[3]", "Table \"assets/data/tasks.json\": entry 0 is not an object, skipping."},
    };
    for (const auto& [text, line] : rows) {
        // Each row installs a table of its own and reads it with a new manager, so nothing carries
        // over from the row before.
        game::testbed::TempAssets table;
        table.text("assets/data/tasks.json", text).install();
        TaskManager reader(store, bus, clock);
        reader.load(items, places, actors);
        const auto lines = traces.take();
        ASSERT_EQ(lines.size(), 2u) << text;
        // Only the start is compared, because the first row's line goes on with the parser's own
        // message.
        EXPECT_EQ(lines[0].substr(0, std::string(line).size()), line) << text;
        EXPECT_EQ(lines[1], "Loaded 0 tasks.") << text;
    }
}

}  // namespace
