/*
 * Turns loosely typed graphic and sound arguments into bitmaps and sounds, and also draws the logo
 * and registers the embedded fonts. The resolvers test the argument's kind in a fixed order and
 * return on the first match, unboxing through QvAssetValue, running a class's factory or asking
 * QvG::assets for an id. The assert variants call the resolvers without a log style and turn a
 * null result into a thrown error. Ids and the log go through the QvG globals, so these must be
 * set up before an id is resolved or a refusal is logged.
 */
#include "quorvane/system/QvAssets.h"

#include <algorithm>
#include <utility>

#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/media/Sound.h"
#include "kit/text/Font.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/debug/log/QvSourcePos.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvAssetType.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/Resources.h"

namespace quorvane::system {

using runtime::Dynamic;

namespace {

const char* const INVALID_GRAPHIC =
    "Invalid graphic asset, expected String, QvGraphic, Class<Bitmap> or BitmapData";
const char* const NULL_GRAPHIC =
    "Cannot resolve null graphic asset, expected String, QvGraphic, Class<Bitmap> or BitmapData";
const char* const INVALID_SOUND =
    "Invalid sound asset, expected String, Sound, Class<Sound> or ByteArray, found: ";
const char* const NULL_SOUND =
    "Cannot resolve null sound asset, expected String, Sound, Class<Sound> or ByteArray";

debug::log::QvSourcePos position(const char* method) {
    return debug::log::QvSourcePos("quorvane/system/QvAssets", __LINE__, "quorvane.system.QvAssets", method);
}

// One filled outline. The points need at least one entry, because drawLogo reads the first without
// a test, and the last entry repeats the first to close the outline.
struct Shape {
    std::uint32_t color;
    std::vector<std::pair<double, double>> points;
};

// Built on the first call and kept. The eight corners of the centre shape each recur in one of the
// four outer shapes, such as (50, 13) in the second, so moving a corner in one place only opens a
// gap or makes an overlap.
const std::vector<Shape>& logoShapes() {
    static const std::vector<Shape> shapes = {
        {0x00B922,
         {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}}},
        {0xFFC132, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}}},
        {0xF5274E, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}}},
        {0x3641FF, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}}},
        {0x04CDFB, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}}},
    };
    return shapes;
}

// A boxed ByteArray comes back as the same shared object, while a raw byte value is wrapped in a
// new one. Null means that the value holds no bytes.
std::shared_ptr<kit::utils::ByteArray> bytesOf(const Dynamic& value) {
    if (auto bytes = QvAssetValue::as<kit::utils::ByteArray>(value)) return bytes;
    if (value.kind() == Dynamic::Kind::Bytes) return std::make_shared<kit::utils::ByteArray>(value.asBytes());
    return nullptr;
}

}  // namespace

void QvAssets::registerEmbeddedFonts() {
    // By the families the files hold, which stay whatever FONT_DEFAULT and FONT_DEBUGGER are set to.
    const std::pair<const char*, const char*> fonts[] = {
        {"Nokia Cellphone FC Small", "quorvane/fonts/nokiafc22.ttf"},
        {"Monsterrat", "quorvane/fonts/monsterrat.ttf"}};
    // One reading of the list serves both passes: the two families differ, so registering the
    // first cannot make the second a duplicate.
    const auto registered = kit::text::Font::enumerateFonts();
    for (const auto& [family, resource] : fonts) {
        if (std::any_of(registered.begin(), registered.end(),
                        [family = family](const auto& font) { return font->fontName == family; }))
            continue;
        // A resource that is not found is passed over without a message, and the loop goes on to
        // the next font.
        if (const auto bytes = runtime::Resources::find(resource)) kit::text::Font::registerFont(*bytes);
    }
}

void QvAssets::drawLogo(kit::display::Graphics& graphics) {
    for (const Shape& shape : logoShapes()) {
        graphics.beginFill(shape.color, 1);
        graphics.moveTo(shape.points.front().first, shape.points.front().second);
        // Starts at 1 because moveTo has already taken point 0.
        for (std::size_t i = 1; i < shape.points.size(); ++i)
            graphics.lineTo(shape.points[i].first, shape.points[i].second);
        graphics.endFill();
    }
}

QvAssets::BitmapPtr QvAssets::getBitmapData(const std::string& id) {
    return QvG::assets->getBitmapData(id, false);
}

QvAssets::BitmapPtr QvAssets::getBitmapFromClass(const runtime::Class& source) {
    // A class without a factory ends here, before create is called. A factory that makes something
    // else gives null through the unboxing below.
    if (!source.hasFactory()) return nullptr;
    return QvAssetValue::as<kit::display::BitmapData>(Dynamic(source.create()));
}

