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
    QvBaseAnimation(QvAnimationController* parent, std::optional<std::string> name);
    ~QvBaseAnimation() override = default;
    QvBaseAnimation(const QvBaseAnimation&) = delete;
    QvBaseAnimation& operator=(const QvBaseAnimation&) = delete;

    /// Stores the index and shows it through the controller while this is its current animation.
    virtual int set_curIndex(int index);
    int get_curIndex() const { return curIndex; }
    void destroy() override;
    virtual void update(double elapsed);
    /// The base has nothing to copy.
    virtual std::shared_ptr<QvBaseAnimation> clone(QvAnimationController* newParent) const;

    /// Null after destroy.
    QvAnimationController* parent;
    std::optional<std::string> name;
    int curIndex = 0;
};

}  // namespace quorvane::animation
