#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace quorvane {
class QvState;
}
namespace quorvane::group {
template <class T>
class QvTypedGroup;
}
namespace game {
class Player;
class WorldMap;
}  // namespace game
namespace game::event {
class EventBus;
class GameEvent;
}  // namespace game::event
namespace game::sfx {
class SfxManager;
}
namespace game::ambience {
class AmbienceManager;
}
namespace game::actor {
class ActorManager;
class ActorRenderer;
}  // namespace game::actor
namespace game::location {
class LocationManager;
class LocationRenderer;
}  // namespace game::location
namespace game::dialogue {
class DialogueManager;
}
namespace game::item {
class ItemManager;
class InventoryRenderer;
}  // namespace game::item
namespace game::task {
class Task;
class TaskManager;
class TaskRenderer;
class QuestArrowRenderer;
class EscortFollower;
}  // namespace game::task
namespace game::store {
class StoreManager;
class CurrencyRenderer;
class StoreUI;
}  // namespace game::store
namespace game::time {
class TimeController;
class DayStats;
class TimeRenderer;
class DaySummary;
}  // namespace game::time
namespace game::minimap {
class MinimapRenderer;
}
namespace game::ui {
class InteractPrompt;
class Notice;
class PauseMenu;
}  // namespace game::ui
namespace game::shader {
class DayNightShader;
}
namespace game::state {
class GameStateStack;
}

namespace game {

// The composition root of play: builds the town, the model's managers, every renderer and panel,
// the player and the mode stack on the play state, restores the save before any display is made,
// and reacts to the game events of its bus. The order in which it adds objects to the state is
// their draw and update order. One world per play state.
class World {
public:
    static constexpr double MUSIC_VOLUME = 0.5;
    static constexpr double MUSIC_DUCKED_VOLUME = 0.25;
    static constexpr double DUCK_DURATION = 0.4;
    static constexpr double AMBIENCE_DUCKED_GAIN = 0.5;
    static constexpr const char* HOME_PLACE = "tibbys_house";
    static constexpr const char* OPENING_SPEAKER = "tibby";
    static constexpr const char* OPENING_LINE = "I should go see Vuvoz... I think he needs me.";
    static constexpr const char* OPENING_TASK = "intro";

    // Makes the conversation queue from the characters, the sounds and the bus; without one the
    // world makes the dialogue box's manager. Tests hand in a scripted queue.
    using DialogueMaker = std::function<std::shared_ptr<dialogue::DialogueManager>(
        const std::shared_ptr<actor::ActorManager>&, const std::shared_ptr<sfx::SfxManager>&,
        const std::shared_ptr<event::EventBus>&)>;

    explicit World(quorvane::QvState& state, const DialogueMaker& makeDialogue = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void update(double elapsed);
    void save();
    void spawnEscort(const std::shared_ptr<task::Task>& task);
    void refreshFrozen();
    void setDucked(bool value);
    void playPhotoZoom();
    // Saves and fades out to the title; the pause menu's quit.
    void quitToTitle();
    bool isIntroIdle() const;

    std::shared_ptr<WorldMap> map;
    std::shared_ptr<Player> player;
    std::shared_ptr<event::EventBus> events;
    std::shared_ptr<sfx::SfxManager> sfxManager;
    std::shared_ptr<ambience::AmbienceManager> ambienceManager;
    std::shared_ptr<actor::ActorManager> actorManager;
    std::shared_ptr<location::LocationManager> locationManager;
    std::shared_ptr<dialogue::DialogueManager> dialogueManager;
    std::shared_ptr<item::ItemManager> itemManager;
    std::shared_ptr<task::TaskManager> taskManager;
    std::shared_ptr<store::StoreManager> storeManager;
    std::shared_ptr<time::TimeController> timeController;
    std::unique_ptr<time::DayStats> dayStats;
    std::shared_ptr<actor::ActorRenderer> actorRenderer;
    std::shared_ptr<location::LocationRenderer> locationRenderer;
    std::shared_ptr<task::TaskRenderer> taskRenderer;
    std::shared_ptr<item::InventoryRenderer> inventoryRenderer;
    std::shared_ptr<store::CurrencyRenderer> currencyRenderer;
    std::shared_ptr<time::TimeRenderer> timeRenderer;
    // Tells of a task whose time ran out, which otherwise only a sound would.
    std::shared_ptr<ui::Notice> notice;
    std::shared_ptr<task::QuestArrowRenderer> questArrowRenderer;
    std::shared_ptr<minimap::MinimapRenderer> minimapRenderer;
    std::shared_ptr<store::StoreUI> storeUI;
    std::shared_ptr<ui::InteractPrompt> interactPrompt;
    std::shared_ptr<ui::PauseMenu> pauseMenu;
    std::shared_ptr<time::DaySummary> daySummary;
    std::shared_ptr<quorvane::group::QvTypedGroup<task::EscortFollower>> escorts;
    std::unique_ptr<state::GameStateStack> stack;
    std::shared_ptr<shader::DayNightShader> dayNightShader;
    bool ducked = false;

    // How fast the view's bottom limit runs past the map's edge while a dialogue shows, and back, in
    // pixels a second.
    static constexpr double TALK_VIEW_SPEED_IN = 180;
    static constexpr double TALK_VIEW_SPEED_OUT = 600;

private:
    // Lets the view run past the map's bottom edge while a dialogue shows.
    void keepTalkInSight(double elapsed);
    // The camera's bottom limit as the map set it; none without a camera.
    std::optional<double> mapBottom_;
    void subscribeTaskEvents();
    void subscribeSaveEvents();
    void subscribeStateTransitions();
    void onTaskPickedUp(const event::GameEvent& e);
    void onTaskExpired(const event::GameEvent& e);
    void onTaskTimerWarned(const event::GameEvent& e);
    void onTaskDelivered(const event::GameEvent& e);
    void onSaveEvent(const event::GameEvent& e);
    void onDialogueStarted(const event::GameEvent& e);
    void onDialogueEnded(const event::GameEvent& e);
    void onStoreOpened(const event::GameEvent& e);
    void onStoreClosed(const event::GameEvent& e);
    void onPauseOpened(const event::GameEvent& e);
    void onPauseClosed(const event::GameEvent& e);
    void onDayEnded(const event::GameEvent& e);
    void onDaySummaryClosed(const event::GameEvent& e);
};

}  // namespace game
