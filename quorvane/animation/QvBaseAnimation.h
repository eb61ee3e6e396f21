#pragma once

#include <memory>
#include <optional>
#include <string>

#include "quorvane/util/IQvDestroyable.h"

namespace quorvane::animation {

class QvAnimationController;

/// The common part of a sprite's animations: the owning controller, a name and the frame index the
/// animation shows. It never owns its controller; the controller owns it.
class QvBaseAnimation : public util::IQvDestroyable {
public:
    /// An animation of the controller (which owns it) under that name.
    QvBaseAnimation(QvAnimationController* parent, std::optional<std::string> name);
    ~QvBaseAnimation() override = default;
    QvBaseAnimation(const QvBaseAnimation&) = delete;
    QvBaseAnimation& operator=(const QvBaseAnimation&) = delete;

    /// Stores the index and shows it through the controller while this is its current animation.
    virtual int set_curIndex(int index);
    /// The frame index, into the sprite's frames, the animation shows.
    int get_curIndex() const { return curIndex; }
    /// Forgets the controller and the name, so the animation shows nothing more.
    void destroy() override;
    /// Advances the animation by elapsed seconds; the base does nothing.
    virtual void update(double elapsed);
    /// The base has nothing to copy.
    virtual std::shared_ptr<QvBaseAnimation> clone(QvAnimationController* newParent) const;

    /// Null after destroy.
    QvAnimationController* parent;
    /// The name the controller knows it by; none after destroy.
    std::optional<std::string> name;
    /// The frame index shown; write it through set_curIndex.
    int curIndex = 0;
};

}  // namespace quorvane::animation
