#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/location/Location.h"
#include "runtime/OrderedMap.h"

namespace game::location {

// The places of the town by id, filled once from the map loader's list. A repeated id keeps the
// later place. Walks (closest place, the list of all places) go in first-seen id order.
class LocationManager {
public:
    runtime::OrderedMap<std::string, std::shared_ptr<Location>> locations;

    LocationManager() = default;

    void loadFromWorldMap(const std::vector<std::shared_ptr<Location>>& places);
    // Traces a warning and gives null for an id that names no place (none included).
    std::shared_ptr<Location> getLocationById(const std::optional<std::string>& id) const;
    std::vector<std::shared_ptr<Location>> getAllLocations() const;
    // The nearest place strictly closer than range; of equally near ones the first met.
    std::shared_ptr<Location> getClosestLocation(double x, double y, double range) const;
};

}  // namespace game::location
