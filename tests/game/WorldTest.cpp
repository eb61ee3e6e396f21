/*
 * Drives the whole World through its event bus, keys and updates, and checks how modes, saving,
 * sound, camera and interface react together. Events emitted by a test take effect in the next
 * world update, so most tests emit, call update(0) to deliver without moving the clock, and then
 * look. The fixture replaces the global tweens, sound and camera with its own and puts a scripted
 * dialogue in place of the visible one, so conversations end exactly when a test says so. Two
 * tests build the real GameState instead, to check member order and leaving for the title.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../quorvane/util/SaveFixture.h"
#include "GameState.h"
#include "GameTestSupport.h"
#include "InputManager.h"
#include "KeyInput.h"
#include "MenuState.h"
#include "game/Fonts.h"
#include "game/Player.h"
#include "game/World.h"
#include "game/WorldMap.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/actor/ActorRenderer.h"
#include "game/ambience/AmbienceManager.h"
#include "game/dialogue/BoxDialogueManager.h"
#include "game/dialogue/DialogueBox.h"
#include "game/dialogue/DialogueLine.h"
#include "game/dialogue/DialogueManager.h"
#include "game/event/EventBus.h"
#include "game/item/InventoryRenderer.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/location/LocationRenderer.h"
#include "game/minimap/MinimapRenderer.h"
#include "game/shader/DayNightShader.h"
#include "game/state/ExploringState.h"
#include "game/state/GameStateStack.h"
#include "game/store/CurrencyRenderer.h"
#include "game/store/StoreManager.h"
#include "game/store/StoreUI.h"
#include "game/task/EscortFollower.h"
#include "game/task/QuestArrowRenderer.h"
#include "game/task/Task.h"
#include "game/task/TaskManager.h"
#include "game/task/TaskRenderer.h"
#include "game/time/DayStats.h"
#include "game/time/DaySummary.h"
#include "game/time/TimeController.h"
#include "game/time/TimeRenderer.h"
#include "game/ui/InteractPrompt.h"
#include "game/ui/Notice.h"
#include "game/ui/PauseMenu.h"
#include "kit/display/ShaderParameter.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvState.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tile/QvTilemap.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "runtime/Class.h"

namespace {

using game::World;
using game::event::GameEvent;
using game::task::TaskState;

// Shows nothing: a conversation starts at once, emits DialogueStarted and runs until end() is called.
class ScriptedDialogue : public game::dialogue::DialogueManager {
public:
    // Every requested line is recorded before the check, so said also shows requests that were
    // turned down because a conversation was already running. An empty list starts nothing and
    // emits nothing.
    void startDialogue(const std::vector<std::shared_ptr<game::dialogue::DialogueLine>>& lines) override {
        for (const auto& l : lines) said.push_back(l->actorId.value_or("-") + ": " + l->text.value_or("-"));
        if (active || lines.empty()) return;
        active = true;
        events->emit(game::event::DialogueStarted{});
    }
    // The event goes onto the bus, so the dialogue mode is still on the stack until the next world
    // update.
    void end() {
        active = false;
        events->emit(game::event::DialogueEnded{});
    }
    // Set by the factory lambda that the World calls while it is being built. It has to be the
    // world's own bus, or the world would never hear a conversation start or end.
    std::shared_ptr<game::event::EventBus> events;
    std::vector<std::string> said;
};

// Returns an empty string if the file cannot be opened.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QV_TEST_DATA) + "/game/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WorldTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The previous tween manager and sound front end are kept so that TearDown can put them
        // back for whatever test runs next. With its own manager, the fixture moves tweens on only
        // when a test calls tweens->update.
        previousTweens = quorvane::tweens::QvTween::globalManager;
        quorvane::tweens::QvTween::globalManager = tweens;
        previousSound = quorvane::QvG::sound;
        quorvane::QvG::sound = std::make_shared<quorvane::system::frontEnds::SoundFrontEnd>();
        quorvane::QvG::camera = camera;
        // The save has to be bound before a World is built, since construction reads the game
        // record to decide whether the opening line plays.
        ASSERT_TRUE(quorvane::QvG::save->bind("Pawrindle"));
        // The fonts are read once per run: load them from the game's own assets before the small
        // fixture library takes their place.
        game::Fonts::get_glasstown();
        game::Fonts::get_glasstownBold();
        installAssets(assets, kTasks);
    }
    // The tests lean on the differences between these tasks: intro has both opening and completion
    // lines and pays 5, quiet has no conversation at all, and walk is an escort from the bakery to
    // the home. Ids of places must match those in town.tmx.
    static constexpr const char* kTasks = R"([
        {"id": "intro", "name": "Intro", "type": "find", "giverLocationId": "bakery",
         "toIds": ["tibbys_house"], "reward": 5,
         "conversation": {"start": [{"actor": "baker", "text": "Find home."}],
                          "complete": [{"actor": "tibby", "text": "Home!"}]}},
        {"id": "quiet", "name": "Quiet", "type": "find", "giverLocationId": "tibbys_house",
         "toIds": ["bakery"], "reward": 0},
        {"id": "walk", "name": "Walk", "type": "escort", "giverLocationId": "tibbys_house",
         "fromId": "bakery", "toIds": ["tibbys_house"]}
    ])";
    // The task table is a parameter because one test needs a table without intro. The rest stays
    // the same, including one character at the bakery and one store entry that costs 25 and
    // unlocks the minimap.
    static void installAssets(game::testbed::TempAssets& into, const std::string& tasks) {
        into.text("assets/maps/level_1.tmx", fixture("town.tmx"))
            .tiles("assets/maps/tilemap_packed.png")
            .image("assets/images/actors/baker.png")
            .image("assets/images/actors/baker_profile.png")
            .text("assets/data/actors.json",
                  R"([{"id": "baker", "location_id": "bakery", "default_line": "Bread!",
                "image": "assets/images/actors/baker.png",
                "image_profile": "assets/images/actors/baker_profile.png"}])")
            .text("assets/data/items.json", "[]")
            .text("assets/data/store.json", R"([{"id": "map", "name": "Town Map", "price": 25,
                                                  "unlocks": ["minimap"], "dialogue": "A map!"}])")
            .text("assets/data/tasks.json", tasks)
            .install();
    }
    void TearDown() override {
        // The world goes first, while the camera, sound, tweens and save it works with are still
        // in place. The globals are cleared or restored only after that.
        world.reset();
        tweens->clear();
        if (auto& music = quorvane::QvG::sound->music) music->destroy();
        quorvane::QvG::sound = previousSound;
        quorvane::QvG::camera = nullptr;
        // One test points this global at a game of its own, so it is cleared here for all of them.
        quorvane::QvG::game = nullptr;
        camera->destroy();
        quorvane::tweens::QvTween::globalManager = previousTweens;
        quorvane::QvG::save->destroy();
        SaveFixture::TearDown();
    }
    // A new game: the opening line runs from the first frame; then it is ended.
    void build() {
        // The factory is handed the world's bus as its third argument and returns the scripted
        // dialogue, which must know the bus before the opening line is started.
        world = std::make_unique<World>(state, [this](const auto&, const auto&, const auto& bus) {
            dialogue->events = bus;
            return dialogue;
        });
        EXPECT_EQ(dialogue->said,
                  std::vector<std::string>{"tibby: I should go see Vuvoz... I think he needs me."});
        // No update has run yet, so construction itself has already delivered the opening line's
        // event and pushed the dialogue mode.
        EXPECT_EQ(modes(), "ExploringState DialogueState");
        EXPECT_TRUE(world->player->frozen);
        EXPECT_TRUE(world->ducked);
        // Ending the line only queues its event; update(0) then pops the dialogue mode and frees
        // the cat. The recorded lines are cleared so that each test sees just its own.
        dialogue->end();
        world->update(0);
        dialogue->said.clear();
    }
    // Exploring is the bottom of the stack, so this finds it even with other modes on top. The
    // cast throws if that ever stops being true.
    game::state::ExploringState& exploring() const {
        return dynamic_cast<game::state::ExploringState&>(*world->stack->states.front());
    }
    // Holds the key down for one world update.
    void press(int code) {
        // The step before the update makes the key count as down for it. The release is stepped as
        // well, so that a second press of the same key starts from a key that is up, which toggles
        // depend on.
        keys.down(code);
        keys.step();
        world->update(1.0 / 60);
        keys.up(code);
        keys.step();
    }
    // Lists the stack from bottom to top by class name without its package. When a name has no
    // dot, rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    std::string modes() const {
        std::string out;
        for (const auto& m : world->stack->states) {
            const std::string name = m->getClass().name();
            out += (out.empty() ? "" : " ") + name.substr(name.rfind('.') + 1);
        }
        return out;
    }
    std::shared_ptr<game::task::Task> task(const std::string& id) const { return task(*world, id); }
    // Takes the world as an argument because one test has to look into an earlier world, not the
    // fixture's. Gives null for an unknown id.
    static std::shared_ptr<game::task::Task> task(const World& in, const std::string& id) {
        for (const auto& t : in.taskManager->tasks)
            if (t->id == id) return t;
        return nullptr;
    }
    // Reads the saved game record. Tests set it to null first, so that finding a value afterwards
    // proves a new save was made.
    runtime::Dynamic record() const { return quorvane::QvG::save->data.field("game"); }

    std::shared_ptr<quorvane::tweens::QvTweenManager> tweens = quorvane::tweens::QvTweenManager::make();
    std::shared_ptr<quorvane::tweens::QvTweenManager> previousTweens;
    std::shared_ptr<quorvane::system::frontEnds::SoundFrontEnd> previousSound;
    std::shared_ptr<quorvane::QvCamera> camera = std::make_shared<quorvane::QvCamera>(0, 0, 240, 160);
    game::testbed::KeyInput keys;
    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    quorvane::QvState state;
    std::shared_ptr<ScriptedDialogue> dialogue = std::make_shared<ScriptedDialogue>();
    // Declared last, so that even without the reset in TearDown it would be destroyed before the
    // state, dialogue and assets above it.
    std::unique_ptr<World> world;
};

TEST_F(WorldTest, EventReactionsInRegistrationOrder) {
    build();
    EXPECT_EQ(world->player->x, 8);  // at the home place
    EXPECT_EQ(world->player->y, 16);
    EXPECT_EQ(modes(), "ExploringState");
    const auto intro = task("intro");
    ASSERT_NE(intro, nullptr);

    // A delivery is saved with its reward and counts; its completion lines push the dialogue mode
    // one update later.
    intro->state = TaskState::Delivered;
    // The event alone drives the reward and the counts; the state is set by hand because no escort
    // or search has really been played.
    world->events->emit(game::event::TaskDelivered{intro});
    world->update(0);
    EXPECT_EQ(world->storeManager->coins, 5);
    EXPECT_EQ(world->dayStats->tasksCompleted, 1);
    EXPECT_EQ(record().field("coins"), runtime::Dynamic(5));
    EXPECT_EQ(dialogue->said, std::vector<std::string>{"tibby: Home!"});
    // The completion lines start while the delivery is being handled, so their own DialogueStarted
    // is not handled until the following update.
    EXPECT_EQ(modes(), "ExploringState");
    world->update(0);
    EXPECT_EQ(modes(), "ExploringState DialogueState");
    EXPECT_TRUE(world->player->frozen);
    EXPECT_TRUE(world->ducked);

    // Pausing saves first, then pushes its mode; closing removes it by class, not position.
    quorvane::QvG::save->data.setField("game", runtime::Dynamic());
    world->events->emit(game::event::PauseOpened{});
    world->update(0);
    EXPECT_FALSE(record().isNull());
    EXPECT_EQ(modes(), "ExploringState DialogueState PauseState");
    // The dialogue ends underneath the pause mode, so its mode has to leave the middle of the
    // stack. The cat stays frozen and the sound ducked as long as anything remains above
    // exploring.
    dialogue->end();
    world->update(0);
    EXPECT_EQ(modes(), "ExploringState PauseState");
    EXPECT_TRUE(world->ducked);
    world->events->emit(game::event::PauseClosed{});
    world->update(0);
    EXPECT_EQ(modes(), "ExploringState");
    EXPECT_FALSE(world->player->frozen);
    EXPECT_FALSE(world->ducked);

    // The day's end opens the summary of that day; closing it resets the counts and saves them.
    world->events->emit(game::event::DayEnded{1});
    world->update(0);
    EXPECT_TRUE(world->daySummary->isOpen);
    EXPECT_EQ(world->daySummary->titleText->text, "END OF DAY 1");
    EXPECT_EQ(modes(), "ExploringState DaySummaryState");
    // Blanked again to show that closing the summary saves, and that it does so after the reset:
    // the count was 1 and has to be stored as 0.
    quorvane::QvG::save->data.setField("game", runtime::Dynamic());
    world->events->emit(game::event::DaySummaryClosed{});
    world->update(0);
    EXPECT_EQ(world->dayStats->tasksCompleted, 0);
    EXPECT_EQ(record().field("tasksCompletedToday"), runtime::Dynamic(0));
    EXPECT_EQ(modes(), "ExploringState");
}

// Each update tints by the part of the day elapsed: (seconds mod 300) / 300.
TEST_F(WorldTest, TintFollowsTheClock) {
    build();
    ASSERT_NE(world->dayNightShader->uPhase, nullptr);
    const std::vector<std::pair<double, double>> cases = {{0, 0},         {75, 0.25}, {180, 0.6},
                                                          {299.7, 0.999}, {300, 0},   {675, 0.25}};
    for (const auto& [seconds, phase] : cases) {
        // The clock is set directly and updated by 0, so the phase belongs to exactly this time.
        // For example, 675 s is two whole days and 75 s, and 75 / 300 = 0.25; at 300 s the phase
        // is back at 0, not 1.
        world->timeController->time = seconds;
        world->update(0);
        ASSERT_TRUE(world->dayNightShader->uPhase->value.has_value());
        ASSERT_EQ(world->dayNightShader->uPhase->value->size(), 1u);
        EXPECT_NEAR(world->dayNightShader->uPhase->value->front(), phase, 1e-12) << seconds << " s";
    }
}

// Music and ambience turn down once while any other mode is on top and come back when exploring
// resumes.
TEST_F(WorldTest, MusicDucksOnce) {
    // The music has to exist before the world is built, because the opening line ducks it straight
    // away. That is also why build() is not used: it would end the line and bring the volume back.
    quorvane::QvG::sound->music = quorvane::sound::QvSound::make();
    quorvane::QvG::sound->music->set_volume(0.5);
    auto& music = *quorvane::QvG::sound->music;
    world = std::make_unique<World>(state, [this](const auto&, const auto&, const auto& bus) {
        dialogue->events = bus;
        return dialogue;
    });
    tweens->update(0.2);
    // Ducking halves the volume over 0.4 s. After 0.2 s the music is halfway from 0.5 to 0.25, at
    // 0.375, and the ambience halfway from 1 to 0.5, at 0.75.
    EXPECT_DOUBLE_EQ(music.get_volume(), 0.375);
    EXPECT_DOUBLE_EQ(world->ambienceManager->gainScale, 0.75);
    world->events->emit(game::event::PauseOpened{});  // a second mode on top: no new tween
    world->update(0);
    tweens->update(0.2);
    // Had the pause started a new tween of the same length from 0.375, the volume would be only
    // 0.3125 by now. Reaching 0.25 shows that the first one ran on undisturbed.
    EXPECT_DOUBLE_EQ(music.get_volume(), 0.25);
    EXPECT_DOUBLE_EQ(world->ambienceManager->gainScale, 0.5);
    // Both modes have to go before the sound returns, and one update handles the two events.
    dialogue->end();
    world->events->emit(game::event::PauseClosed{});
    world->update(0);
    tweens->update(0.4);
    EXPECT_DOUBLE_EQ(music.get_volume(), 0.5);
    EXPECT_DOUBLE_EQ(world->ambienceManager->gainScale, 1.0);
}

TEST_F(WorldTest, InteractingAtPlacesAndGivers) {
    build();
    auto* exploring = dynamic_cast<game::state::ExploringState*>(world->stack->current().get());
    ASSERT_NE(exploring, nullptr);
    auto home = world->locationManager->getLocationById(std::string("tibbys_house"));
    auto bakery = world->locationManager->getLocationById(std::string("bakery"));

    // A place without a description has nothing to say.
    exploring->handleInteract(game::state::interact::Place{bakery});
    EXPECT_TRUE(dialogue->said.empty());
    exploring->handleInteract(game::state::interact::Place{home});
    EXPECT_EQ(dialogue->said, std::vector<std::string>{"tibby: Home."});
    dialogue->end();
    world->update(0);
    dialogue->said.clear();

    // A task without opening lines is taken at once, not when some later conversation ends.
    const auto quiet = task("quiet");
    exploring->handleInteract(game::state::interact::QuestGiver{quiet, nullptr});
    EXPECT_EQ(quiet->state, TaskState::Accepted);
    // If the task were left pending here, the end of the next unrelated conversation would accept
    // it.
    EXPECT_EQ(exploring->pendingAcceptTask, nullptr);
    EXPECT_TRUE(dialogue->said.empty());

    // A task with opening lines is taken when they end.
    const auto intro = task("intro");
    exploring->handleInteract(game::state::interact::QuestGiver{intro, nullptr});
    EXPECT_EQ(dialogue->said, std::vector<std::string>{"baker: Find home."});
    // Still Idle while the opening lines run; the acceptance hangs on the DialogueEnded event and
    // therefore comes with the next update.
    EXPECT_EQ(intro->state, TaskState::Idle);
    dialogue->end();
    world->update(0);
    EXPECT_EQ(intro->state, TaskState::Accepted);

    // The target at the bakery: the task offer wins over the place and the character.
    intro->state = TaskState::Idle;
    world->player->setPosition(bakery->x, bakery->y);
    const auto target = exploring->findInteractTarget();
    ASSERT_TRUE(target.has_value());
    EXPECT_TRUE(std::holds_alternative<game::state::interact::QuestGiver>(*target));
}

// The play state's members in the world's order, back to front, and the world stepped after them.
TEST_F(WorldTest, PlayStateHostsTheWorld) {
    // GameState builds its own World without the scripted dialogue, so the manager here is the one
    // with a visible box.
    auto play = std::make_shared<GameState>();
    play->create();
    ASSERT_NE(play->world, nullptr);
    const World& w = *play->world;
    const auto* box = dynamic_cast<game::dialogue::BoxDialogueManager*>(w.dialogueManager.get());
    ASSERT_NE(box, nullptr);
    const std::vector<std::shared_ptr<quorvane::QvBasic>> order = {w.map->terrain,
                                                                   w.map->midground,
                                                                   w.actorRenderer,
                                                                   w.escorts,
                                                                   w.player,
                                                                   w.map->foreground,
                                                                   w.map->collision,
                                                                   w.actorRenderer->questLabels,
                                                                   w.interactPrompt,
                                                                   w.locationRenderer,
                                                                   w.questArrowRenderer,
                                                                   w.currencyRenderer,
                                                                   w.timeRenderer,
                                                                   w.notice,
                                                                   w.taskRenderer,
                                                                   w.minimapRenderer,
                                                                   w.storeUI,
                                                                   w.inventoryRenderer,
                                                                   box->box,
                                                                   w.daySummary,
                                                                   w.pauseMenu};
    // The size is asserted first because the loop below indexes the members. When one is added to
    // the play state, its place in the list above decides what it covers and what covers it.
    ASSERT_EQ(play->members.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(play->members[i], order[i]) << "member " << i;

    // A new game opens on the cat's line, read in the dialogue box.
    EXPECT_TRUE(w.dialogueManager->active);
    EXPECT_EQ(box->box->fullText, "I should go see Vuvoz... I think he needs me.");
    EXPECT_TRUE(w.player->frozen);
    play->world->timeController->time = 0;
    // Half a second would move a running clock. The opening line is still on top, so the time has
    // to stay at 0.
    play->update(0.5);
    EXPECT_EQ(play->world->timeController->time, 0);  // the dialogue mode on top: the clock stands
    play->destroy();
}

// A second escort clears the first, dead follower out of the group.
TEST_F(WorldTest, EscortFollowersComeAndGo) {
    build();
    const auto walk = task("walk");
    ASSERT_NE(walk, nullptr);
    walk->state = TaskState::PickedUp;
    // The follower starts from the task's escort position, here the bakery's point.
    walk->escortX = 24;
    walk->escortY = 4;
    world->events->emit(game::event::TaskPickedUp{walk});
    world->update(0);
    ASSERT_EQ(world->escorts->members.size(), 1u);
    const auto first = world->escorts->members[0];
    EXPECT_EQ(first->x, 24);
    walk->state = TaskState::Delivered;
    // Only the group is updated, which is enough for the follower to notice the delivery and die.
    // It stays in the group as a dead member until the next pick-up.
    world->escorts->update(0.1);
    EXPECT_FALSE(first->alive);
    walk->state = TaskState::PickedUp;
    world->events->emit(game::event::TaskPickedUp{walk});
    world->update(0);
    // One member, not two, and a different one: the dead follower was removed before the new one
    // was added.
    ASSERT_EQ(world->escorts->members.size(), 1u);
    EXPECT_NE(world->escorts->members[0], first);
    EXPECT_TRUE(world->escorts->members[0]->alive);
}

// Pause, quest log and minimap keys of the exploring mode; the minimap only once it is bought.
TEST_F(WorldTest, ExploringKeys) {
    using quorvane::input::keyboard::QvKey;
    build();
    auto& log = *world->taskRenderer->anim;
    press(QvKey::Q);
    EXPECT_TRUE(log.isShown);
    press(QvKey::Q);
    EXPECT_FALSE(log.isShown);

    auto& minimap = *world->minimapRenderer;
    press(QvKey::M);
    EXPECT_FALSE(minimap.anim->isShown) << "before the unlock";
    const double dotBefore = minimap.playerDot->x;
    // Marks the store entry as owned without going through a purchase. Its unlocks list names the
    // minimap, which is what the key checks.
    world->storeManager->purchased.set("map", true);
    world->player->x = 16;
    world->update(0);
    EXPECT_FALSE(minimap.anim->isShown);
    EXPECT_NE(minimap.playerDot->x, dotBefore) << "the dot follows the cat while hidden";
    press(QvKey::M);
    EXPECT_TRUE(minimap.anim->isShown);

    // Pause wins over Interact in the same update; the save comes before the pause mode.
    quorvane::QvG::save->data.setField("game", runtime::Dynamic());
    // Beside the baker there is something to interact with, so the Interact key would have an
    // effect if Pause did not come first.
    world->player->setPosition(24.5, 4);  // at the baker's
    keys.down(QvKey::ESCAPE);
    keys.down(QvKey::E);
    keys.step();
    world->update(1.0 / 60);
    EXPECT_TRUE(world->pauseMenu->isOpen);
    EXPECT_FALSE(world->interactPrompt->visible);
    EXPECT_TRUE(dialogue->said.empty());
    // The pause menu opened during the key's own update, but its mode is pushed by the event, one
    // update later.
    world->update(0);
    EXPECT_EQ(modes(), "ExploringState PauseState");
    EXPECT_FALSE(record().isNull());
}

// The prompt: the Interact label beside a character, at a place's corner; hidden with no target
// and while any other mode is on top.
TEST_F(WorldTest, PromptFollowsTheTarget) {
    build();
    auto& prompt = *world->interactPrompt;
    const auto baker = world->actorManager->getActorById(std::string("baker"));
    ASSERT_NE(baker, nullptr);
    const double width = baker->image ? baker->image->width : 0;
    // With intro delivered, the bakery has no offer to win over the character, so the baker
    // becomes the target.
    task("intro")->state = TaskState::Delivered;  // no offer at the bakery
    world->player->setPosition(baker->x, baker->y);
    world->update(0);
    ASSERT_TRUE(prompt.visible);
    EXPECT_EQ(prompt.currentText, InputManager::label(InputManager::Interact));
    // The bubble sits at the character's right edge, rounded to a whole pixel with halves going
    // up: 32.5 would become 33.
    EXPECT_EQ(prompt.bubble->x, std::floor(baker->x + width + 0.5));

    const auto home = world->locationManager->getLocationById(std::string("tibbys_house"));
    world->player->setPosition(home->x, home->y);
    world->update(0);
    EXPECT_EQ(prompt.bubble->x, home->x + 4);
    // Far outside the 32 × 24 pixel map, so nothing is in reach.
    world->player->setPosition(200, 200);
    world->update(0);
    EXPECT_FALSE(prompt.visible);

    world->player->setPosition(home->x, home->y);
    world->update(0);
    // The prompt has to be showing again first; otherwise its absence after the pause would prove
    // nothing.
    ASSERT_TRUE(prompt.visible);
    world->events->emit(game::event::PauseOpened{});
    world->update(0);
    EXPECT_FALSE(prompt.visible);
}

// A purchase closes the store and starts the cat's line in one flush: the store mode goes, the cat
// is freed for that moment, then the dialogue mode freezes it again.
TEST_F(WorldTest, PurchaseUnfreezesThenRefreezes) {
    build();
    // The small town map has no store, so a place with that id is made by hand. The id is what
    // makes the interaction open the store and not look for a description.
    game::location::Location store;
    store.id = "store";
    exploring().handleInteract(
        game::state::interact::Place{std::make_shared<game::location::Location>(store)});
    // The store's panel shows at once, while its mode waits for the next update.
    EXPECT_TRUE(world->storeUI->anim->isShown);
    world->update(0);
    EXPECT_EQ(modes(), "ExploringState StoreState");
    EXPECT_TRUE(world->player->frozen);

    std::vector<std::string> seen;
    // This handler is added after the world's own, so it sees the cat and the sound as the world
    // has left them once the store closed and before the dialogue event is handled. A plain "free"
    // means neither frozen nor ducked.
    world->events->on("StoreClosed", [&](const GameEvent&) {
        seen.push_back(std::string(world->player->frozen ? "frozen" : "free") +
                       (world->ducked ? " ducked" : ""));
    });
    // Exactly the price of the map. The coin event is delivered before the purchase, so the update
    // after it deals with the purchase alone.
    world->storeManager->addCoins(25);
    world->update(0);
    // A purchase that goes through returns something other than null.
    ASSERT_FALSE(world->storeManager->purchase("map").isNull());
    world->update(0);
    EXPECT_EQ(seen, std::vector<std::string>{"free"});
    EXPECT_EQ(modes(), "ExploringState DialogueState");
    EXPECT_TRUE(world->player->frozen);
    EXPECT_TRUE(world->ducked);
    EXPECT_EQ(dialogue->said, std::vector<std::string>{"tibby: A map!"});
    const auto bought = record().field("purchased");
    ASSERT_TRUE(bought.isArray());
    EXPECT_EQ(bought.asArray().size(), 1u);
}

// The opening line plays on a new game and while "intro" is still Idle in the save; a table
// without "intro" plays it only without a save.
TEST_F(WorldTest, OpeningLineCases) {
    const std::vector<std::string> line{"tibby: I should go see Vuvoz... I think he needs me."};
    struct Row {
        const char* name;
        bool withIntro;
        std::optional<TaskState> saved;  // the intro's state in the save; none: no save
        bool plays;
    };
    const Row rows[] = {
        {"new game", true, std::nullopt, true},
        {"intro idle in the save", true, TaskState::Idle, true},
        {"intro taken", true, TaskState::Accepted, false},
        {"no intro task, no save", false, std::nullopt, true},
        {"no intro task, a save", false, TaskState::Idle, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        game::testbed::TempAssets table;
        installAssets(table, row.withIntro ? kTasks : R"([{"id": "quiet", "name": "Quiet", "type": "find",
            "giverLocationId": "tibbys_house", "toIds": ["bakery"]}])");
        // Each row starts without a record, so a save made by the row before cannot decide whether
        // the line plays.
        quorvane::QvG::save->data.setField("game", runtime::Dynamic());
        // A new scripted dialogue for each world keeps the earlier world's opening line out of the
        // list that is checked for the second.
        const auto make = [&](quorvane::QvState& on) {
            dialogue = std::make_shared<ScriptedDialogue>();
            return std::make_unique<World>(on, [this](const auto&, const auto&, const auto& bus) {
                dialogue->events = bus;
                return dialogue;
            });
        };
        if (row.saved) {
            quorvane::QvState first;
            auto earlier = make(first);
            // In the row without intro the saved state has no task to go to; there it only means
            // that a save exists.
            if (row.withIntro) task(*earlier, "intro")->state = *row.saved;
            earlier->save();
        }
        quorvane::QvState second;
        // The earlier world is already gone at the end of its block, so the save is all that this
        // one can learn from.
        world = make(second);
        EXPECT_EQ(dialogue->said, row.plays ? line : std::vector<std::string>{});
        EXPECT_EQ(modes(), row.plays ? "ExploringState DialogueState" : "ExploringState");
        EXPECT_EQ(world->ducked, row.plays);
        // The world is a fixture member and would outlive the row's state and assets, so it is
        // dropped before they go out of scope.
        world.reset();
    }
}

// A photo delivery: shutter, a white flash, zoom to 2 in 0.15 s, hold 0.15 s, back to 1 in 0.35 s.
TEST_F(WorldTest, PhotoDeliveryZooms) {
    build();
    const auto intro = task("intro");
    // None of the fixture's tasks is a photo task, so intro is turned into one. It keeps its
    // completion lines, which is why the dialogue mode is expected at the end.
    intro->type = game::task::TaskType::Photo;
    intro->state = TaskState::Delivered;
    world->events->emit(game::event::TaskDelivered{intro});
    world->update(0);
    EXPECT_EQ(camera->_fxFlashColor, static_cast<int>(0xFFFFFFFFu));
    EXPECT_DOUBLE_EQ(camera->_fxFlashDuration, 0.3);
    // Half of the 0.15 s zoom in. quadOut has covered three quarters of the way by then, so the
    // zoom is about 1.75.
    tweens->update(0.075);
    EXPECT_GT(camera->zoom, 1.5) << "quadOut is past the middle at half time";
    tweens->update(0.075);
    EXPECT_DOUBLE_EQ(camera->zoom, 2.0);
    tweens->update(0.15);
    EXPECT_DOUBLE_EQ(camera->zoom, 2.0);
    // Half of the 0.35 s zoom out. quadIn has covered only a quarter of the way, so the zoom is
    // again about 1.75.
    tweens->update(0.175);
    EXPECT_GT(camera->zoom, 1.5) << "quadIn is slow at first";
    EXPECT_LT(camera->zoom, 2.0);
    // The two steps come to 0.375 s, a little past the 0.35 s, so the zoom has to stop at 1
    // exactly.
    tweens->update(0.2);
    EXPECT_DOUBLE_EQ(camera->zoom, 1.0);
    world->update(0);
    EXPECT_EQ(modes(), "ExploringState DialogueState");
}

// "Quit to Title" saves and fades out even while the play screen still fades in, then switches to
// the title, which clears the day-night tint.
TEST_F(WorldTest, QuitToTitleDuringTheFadeIn) {
    auto game = std::make_shared<quorvane::QvGame>(240, 160, std::nullopt, 60, 60, true);
    quorvane::QvG::game = game;
    auto play = std::make_shared<GameState>();
    // The state is put into the game by hand and created directly, as no game loop runs here to
    // switch to it.
    game->_state = play;
    play->create();
    ASSERT_TRUE(game->_filters.has_value());
    EXPECT_EQ(game->_filters->size(), 1u);
    camera->update(0.1);  // the fade-in runs
    quorvane::QvG::save->data.setField("game", runtime::Dynamic());
    play->world->quitToTitle();
    EXPECT_FALSE(record().isNull());
    // The fade now runs outwards: the request replaced the unfinished fade-in and did not wait for
    // it.
    EXPECT_FALSE(camera->_fxFadeIn);
    camera->update(0.5);
    // The switch is requested when the fade-out ends, not by quitToTitle itself. The request holds
    // a way to make the state, so an instance is created to see its type.
    ASSERT_TRUE(game->_nextState.has_value());
    const auto next = quorvane::util::typeLimit::NextState::createInstance(*game->_nextState);
    ASSERT_NE(dynamic_cast<MenuState*>(next.get()), nullptr);
    // The game lets go of the pending request and of the play state before that state is
    // destroyed, so it does not keep pointing at either.
    game->_nextState.reset();
    game->_state = nullptr;
    play->destroy();
    next->create();
    ASSERT_TRUE(game->_filters.has_value());
    // The filter list itself stays; only the tint has been taken out of it.
    EXPECT_TRUE(game->_filters->empty());
    next->destroy();
}

TEST(ExploringState, IsCloserTiesGoToA) {
    // The first point is 5 away (3, 4, 5 triangle) and so is the second, and a tie counts as
    // closer for the first.
    EXPECT_TRUE(game::state::ExploringState::isCloser(0, 0, 3, 4, 5, 0));
    EXPECT_TRUE(game::state::ExploringState::isCloser(0, 0, 1, 1, 5, 0));
    // Here the squared distances are 26 and 25, so the first point just loses.
    EXPECT_FALSE(game::state::ExploringState::isCloser(0, 0, 5, 1, 5, 0));
}

}  // namespace
