/*
 * Builds the running game in one constructor and then drives it frame by frame. The managers come
 * first, the save is read into them, then the displays are added and the mode stack gets its
 * exploring mode. From there control runs through the event bus: task events pay rewards, play
 * sounds and start followers, and some of them also write the save. Events that open or close a
 * dialogue, the store, the pause menu or the day summary push or pop a mode and end in
 * refreshFrozen, which sets the cat, the prompt and the sound level from the mode on top.
 */
#include "game/World.h"

#include <algorithm>
#include <string>
#include <vector>

#include "MenuState.h"
#include "game/GameModel.h"
#include "game/Palette.h"
#include "game/Player.h"
#include "game/WorldMap.h"
#include "game/actor/ActorManager.h"
#include "game/actor/ActorRenderer.h"
#include "game/ambience/AmbienceManager.h"
#include "game/dialogue/BoxDialogueManager.h"
#include "game/dialogue/DialogueBox.h"
#include "game/dialogue/DialogueLine.h"
#include "game/dialogue/DialogueManager.h"
#include "game/event/EventBus.h"
#include "game/item/InventoryRenderer.h"
#include "game/item/ItemManager.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/location/LocationRenderer.h"
#include "game/minimap/MinimapRenderer.h"
#include "game/save/SaveManager.h"
#include "game/sfx/SfxManager.h"
#include "game/shader/DayNightShader.h"
#include "game/state/DaySummaryState.h"
#include "game/state/DialogueState.h"
#include "game/state/ExploringState.h"
#include "game/state/GameStateStack.h"
#include "game/state/PauseState.h"
#include "game/state/StoreState.h"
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
#include "kit/filters/ShaderFilter.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvState.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/tile/QvTilemap.h"
#include "quorvane/tweens/QvEase.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenOptionSet.h"
#include "quorvane/tweens/misc/VarTween.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "runtime/Class.h"

