#pragma once

#include <memory>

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
}
namespace game::location {
class LocationManager;
}
namespace game::dialogue {
class DialogueManager;
}
namespace game::item {
class ItemManager;
}
namespace game::task {
class Task;
class TaskManager;
class EscortFollower;
}  // namespace game::task
namespace game::store {
class StoreManager;
}
namespace game::time {
class TimeController;
class DayStats;
}  // namespace game::time
namespace game::state {
class GameStateStack;
}

namespace game {

// The composition root of play: builds the town, the model's managers, the player and the mode
// stack on the play state, restores the save, and reacts to the game events of its bus. It owns
// no display object itself: the play state does once they are added. One world per play state.
//
// Parts of the play screen that are not built yet (the map's tile layers, sounds, ambience, the
// dialogue box, the renderers and panels) join the construction at their fixed places when they
// land; until then their fields stay null and the steps that use them are skipped.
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

    // dialogueManager: the conversation queue of play; null until the dialogue manager lands.
    World(quorvane::QvState& state, std::shared_ptr<dialogue::DialogueManager> dialogueManager = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void update(double elapsed);
    void save();
    void spawnEscort(const std::shared_ptr<task::Task>& task);
    void refreshFrozen();
    void setDucked(bool value);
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
    std::shared_ptr<time::DayStats> dayStats;
    std::shared_ptr<quorvane::group::QvTypedGroup<task::EscortFollower>> escorts;
    std::shared_ptr<state::GameStateStack> stack;
    bool ducked = false;

private:
    void subscribeTaskEvents();
    void subscribeSaveEvents();
    void subscribeStateTransitions();
    void onTaskPickedUp(const event::GameEvent& e);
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
