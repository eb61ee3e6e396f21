/*
 * Makes textures and keeps them in the bitmap cache while they have users. Most makers build a
 * key, look it up in QvG::bitmap and, on a miss, get pixels and pass them to createGraphic, which
 * copies them if asked and registers the result. Users then raise and lower a count, and
 * checkUseCount has the cache remove a graphic once that count and the flags allow it. Pixels with
 * a recorded asset id or class can be loaded again through refresh. QvG::bitmap must exist before
 * a graphic gets a bitmap, since set_bitmap asks it for the texture limit.
 */
#include "quorvane/graphics/QvGraphic.h"

#include <algorithm>

#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/debug/log/QvSourcePos.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/Class.h"
#include "runtime/Std.h"

namespace quorvane::graphics {

using frames::QvFrameCollectionType;

namespace {

void warn(const std::string& message, const char* method) {
    // __LINE__ expands here and not at the caller, so the method argument is what tells which
    // function warned.
    QvG::log->advanced(
        message, QvG::log->styles->warning, true,
        system::debug::log::QvSourcePos(__FILE__, __LINE__, "quorvane.graphics.QvGraphic", method));
}

// Makes a new instance on each call, so two calls never share pixels. A class without a factory,
// or one whose instance is no bitmap, gives null.
QvGraphic::BitmapPtr instanceBitmap(const runtime::Class& source) {
    if (!source.hasFactory()) return nullptr;
    return system::QvAssetValue::as<kit::display::BitmapData>(runtime::Dynamic(source.create()));
}

}  // namespace

const runtime::Class& QvGraphic::staticClass() {
    // Built once, on the first call. destroyOnNoUse goes through its setter so that a write by
    // name checks the use count too, as a direct field write would not.
    static const runtime::Class& c =
        runtime::ClassDef<QvGraphic>("quorvane.graphics.QvGraphic")
            .field("key", &QvGraphic::key)
            .readOnlyField("width", &QvGraphic::width)
            .readOnlyField("height", &QvGraphic::height)
            .field("assetsKey", &QvGraphic::assetsKey)
            .field("persist", &QvGraphic::persist)
            .property("destroyOnNoUse", &QvGraphic::destroyOnNoUse, &QvGraphic::set_destroyOnNoUse)
            .readOnlyField("useCount", &QvGraphic::useCount)
            .field("unique", &QvGraphic::unique)
            .getter("isLoaded", &QvGraphic::get_isLoaded)
            .getter("isDestroyed", &QvGraphic::get_isDestroyed)
            .getter("canBeRefreshed", &QvGraphic::get_canBeRefreshed)
            .done();
    return c;
}
QV_REGISTER_CLASS(QvGraphic)

// --------------------------------------------------------------------------------------- makers

QvGraphic::Ptr QvGraphic::fromAssetKey(const std::string& source, bool unique,
                                       const std::optional<std::string>& key, bool cache) {
    // Without the cache neither the key nor the asset id is kept, so such a graphic cannot be
    // refreshed.
    if (!cache) {
        BitmapPtr bitmap = QvG::assets->getBitmapData(source, false);
        return bitmap ? createGraphic(bitmap, key, unique, false) : nullptr;
    }
    // The key is looked up before the asset is read, so a hit costs no loading.
    const std::string k = QvG::bitmap->generateKey(source, key, unique);
    if (Ptr cached = QvG::bitmap->get(k)) return cached;
    BitmapPtr bitmap = QvG::assets->getBitmapData(source, false);
    if (!bitmap) return nullptr;
    Ptr graphic = createGraphic(bitmap, k, unique);
    // Recorded only on a new graphic; getBitmapFromSystem reads it to load the same pixels again.
    graphic->assetsKey = source;
    return graphic;
}

QvGraphic::Ptr QvGraphic::fromClass(const runtime::Class& source, bool unique,
                                    const std::optional<std::string>& key, bool cache) {
    if (!cache) return createGraphic(instanceBitmap(source), key, unique, false);
    const std::string k =
        QvG::bitmap->generateKey(system::frontEnds::BitmapFrontEnd::getKeyForClass(source), key, unique);
    if (Ptr cached = QvG::bitmap->get(k)) return cached;
    Ptr graphic = createGraphic(instanceBitmap(source), k, unique);
    // Only the address is kept, so the class description must outlive the graphic.
    graphic->assetsClass = &source;
    return graphic;
}

QvGraphic::Ptr QvGraphic::fromBitmapData(const BitmapPtr& source, bool unique,
                                         const std::optional<std::string>& key, bool cache) {
    if (!cache) return createGraphic(source, key, unique, false);
    const std::optional<std::string> systemKey = QvG::bitmap->findKeyForBitmap(source.get());
    // The graphic already holding this bitmap is fetched first, because with unique or an explicit
    // key the final key can differ and the asset source must still be found.
    const Ptr holder = systemKey ? QvG::bitmap->get(*systemKey) : nullptr;
    const std::string k = QvG::bitmap->generateKey(systemKey, key, unique);
    if (Ptr cached = QvG::bitmap->get(k)) return cached;
    Ptr graphic = createGraphic(source, k, unique);
    // Without these two fields a copy of an asset's bitmap would be left out when onAssetsReload
    // refreshes graphics.
    if (holder) {
        graphic->assetsKey = holder->assetsKey;
        graphic->assetsClass = holder->assetsClass;
    }
    return graphic;
}

QvGraphic::Ptr QvGraphic::fromFrame(const std::shared_ptr<frames::QvFrame>& source, bool unique,
                                    const std::optional<std::string>& key, bool cache) {
    if (!source) return nullptr;
    // A frame named "walk1" of a parent keyed "sheet" gives "sheet:walk1"; with no parent or no
    // parent key the first part is "null".
    std::string systemKey = (source->parent && source->parent->key ? *source->parent->key : "null") + ":";
    if (source->name) {
        systemKey += *source->name;
    } else {
        using util::LabelValuePair;
        // An unnamed frame is told apart by its rectangle, and a missing rectangle counts as four
        // zeros.
        const math::QvRect* r = source->frame;
        systemKey += util::QvStringUtil::getDebugString(
            {LabelValuePair::weak("x", r ? r->x : 0), LabelValuePair::weak("y", r ? r->y : 0),
             LabelValuePair::weak("w", r ? r->width : 0), LabelValuePair::weak("h", r ? r->height : 0)});
    }
    const std::string k = QvG::bitmap->generateKey(systemKey, key, unique);
    if (Ptr cached = QvG::bitmap->get(k)) return cached;
    // The frame is painted only after the lookup has missed, since painting makes the pixels.
    Ptr graphic = createGraphic(source->paint(), k, unique, cache);
    // The new graphic's whole-image frame takes over the source frame's name, which may be none.
    if (auto image = frames::QvImageFrame::fromGraphic(graphic))
        if (auto frame = image->get_frame()) frame->name = source->name;
    return graphic;
}

QvGraphic::Ptr QvGraphic::fromFrames(const CollectionPtr& source, bool unique,
                                     const std::optional<std::string>& key) {
    if (!source || !source->parent) return nullptr;
    // shared_from_this joins the existing ownership, so the parent must already be held by a
    // shared pointer.
    return fromGraphic(source->parent->shared_from_this(), unique, key);
}

QvGraphic::Ptr QvGraphic::fromGraphic(const Ptr& source, bool unique, const std::optional<std::string>& key) {
    if (!unique || !source) return source;
    const std::string k = QvG::bitmap->generateKey(source->key, key, true);
    // createGraphic clones the bitmap here, so drawing on the copy leaves the source graphic as it
    // was.
    Ptr graphic = createGraphic(source->bitmap, k, true);
    graphic->unique = true;
    graphic->assetsKey = source->assetsKey;
    graphic->assetsClass = source->assetsClass;
    QvG::bitmap->addGraphic(graphic);
    return graphic;
}

QvGraphic::Ptr QvGraphic::fromRectangle(int width, int height, std::uint32_t color, bool unique,
                                        const std::optional<std::string>& key) {
    // The cast makes the colour signed: 64 by 32 in 0xFF000000 gives "64x32:-16777216".
    const std::string systemKey = runtime::Std::intText(width) + "x" + runtime::Std::intText(height) + ":" +
                                  runtime::Std::intText(static_cast<int>(color));
    const std::string k = QvG::bitmap->generateKey(systemKey, key, unique);
    if (Ptr cached = QvG::bitmap->get(k)) return cached;
    // The bitmap was made just now and nobody else holds it, so unique affects only the key and no
    // copy is taken.
    return createGraphic(std::make_shared<kit::display::BitmapData>(width, height, true, color), k);
}

QvGraphic::BitmapPtr QvGraphic::getBitmap(const BitmapPtr& bitmap, bool unique) {
    return unique && bitmap ? bitmap->clone() : bitmap;
}

QvGraphic::Ptr QvGraphic::createGraphic(BitmapPtr bitmap, const std::optional<std::string>& key, bool unique,
                                        bool cache) {
    // The copy is taken before the cache flag is looked at, so an uncached graphic also gets its
    // own pixels when unique is set.
    bitmap = getBitmap(bitmap, unique);
    if (!cache) return std::make_shared<QvGraphic>(std::nullopt, bitmap);
    auto graphic = std::make_shared<QvGraphic>(key, bitmap);
    graphic->unique = unique;
    QvG::bitmap->addGraphic(graphic);
    return graphic;
}

// ---------------------------------------------------------------------------------- instance

QvGraphic::QvGraphic(std::optional<std::string> key, BitmapPtr bitmap, std::optional<bool> persist)
    : key(std::move(key)), persist(persist.value_or(defaultPersist)) {
    // Both containers must hold a value from the start, because an empty frameCollections makes
    // getFramesCollections treat the graphic as destroyed.
    frameCollections.emplace();
    frameCollectionTypes.emplace();
    set_bitmap(std::move(bitmap));
    shader = std::make_shared<tile::QvGraphicsShader>();
}

// Collections still held elsewhere lose their link to this graphic instead of keeping a dangling one.
QvGraphic::~QvGraphic() {
    // After destroy both members are already empty, so nothing is torn down twice.
    if (imageFrame) imageFrame->destroy();
    if (frameCollections)
        for (auto& [type, list] : *frameCollections) util::QvDestroyUtil::destroyArray(list.get());
}

bool QvGraphic::get_isLoaded() const { return bitmap && bitmap->get_width() > 0 && bitmap->get_height() > 0; }

QvGraphic::BitmapPtr QvGraphic::set_bitmap(BitmapPtr value) {
    // The old bitmap and its size stay when null comes in, so width and height keep matching the
    // bitmap.
    if (!value) return value;
    bitmap = value;
    width = value->get_width();
    height = value->get_height();
    const int max = QvG::bitmap->get_maxTextureSize();
    // The limit itself is allowed: with 4096, a side of 4096 passes and 4097 warns. A limit of 0
    // or less turns the check off. The bitmap is kept even when the warning is given.
    if (max > 0 && (width > max || height > max)) {
        const std::string size = runtime::Std::intText(max);
        warn("Graphic dimensions (" + runtime::Std::intText(width) + "x" + runtime::Std::intText(height) +
                 ") exceed the maximum allowed size (" + size + "x" + size +
                 "), which may cause rendering issues.",
             "set_bitmap");
    }
    return value;
}

bool QvGraphic::set_destroyOnNoUse(bool value) {
    destroyOnNoUse = value;
    checkUseCount();
    // Returns the argument and not the field, because checkUseCount may have dropped the last
    // owner of this graphic.
    return value;
}

std::shared_ptr<frames::QvImageFrame> QvGraphic::get_imageFrame() {
    // Needs a graphic owned by a shared pointer, so it cannot be called from the constructor.
    if (!imageFrame) imageFrame = frames::QvImageFrame::fromRectangle(shared_from_this(), nullptr);
    return imageFrame;
}

std::shared_ptr<frames::QvImageFrame> QvGraphic::set__imageFrame(
    std::shared_ptr<frames::QvImageFrame> value) {
    imageFrame = std::move(value);
    return imageFrame;
}

void QvGraphic::incrementUseCount() { ++useCount; }

void QvGraphic::decrementUseCount() {
    --useCount;
    // Must stay the last step: the graphic may no longer exist when the check returns.
    checkUseCount();
}

void QvGraphic::checkUseCount() {
    // The test is "0 or less" because nothing stops the count from going negative. A count going
    // from 1 to 0 removes the graphic, unless persist is set or destroyOnNoUse is clear. The
    // pointer passed on keeps the object alive while the cache lets go of it.
    if (useCount <= 0 && destroyOnNoUse && !persist) QvG::bitmap->remove(shared_from_this());
}

std::shared_ptr<QvGraphic::CollectionList> QvGraphic::getFramesCollections(
    const frames::QvFrameCollectionType& type) {
    if (get_isDestroyed() || !frameCollections) {
        warn("Invalid call to getFramesCollections on a destroyed graphic", "getFramesCollections");
        return std::make_shared<CollectionList>();
    }
    // Indexing a new kind inserts a null list, which the next line fills, so later calls share one
    // list.
    auto& list = (*frameCollections)[type];
    if (!list) list = std::make_shared<CollectionList>();
    return list;
}

void QvGraphic::addFrameCollection(const CollectionPtr& collection) {
    if (!collection || !collection->type) return;
    const auto list = getFramesCollections(*collection->type);
    // Compares pointers, so two separate collections with equal contents are both filed.
    if (std::find(list->begin(), list->end(), collection) != list->end()) {
        warn("Attempting to add already added collection", "addFrameCollection");
        return;
    }
    list->push_back(collection);
}

std::shared_ptr<frames::QvFrame> QvGraphic::getEmptyFrame(math::QvBasePoint* size) {
    auto frame = std::make_shared<frames::QvFrame>(this);
    frame->type = frames::QvFrameType::EMPTY_FRAME;
    frame->set_frame(math::QvRect::get(0, 0, 0, 0));
    // The size is copied before putWeak, since a pooled point may be reused afterwards. The size
    // must not be null.
    frame->sourceSize->set(size->x, size->y);
    size->putWeak();
    return frame;
}

void QvGraphic::refresh() {
    // A failed load gives null and leaves the present pixels in place.
    if (BitmapPtr fresh = getBitmapFromSystem()) set_bitmap(fresh);
}

void QvGraphic::undump() { refresh(); }

void QvGraphic::onAssetsReload() {
    if (get_canBeRefreshed()) refresh();
}

QvGraphic::BitmapPtr QvGraphic::getBitmapFromSystem() {
    BitmapPtr fresh;
    // The class wins when both sources are set. An asset that is not a bitmap turns into null in
    // the cast, and getBitmap passes null through.
    if (assetsClass)
        fresh = instanceBitmap(*assetsClass);
    else if (assetsKey)
        fresh = system::QvAssetValue::as<kit::display::BitmapData>(
            QvG::assets->getAsset(*assetsKey, system::frontEnds::AssetFrontEnd::Type("image"), false));
    return getBitmap(fresh, unique);
}

void QvGraphic::destroy() {
    bitmap = util::QvDestroyUtil::dispose(bitmap);
    // Clearing the shader marks the graphic as destroyed before its frames go, so a
    // getFramesCollections call made during the teardown gets an unstored list and does not change
    // the map being walked.
    shader = nullptr;
    assetsClass = nullptr;
    if (imageFrame) {
        imageFrame->destroy();
        imageFrame = nullptr;
    }
    if (frameCollections)
        for (auto& [type, list] : *frameCollections) util::QvDestroyUtil::destroyArray(list.get());
    // Resetting the map, not just emptying it, also lets a second destroy or the destructor skip
    // the loop.
    frameCollections.reset();
    frameCollectionTypes.reset();
}

}  // namespace quorvane::graphics
