#pragma once

#include <memory>
#include <variant>

namespace game::actor {
class Actor;
}
namespace game::location {
class Location;
}
namespace game::task {
class Task;
}

namespace game::state {

// What the Interact key would act on at the cat's position.
namespace interact {
// A character or place offers a task that can be taken now; the character may be null.
struct QuestGiver {
    std::shared_ptr<task::Task> task;
    std::shared_ptr<actor::Actor> actor;
};
struct Chat {
    std::shared_ptr<actor::Actor> actor;
};
// A place to look at, or the store.
struct Place {
    std::shared_ptr<location::Location> place;
};
}  // namespace interact

using InteractTarget = std::variant<interact::QuestGiver, interact::Chat, interact::Place>;

}  // namespace game::state
