/*
 * Serves field access by name through the table of the object's run-time class.
 */
#include "runtime/Object.h"

#include "runtime/Class.h"

namespace runtime {

std::string Object::toString() const { return getClass().name(); }

Dynamic Object::getField(std::string_view name) {
    const FieldDef* f = getClass().findField(name);
    // A field holding null reads the same as a missing one; hasField tells them apart.
    return f ? f->get(*this) : Dynamic();
}

bool Object::hasField(std::string_view name) const { return getClass().findField(name) != nullptr; }

bool Object::setField(std::string_view name, const Dynamic& value) {
    const FieldDef* f = getClass().findField(name);
    // False means nothing was written; a missing field is tested first.
    if (!f || !f->set) return false;
    f->set(*this, value);
    return true;
}

std::vector<std::string> Object::fieldNames() const { return getClass().fieldNames(); }

}  // namespace runtime
