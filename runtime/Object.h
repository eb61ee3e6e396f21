#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class Class;
class Dynamic;

/// The base of every class reached by name: it knows its registered class and gives access to the
/// fields of that class's field table (inherited from the parent classes) by name.
class Object {
public:
    virtual ~Object() = default;

    /// The object's registered class (QV_OBJECT declares it), whose field table getField and setField use.
    virtual const Class& getClass() const = 0;
    /// The standard text of the instance; by default the class's full name.
    virtual std::string toString() const;

    /// Reads through the field's getter; null when the class has no such field.
    Dynamic getField(std::string_view name);
    /// Whether the class or a parent has a field of that name, readable or not.
    bool hasField(std::string_view name) const;
    /// Writes through the field's setter; false when the field is missing or has no setter.
    /// A value of the wrong kind for the field throws runtime::Error.
    bool setField(std::string_view name, const Dynamic& value);
    /// The field names, the parent classes' first, each once.
    std::vector<std::string> fieldNames() const;
};

}  // namespace runtime

/// Declares the registered class of an Object subclass: put it in the class body and define
/// `const runtime::Class& T::staticClass()` with runtime::ClassDef (runtime/Class.h).
/// It leaves the class body in the public section.
#define QV_OBJECT                                 \
public:                                           \
    static const ::runtime::Class& staticClass(); \
    const ::runtime::Class& getClass() const override { return staticClass(); }
