#pragma once

namespace quorvane::util {

/// Makes one new object for a pool. A plain function, so that pools held in statics are
/// initialised at compile time and usable from any other static initialiser.
template <class T>
class PoolFactory {
public:
    /// The function that makes one object; a plain pointer, so a factory is a constant.
    using Function = T* (*)();

    constexpr PoolFactory() = default;
    /// A factory calling the function (null: a factory that makes nothing).
    constexpr explicit PoolFactory(Function function) : _function(function) {}

    /// A factory calling the function; the same as the constructor.
    static constexpr PoolFactory fromFunction(Function function) { return PoolFactory(function); }

    /// A factory that makes a new instance of C with no arguments on every call.
    template <class C = T>
    static constexpr PoolFactory fromClass() {
        return PoolFactory([]() -> T* { return new C(); });
    }

    /// The function the factory calls, or null.
    static constexpr Function getFunction(const PoolFactory& factory) { return factory._function; }

    /// A new object, or null when the factory has no function.
    T* operator()() const { return _function ? _function() : nullptr; }
    /// Whether the factory has a function to call.
    explicit operator bool() const { return _function != nullptr; }

private:
    Function _function = nullptr;
};

}  // namespace quorvane::util
