#pragma once

namespace quorvane::input {

// Least declaration: a finished press-drag-release; the game object destroys it after the step.
class QvSwipe {
public:
    virtual ~QvSwipe() = default;
    virtual void destroy() {}
};

}  // namespace quorvane::input
