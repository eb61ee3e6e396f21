#pragma once

#include "quorvane/util/IQvDestroyable.h"

namespace quorvane::util {

/// An object that knows the pool it goes back to.
class IQvPooled : public IQvDestroyable {
public:
    /// Back to the pool; the caller must not use the object afterwards.
    virtual void put() = 0;
    /// Back to the pool only when the object was handed out as a weak temporary.
    virtual void putWeak() = 0;
};

}  // namespace quorvane::util
