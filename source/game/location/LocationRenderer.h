#pragma once

#include <memory>
#include <string>

#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"
#include "runtime/OrderedMap.h"

namespace quorvane {
class QvSprite;
}
namespace quorvane::text {
class QvBitmapText;
}
namespace game::task {
class QuestArrowRenderer;
class TaskManager;
}  // namespace game::task
namespace game::actor {
class ActorRenderer;
}

namespace game::location {

class Location;
class LocationManager;

// A bobbing marker over one place with a label above it; starts hidden.
class LocationMarker : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    // How far the marker swings up and down.
    static constexpr double BOB = 2;

    static std::shared_ptr<LocationMarker> make(std::shared_ptr<Location> location);

    void show(const std::string& text);
    void hide();
    void update(double elapsed) override;
    // The label keeps out of the HUD band, and off a character under the marker.
    void draw() override;

    std::shared_ptr<Location> location;
    std::shared_ptr<quorvane::QvSprite> sprite;
    std::shared_ptr<quorvane::text::QvBitmapText> label;
    // The top, in world pixels, of the highest character (or its "!") standing under the marker and
    // its label; infinite when there is none.
    double roof;

protected:
    LocationMarker() = default;
    virtual void init(std::shared_ptr<Location> location);
};

// One marker per place, re-shown every frame from the tasks in progress.
class LocationRenderer : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    static std::shared_ptr<LocationRenderer> make(const LocationManager& locationManager,
                                                  std::shared_ptr<task::TaskManager> taskManager);

    void showMarker(const std::string& placeId, const std::string& text);
    void update(double elapsed) override;

    runtime::OrderedMap<std::string, std::shared_ptr<LocationMarker>> markerMap;
    std::shared_ptr<task::TaskManager> taskManager;
    // Where an arrow at the screen's edge points at a marked place, the label gives way to it.
    std::weak_ptr<task::QuestArrowRenderer> questArrows;
    // The characters a label moved under its marker by the HUD band keeps off.
    std::weak_ptr<actor::ActorRenderer> characters;

protected:
    LocationRenderer() = default;
    // Sets each marker's roof from the characters standing under it.
    void findCharacters();
    virtual void init(const LocationManager& locationManager, std::shared_ptr<task::TaskManager> taskManager);
};

}  // namespace game::location
