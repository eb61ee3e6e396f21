/*
 * Keeps a process-wide table of runtime classes by name and answers questions about their fields
 * and ancestry. Class::define builds an entry and returns a reference to it, and Class::find looks
 * it up later. A child stores a plain pointer to its parent, and instance fields are searched up
 * that chain, whereas static fields are looked up only in the class asked.
 */
#include "runtime/Class.h"

#include <algorithm>
#include <unordered_set>

namespace runtime {

namespace {
using Registry =
    std::unordered_map<std::string, std::unique_ptr<Class>, detail::KeyHash<std::string>, std::equal_to<>>;
Registry& registry() {
    // Made on the first call, so classes registered while the program starts find a ready table
    // whatever order their files are initialized in.
    static Registry classes;
    return classes;
}
}  // namespace

Class::Class(std::string name, const Class* parent, InstanceTest test, Factory factory,
             std::vector<FieldDef> fields, std::vector<StaticFieldDef> staticFields)
    : name_(std::move(name)),
      parent_(parent),
      test_(std::move(test)),
      factory_(std::move(factory)),
      fields_(std::move(fields)),
      staticFields_(std::move(staticFields)) {
    // A later entry of the same name replaces an earlier one, as in the table's source order.
    for (std::size_t i = 0; i < fields_.size(); ++i) byName_[fields_[i].name] = i;
}

const Class& Class::define(std::string name, const Class* parent, InstanceTest test, Factory factory,
                           std::vector<FieldDef> fields, std::vector<StaticFieldDef> staticFields) {
    auto& classes = registry();
    if (classes.find(std::string_view(name)) != classes.end())
        throw Error("Class already registered: " + name);
    // The name is copied here because the table still needs it as the key below.
    auto c = std::make_unique<Class>(name, parent, std::move(test), std::move(factory), std::move(fields),
                                     std::move(staticFields));
    // Stays valid as the table grows: a rehash does not move the Class itself, which lives on the
    // heap.
    const Class& ref = *c;
    classes.emplace(std::move(name), std::move(c));
    return ref;
}

const Class* Class::find(std::string_view name) {
    auto& classes = registry();
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second.get();
}

bool Class::isSubclassOf(const Class& other) const {
    // The walk starts at this class, so a class counts as a subclass of itself.
    for (const Class* c = this; c; c = c->parent_)
        if (c == &other) return true;
    return false;
}

std::shared_ptr<Object> Class::create() const {
    if (!factory_) throw Error("Class " + name_ + " cannot be made without arguments");
    return factory_();
}

const FieldDef* Class::findField(std::string_view name) const {
    // Nearest class first, so a field declared again in a subclass hides the inherited one.
    for (const Class* c = this; c; c = c->parent_) {
        auto it = c->byName_.find(name);
        if (it != c->byName_.end()) return &c->fields_[it->second];
    }
    return nullptr;
}

std::vector<std::string> Class::fieldNames() const {
    std::vector<const Class*> chain;
    for (const Class* c = this; c; c = c->parent_) chain.push_back(c);
    std::vector<std::string> names;
    std::unordered_set<std::string_view> seen;
    // Root class first: a parent with x, y and a child with y, z give x, y, z.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields_)
            if (seen.insert(f.name).second) names.push_back(f.name);
    return names;
}

const StaticFieldDef* Class::findStaticField(std::string_view name) const {
    // A later entry of the same name wins, as in the instance table.
    for (auto it = staticFields_.rbegin(); it != staticFields_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

std::vector<std::string> Class::staticFieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : staticFields_)
        if (std::find(names.begin(), names.end(), f.name) == names.end()) names.push_back(f.name);
    return names;
}

namespace field {
void badValue(std::string_view field, const Dynamic& value) {
    throw Error("Invalid value for field " + std::string(field) + ": " + value.toString());
}
}  // namespace field

}  // namespace runtime
