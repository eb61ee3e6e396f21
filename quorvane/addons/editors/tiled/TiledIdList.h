#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace quorvane::addons::editors::tiled {

/// A list indexed by local tile id that answers like a list grown to the highest id written (gaps
/// answer none) but stores only the ids written, so a huge id costs nothing by its value.
template <class T>
class TiledIdList {
public:
    /// The highest id written plus one; 0 when empty. Wider than an id, so the top id has a length.
    std::int64_t length() const { return entries_.empty() ? 0 : std::int64_t{entries_.rbegin()->first} + 1; }
    /// Whether no id has been written.
    bool empty() const { return entries_.empty(); }

    /// The entry at id, or null for a gap or a position outside the list.
    const T* get(int id) const {
        auto it = entries_.find(id);
        return it == entries_.end() ? nullptr : &it->second;
    }
    /// Ids must not be negative; the tile-set reader refuses them first.
    void set(int id, T value) { entries_[id] = std::move(value); }

    /// The written entries in id order.
    const std::map<int, T>& entries() const { return entries_; }

private:
    std::map<int, T> entries_;
};

}  // namespace quorvane::addons::editors::tiled