// The log step at the end is reached only when no kind matched. A QvGraphic without a bitmap, a
// class that makes none and an id that gives none return null earlier, so logStyle has no effect
// on them.
QvAssets::BitmapPtr QvAssets::resolveBitmapData(const Dynamic& graphic, const Style& logStyle,
                                                std::optional<bool> once) {
    if (const auto g = graphic.instanceAs<graphics::QvGraphic>()) return g->bitmap;
    if (auto bitmap = QvAssetValue::as<kit::display::BitmapData>(graphic)) return bitmap;
    if (graphic.kind() == Dynamic::Kind::Class) return getBitmapFromClass(graphic.asClass());
    if (graphic.isString()) return getBitmapData(graphic.asString());
    if (logStyle)
        QvG::log->advanced(INVALID_GRAPHIC, logStyle, once.value_or(false), position("resolveBitmapData"));
    return nullptr;
}

QvAssets::BitmapPtr QvAssets::assertBitmapData(const Dynamic& graphic) {
    // Tested first so that null gets its own message; resolveBitmapData would return null for it
    // too, and the error would then be the general one.
    if (graphic.isNull()) throw runtime::Error(NULL_GRAPHIC);
    if (auto bitmap = resolveBitmapData(graphic)) return bitmap;
    throw runtime::Error(INVALID_GRAPHIC);
}

QvAssets::SoundPtr QvAssets::resolveSound(const Dynamic& sound, bool useCache, bool addExtension,
                                          const Style& logStyle, std::optional<bool> once) {
    if (auto s = QvAssetValue::as<kit::media::Sound>(sound)) return s;
    if (sound.kind() == Dynamic::Kind::Class) {
        const runtime::Class& source = sound.asClass();
        // A class argument ends here whatever its factory makes, so a null from it is not reported
        // through logStyle.
        return source.hasFactory() ? QvAssetValue::as<kit::media::Sound>(Dynamic(source.create())) : nullptr;
    }
    if (sound.isString()) {
        const std::string id = addExtension ? QvG::assets->addSoundExt(sound.asString()) : sound.asString();
        // The error style is passed here whatever logStyle is, so a caller that gave no style can
        // still see a message for a missing id.
        return QvAssetValue::as<kit::media::Sound>(
            QvG::assets->getAsset(id, frontEnds::QvAssetType::SOUND, useCache, QvG::log->styles->error));
    }
    // Each call decodes into a new Sound, so the same buffer resolved twice gives two separate
    // objects; useCache plays no part here.
    if (const auto bytes = bytesOf(sound)) {
        auto s = std::make_shared<kit::media::Sound>();
        s->loadCompressedDataFromByteArray(*bytes, bytes->get_length());
        return s;
    }
    // Null and unusable arguments share this exit but differ in text: only the second message ends
    // with the argument's own string form.
    if (logStyle)
        QvG::log->advanced(sound.isNull() ? std::string(NULL_SOUND) : INVALID_SOUND + sound.toString(),
                           logStyle, once.value_or(false), position("resolveSound"));
    return nullptr;
}

QvAssets::SoundPtr QvAssets::assertSound(const Dynamic& sound, bool useCache, bool addExtension) {
    if (sound.isNull()) throw runtime::Error(NULL_SOUND);
    if (auto s = resolveSound(sound, useCache, addExtension)) return s;
    throw runtime::Error(INVALID_SOUND + sound.toString());
}

// Follows the order of resolveBitmapData without loading anything: a class gives its name and its
// factory is not run. A given key wins even when it is an empty string, since only its presence is
// tested.
std::optional<std::string> QvAssets::resolveKey(const Dynamic& graphic,
                                                const std::optional<std::string>& key) {
    if (key) return key;
    if (const auto g = graphic.instanceAs<graphics::QvGraphic>()) return g->key;
    if (QvAssetValue::as<kit::display::BitmapData>(graphic)) return std::nullopt;
    if (graphic.kind() == Dynamic::Kind::Class) return graphic.asClass().name();
    if (graphic.isString()) return graphic.asString();
    return std::nullopt;
}

QvAssets::SoundPtr QvAssets::getSoundAddExtension(const std::string& id, bool useCache) {
    const std::size_t slash = id.find_last_of("/\\");
    const std::size_t dot = id.rfind('.');
    // A dot counts only after the last slash of either kind. With the default extension "snd/jump"
    // becomes "snd/jump.ogg", and "v1.2/jump" becomes "v1.2/jump.ogg" because its dot at 2 lies
    // before the slash at 4; "jump.wav" stays as it is.
    const bool noExtension =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == id.size();
    const std::string full = noExtension ? id + "." + defaultSoundExtension : id;
    return QvAssetValue::as<kit::media::Sound>(
        QvG::assets->getAssetUnsafe(full, frontEnds::QvAssetType::SOUND, useCache));
}

}  // namespace quorvane::system
