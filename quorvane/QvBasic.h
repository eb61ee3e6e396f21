#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Object.h"

namespace quorvane {

class QvBasic;
class QvCamera;

/// A camera list, held by reference: several objects may share one.
using QvCameraList = std::vector<std::shared_ptr<QvCamera>>;

namespace group {
/// What a member sees of the container that holds it. Containers implement it and set and clear
/// the member's link themselves; the link never owns the container.
class IQvContainer {
public:
    virtual ~IQvContainer() = default;
    /// Cuts the member out of the member list (no empty slot is left) and clears its link.
    virtual void removeMember(QvBasic& member) = 0;
    /// The cameras the container draws to, as its own getCameras answers.
    virtual std::shared_ptr<QvCameraList> containerCameras() = 0;
};
}  // namespace group

/// The root of everything the main loop updates and draws: a number, the four flags that decide
/// whether the object is updated and drawn, an optional camera list and the container link.
class QvBasic : public util::IQvDestroyable, public runtime::Object {
    QV_OBJECT
    /// Object kinds, the values of quorvaneType.
    static constexpr int BASIC_KIND = 0;
    /// A QvObject.
    static constexpr int OBJECT_KIND = 1;
    /// A group.
    static constexpr int GROUP_KIND = 2;
    /// A tile map.
    static constexpr int TILEMAP_KIND = 3;
    /// A sprite group.
    static constexpr int SPRITEGROUP_KIND = 4;

    /// The next ID to hand out; counts every base object ever made, never reset.
    static int idEnumerator;

    QvBasic();
    ~QvBasic() override = default;
    QvBasic(const QvBasic&) = delete;
    QvBasic& operator=(const QvBasic&) = delete;

    /// Leaves the container (cut out of its list), clears exists and drops the own camera list.
    void destroy() override;
    /// Takes the object out of updates, drawing and collisions (alive and exists false) until revive.
    virtual void kill();
    /// Brings a killed object back (alive and exists true).
    virtual void revive();
    /// One step of the object's own work; elapsed is in seconds.
    virtual void update(double elapsed);
    /// Draws the object into its cameras.
    virtual void draw();

    /// Whether the object is drawn.
    virtual bool set_visible(bool value);
    /// Whether the object is updated.
    virtual bool set_active(bool value);
    /// Whether the object is updated and drawn at all.
    virtual bool set_exists(bool value);
    /// Whether the object is alive (kill clears it; collisions skip the dead).
    virtual bool set_alive(bool value);

    /// The camera and cameras properties answer from the own list, else the default draw cameras.
    virtual std::shared_ptr<QvCamera> get_camera();
    /// Draws the object to this camera only.
    virtual std::shared_ptr<QvCamera> set_camera(const std::shared_ptr<QvCamera>& value);
    /// The cameras this object draws to: its own list, else its container's, else the defaults.
    virtual std::shared_ptr<QvCameraList> getCameras();
    /// The object's own camera list, else the default draw cameras.
    virtual std::shared_ptr<QvCameraList> get_cameras();
    /// Draws the object to these cameras only (null: the defaults).
    virtual std::shared_ptr<QvCameraList> set_cameras(const std::shared_ptr<QvCameraList>& value);

    /// "(active: true | visible: true | alive: true | exists: true)"
    std::string toString() const override;

    /// The first camera the object draws to.
    std::shared_ptr<QvCamera> getDefaultCamera();
    /// The own list, else the default draw cameras; answered by reference, so a draw copies nothing.
    const std::shared_ptr<QvCameraList>& getCamerasLegacy() const;
    /// The group or state holding the object, if any.
    group::IQvContainer* get_container() const { return container; }

    /// A number of its own, counted from 0 over every object made.
    int ID;
    /// Whether the object is updated.
    bool active;
    /// Whether the object is drawn.
    bool visible;
    /// Whether the object is alive; kill clears it.
    bool alive;
    /// Whether the object is updated and drawn at all; kill clears it.
    bool exists;
    /// The object's kind: one of the _KIND values.
    int quorvaneType;
    std::shared_ptr<QvCameraList> _cameras;
    /// Written only by the container that holds this object.
    group::IQvContainer* container;
};

}  // namespace quorvane
