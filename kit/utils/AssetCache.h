#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace kit::utils {

// Decoded values of one kind kept by key (normally the asset id), so that asking again gives the
// very same object until the key is removed.
template <class T>
class AssetStore {
public:
    std::shared_ptr<T> get(const std::string& key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : it->second;
    }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void set(const std::string& key, std::shared_ptr<T> value) { values_[key] = std::move(value); }
    bool remove(const std::string& key) { return values_.erase(key) != 0; }
    void clear() { values_.clear(); }
    std::size_t size() const { return values_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<T>> values_;
};

}  // namespace kit::utils
