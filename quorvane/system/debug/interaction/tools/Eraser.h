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
    void update() override;
    void activate() override;

    void doDeletion(bool remove);
    void findAndDelete(group::QvTypedGroup<QvObject>& group, bool remove = false);
    /// Depth first: the item leaves the parent group and every group nested in it.
    void removeFromMemory(QvBasic* item, group::QvTypedGroupBase& parentGroup);
};

}  // namespace quorvane::system::debug::interaction::tools
