#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace runtime {

/// Carries an object of a class outside the registry (a kit bitmap, sound, byte array or font, an XML
/// document) inside a Dynamic. The value comes back only as the exact type it was put in as, so a
/// bitmap never reads as a sound. Two boxes of one object are different instances; compare what
/// `get` gives.
class Held final : public Object {
    QV_OBJECT

    /// Boxes value, to be read back with get<T>; `name` is what toString answers. A null value gives null.
    template <class T>
    static Dynamic of(std::shared_ptr<T> value, std::string name = "[object]") {
        if (!value) return Dynamic();
        return Dynamic(std::shared_ptr<Held>(new Held(std::move(value), &typeid(T), std::move(name))));
    }

    /// The held object when the value holds one of exactly type T, else null.
    template <class T>
    static std::shared_ptr<T> get(const Dynamic& value) {
        const auto held = value.instanceAs<Held>();
        if (!held || *held->type_ != typeid(T)) return nullptr;
        return std::static_pointer_cast<T>(held->value_);
    }

    /// The name given when the value was boxed (the held class's dotted name).
    std::string toString() const override { return name_; }

private:
    Held(std::shared_ptr<void> value, const std::type_info* type, std::string name)
        : value_(std::move(value)), type_(type), name_(std::move(name)) {}

    std::shared_ptr<void> value_;
    const std::type_info* type_;
    std::string name_;
};

}  // namespace runtime
