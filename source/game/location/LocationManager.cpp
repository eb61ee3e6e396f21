/*
 * Files the map's places by id and answers lookups by id, by distance or as a whole list. The
 * results share the stored places; only pointers are copied.
 */
#include "game/location/LocationManager.h"

#include <cmath>

#include "runtime/Std.h"
#include "runtime/Trace.h"

namespace game::location {

void LocationManager::loadFromWorldMap(const std::vector<std::shared_ptr<Location>>& places) {
    for (const auto& place : places)
        if (place) locations.set(place->id, place);
    // This counts map entries, not input: three places of which two share an id are reported as 2
    // when the map began empty.
    QV_TRACE("Loaded " + runtime::Std::intText(static_cast<int>(locations.size())) + " locations from map.");
}

std::shared_ptr<Location> LocationManager::getLocationById(const std::optional<std::string>& id) const {
    if (id) {
        if (const auto* found = locations.find(*id)) return *found;
    }
    QV_TRACE("Warning: No location found with id '" + id.value_or("null") + "'");
    return nullptr;
}

std::vector<std::shared_ptr<Location>> LocationManager::getAllLocations() const {
    std::vector<std::shared_ptr<Location>> out;
    out.reserve(locations.size());
    for (const auto& entry : locations) out.push_back(entry.second);
    return out;
}

std::shared_ptr<Location> LocationManager::getClosestLocation(double x, double y, double range) const {
    // Starting from range lets one comparison do both the limit and the search. With range 50,
    // places 50, 40 and 40 away give the first 40; if none is nearer than 50, the result is null.
    double best = range;
    std::shared_ptr<Location> result;
    for (const auto& [id, place] : locations) {
        const double dx = place->x - x;
        const double dy = place->y - y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < best) {
            best = d;
            result = place;
        }
    }
    return result;
}

}  // namespace game::location
