#pragma once

namespace quorvane::util {

/// Anything that holds resources or links and lets go of them explicitly.
class IQvDestroyable {
public:
    virtual ~IQvDestroyable() = default;
    virtual void destroy() = 0;
};

}  // namespace quorvane::util
