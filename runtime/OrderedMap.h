#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace runtime {

namespace detail {
template <class K>
struct KeyHash : std::hash<K> {};

/// Text keys are looked up by string_view without building a std::string.
template <>
struct KeyHash<std::string> {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class K>
using LookupKey = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, const K&>;
}  // namespace detail

/// A map that keeps its entries in insertion order; replacing a value keeps the entry's place.
template <class K, class V>
class OrderedMap {
public:
    /// A key and its value, as iteration yields them.
    using Entry = std::pair<K, V>;
    /// How lookups take a key: text keys as a string_view, so no std::string is built for one.
    using Key = detail::LookupKey<K>;
    /// Walks the entries in insertion order.
    using iterator = typename std::vector<Entry>::iterator;
    /// Walks the entries in insertion order, read only.
    using const_iterator = typename std::vector<Entry>::const_iterator;

    /// Number of entries.
    std::size_t size() const { return entries_.size(); }
    /// True when there is no entry.
    bool empty() const { return entries_.empty(); }
    /// True when key has an entry, whatever its value.
    bool contains(Key key) const { return index_.find(key) != index_.end(); }

    /// The value of key, or null when absent; valid until an entry is added or removed.
    V* find(Key key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    /// The value of key, read only, or null when absent.
    const V* find(Key key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    /// Sets the value of key: a new key goes last, a known one keeps its place.
    void set(K key, V value) {
        if (V* v = find(key)) {
            *v = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
    }

    /// The value of key, made default first when absent.
    V& operator[](Key key) {
        if (V* v = find(key)) return *v;
        set(K(key), V());
        return entries_.back().second;
    }

    /// Removes key's entry, the later ones keeping their order; false when there was none. Linear in
    /// the entries after it.
    bool remove(Key key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        std::size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < entries_.size(); ++i) index_.find(Key(entries_[i].first))->second = i;
        return true;
    }

    /// Removes every entry.
    void clear() {
        entries_.clear();
        index_.clear();
    }

    /// The keys in insertion order, copied.
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(entries_.size());
        for (const auto& e : entries_) out.push_back(e.first);
        return out;
    }

    /// The first entry; a value may be changed through the iterator, a key must not.
    iterator begin() { return entries_.begin(); }
    /// Past the last entry.
    iterator end() { return entries_.end(); }
    /// The first entry, read only.
    const_iterator begin() const { return entries_.begin(); }
    /// Past the last entry, read only.
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t, detail::KeyHash<K>, std::equal_to<>> index_;
};

}  // namespace runtime
