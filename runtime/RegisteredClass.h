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
    std::string name;
    std::function<Dynamic(Object&)> get;
    std::function<void(Object&, const Dynamic&)> set;  ///< empty for a read-only field
};

/// A static field of a class, reached through the class used as a value (Dynamic::ofClass).
struct StaticFieldDef {
    std::string name;
    std::function<Dynamic()> get;
    std::function<void(const Dynamic&)> set;  ///< empty for a read-only field
};

/// A registered class: full dotted name ("quorvane.util.QvSort"), parent, instance test, an optional
/// factory with no arguments and a field table. Classes are made with ClassDef and live as long as the
/// program; they are found by name once registered.
class Class {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;
    using InstanceTest = std::function<bool(const Object&)>;

    static const Class* find(std::string_view name);

    const std::string& name() const { return name_; }
    const Class* parent() const { return parent_; }

    /// Whether the object is of this class or of a subclass.
    bool isInstance(const Object& o) const { return test_(o); }
    bool isInstance(const Object* o) const { return o && test_(*o); }
    bool isInstance(const Dynamic& v) const { return v.isInstance() && test_(*v.asInstance()); }
    /// Whether this class is `other` or descends from it through the registered parents.
    bool isSubclassOf(const Class& other) const;

    bool hasFactory() const { return static_cast<bool>(factory_); }
    /// A new instance made by the factory; throws runtime::Error when the class has none.
    std::shared_ptr<Object> create() const;

    /// The field of that name in this class's table or, failing that, in its parents' tables.
    const FieldDef* findField(std::string_view name) const;
    std::vector<std::string> fieldNames() const;

    /// This class's own static fields; statics are not inherited.
    const StaticFieldDef* findStaticField(std::string_view name) const;
    std::vector<std::string> staticFieldNames() const;

    /// Registers a class; a second registration of the same name throws runtime::Error.
    static const Class& define(std::string name, const Class* parent, InstanceTest test, Factory factory,
                               std::vector<FieldDef> fields, std::vector<StaticFieldDef> staticFields = {});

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
