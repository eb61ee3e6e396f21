#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Object.h"
#include "runtime/RegisteredClass.h"

namespace runtime {

// Conversions between field types and Dynamic, used by the field tables.
namespace field {

inline Dynamic toDynamic(const Dynamic& v) { return v; }
inline Dynamic toDynamic(bool v) { return Dynamic(v); }
inline Dynamic toDynamic(int v) { return Dynamic(v); }
inline Dynamic toDynamic(double v) { return Dynamic(v); }
inline Dynamic toDynamic(float v) { return Dynamic(static_cast<double>(v)); }
inline Dynamic toDynamic(const std::string& v) { return Dynamic(v); }
inline Dynamic toDynamic(const char* v) { return v ? Dynamic(v) : Dynamic(); }
inline Dynamic toDynamic(const std::optional<std::string>& v) { return v ? Dynamic(*v) : Dynamic(); }
inline Dynamic toDynamic(const std::optional<int>& v) { return v ? Dynamic(*v) : Dynamic(); }
inline Dynamic toDynamic(const std::optional<double>& v) { return v ? Dynamic(*v) : Dynamic(); }
template <class U, class = std::enable_if_t<std::is_base_of_v<Object, U>>>
Dynamic toDynamic(const std::shared_ptr<U>& v) {
    return Dynamic(v);
}
template <class U, class = std::enable_if_t<std::is_base_of_v<Object, U>>>
Dynamic toDynamic(U* v) {
    return Dynamic::borrowed(v);
}

[[noreturn]] void badValue(std::string_view field, const Dynamic& value);

template <class V>
V fromDynamic(const Dynamic& v, std::string_view name) {
    using std::is_same_v;
    if constexpr (is_same_v<V, Dynamic>) {
        return v;
    } else if constexpr (is_same_v<V, bool>) {
        if (v.isBool()) return v.asBool();
    } else if constexpr (is_same_v<V, int>) {
        if (v.isInt()) return v.asInt();
        if (v.isFloat()) return toInt(v.asFloat());
    } else if constexpr (is_same_v<V, double> || is_same_v<V, float>) {
        if (v.isNumber()) return static_cast<V>(v.asFloat());
    } else if constexpr (is_same_v<V, std::string>) {
        if (v.isString()) return v.asString();
    } else if constexpr (is_same_v<V, std::optional<std::string>>) {
        if (v.isNull()) return std::nullopt;
        if (v.isString()) return v.asString();
    } else if constexpr (is_same_v<V, std::optional<int>>) {
        if (v.isNull()) return std::nullopt;
        if (v.isNumber()) return fromDynamic<int>(v, name);
    } else if constexpr (is_same_v<V, std::optional<double>>) {
        if (v.isNull()) return std::nullopt;
        if (v.isNumber()) return v.asFloat();
    } else {
        using U = typename V::element_type;  // std::shared_ptr<U>, U derived from Object
        static_assert(std::is_base_of_v<Object, U>, "unsupported field type");
        if (v.isNull()) return nullptr;
        if (auto p = v.instanceAs<U>()) return p;
    }
    badValue(name, v);
}

template <class M>
struct SetterArg;
/// The value type a member setter takes.
template <class C, class R, class A>
struct SetterArg<R (C::*)(A)> {
    /// The argument's type without reference or const.
    using type = std::decay_t<A>;
};
/// The value type a static setter takes.
template <class R, class A>
struct SetterArg<R (*)(A)> {
    /// The argument's type without reference or const.
    using type = std::decay_t<A>;
};

}  // namespace field

/// Builds and registers a class for T:
///   const runtime::Class& QvThing::staticClass() {
///       static const runtime::Class& c = runtime::ClassDef<QvThing>("quorvane.QvThing")
///           .parent<QvBasic>().factory().field("x", &QvThing::x)
///           .property("alpha", &QvThing::get_alpha, &QvThing::set_alpha).done();
///       return c;
///   }
///   QV_REGISTER_CLASS(QvThing)   // at namespace scope, so the name resolves from start-up
template <class T>
class ClassDef {
public:
    /// Starts the class of that full dotted name; nothing is registered before done().
    explicit ClassDef(std::string name) : name_(std::move(name)) {}

    /// The registered parent class, a base of T: its fields are inherited and isInstance follows it.
    template <class P>
    ClassDef& parent() {
        static_assert(std::is_base_of_v<P, T>, "the parent must be a base class");
        parent_ = &P::staticClass();
        return *this;
    }

