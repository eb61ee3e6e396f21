#pragma once

#include "quorvane/system/debug/interaction/tools/Tool.h"

namespace quorvane {
class QvBasic;
class QvObject;
}  // namespace quorvane
namespace quorvane::group {
class QvTypedGroupBase;
template <class T>
class QvTypedGroup;
}  // namespace quorvane::group

namespace quorvane::system::debug::interaction::tools {

/// Kills the selection on Delete under any tool; with Shift the objects also leave every group of
/// the current state. Groups in the selection are left alone. It has no button: made the active
/// tool, it erases at once and gives the activation back.
class Eraser : public Tool {
public:
    Tool* init(Interaction* brain) override;
    /// Erases the selection once Delete has just been let go, whichever tool is active (Shift held:
    /// doDeletion(true)).
    void update() override;
    /// Erases the selection at once (Shift held: doDeletion(true)) and leaves no tool active.
    void activate() override;

    /// Kills the selected objects, with remove also taking them out of every group of the current state, then
    /// empties the selection.
    void doDeletion(bool remove);
    /// Kills every member of the group that is no group, with remove also taking each out of the current
    /// state's groups.
    void findAndDelete(group::QvTypedGroup<QvObject>& group, bool remove = false);
    /// Depth first: the item leaves the parent group and every group nested in it.
    void removeFromMemory(QvBasic* item, group::QvTypedGroupBase& parentGroup);
};

}  // namespace quorvane::system::debug::interaction::tools
