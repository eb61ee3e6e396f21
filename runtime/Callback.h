#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "runtime/Error.h"

namespace runtime {

template <class Signature>
class Callback;

/// A function value with identity, so listener lists can refuse duplicates and remove by value:
/// - bind(obj, &T::method): equal to every other binding of that method to that object;
/// - a free function: equal when the function is the same;
/// - a lambda or other callable: equal only to itself and its copies.
/// A default-constructed Callback is null.
template <class R, class... A>
class Callback<R(A...)> {
public:
    Callback() = default;
    /// Null, as the default: calling it throws.
    Callback(std::nullptr_t) {}

    /// A free function; a null pointer gives a null callback. Equal to every callback of the same function.
    /// Defined below the class, so that an explicit instantiation declaration of a callback type spares the
    /// files that see it compiling this constructor.
    Callback(R (*fn)(A...));

    /// A lambda or other callable, equal only to itself and its copies: keep the copy to remove it later.
    template <class F,
              class = std::enable_if_t<
                  !std::is_same_v<std::decay_t<F>, Callback> && !std::is_pointer_v<std::decay_t<F>> &&
                  !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_v<F&, A...>>>
    Callback(F&& f) : fn_(std::forward<F>(f)), kind_(Kind::Unique), token_(std::make_shared<char>(0)) {}

    /// Binds a member function to an object that outlives the callback (the object removes its
    /// listeners in destroy). Two bindings of one method to one object compare equal.
    template <class T, class M>
    static Callback bind(T* obj, M T::*method) {
        Callback cb;
        if (!obj || !method) return cb;
        cb.fn_ = [obj, method](A... args) -> R { return std::invoke(method, obj, std::forward<A>(args)...); };
        cb.kind_ = Kind::Bound;
        cb.object_ = static_cast<const void*>(obj);
        cb.type_ = &typeid(method);
        cb.storeBytes(method);
        return cb;
    }

    template <class T, class M>
    /// The same binding through a shared object; the callback holds no reference to it.
    static Callback bind(const std::shared_ptr<T>& obj, M T::*method) {
        return bind(obj.get(), method);
    }

    /// True when there is a function to call, as !isNull().
    explicit operator bool() const { return kind_ != Kind::Null; }
    /// True for a default or nullptr callback, a null function pointer or a bind to null.
    bool isNull() const { return kind_ == Kind::Null; }

    /// Calls the function; throws runtime::Error on a null callback.
    R operator()(A... args) const {
        if (kind_ == Kind::Null) throw Error("Null function reference");
        return fn_(std::forward<A>(args)...);
    }

    /// The object a bound callback was made with, or null.
    const void* boundObject() const { return kind_ == Kind::Bound ? object_ : nullptr; }

    /// Equal by the rules above; two null callbacks are equal.
    friend bool operator==(const Callback& a, const Callback& b) {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
            case Kind::Null:
                return true;
            case Kind::Unique:
                return a.token_ == b.token_;
            case Kind::Free:
            case Kind::Bound:
                return a.object_ == b.object_ && *a.type_ == *b.type_ &&
                       std::memcmp(a.bytes_, b.bytes_, sizeof a.bytes_) == 0;
        }
        return false;
    }
    /// Not equal by the rules above.
    friend bool operator!=(const Callback& a, const Callback& b) { return !(a == b); }
    /// True for a null callback.
    friend bool operator==(const Callback& a, std::nullptr_t) { return a.isNull(); }

private:
    enum class Kind { Null, Free, Bound, Unique };

    template <class P>
    void storeBytes(const P& p) {
        static_assert(sizeof(P) <= sizeof(bytes_), "function pointer too large");
        std::memcpy(bytes_, &p, sizeof(P));
    }

    std::function<R(A...)> fn_;
    Kind kind_ = Kind::Null;
    const void* object_ = nullptr;
    const std::type_info* type_ = nullptr;
    unsigned char bytes_[2 * sizeof(void*)] = {};
    std::shared_ptr<char> token_;
};

template <class R, class... A>
Callback<R(A...)>::Callback(R (*fn)(A...)) {
    if (!fn) return;
    fn_ = fn;
    kind_ = Kind::Free;
    type_ = &typeid(fn);
    storeBytes(fn);
}

}  // namespace runtime
