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

class List {
public:
    std::vector<Dynamic> items;
};

/// A map keyed by values; keys held by reference match by identity, others by value. Entries keep
/// their insertion order; a hash index keeps lookups constant-time however many keys there are.
class ObjectMap {
public:
    using Entry = std::pair<Dynamic, Dynamic>;

    std::size_t size() const { return entries_.size(); }
    Dynamic* find(const Dynamic& key);
    void set(Dynamic key, Dynamic value);
    bool remove(const Dynamic& key);
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    /// A hash that agrees with ==: equal keys hash alike (1 and 1.0 included).
    static std::size_t hashKey(const Dynamic& key);

private:
    std::vector<Entry> entries_;
    std::unordered_multimap<std::size_t, std::size_t> index_;  ///< key hash -> entry position
};

}  // namespace runtime
