#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "quorvane/graphics/frames/QvFrameCollectionType.h"
#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Object.h"

namespace kit::display {
class BitmapData;
}
namespace runtime {
class Class;
}
namespace quorvane::math {
class QvBasePoint;
}
namespace quorvane::graphics::tile {
class QvGraphicsShader;
}
namespace quorvane::graphics::frames {
class QvFrame;
class QvFramesCollection;
class QvImageFrame;
class QvAtlasFrames;
}  // namespace quorvane::graphics::frames

namespace quorvane::graphics {

/// One cached texture: a bitmap with the key the bitmap cache (QvG.bitmap) holds it under, the count
/// of its users, the flags that decide when it leaves the cache, where its pixels came from (so they
/// can be loaded again), its own batch shader and the frame collections cut from it.
///
/// Graphics are made by the static makers, which answer the graphic already cached under the key
/// before they make any pixels. The graphic owns its bitmap and its collections and destroys them
/// in destroy; it counts as destroyed exactly when its shader is null. destroy does not take the
/// graphic out of the cache: the bitmap front end drops the key first, then destroys.
class QvGraphic : public util::IQvDestroyable,
                  public runtime::Object,
                  public std::enable_shared_from_this<QvGraphic> {
    QV_OBJECT

    using Ptr = std::shared_ptr<QvGraphic>;
    using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;
    using CollectionPtr = std::shared_ptr<frames::QvFramesCollection>;
    using CollectionList = std::vector<CollectionPtr>;
    using CollectionMap = std::unordered_map<frames::QvFrameCollectionType, std::shared_ptr<CollectionList>,
                                             frames::QvFrameCollectionType::Hash>;

    /// The persist value of graphics made without an explicit flag.
    static inline bool defaultPersist = false;

    // --- makers (unique false, key none and cache true by default)
    /// Null, and nothing cached, when the asset is missing or no image.
    static Ptr fromAssetKey(const std::string& source, bool unique = false,
                            const std::optional<std::string>& key = std::nullopt, bool cache = true);
    /// The class's instance is the bitmap when it is one; otherwise the graphic has no bitmap.
    static Ptr fromClass(const runtime::Class& source, bool unique = false,
                         const std::optional<std::string>& key = std::nullopt, bool cache = true);
    static Ptr fromBitmapData(const BitmapPtr& source, bool unique = false,
                              const std::optional<std::string>& key = std::nullopt, bool cache = true);
    /// Keyed by the parent's key and the frame's name (or its rectangle's debug text); the cache is
    /// looked up whatever the cache flag, which only decides whether a new graphic enters it.
    static Ptr fromFrame(const std::shared_ptr<frames::QvFrame>& source, bool unique = false,
                         const std::optional<std::string>& key = std::nullopt, bool cache = true);
    static Ptr fromFrames(const CollectionPtr& source, bool unique = false,
                          const std::optional<std::string>& key = std::nullopt);
    /// The graphic itself unless unique; with unique a cached copy under a fresh key.
    static Ptr fromGraphic(const Ptr& source, bool unique = false,
                           const std::optional<std::string>& key = std::nullopt);
    /// System key width "x" height ":" colour as a signed decimal ("10x10:-1").
    static Ptr fromRectangle(int width, int height, std::uint32_t color, bool unique = false,
                             const std::optional<std::string>& key = std::nullopt);
    static BitmapPtr getBitmap(const BitmapPtr& bitmap, bool unique = false);
    static Ptr createGraphic(BitmapPtr bitmap, const std::optional<std::string>& key, bool unique = false,
                             bool cache = true);

    /// Only createGraphic makes graphics; the constructor is public for make_shared.
    QvGraphic(std::optional<std::string> key, BitmapPtr bitmap, std::optional<bool> persist = std::nullopt);
    /// A graphic dropped without destroy still lets go of its collections, so none keeps a dangling
    /// link to it.
    ~QvGraphic() override;
    QvGraphic(const QvGraphic&) = delete;
    QvGraphic& operator=(const QvGraphic&) = delete;

    std::optional<std::string> key;
    /// Written through set_bitmap.
    BitmapPtr bitmap;
    /// The current bitmap's size; read-only to users.
    int width = 0;
    int height = 0;
    std::optional<std::string> assetsKey;
    const runtime::Class* assetsClass = nullptr;
    bool persist = false;
    /// Written through set_destroyOnNoUse.
    bool destroyOnNoUse = true;
    /// Null once destroyed.
    std::shared_ptr<tile::QvGraphicsShader> shader;
    /// Read-only to users: changed by the use-count operations.
    int useCount = 0;
    /// Read through get_imageFrame, which makes it on first read.
    std::shared_ptr<frames::QvImageFrame> imageFrame;
    /// Null once destroyed.
    std::optional<CollectionMap> frameCollections;
    /// Deprecated: iterate frameCollections instead. Made empty and never filled.
    std::optional<std::vector<frames::QvFrameCollectionType>> frameCollectionTypes;
    /// The bitmap is a private copy; reloading copies too.
    bool unique = false;

    bool get_isLoaded() const;
    bool get_isDestroyed() const { return shader == nullptr; }
    bool get_canBeRefreshed() const { return assetsClass != nullptr || assetsKey.has_value(); }
    bool get_canBeDumped() const { return get_canBeRefreshed(); }

    /// A null bitmap changes nothing. Warns when a side exceeds the render context's texture limit.
    BitmapPtr set_bitmap(BitmapPtr value);
    bool set_destroyOnNoUse(bool value);
    std::shared_ptr<frames::QvImageFrame> get_imageFrame();
    /// The graphic's atlas collection with a zero border, or null. Defined beside QvAtlasFrames.
    std::shared_ptr<frames::QvAtlasFrames> get_atlasFrames();

    /// Older names of imageFrame, useCount and destroyOnNoUse.
    std::shared_ptr<frames::QvImageFrame> get__imageFrame() { return get_imageFrame(); }
    std::shared_ptr<frames::QvImageFrame> set__imageFrame(std::shared_ptr<frames::QvImageFrame> value);
    int get__useCount() const { return useCount; }
    int set__useCount(int value) { return useCount = value; }
    bool get__destroyOnNoUse() const { return destroyOnNoUse; }
    bool set__destroyOnNoUse(bool value) { return set_destroyOnNoUse(value); }

    void incrementUseCount();
    /// At 0 or less, with destroyOnNoUse set and persist clear, the graphic leaves the cache and is
    /// destroyed.
    void decrementUseCount();
    void checkUseCount();

    /// The live list of that kind, made on first request. On a destroyed graphic a warning and a new
    /// list that is not stored.
    std::shared_ptr<CollectionList> getFramesCollections(const frames::QvFrameCollectionType& type);
    void addFrameCollection(const CollectionPtr& collection);
    /// A new empty frame of the size, in no collection; a weak size goes back to its pool.
    std::shared_ptr<frames::QvFrame> getEmptyFrame(math::QvBasePoint* size);

    /// Load the pixels again from the source; the previous bitmap is not disposed.
    void refresh();
    void undump();
    void onAssetsReload();
    BitmapPtr getBitmapFromSystem();

    void destroy() override;
};

}  // namespace quorvane::graphics
