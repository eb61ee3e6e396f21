/*
 * Supplies the defaults that animations inherit: update does nothing and clone yields null unless
 * a subclass overrides them.
 */
#include "quorvane/animation/QvBaseAnimation.h"

#include "quorvane/animation/QvAnimationController.h"

namespace quorvane::animation {

QvBaseAnimation::QvBaseAnimation(QvAnimationController* parent, std::optional<std::string> name)
    : parent(parent), name(std::move(name)) {}

int QvBaseAnimation::set_curIndex(int index) {
    curIndex = index;
    // Animations that are not current, or were destroyed, only store the index and leave the
    // sprite alone.
    if (parent && parent->_curAnim.get() == this) parent->set_frameIndex(index);
    return index;
}

void QvBaseAnimation::destroy() {
    parent = nullptr;
    name = std::nullopt;
}

void QvBaseAnimation::update(double) {}

std::shared_ptr<QvBaseAnimation> QvBaseAnimation::clone(QvAnimationController*) const { return nullptr; }

}  // namespace quorvane::animation
