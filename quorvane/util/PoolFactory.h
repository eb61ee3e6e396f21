#pragma once

namespace quorvane::util {

/// Makes one new object for a pool. A plain function, so that pools held in statics are
/// initialised at compile time and usable from any other static initialiser.
template <class T>
class PoolFactory {
public:
    using Function = T* (*)();

    constexpr PoolFactory() = default;
    constexpr explicit PoolFactory(Function function) : _function(function) {}

    static constexpr PoolFactory fromFunction(Function function) { return PoolFactory(function); }

    /// A factory that makes a new instance of C with no arguments on every call.
    template <class C = T>
    static constexpr PoolFactory fromClass() {
        return PoolFactory([]() -> T* { return new C(); });
    }

    static constexpr Function getFunction(const PoolFactory& factory) { return factory._function; }

    T* operator()() const { return _function ? _function() : nullptr; }
    explicit operator bool() const { return _function != nullptr; }

private:
    Function _function = nullptr;
};

}  // namespace quorvane::util
