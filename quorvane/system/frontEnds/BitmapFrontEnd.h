#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace kit::display {
class BitmapData;
}
namespace kit::events {
class Event;
}
namespace runtime {
class Class;
}
namespace quorvane::math {
class QvBasePoint;
class QvRect;
}  // namespace quorvane::math
namespace quorvane::graphics {
class QvGraphic;
}
namespace quorvane::graphics::frames {
class QvFrame;
}
namespace quorvane::system {
class QvGraphicAsset;
}

namespace quorvane::system::frontEnds {

/// The engine's cache of graphics by key (QvG.bitmap). Removing a graphic through it destroys the
/// graphic (removeKey only forgets the key), and every removal by key also drops the key from the
/// kit's bitmap cache so that the next load decodes afresh. It also owns the shared white-pixel
/// frame and the render context's largest texture side.
class BitmapFrontEnd {
public:
    /// A shared cached graphic.
    using GraphicPtr = std::shared_ptr<graphics::QvGraphic>;
    /// A cache key; none where the caller gave none.
    using Key = std::optional<std::string>;

    BitmapFrontEnd();
    BitmapFrontEnd(const BitmapFrontEnd&) = delete;
    BitmapFrontEnd& operator=(const BitmapFrontEnd&) = delete;

    /// Every cached graphic under its own key; made by reset when absent.
    std::optional<std::unordered_map<std::string, GraphicPtr>> _cache;
    std::shared_ptr<graphics::frames::QvFrame> _whitePixel;
    /// Shared by all base keys; never reset.
    int _lastUniqueKeyIndex = 0;
    /// -1 (any negative value) until measured; shared by all instances.
    static inline int _maxTextureSize = -1;

    /// Measured once: the context's GL_MAX_TEXTURE_SIZE in tile mode, 0 in blit mode or without an
    /// answer.
    int get_maxTextureSize();
    /// The shared opaque white frame, made on first use on a persistent graphic.
    std::shared_ptr<graphics::frames::QvFrame> get_whitePixel();

    /// Whether a graphic is cached under the key.
    bool checkCache(const std::string& key) const;
    /// The graphic cached under the key, or null.
    GraphicPtr get(const std::string& key) const;
    /// Stores the graphic under its own key, replacing any entry. A null graphic, or one without a
    /// key, is not stored.
    GraphicPtr addGraphic(const GraphicPtr& graphic);
    /// A graphic, a bitmap, or anything else as an asset key (its text form).
    GraphicPtr add(const QvGraphicAsset& source, bool unique = false, const Key& key = std::nullopt);
    /// A graphic of one ARGB colour, cached under "WxH:COLOR" (the colour as a signed decimal) or the key
    /// given; the cached one is answered when the key is taken, unless unique asks for a free key.
    GraphicPtr create(int width, int height, std::uint32_t color, bool unique = false,
                      const Key& key = std::nullopt);
    /// The first key whose graphic holds that very bitmap.
    Key findKeyForBitmap(const kit::display::BitmapData* bmd) const;
    /// The class's full dotted name, the key its pictures are cached under.
    static std::string getKeyForClass(const runtime::Class& source);
    /// The base key ("pixels" when none) when free, else the base with the next free counter.
    std::string getUniqueKey(const Key& baseKey = std::nullopt);
    /// The caller's key, else the system's; made free with getUniqueKey when unique or when there is neither.
    std::string generateKey(const Key& systemKey, const Key& userKey, bool unique = false);
    /// The key with "_Region:x_y_w_h", "_FrameSize:x_y", "_Spaces:x_y", "_Border:x_y" for the
    /// arguments given, in that order; none of them is kept or released.
    static std::string getKeyWithSpacesAndBorders(const Key& key,
                                                  const math::QvBasePoint* frameSize = nullptr,
                                                  const math::QvBasePoint* frameSpacing = nullptr,
                                                  const math::QvBasePoint* frameBorder = nullptr,
                                                  const math::QvRect* region = nullptr);

    /// Drops the graphic's key and destroys it unless it is destroyed already.
    void remove(const GraphicPtr& graphic);
    /// Drops the key (here and in the kit's bitmap cache) and destroys its graphic unless destroyed already;
    /// none does nothing.
    void removeByKey(const Key& key);
    /// Only with a use count of exactly 0 and persist clear.
    void removeIfNoUse(const GraphicPtr& graphic);
    /// Drops the key here and in the kit's bitmap cache without destroying the graphic; none does nothing.
    void removeKey(const Key& key);
    /// Destroys every graphic neither persistent nor in use (state switches).
    void clearCache();
    /// Removes every graphic not in use, not persistent, with destroyOnNoUse set.
    void clearUnused();
    /// Destroys every graphic and forgets the white pixel.
    void reset();
    /// Reloads the bitmaps of graphics that came from assets or bitmap classes.
    void onAssetsReload(kit::events::Event& event);
};

}  // namespace quorvane::system::frontEnds