namespace game {

using event::GameEvent;
using Handler = event::EventBus::Handler;

// Later steps lean on earlier ones, so they can't be reordered freely. The bus handlers and the
// modes are given the bare address of this world, so it has to stay where it was built; the
// deleted copy operations see to that.
World::World(quorvane::QvState& state, const DialogueMaker& makeDialogue) {
    using quorvane::QvG;
    map = std::make_shared<WorldMap>(state);
    // The model is a local: the shared pointers copied from it into the members keep its managers
    // alive after it goes out of scope.
    GameModel model;
    events = model.bus;
    sfxManager = std::make_shared<sfx::SfxManager>();
    ambienceManager = std::make_shared<ambience::AmbienceManager>();
    ambienceManager->loadAmbiences();
    // Needs the map built above, whose list of places fills the location manager that the home
    // lookup and the minimap use further down.
    model.loadTables(map->locations);
    actorManager = model.actors;
    itemManager = model.items;
    locationManager = model.places;
    if (makeDialogue)
        dialogueManager = makeDialogue(actorManager, sfxManager, events);
    else
        dialogueManager = std::make_shared<dialogue::BoxDialogueManager>(actorManager, sfxManager, events);
    // Takes the dialogue manager chosen just above and has to precede loadTasks, which passes on
    // the store pointer; before this call that pointer is null.
    model.openStore(dialogueManager);
    model.loadTasks();
    storeManager = model.store;
    timeController = model.clock;
    taskManager = model.tasks;
    dayStats = std::make_unique<time::DayStats>();
    // Reset comes before the load; the other way round it would wipe any counts just read.
    dayStats->reset();
    // Works on the same four objects that save() writes. The result is kept until the end of the
    // constructor, where it helps decide on the opening line.
    const bool restored = save::SaveManager::load(*storeManager, *taskManager, *timeController, *dayStats);
    subscribeTaskEvents();
    subscribeSaveEvents();

    actorRenderer = actor::ActorRenderer::make(*actorManager, *locationManager, taskManager);
    state.add(actorRenderer);
    escorts = std::make_shared<quorvane::group::QvTypedGroup<task::EscortFollower>>();
    state.add(escorts);
    // Without a home place the cat starts at the map's corner.
    const auto home = locationManager->getLocationById(std::string(HOME_PLACE));
    player = Player::make(home ? home->x : 0, home ? home->y : 0, storeManager);
    // The same layer that update separates the cat from, so Player::slide judges corners by the
    // very walls that stop it. The cat holds it weakly; the map member keeps it alive.
    player->walls = map->collision;
    state.add(player);
    // The record brings PickedUp tasks back Accepted; should a restore leave an escort under way, it
    // emitted no TaskPickedUp, so its follower starts here, at the from-place, or it never delivers.
    for (const auto& task : taskManager->tasks)
        if (task->state == task::TaskState::PickedUp && task->type == task::TaskType::Escort) {
            if (task->from) {
                task->escortX = task->from->x;
                task->escortY = task->from->y;
            }
            spawnEscort(task);
        }
    if (QvG::camera) {
        QvG::camera->follow(player, quorvane::QvCameraFollowStyle::LOCKON, 1.0);
        QvG::camera->pixelPerfectRender = true;
        // Taken before a dialogue can shift the limit. keepTalkInSight measures both of its
        // targets from this value, so shifts don't add up over several dialogues.
        mapBottom_ = QvG::camera->maxScrollY;
    }
    // Added after the characters, the escorts and the cat, so the foreground is drawn over them,
    // while the quest labels added next stay readable above it.
    map->addForeground(state);
    state.add(actorRenderer->questLabels);
    interactPrompt = ui::InteractPrompt::make();
    state.add(interactPrompt);
    locationRenderer = location::LocationRenderer::make(*locationManager, taskManager);
    state.add(locationRenderer);
    questArrowRenderer = task::QuestArrowRenderer::make(taskManager);
    state.add(questArrowRenderer);
    locationRenderer->questArrows = questArrowRenderer;
    locationRenderer->characters = actorRenderer;
    currencyRenderer = store::CurrencyRenderer::make(storeManager, events);
    state.add(currencyRenderer);
    timeRenderer = time::TimeRenderer::make(timeController);
    state.add(timeRenderer);
    notice = ui::Notice::make();
    state.add(notice);
    taskRenderer = task::TaskRenderer::make(taskManager);
    state.add(taskRenderer);
    minimapRenderer = minimap::MinimapRenderer::make(map->mapWidth, map->mapHeight, *locationManager);
    state.add(minimapRenderer);
    storeUI = store::StoreUI::make(storeManager);
    state.add(storeUI);
    inventoryRenderer = item::InventoryRenderer::make(taskManager);
    state.add(inventoryRenderer);
    // Comes after the displays and panels above, so the dialogue is drawn over them; the day
    // summary and the pause menu follow and cover it in turn.
    dialogueManager->addToState(state);
    daySummary = time::DaySummary::make(events);
    state.add(daySummary);
    pauseMenu = ui::PauseMenu::make(events, runtime::Callback<void()>::bind(this, &World::quitToTitle));
    state.add(pauseMenu);
    // Made even without a game object, because update sets its phase each frame unconditionally.
    // The filter shares this one shader, so that phase is what it draws with.
    dayNightShader = std::make_shared<shader::DayNightShader>();
    if (QvG::game)
        QvG::game->setFilters(
            quorvane::QvGame::FilterList{std::make_shared<kit::filters::ShaderFilter>(dayNightShader)});

    stack = std::make_unique<state::GameStateStack>();
    // Exploring goes in at the bottom before the mode handlers are subscribed, since they push
    // onto and pop from this stack and the cat is free only while exploring is on top.
    stack->push(std::make_shared<state::ExploringState>(this));
    subscribeStateTransitions();
    ducked = false;
    // Plays the opening line for a new game, and again for a restored one whose opening task is
    // still Idle: someone who quit before taking that task hears it once more on return.
    if (!restored || isIntroIdle())
        dialogueManager->startDialogue({std::make_shared<dialogue::DialogueLine>(std::string(OPENING_SPEAKER),
                                                                                 std::string(OPENING_LINE))});
    // Delivers what waits on the bus now, so that a dialogue begun above can freeze the cat before
    // the first update.
    events->flush();
}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// declares them, and deleting them there would not compile.
World::~World() = default;

// Separation runs first, so the modes and the ambience zones work with a cat already pushed out of
// the walls. The flush follows the modes, so events they emit take effect in the same frame, and
// the camera limit below already knows whether a dialogue is active.
void World::update(double elapsed) {
    quorvane::QvG::overlap(player.get(), map->collision.get(), {},
                           quorvane::QvG::ProcessCallback(&quorvane::QvObject::separate));
    stack->update(elapsed);
    events->flush();
    keepTalkInSight(elapsed);
    ambienceManager->update(player->x, player->y, map->ambienceZones);
    dayNightShader->setPhase(timeController->getPhase());
}

void World::keepTalkInSight(double elapsed) {
    const auto& camera = quorvane::QvG::camera;
    if (!camera || !mapBottom_ || !camera->maxScrollY) return;
    // While the dialogue box covers the screen's bottom the view may run past the map's bottom edge
    // by the box's height, so that the cat and whom it talks to at the edge stay above the box; it
    // glides there about as the box slides in, and back about as fast as the box leaves.
    const bool talking = dialogueManager && dialogueManager->active;
    const double want = *mapBottom_ + (talking ? dialogue::DialogueBox::BOX_H : 0);
    const double now = *camera->maxScrollY;
    // At 60 frames a second this is 3 pixels a frame going in (180 / 60) and 10 coming back (600 /
    // 60). The min and max below stop the last step exactly on the target, and a limit already
    // there stays put.
    const double step = (talking ? TALK_VIEW_SPEED_IN : TALK_VIEW_SPEED_OUT) * elapsed;
    camera->maxScrollY = now < want ? std::min(want, now + step) : std::max(want, now - step);
}

void World::save() { save::SaveManager::save(*storeManager, *taskManager, *timeController, *dayStats); }

// False also when no task has the opening id, so a table without that task doesn't repeat the
// opening line on a restored game.
bool World::isIntroIdle() const {
    for (const auto& task : taskManager->tasks)
        if (task->id == OPENING_TASK) return task->state == task::TaskState::Idle;
    return false;
}

void World::subscribeTaskEvents() {
    events->on("TaskPickedUp", Handler::bind(this, &World::onTaskPickedUp));
    events->on("TaskExpired", Handler::bind(this, &World::onTaskExpired));
    events->on("TaskTimerWarned", Handler::bind(this, &World::onTaskTimerWarned));
    events->on("TaskDelivered", Handler::bind(this, &World::onTaskDelivered));
}

// TaskDelivered is registered here a second time, after onTaskDelivered, because the constructor
// calls subscribeTaskEvents first. Keep that order: with handlers called in turn, the reward is
// paid before the save is written.
void World::subscribeSaveEvents() {
    for (const char* name : {"TaskAccepted", "TaskDelivered", "TaskExpired", "ItemPurchased", "PauseOpened"})
        events->on(name, Handler::bind(this, &World::onSaveEvent));
}

void World::subscribeStateTransitions() {
    events->on("DialogueStarted", Handler::bind(this, &World::onDialogueStarted));
    events->on("DialogueEnded", Handler::bind(this, &World::onDialogueEnded));
    events->on("StoreOpened", Handler::bind(this, &World::onStoreOpened));
    events->on("StoreClosed", Handler::bind(this, &World::onStoreClosed));
    events->on("PauseOpened", Handler::bind(this, &World::onPauseOpened));
    events->on("PauseClosed", Handler::bind(this, &World::onPauseClosed));
    events->on("DayEnded", Handler::bind(this, &World::onDayEnded));
    events->on("DaySummaryClosed", Handler::bind(this, &World::onDaySummaryClosed));
}

void World::onTaskPickedUp(const GameEvent& e) {
    // The get relies on the handler being registered for this event name only; the other handlers
    // that unpack an event rely on the same pairing.
    const auto& task = std::get<event::TaskPickedUp>(e).task;
    sfxManager->playTaskPickup();
    if (task && task->type == task::TaskType::Escort) spawnEscort(task);
}

void World::onTaskExpired(const GameEvent& e) {
    sfxManager->playTaskExpired();
    const auto& task = std::get<event::TaskExpired>(e).task;
    // A task without a name expires with the sound alone.
    if (task && task->name) notice->show("Time's up: " + *task->name, Palette::RED);
}

void World::onTaskTimerWarned(const GameEvent&) { sfxManager->playTimerWarning(); }

void World::onTaskDelivered(const GameEvent& e) {
    const auto& task = std::get<event::TaskDelivered>(e).task;
    if (!task) return;
    // Resolved once, so the store and the day's statistics are given the same amount.
    const int reward = task->resolveReward();
    storeManager->addCoins(reward);
    dayStats->tasksCompleted += 1;
    dayStats->coinsEarned += reward;
    if (task->type == task::TaskType::Photo) {
        sfxManager->playCameraShutter();
        if (quorvane::QvG::camera) quorvane::QvG::camera->flash(static_cast<int>(0xFFFFFFFFu), 0.3);
        playPhotoZoom();
    } else {
        sfxManager->playTaskDelivered();
    }
    dialogueManager->startDialogue(task->resolveCompleteLines());
}

void World::onSaveEvent(const GameEvent&) { save(); }

void World::onDialogueStarted(const GameEvent&) {
    // The mode is pushed before refreshFrozen, which reads the top of the stack; called the other
    // way round it would still find exploring and leave the cat free. The other opening handlers
    // keep this order too.
    stack->push(std::make_shared<state::DialogueState>(this));
    refreshFrozen();
}
void World::onDialogueEnded(const GameEvent&) {
    // Names the mode by its class instead of popping whatever is on top. If another mode remains
    // above exploring afterwards, refreshFrozen keeps the cat frozen.
    stack->popOfType(state::DialogueState::staticClass());
    refreshFrozen();
}
void World::onStoreOpened(const GameEvent&) {
    stack->push(std::make_shared<state::StoreState>(this));
    refreshFrozen();
}
void World::onStoreClosed(const GameEvent&) {
    stack->popOfType(state::StoreState::staticClass());
    refreshFrozen();
}
void World::onPauseOpened(const GameEvent&) {
    stack->push(std::make_shared<state::PauseState>(this));
    refreshFrozen();
}
void World::onPauseClosed(const GameEvent&) {
    stack->popOfType(state::PauseState::staticClass());
    refreshFrozen();
}
void World::onDayEnded(const GameEvent& e) {
    // The summary gets the finished day's counts here; they are cleared only when it closes.
    daySummary->open(std::get<event::DayEnded>(e).day, *dayStats);
    stack->push(std::make_shared<state::DaySummaryState>(this));
    refreshFrozen();
}
void World::onDaySummaryClosed(const GameEvent&) {
    // Cleared before saving, so the record starts the new day without the old day's counts.
    dayStats->reset();
    save();
    stack->popOfType(state::DaySummaryState::staticClass());
    refreshFrozen();
}

// Derives everything from the top mode instead of tracking each opening and closing, so repeated
// calls do no harm. An empty stack counts as not exploring. The prompt is only hidden here, never
// shown.
void World::refreshFrozen() {
    const auto top = stack->current();
    const bool exploring = top && top->getClass().name() == state::ExploringState::staticClass().name();
    player->frozen = !exploring;
    if (!exploring) interactPrompt->hide();
    setDucked(!exploring);
}

void World::setDucked(bool value) {
    // Moving between two modes that are not exploring restarts nothing.
    if (value == ducked) return;
    ducked = value;
    // Music may be absent, and then only the ambience changes. Earlier tweens are cancelled first,
    // or a panel opened and closed within 0.4 seconds would leave two of them writing the same
    // volume in opposite directions.
    if (quorvane::QvG::sound && quorvane::QvG::sound->music) {
        const runtime::Dynamic music(quorvane::QvG::sound->music);
        quorvane::tweens::QvTween::cancelTweensOf(music);
        quorvane::tweens::QvTween::tween(
            music, runtime::Dynamic::object({{"volume", value ? MUSIC_DUCKED_VOLUME : MUSIC_VOLUME}}),
            DUCK_DURATION);
    }
    const runtime::Dynamic ambience(ambienceManager);
    quorvane::tweens::QvTween::cancelTweensOf(ambience);
    quorvane::tweens::QvTween::tween(
        ambience, runtime::Dynamic::object({{"gainScale", value ? AMBIENCE_DUCKED_GAIN : 1.0}}),
        DUCK_DURATION);
}

// Zooms to 2.0 in 0.15 seconds, holds for 0.15 and returns to 1.0 in 0.35, about 0.65 seconds in
// all. The way back is started by the first tween's completion, and a second photo cancels a zoom
// still running before it begins its own.
void World::playPhotoZoom() {
    const auto camera = quorvane::QvG::camera;
    if (!camera) return;
    const runtime::Dynamic target(camera);
    quorvane::tweens::QvTween::cancelTweensOf(target);
    quorvane::tweens::QvTweenOptionSet in;
    in.ease = quorvane::tweens::QvEase::quadOut;
    in.onComplete = [camera](quorvane::tweens::QvTween&) {
        quorvane::tweens::QvTweenOptionSet out;
        out.ease = quorvane::tweens::QvEase::quadIn;
        out.startDelay = 0.15;
        quorvane::tweens::QvTween::tween(runtime::Dynamic(camera), runtime::Dynamic::object({{"zoom", 1.0}}),
                                         0.35, &out);
    };
    quorvane::tweens::QvTween::tween(target, runtime::Dynamic::object({{"zoom", 2.0}}), 0.15, &in);
}

void World::quitToTitle() {
    save();
    // Captures nothing, so when the fade ends it can switch the state without touching this world.
    // Without a camera there is no fade to wait for and the switch is made at once.
    const auto toTitle = [] {
        quorvane::QvG::switchState(
            quorvane::util::typeLimit::NextState::fromMaker([] { return std::make_shared<MenuState>(); }));
    };
    // Forced: an unforced fade is ignored while the play screen's fade-in still runs, and the pause
    // menu takes no input after a quit, so the game would never leave.
    if (quorvane::QvG::camera)
        quorvane::QvG::camera->fade(static_cast<int>(0xFF000000u), 0.4, false,
                                    quorvane::QvCamera::Callback(toTitle), true);
    else
        toTitle();
}

void World::spawnEscort(const std::shared_ptr<task::Task>& task) {
    std::shared_ptr<actor::Actor> actor;
    // Stays null for a task without a from-place, and the follower is then made without a
    // character.
    if (task->from) actor = actorManager->getActorForLocation(task->from->id);
    // Loops over a copy, since remove changes the group's own list. Only followers no longer alive
    // are cleared out; living ones stay, so several escorts can be under way together.
    const auto members = escorts->members;
    for (const auto& follower : members) {
        if (!follower || follower->alive) continue;
        escorts->remove(follower, true);
        follower->destroy();
    }
    escorts->add(task::EscortFollower::make(task, player, actor));
}

}  // namespace game