    /// A factory that makes T with T::make() when T has one (two-phase construction), else make_shared.
    ClassDef& factory() {
        if constexpr (requires { T::make(); }) {
            factory_ = [] { return std::shared_ptr<Object>(T::make()); };
        } else {
            factory_ = [] { return std::shared_ptr<Object>(std::make_shared<T>()); };
        }
        return *this;
    }
    /// A factory of one's own, for a T that needs arguments or set-up to be made.
    ClassDef& factory(std::function<std::shared_ptr<T>()> make) {
        factory_ = [make = std::move(make)] { return std::shared_ptr<Object>(make()); };
        return *this;
    }

    /// A data member, read and written directly.
    template <class V>
    ClassDef& field(std::string name, V T::*member) {
        std::string label = name;
        return add(
            std::move(name), [member](Object& o) { return field::toDynamic(self(o).*member); },
            [member, label](Object& o, const Dynamic& v) {
                self(o).*member = field::fromDynamic<V>(v, label);
            });
    }
    /// A data member that can be read but not written by name; setField answers false for it.
    template <class V>
    ClassDef& readOnlyField(std::string name, V T::*member) {
        return add(
            std::move(name), [member](Object& o) { return field::toDynamic(self(o).*member); }, nullptr);
    }

    /// A read-only property: `get` is a member function of T or a callable taking T&.
    template <class G>
    ClassDef& getter(std::string name, G get) {
        return add(std::move(name), makeGetter(get), nullptr);
    }

    /// A property with accessors: `set` is a member function of T taking the value (its result is
    /// ignored), or a callable taking (T&, const Dynamic&).
    template <class G, class S>
    ClassDef& property(std::string name, G get, S set) {
        std::function<void(Object&, const Dynamic&)> setter;
        if constexpr (std::is_member_function_pointer_v<S>) {
            using A = typename field::SetterArg<S>::type;
            std::string label = name;
            setter = [set, label](Object& o, const Dynamic& v) {
                (self(o).*set)(field::fromDynamic<A>(v, label));
            };
        } else {
            setter = [set](Object& o, const Dynamic& v) { set(self(o), v); };
        }
        return add(std::move(name), makeGetter(get), std::move(setter));
    }

    /// A static property: `get` takes no argument; `set` is a function taking the value (a static
    /// setter; its result is ignored) or a callable taking const Dynamic&.
    template <class G, class S>
    ClassDef& staticProperty(std::string name, G get, S set) {
        std::function<void(const Dynamic&)> setter;
        if constexpr (std::is_pointer_v<S> && std::is_function_v<std::remove_pointer_t<S>>) {
            using A = typename field::SetterArg<S>::type;
            std::string label = name;
            setter = [set, label](const Dynamic& v) { set(field::fromDynamic<A>(v, label)); };
        } else {
            setter = [set](const Dynamic& v) { set(v); };
        }
        statics_.push_back(StaticFieldDef{
            std::move(name), [get] { return field::toDynamic(std::invoke(get)); }, std::move(setter)});
        return *this;
    }

    /// Registers the class and returns it; throws runtime::Error when the name is already registered.
    const Class& done() {
        return Class::define(
            std::move(name_), parent_, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
            std::move(factory_), std::move(fields_), std::move(statics_));
    }

private:
    static T& self(Object& o) { return static_cast<T&>(o); }

    template <class G>
    static std::function<Dynamic(Object&)> makeGetter(G get) {
        return [get](Object& o) { return field::toDynamic(std::invoke(get, self(o))); };
    }

    ClassDef& add(std::string name, std::function<Dynamic(Object&)> get,
                  std::function<void(Object&, const Dynamic&)> set) {
        fields_.push_back(FieldDef{std::move(name), std::move(get), std::move(set)});
        return *this;
    }

    std::string name_;
    const Class* parent_ = nullptr;
    Class::Factory factory_;
    std::vector<FieldDef> fields_;
    std::vector<StaticFieldDef> statics_;
};

}  // namespace runtime

#define QV_REGISTER_CLASS_JOIN2(a, b) a##b
#define QV_REGISTER_CLASS_JOIN(a, b) QV_REGISTER_CLASS_JOIN2(a, b)
/// Registers T's class while the program starts, so that Class::find knows it before its first use.
#define QV_REGISTER_CLASS(T)                                                                         \
    namespace {                                                                                      \
    [[maybe_unused]] const ::runtime::Class& QV_REGISTER_CLASS_JOIN(qvRegisteredClass_,              \
                                                                    __COUNTER__) = T::staticClass(); \
    }
