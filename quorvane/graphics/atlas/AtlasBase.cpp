/*
 * Reads the edges of loosely typed rectangle records and lists the records of a collection,
 * whichever of its two layouts it uses.
 */
#include "quorvane/graphics/atlas/AtlasBase.h"

#include "runtime/Std.h"

namespace quorvane::graphics::atlas {

namespace {

double read(const runtime::Dynamic& v) {
    if (v.isNumber()) return v.asFloat();
    if (v.isBool()) return v.asBool() ? 1 : 0;
    if (v.isString()) return runtime::Std::parseFloat(v.asString());
    return 0;
}

double field(const runtime::Dynamic& rect, const char* name) {
    // A value without fields reads 0 here, before any lookup by name.
    return rect.hasFields() ? read(rect.field(name)) : 0;
}

// Text is refused here rather than parsed: "x" as the text "10" with "w" 5 gives a left edge of 10
// but a right edge of 0, while the numbers 10 and 5 give 15.
double sum(const runtime::Dynamic& rect, const char* a, const char* b) {
    if (!rect.hasFields()) return 0;
    const runtime::Dynamic va = rect.field(a), vb = rect.field(b);
    if (va.isString() || vb.isString()) return 0;
    return read(va) + read(vb);
}

}  // namespace

double AtlasRect::get_l(const runtime::Dynamic& rect) { return field(rect, "x"); }
double AtlasRect::get_t(const runtime::Dynamic& rect) { return field(rect, "y"); }
double AtlasRect::get_r(const runtime::Dynamic& rect) { return sum(rect, "x", "w"); }
double AtlasRect::get_b(const runtime::Dynamic& rect) { return sum(rect, "y", "h"); }

runtime::Dynamic HashOrArray::toArray(const runtime::Dynamic& value) {
    return value.isArray() ? value : runtime::Dynamic();
}

std::vector<runtime::Dynamic> HashOrArray::iterator(const runtime::Dynamic& value) {
    if (value.isArray()) return value.asArray();
    std::vector<runtime::Dynamic> out;
    for (const std::string& name : value.fieldNames()) out.push_back(value.field(name));
    return out;
}

}  // namespace quorvane::graphics::atlas
