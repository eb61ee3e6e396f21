#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/actor/Actor.h"
#include "runtime/OrderedMap.h"

namespace game::actor {

// The character table by id. An entry whose sprite or portrait is not an image is skipped; a
// repeated id keeps the later character. Walks go in first-seen id order.
class ActorManager {
public:
    static constexpr const char* TABLE = "assets/data/actors.json";

    runtime::OrderedMap<std::string, std::shared_ptr<Actor>> actors;

    ActorManager() = default;

    void loadActors();
    // Traces a warning and gives null for an id that names no character (none included).
    std::shared_ptr<Actor> getActorById(const std::optional<std::string>& id) const;
    // The first character standing at the place; characters who stand nowhere never match.
    std::shared_ptr<Actor> getActorForLocation(const std::optional<std::string>& placeId) const;
    // The nearest character with a place whose picture comes within range of the point (a
    // character exactly range away counts); of equally near ones the last met.
    std::shared_ptr<Actor> getClosestActor(double x, double y, double range) const;
};

}  // namespace game::actor
