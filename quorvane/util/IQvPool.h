#pragma once

#include <vector>

namespace quorvane::util {

template <class T>
class IQvPool {
public:
    virtual ~IQvPool() = default;
    virtual void preAllocate(int count) = 0;
    virtual std::vector<T*> clear() = 0;
};

}  // namespace quorvane::util
