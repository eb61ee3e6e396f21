#pragma once

namespace quorvane::util {

/// Anything that holds resources or links and lets go of them explicitly.
class IQvDestroyable {
public:
    virtual ~IQvDestroyable() = default;
    /// Lets go of what the object holds (listeners, pooled parts, links to other objects), so that it
    /// can be dropped or go back to a pool.
    virtual void destroy() = 0;
};

}  // namespace quorvane::util
