/*
 * Holds the group code that does not depend on the member type: finding the group behind an
 * object, warnings, default cameras and slot picking and ordering. The template in the header
 * calls these helpers and passes slot numbers rather than members. The closing instantiations
 * supply the code that the header's extern declarations leave out.
 */
#include "quorvane/group/QvTypedGroup.h"

#include <algorithm>

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"

namespace quorvane::group {

// Null is a constant initialiser, so a hook installed during static start-up is not overwritten
// later.
QvTypedGroupBase* (*QvTypedGroupBase::innerGroupOf)(QvBasic*) = nullptr;

QvTypedGroupBase* QvTypedGroupBase::resolveGroup(QvBasic* basic) {
    if (!basic) return nullptr;
    if (basic->quorvaneType == GROUP_KIND) return dynamic_cast<QvTypedGroupBase*>(basic);
    if (basic->quorvaneType == SPRITEGROUP_KIND && innerGroupOf) return innerGroupOf(basic);
    return nullptr;
}

void QvTypedGroupBase::warnNullAdd() {
    QvG::log->warnAlways(runtime::Dynamic("Cannot add a `null` object to a QvGroup."));
}

void QvTypedGroupBase::warnNullInsert() {
    QvG::log->warnAlways(runtime::Dynamic("Cannot insert a `null` object into a QvGroup."));
}

std::shared_ptr<QvCameraList> QvTypedGroupBase::defaultCameras() { return QvCamera::_defaultCameras; }

void QvTypedGroupBase::setDefaultCameras(std::shared_ptr<QvCameraList> list) {
    QvCamera::_defaultCameras = std::move(list);
}

// Draws from a list of indices (0, 1, 2 for size 3), so the pick is itself a slot number; a null
// pick gives slot 0, hence getRandom turns empty groups away first.
std::size_t QvTypedGroupBase::randomSlot(std::size_t size, int start, int end) {
    if (start < 0) start = 0;
    std::vector<int> slots(size);
    for (std::size_t i = 0; i < size; ++i) slots[i] = static_cast<int>(i);
    int* picked = QvG::random->getObject(slots, nullptr, start, end);
    return picked ? static_cast<std::size_t>(*picked) : 0;
}

std::vector<std::size_t> QvTypedGroupBase::stableSlotOrder(
    std::size_t size, const std::function<bool(std::size_t, std::size_t)>& before) {
    std::vector<std::size_t> slots(size);
    for (std::size_t i = 0; i < size; ++i) slots[i] = i;
    std::stable_sort(slots.begin(), slots.end(), before);
    return slots;
}

template class QvTypedGroup<QvBasic>;
template class QvTypedGroup<QvSprite>;

}  // namespace quorvane::group
