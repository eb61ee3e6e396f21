#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace kit::display {
class BitmapData;
}
namespace kit::media {
class Sound;
}
namespace kit::text {
class Font;
}

namespace kit::utils {

/// Decoded values of one kind kept by key (normally the asset id), so that asking again gives the
/// very same object until the key is removed.
template <class T>
class AssetStore {
public:
    /// The value kept under the key, or null.
    std::shared_ptr<T> get(const std::string& key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : it->second;
    }
    /// Whether a value is kept under the key (a null one included).
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    /// Keeps the value under the key, replacing any.
    void set(const std::string& key, std::shared_ptr<T> value) { values_[key] = std::move(value); }
    /// Forgets the key; false when nothing was kept under it.
    bool remove(const std::string& key) { return values_.erase(key) != 0; }
    /// Forgets every key.
    void clear() { values_.clear(); }
    /// Number of keys kept.
    std::size_t size() const { return values_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<T>> values_;
};

/// The values that Assets decoded with its cache on, by asset id. Each kind has its own store; a
/// getter for a new kind adds a store here.
class AssetCache {
public:
    /// The bitmap kept under the key, or null.
    std::shared_ptr<display::BitmapData> getBitmapData(const std::string& key) const {
        return bitmapData.get(key);
    }
    /// Whether a bitmap is kept under the key.
    bool hasBitmapData(const std::string& key) const { return bitmapData.has(key); }
    /// Keeps the bitmap under the key, replacing any.
    void setBitmapData(const std::string& key, std::shared_ptr<display::BitmapData> value) {
        bitmapData.set(key, std::move(value));
    }
    /// The next getBitmapData of the key decodes the file afresh.
    void removeBitmapData(const std::string& key) { bitmapData.remove(key); }

    /// Decoded sounds (getSound) and streamed ones (getMusic) are kept apart.
    ///@{
    void removeSound(const std::string& key) { sound.remove(key); }
    void removeMusic(const std::string& key) { music.remove(key); }
    void removeFont(const std::string& key) { font.remove(key); }
    ///@}

    /// Forgets every kept value of every kind; the next requests decode afresh.
    void clear() {
        bitmapData.clear();
        sound.clear();
        music.clear();
        font.clear();
    }

    /// Decoded bitmaps, by asset id.
    AssetStore<display::BitmapData> bitmapData;
    /// Sounds decoded whole, by asset id.
    AssetStore<media::Sound> sound;
    /// Streamed sounds, by asset id.
    AssetStore<media::Sound> music;
    /// Fonts, by asset id.
    AssetStore<text::Font> font;
};

}  // namespace kit::utils
