/*
 * Keeps graphics in a map from string key to shared pointer and decides when they are destroyed.
 * Requests enter through add and create, which pass the work to QvGraphic's factories, while
 * addGraphic stores a graphic under the key it carries. The removal methods and the sweeps all
 * drop keys through removeKey, so the map and the kit's bitmap cache lose a key together. A sweep
 * walks a copy of the keys and looks each one up again, because the map can change under it. The
 * map is optional, and lookups treat an absent one as empty.
 */
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"

#include <variant>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/utils/Assets.h"
#include "platform/graphics/opengl/GL.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "runtime/Class.h"
#include "runtime/Numbers.h"
#include "runtime/Std.h"

namespace quorvane::system::frontEnds {

using graphics::QvGraphic;

namespace {

constexpr int GL_MAX_TEXTURE_SIZE = 0x0D33;

// Keys of the cache in a list of their own, so removals during a walk are safe.
std::vector<std::string> keysOf(const std::unordered_map<std::string, BitmapFrontEnd::GraphicPtr>& cache) {
    std::vector<std::string> keys;
    keys.reserve(cache.size());
    for (const auto& entry : cache) keys.push_back(entry.first);
    return keys;
}

}  // namespace

BitmapFrontEnd::BitmapFrontEnd() {
    // The pools are made first so that they outlive the cache: graphics still cached at exit give
    // their frames' pooled parts back as they go.
    math::QvRect::_pool();
    math::QvBasePoint::pool();
    _lastUniqueKeyIndex = 0;
    // No map exists yet, so reset takes its early exit and only creates an empty one.
    reset();
}

int BitmapFrontEnd::get_maxTextureSize() {
    // Only a negative value triggers a measurement. A stored 0 counts as measured, so renderTile
    // must have its lasting value, and tile mode its context, before the first call.
    if (_maxTextureSize < 0) {
        int size = 0;
        if (QvG::renderTile) {
            const auto answer = platform::graphics::opengl::GL::context.getParameter(GL_MAX_TEXTURE_SIZE);
            if (const int* i = std::get_if<int>(&answer))
                size = *i;
            else if (const double* d = std::get_if<double>(&answer))
                size = runtime::toInt(*d);
        }
        _maxTextureSize = size;
    }
    return _maxTextureSize;
}

std::shared_ptr<graphics::frames::QvFrame> BitmapFrontEnd::get_whitePixel() {
    if (!_whitePixel) {
        auto bitmap = std::make_shared<kit::display::BitmapData>(10, 10, true, 0xFFFFFFFF);
        // The graphic goes into the cache of QvG::bitmap, not of this object, so QvG::bitmap must
        // be set before the first call.
        GraphicPtr graphic = QvG::bitmap->add(bitmap, true, std::string("whitePixels"));
        // Persist shields the graphic from clearCache, clearUnused and removeIfNoUse; remove,
        // removeByKey and reset destroy it regardless.
        graphic->persist = true;
        _whitePixel = graphic->get_imageFrame()->get_frame();
    }
    return _whitePixel;
}

bool BitmapFrontEnd::checkCache(const std::string& key) const { return get(key) != nullptr; }

BitmapFrontEnd::GraphicPtr BitmapFrontEnd::get(const std::string& key) const {
    if (!_cache) return nullptr;
    const auto it = _cache->find(key);
    return it == _cache->end() ? nullptr : it->second;
}

BitmapFrontEnd::GraphicPtr BitmapFrontEnd::addGraphic(const GraphicPtr& graphic) {
    // A graphic without a key is handed back all the same, so a non-null result does not prove
    // that it was cached.
    if (!graphic || !graphic->key) return graphic;
    // A graphic whose entry is replaced loses the map's reference, but destroy is not called on
    // it.
    if (!_cache) _cache.emplace();
    (*_cache)[*graphic->key] = graphic;
    return graphic;
}

BitmapFrontEnd::GraphicPtr BitmapFrontEnd::add(const QvGraphicAsset& source, bool unique, const Key& key) {
    if (const auto graphic = source.value.instanceAs<QvGraphic>())
        return QvGraphic::fromGraphic(graphic, unique, key);
    if (const auto bitmap = QvAssetValue::as<kit::display::BitmapData>(source.value))
        return QvGraphic::fromBitmapData(bitmap, unique, key);
    if (source.value.kind() == runtime::Dynamic::Kind::Class)
        return QvGraphic::fromClass(source.value.asClass(), unique, key);
    // This accepts whatever is left by its text form, so it must stay the last case.
    return QvGraphic::fromAssetKey(source.value.toString(), unique, key);
}

BitmapFrontEnd::GraphicPtr BitmapFrontEnd::create(int width, int height, std::uint32_t color, bool unique,
                                                  const Key& key) {
    return QvGraphic::fromRectangle(width, height, color, unique, key);
}

BitmapFrontEnd::Key BitmapFrontEnd::findKeyForBitmap(const kit::display::BitmapData* bmd) const {
    // Without the null test, a null argument would match a graphic whose own bitmap is null.
    if (!_cache || !bmd) return std::nullopt;
    for (const auto& [key, graphic] : *_cache)
        if (graphic && graphic->bitmap.get() == bmd) return key;
    return std::nullopt;
}

std::string BitmapFrontEnd::getKeyForClass(const runtime::Class& source) { return source.name(); }

// The key is not reserved: a free base is returned again until a graphic is stored under it. With
// "pixels" taken and the counter at 0, the first try is "pixels1"; if that is free the counter
// becomes 1, and a later call for a taken "hero" starts at "hero2".
std::string BitmapFrontEnd::getUniqueKey(const Key& baseKey) {
    const std::string base = baseKey.value_or("pixels");
    if (!checkCache(base)) return base;
    int i = _lastUniqueKeyIndex;
    std::string candidate;
    do {
        i = runtime::wrapAdd(i, 1);
        candidate = base + runtime::Std::intText(i);
    } while (checkCache(candidate));
    _lastUniqueKeyIndex = i;
    return candidate;
}

std::string BitmapFrontEnd::generateKey(const Key& systemKey, const Key& userKey, bool unique) {
    const Key key = userKey ? userKey : systemKey;
    // Without unique, a key already in use is returned as it is, so the caller can find the
    // graphic cached there. A request with no key at all must get a free one, or unrelated
    // graphics would share "pixels".
    if (unique || !key) return getUniqueKey(key);
    return *key;
}

std::string BitmapFrontEnd::getKeyWithSpacesAndBorders(const Key& key, const math::QvBasePoint* frameSize,
                                                       const math::QvBasePoint* frameSpacing,
                                                       const math::QvBasePoint* frameBorder,
                                                       const math::QvRect* region) {
    using runtime::Std::floatText;
    // The labels keep a frame size and a spacing with equal numbers from giving the same key. A
    // missing key becomes the text "null".
    std::string result = key.value_or("null");
    if (region)
        result += "_Region:" + floatText(region->x) + "_" + floatText(region->y) + "_" +
                  floatText(region->width) + "_" + floatText(region->height);
    if (frameSize) result += "_FrameSize:" + floatText(frameSize->x) + "_" + floatText(frameSize->y);
    if (frameSpacing) result += "_Spaces:" + floatText(frameSpacing->x) + "_" + floatText(frameSpacing->y);
    if (frameBorder) result += "_Border:" + floatText(frameBorder->x) + "_" + floatText(frameBorder->y);
    return result;
}

void BitmapFrontEnd::remove(const GraphicPtr& graphic) {
    if (!graphic) return;
    // The graphic may be held only by the cache entry dropped below.
    const GraphicPtr keep = graphic;
    if (keep->key) removeKey(keep->key);
    if (!keep->get_isDestroyed()) keep->destroy();
}

void BitmapFrontEnd::removeByKey(const Key& key) {
    if (!key) return;
    // The pointer is taken before the key goes: afterwards the lookup would fail, and the map may
    // hold the last reference.
    const GraphicPtr graphic = get(*key);
    removeKey(key);
    // A graphic destroyed already stays as it is: a second destroy must change nothing.
    if (graphic && !graphic->get_isDestroyed()) graphic->destroy();
}

void BitmapFrontEnd::removeIfNoUse(const GraphicPtr& graphic) {
    // A negative count does not qualify here, though it does in clearUnused, and destroyOnNoUse is
    // not consulted.
    if (graphic && graphic->useCount == 0 && !graphic->persist) remove(graphic);
}

void BitmapFrontEnd::removeKey(const Key& key) {
    if (!key) return;
    // The kit's cache is told even when this map has no such entry or does not exist.
    kit::utils::Assets::cache.removeBitmapData(*key);
    if (_cache) _cache->erase(*key);
}

void BitmapFrontEnd::clearCache() {
    if (!_cache) {
        _cache.emplace();
        return;
    }
    for (const std::string& key : keysOf(*_cache)) {
        const GraphicPtr graphic = get(key);
        // Since destroyOnNoUse is ignored, an idle graphic with it off goes here but survives
        // clearUnused.
        if (!graphic || graphic->persist || graphic->useCount > 0) continue;
        removeKey(key);
        graphic->destroy();
    }
}

void BitmapFrontEnd::clearUnused() {
    if (!_cache) return;
    for (const std::string& key : keysOf(*_cache)) {
        const GraphicPtr graphic = get(key);
        if (graphic && graphic->useCount <= 0 && !graphic->persist && graphic->destroyOnNoUse)
            removeByKey(key);
    }
}

void BitmapFrontEnd::reset() {
    if (!_cache) {
        _cache.emplace();
        return;
    }
    for (const std::string& key : keysOf(*_cache)) {
        const GraphicPtr graphic = get(key);
        removeKey(key);
        // Neither persist nor the use count is consulted, so anyone still holding the pointer is
        // left with a destroyed graphic.
        if (graphic) graphic->destroy();
    }
    // Its graphic is gone: the next request makes a new white pixel.
    _whitePixel = nullptr;
}

void BitmapFrontEnd::onAssetsReload(kit::events::Event&) {
    if (!_cache) return;
    // With the keys copied, a reload that adds or removes entries cannot upset the walk; keys
    // added meanwhile are not visited.
    for (const std::string& key : keysOf(*_cache)) {
        const GraphicPtr graphic = get(key);
        if (graphic && graphic->get_canBeRefreshed()) graphic->onAssetsReload();
    }
}

}  // namespace quorvane::system::frontEnds
