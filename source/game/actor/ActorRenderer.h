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
namespace quorvane::tweens {
class QvTween;
}
namespace game::location {
class Location;
class LocationManager;
}  // namespace game::location
namespace game::task {
class TaskManager;
}

namespace game::actor {

class Actor;
class ActorManager;

// One placed character: its sprite, and the "!" that bobs over it while its place offers a task.
class ActorMarker : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    static constexpr int LABEL_WIDTH = 8;

    static std::shared_ptr<ActorMarker> make(std::shared_ptr<Actor> actor,
                                             std::shared_ptr<location::Location> location);
    ~ActorMarker() override;

    void update(double elapsed) override;
    // Keeps the label, which the renderer's label group draws later in the frame, out of the HUD band
    // and with its character.
    void draw() override;
    // Shows the label (popping it in when it appears) while the sprite is visible.
    void setQuest(bool show);
    void setVisible(bool visible);

    std::shared_ptr<Actor> actor;
    std::shared_ptr<location::Location> location;
    std::shared_ptr<quorvane::QvSprite> sprite;
    std::shared_ptr<quorvane::text::QvBitmapText> questLabel;
    // Whether the place offers a task the label stands for, shown or not where it would stand.
    bool quest = false;

protected:
    ActorMarker() = default;
    virtual void init(std::shared_ptr<Actor> actor, std::shared_ptr<location::Location> location);

private:
    // The label's pop-in, cancelled when a new one starts.
    std::shared_ptr<quorvane::tweens::QvTween> _pop;
};

// The townsfolk: a marker per placed character, each character's world position settled once.
class ActorRenderer : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    static std::shared_ptr<ActorRenderer> make(const ActorManager& actorManager,
                                               const location::LocationManager& locationManager,
                                               std::shared_ptr<task::TaskManager> taskManager);

    void update(double elapsed) override;

    runtime::OrderedMap<std::string, std::shared_ptr<ActorMarker>> markerMap;
    std::shared_ptr<task::TaskManager> taskManager;
    std::shared_ptr<quorvane::group::QvTypedGroup<quorvane::QvBasic>> questLabels;

protected:
    ActorRenderer() = default;
    virtual void init(const ActorManager& actorManager, const location::LocationManager& locationManager,
                      std::shared_ptr<task::TaskManager> taskManager);
};

}  // namespace game::actor
