#pragma once

#include <vector>

#include "runtime/Dynamic.h"

namespace quorvane::graphics::atlas {

/// Typed views of a parsed rectangle record ("x", "y", "w", "h"); the record is never copied.
/// Missing or null fields read 0, booleans 1 or 0.
class AtlasRect {
public:
    /// Left edge in pixels: "x" (a number written as text is parsed).
    static double get_l(const runtime::Dynamic& rect);
    /// Top edge in pixels: "y" (a number written as text is parsed).
    static double get_t(const runtime::Dynamic& rect);
    /// Right edge in pixels: "x" + "w"; 0 when either holds text.
    static double get_r(const runtime::Dynamic& rect);
    /// Bottom edge in pixels: "y" + "h"; 0 when either holds text.
    static double get_b(const runtime::Dynamic& rect);
};

/// Records written either as an array or as an object keyed by name; anything not an array, null
/// included, counts as a hash.
class HashOrArray {
public:
    /// True when the records are written as an array.
    static bool isArray(const runtime::Dynamic& value) { return value.isArray(); }
    /// True for anything that is not an array, null included.
    static bool isHash(const runtime::Dynamic& value) { return !value.isArray(); }
    /// Null when the value is no array.
    static runtime::Dynamic toArray(const runtime::Dynamic& value);
    /// The value itself, to be read as a record keyed by name; it is not inspected.
    static const runtime::Dynamic& toHash(const runtime::Dynamic& value) { return value; }
    /// The array's elements in order, or the record's field values in its field order (none for null).
    static std::vector<runtime::Dynamic> iterator(const runtime::Dynamic& value);
};

}  // namespace quorvane::graphics::atlas
