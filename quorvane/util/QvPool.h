#pragma once

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "quorvane/util/IQvPool.h"
#include "quorvane/util/PoolFactory.h"

namespace quorvane::util {

/// A stack of spare objects of one type. The pool owns what it makes: callers take objects with
/// get and give them back with put; nothing else deletes them. Spares sit in slots below _count;
/// slots from _count on keep references to objects that were handed out again and are never
/// handed out from there.
template <class T>
class QvPool : public IQvPool<T> {
public:
    /// An empty pool that makes new objects with the factory; constexpr, so a pool in a static is ready
    /// before any other static initialiser runs.
    constexpr explicit QvPool(PoolFactory<T> constructor) : _constructor(constructor) {}
    QvPool(const QvPool&) = delete;
    QvPool& operator=(const QvPool&) = delete;

    /// Spares are owned here; objects in use belong to whoever holds them until they come back.
    ~QvPool() override {
        std::unordered_set<T*> seen;
        for (int i = 0; i < _count; ++i) {
            if (seen.insert(_pool[i]).second) delete _pool[i];
        }
    }

    /// The number of spares ready to hand out.
    int get_length() const { return _count; }
    /// The number of spares ready to hand out (get_length).
    int length() const { return _count; }

    /// The newest spare, or a new object from the factory (not recorded) when there is none.
    T* get() {
        if (_count == 0) return _constructor();
        --_count;
        return _pool[_count];
    }

    /// Gives an object back, ignoring null and objects that are already spares.
    void put(T* obj) {
        if (!obj) return;
        auto it = std::find(_pool.begin(), _pool.end(), obj);
        if (it != _pool.end() && (it - _pool.begin()) < _count) return;
        store(obj);
    }

    /// Gives an object back without looking for it among the spares; the caller guarantees that
    /// it is not one already.
    void putUnsafe(T* obj) {
        if (!obj) return;
        store(obj);
    }

    /// Makes count new objects with the factory and keeps them as spares (they are not destroyed
    /// first); nothing without a factory.
    void preAllocate(int count) override {
        if (!_constructor) return;
        for (int i = 0; i < count; ++i) place(_constructor());
    }

    /// Forgets every spare and hands the former list (left-over references included) to the caller.
    std::vector<T*> clear() override {
        std::vector<T*> old = std::move(_pool);
        _pool = std::vector<T*>();
        _count = 0;
        return old;
    }

private:
    void store(T* obj) {
        obj->destroy();
        place(obj);
    }

    void place(T* obj) {
        if (static_cast<std::size_t>(_count) < _pool.size()) {
            _pool[_count] = obj;
        } else {
            _pool.push_back(obj);
        }
        ++_count;
    }

    std::vector<T*> _pool;
    PoolFactory<T> _constructor;
    int _count = 0;
};

}  // namespace quorvane::util
