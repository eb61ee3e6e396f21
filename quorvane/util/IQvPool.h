#pragma once

#include <vector>

namespace quorvane::util {

/// A pool of reusable objects of one type, seen without its factory: what code that only sizes or
/// empties a pool needs.
template <class T>
class IQvPool {
public:
    virtual ~IQvPool() = default;
    /// Makes count more objects now and keeps them ready, so later gets allocate nothing.
    virtual void preAllocate(int count) = 0;
    /// Forgets every spare and hands the pool's former list to the caller, who then owns the spares in it.
    virtual std::vector<T*> clear() = 0;
};

}  // namespace quorvane::util
