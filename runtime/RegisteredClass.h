#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/DynamicValue.h"
#include "runtime/OrderedMap.h"

// The registered class as a value; runtime/Class.h adds ClassDef, which builds and registers one.
namespace runtime {

/// One entry of a class's field table: a getter and, for writable fields, a setter.
struct FieldDef {
    /// The field's name, as field() and setField take it.
    std::string name;
    /// Reads the field of an instance of the class.
    std::function<Dynamic(Object&)> get;
    std::function<void(Object&, const Dynamic&)> set;  ///< empty for a read-only field
};

/// A static field of a class, reached through the class used as a value (Dynamic::ofClass).
struct StaticFieldDef {
    /// The static field's name, as field() on the class value takes it.
    std::string name;
    /// Reads the static field.
    std::function<Dynamic()> get;
    std::function<void(const Dynamic&)> set;  ///< empty for a read-only field
};

/// A registered class: full dotted name ("quorvane.util.QvSort"), parent, instance test, an optional
/// factory with no arguments and a field table. Classes are made with ClassDef and live as long as the
/// program; they are found by name once registered.
class Class {
public:
    /// Makes a new instance with no arguments.
    using Factory = std::function<std::shared_ptr<Object>()>;
    /// Whether an object is of the class or of a subclass (a dynamic_cast in ClassDef).
    using InstanceTest = std::function<bool(const Object&)>;

    /// The registered class of that full dotted name, or null.
    static const Class* find(std::string_view name);

    /// The full dotted name, as registered.
    const std::string& name() const { return name_; }
    /// The registered parent, or null for a root class.
    const Class* parent() const { return parent_; }

    /// Whether the object is of this class or of a subclass.
    bool isInstance(const Object& o) const { return test_(o); }
    /// Null is no instance.
    bool isInstance(const Object* o) const { return o && test_(*o); }
    /// False for every value that is not an instance.
    bool isInstance(const Dynamic& v) const { return v.isInstance() && test_(*v.asInstance()); }
    /// Whether this class is `other` or descends from it through the registered parents.
    bool isSubclassOf(const Class& other) const;

    /// Whether create() can make an instance.
    bool hasFactory() const { return static_cast<bool>(factory_); }
    /// A new instance made by the factory; throws runtime::Error when the class has none.
    std::shared_ptr<Object> create() const;

    /// The field of that name in this class's table or, failing that, in its parents' tables.
    const FieldDef* findField(std::string_view name) const;
    /// Every field name, the root class's first, each name once even when a subclass redefines it.
    std::vector<std::string> fieldNames() const;

    /// This class's own static fields; statics are not inherited.
    const StaticFieldDef* findStaticField(std::string_view name) const;
    /// This class's own static field names in definition order, each once.
    std::vector<std::string> staticFieldNames() const;

    /// Registers a class; a second registration of the same name throws runtime::Error.
    static const Class& define(std::string name, const Class* parent, InstanceTest test, Factory factory,
                               std::vector<FieldDef> fields, std::vector<StaticFieldDef> staticFields = {});

    /// Made by define (through ClassDef); public only for make_unique. Classes are never copied: they are
    /// compared by address.
    Class(std::string name, const Class* parent, InstanceTest test, Factory factory,
          std::vector<FieldDef> fields, std::vector<StaticFieldDef> staticFields = {});
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

private:
    std::string name_;
    const Class* parent_;
    InstanceTest test_;
    Factory factory_;
    std::vector<FieldDef> fields_;
    std::vector<StaticFieldDef> staticFields_;
    std::unordered_map<std::string, std::size_t, detail::KeyHash<std::string>, std::equal_to<>> byName_;
};

}  // namespace runtime
