#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "runtime/OrderedMap.h"

namespace quorvane::sound {
class QvSound;
}

namespace game::ambience {

// One loaded ambience loop.
class Ambience {
public:
    std::string id;
    std::shared_ptr<quorvane::sound::QvSound> sound;
    double gain = 0;
};

// A point of the map that names an ambience, in whole world pixels.
struct AmbienceZone {
    std::string id;
    int x = 0;
    int y = 0;
};

// Keeps one silent loop per ambience playing and lets the nearest zones around the listener speak,
// sharing the loudness by the inverse square of their distance.
// gainScale is in the field table, so the world can tween it by name.
class AmbienceManager : public runtime::Object {
    QV_OBJECT
    static constexpr int K = 3;
    static constexpr double MAX_RADIUS = 400.0;
    static constexpr double POWER = 2.0;
    static constexpr double AMBIENCE_GAIN = 1.5;
    static constexpr const char* TABLE = "assets/data/ambience.json";

    AmbienceManager() = default;

    // Reads the ambience table and starts every loop it can, at volume 0.
    void loadAmbiences();
    // Sets every loop's volume for this frame from the listener's position.
    void update(double x, double y, const std::vector<AmbienceZone>& zones);

    runtime::OrderedMap<std::string, std::shared_ptr<Ambience>> ambiences;
    double gainScale = 1.0;
    runtime::OrderedMap<std::string, bool> warnedIds;
};

}  // namespace game::ambience
