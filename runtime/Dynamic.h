#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/DynamicValue.h"
#include "runtime/OrderedMap.h"

// The containers a Dynamic holds by reference. A header that only passes values along needs
// runtime/DynamicValue.h alone.
namespace runtime {

class AnonObject : public OrderedMap<std::string, Dynamic> {};
class StringMap : public OrderedMap<std::string, Dynamic> {};
class IntMap : public OrderedMap<int, Dynamic> {};

/// A list value's items, in order: a plain vector shared by every copy of the Dynamic.
class List {
public:
    /// The items, first to last; change them freely.
    std::vector<Dynamic> items;
};

/// A map keyed by values; keys held by reference match by identity, others by value. Entries keep
/// their insertion order; a hash index keeps lookups constant-time however many keys there are.
class ObjectMap {
public:
    /// A key and its value, as iteration yields them.
    using Entry = std::pair<Dynamic, Dynamic>;

    /// Number of entries.
    std::size_t size() const { return entries_.size(); }
    /// The value of key (compared as by ==, so a NaN key is never found), or null; valid until the map next
    /// changes.
    Dynamic* find(const Dynamic& key);
    /// Sets the value of key: a new key goes last, a known one keeps its place.
    void set(Dynamic key, Dynamic value);
    /// Removes key's entry, the later ones keeping their order; false when there was none.
    bool remove(const Dynamic& key);
    /// The first entry, in insertion order.
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    /// Past the last entry.
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    /// A hash that agrees with ==: equal keys hash alike (1 and 1.0 included).
    static std::size_t hashKey(const Dynamic& key);

private:
    std::vector<Entry> entries_;
    std::unordered_multimap<std::size_t, std::size_t> index_;  ///< key hash -> entry position
};

}  // namespace runtime
