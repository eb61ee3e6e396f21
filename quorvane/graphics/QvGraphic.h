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

    /// A shared graphic: the cache, sprites and frame collections all hold graphics this way.
    using Ptr = std::shared_ptr<QvGraphic>;
    /// A shared bitmap: the graphic's pixels.
    using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;
    /// A shared frames collection cut from this graphic.
    using CollectionPtr = std::shared_ptr<frames::QvFramesCollection>;
    /// The collections of one kind, in the order they were added.
    using CollectionList = std::vector<CollectionPtr>;
    /// The collections by kind; each list is shared so a caller's copy sees later additions.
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
    /// Keyed by the key the cache already holds this very bitmap under, so a second call answers the
    /// same graphic (unique: a copy under a fresh key); takes that graphic's asset source for reloads.
    /// With cache clear an unregistered graphic with no key.
    static Ptr fromBitmapData(const BitmapPtr& source, bool unique = false,
                              const std::optional<std::string>& key = std::nullopt, bool cache = true);
    /// Keyed by the parent's key and the frame's name (or its rectangle's debug text); the cache is
    /// looked up whatever the cache flag, which only decides whether a new graphic enters it.
    static Ptr fromFrame(const std::shared_ptr<frames::QvFrame>& source, bool unique = false,
                         const std::optional<std::string>& key = std::nullopt, bool cache = true);
    /// The graphic the collection was cut from, as fromGraphic answers it; null for a null collection
    /// or one without a graphic.
    static Ptr fromFrames(const CollectionPtr& source, bool unique = false,
                          const std::optional<std::string>& key = std::nullopt);
    /// The graphic itself unless unique; with unique a cached copy under a fresh key.
    static Ptr fromGraphic(const Ptr& source, bool unique = false,
                           const std::optional<std::string>& key = std::nullopt);
    /// System key width "x" height ":" colour as a signed decimal ("10x10:-1").
    static Ptr fromRectangle(int width, int height, std::uint32_t color, bool unique = false,
                             const std::optional<std::string>& key = std::nullopt);
    /// A copy of the bitmap when unique, else the bitmap itself; null stays null.
    static BitmapPtr getBitmap(const BitmapPtr& bitmap, bool unique = false);
    /// The one place graphics are made: on a copy of the bitmap when unique, registered in the cache
    /// under the key when cache is set (a keyless one is not stored); with cache clear keyless and not
    /// marked unique.
    static Ptr createGraphic(BitmapPtr bitmap, const std::optional<std::string>& key, bool unique = false,
                             bool cache = true);

    /// Only createGraphic makes graphics; the constructor is public for make_shared.
    QvGraphic(std::optional<std::string> key, BitmapPtr bitmap, std::optional<bool> persist = std::nullopt);
    /// A graphic dropped without destroy still lets go of its collections, so none keeps a dangling
    /// link to it.
    ~QvGraphic() override;
    QvGraphic(const QvGraphic&) = delete;
    QvGraphic& operator=(const QvGraphic&) = delete;

    /// The key the bitmap cache holds the graphic under; none for a graphic made with cache clear.
    std::optional<std::string> key;
    /// Written through set_bitmap.
    BitmapPtr bitmap;
    /// Width of the current bitmap in pixels; read-only to users.
    int width = 0;
    /// Height of the current bitmap in pixels; read-only to users.
    int height = 0;
    /// The image asset id the pixels were loaded from, so refresh can load them again; none otherwise.
    std::optional<std::string> assetsKey;
    /// The bitmap class the pixels were made from, so refresh can make them again; null otherwise.
    const runtime::Class* assetsClass = nullptr;
    /// Stays cached unused and through state switches; starts as defaultPersist.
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

    /// True while there is a bitmap of at least 1 × 1 pixel.
    bool get_isLoaded() const;
    /// True once destroy has run (the shader is gone); such a graphic must not be drawn.
    bool get_isDestroyed() const { return shader == nullptr; }
    /// True when the pixels came from an asset id or a bitmap class and so can be loaded again.
    bool get_canBeRefreshed() const { return assetsClass != nullptr || assetsKey.has_value(); }
    /// True when the pixels may be dropped and loaded back later: exactly when it can be refreshed.
    bool get_canBeDumped() const { return get_canBeRefreshed(); }

    /// A null bitmap changes nothing. Warns when a side exceeds the render context's texture limit.
    BitmapPtr set_bitmap(BitmapPtr value);
    /// Checks the use count afterwards: setting it on an unused graphic that does not persist destroys it
    /// at once.
    bool set_destroyOnNoUse(bool value);
    /// The one-frame collection covering the whole bitmap, made on first read.
    std::shared_ptr<frames::QvImageFrame> get_imageFrame();
    /// The graphic's atlas collection with a zero border, or null. Defined beside QvAtlasFrames.
    std::shared_ptr<frames::QvAtlasFrames> get_atlasFrames();

    /// Older names of imageFrame, useCount and destroyOnNoUse, kept for callers written against them;
    /// the image-frame setter replaces the frame without destroying the old one, and the use-count
    /// setter writes the count without checking it.
    ///@{
    std::shared_ptr<frames::QvImageFrame> get__imageFrame() { return get_imageFrame(); }
    std::shared_ptr<frames::QvImageFrame> set__imageFrame(std::shared_ptr<frames::QvImageFrame> value);
    int get__useCount() const { return useCount; }
    int set__useCount(int value) { return useCount = value; }
    bool get__destroyOnNoUse() const { return destroyOnNoUse; }
    bool set__destroyOnNoUse(bool value) { return set_destroyOnNoUse(value); }
    ///@}

    /// One more user: sprites, tile maps and atlas frames call it when they take the graphic.
    void incrementUseCount();
    /// At 0 or less, with destroyOnNoUse set and persist clear, the graphic leaves the cache and is
    /// destroyed.
    void decrementUseCount();
    /// Takes the graphic out of the cache and destroys it when the count is 0 or less, destroyOnNoUse
    /// is set and persist clear; otherwise changes nothing.
    void checkUseCount();

    /// The live list of that kind, made on first request. On a destroyed graphic a warning and a new
    /// list that is not stored.
    std::shared_ptr<CollectionList> getFramesCollections(const frames::QvFrameCollectionType& type);
    /// Files a collection under its kind; every new collection calls it on its graphic. A null or
    /// kindless collection is ignored; one filed already is warned about and not added twice.
    void addFrameCollection(const CollectionPtr& collection);
    /// A new empty frame of the size, in no collection; a weak size goes back to its pool.
    std::shared_ptr<frames::QvFrame> getEmptyFrame(math::QvBasePoint* size);

    /// Load the pixels again from the source; the previous bitmap is not disposed.
    void refresh();
    /// Loads the pixels back after a dump; the same as refresh.
    void undump();
    /// Called by the bitmap cache when assets change: refreshes a graphic that came from an asset or a
    /// class, and leaves any other alone.
    void onAssetsReload();
    /// A new bitmap from the asset class, else the asset id (copied when unique); null when the graphic
    /// has neither or the asset is gone.
    BitmapPtr getBitmapFromSystem();

    /// Disposes the bitmap and drops the shader, the asset class, the image frame and every collection;
    /// the graphic stays in the cache until its key is dropped and must not be drawn again.
    void destroy() override;
};

}  // namespace quorvane::graphics
