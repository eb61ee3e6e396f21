#pragma once

#include <optional>
#include <string>

namespace game::location {

// One named spot of the town, taken from the map's "locations" layer; never changed after loading.
class Location {
public:
    std::string id;
    std::string name;
    // The line the cat says on Interact at the place.
    std::optional<std::string> description;
    double x = 0;
    double y = 0;

    Location() = default;
};

}  // namespace game::location
