/*
 * Gives the engine its assets by id, as bitmaps, sounds, text, XML, JSON, bytes or fonts. Access
 * runs through replaceable hooks such as getAssetUnsafe, loadAsset, exists and isLocal, which the
 * constructor points at the kit's asset library. The getters come in three forms: the plain ones
 * check and log before they load, the Unsafe ones go straight to the hook, and the loaders return
 * futures. In each form the hook answers with a run-time value, which is then narrowed to the type
 * asked for; XML and JSON are built on the text getters.
 */
#include "quorvane/system/frontEnds/AssetFrontEnd.h"

#include <pugixml.hpp>

#include "kit/display/BitmapData.h"
#include "kit/media/Sound.h"
#include "kit/text/Font.h"
#include "kit/utils/Assets.h"
#include "kit/utils/ByteArray.h"
#include "platform/media/vorbis/VorbisFile.h"
#include "quorvane/QvG.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/debug/log/LogStyle.h"
#include "quorvane/system/debug/log/QvSourcePos.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvAssetType.h"
#include "runtime/Json.h"
#include "runtime/Xml.h"

namespace quorvane::system::frontEnds {

using runtime::Dynamic;

namespace {

using Pos = debug::log::QvSourcePos;

// The place is given by hand because a source location carries no class name, and these reports
// name the class in dotted form.
Pos position(const char* method) {
    return Pos("quorvane/system/frontEnds/AssetFrontEnd", __LINE__, "quorvane.system.frontEnds.AssetFrontEnd",
               method);
}

// An unset style stands for ERROR, so callers of the getters may leave it out. The result refers
// to the argument or to the shared style; the callers below copy it.
const AssetFrontEnd::Style& styleOrError(const AssetFrontEnd::Style& style) {
    return style ? style : debug::log::LogStyle::ERROR;
}

// Anything but a string, an absent value included, becomes nullopt, which lets the text, XML and
// JSON getters treat a failed load and a wrong kind alike.
std::optional<std::string> textOf(const Dynamic& value) {
    if (value.isString()) return value.asString();
    return std::nullopt;
}

// A future of the hook's values seen as values of one kind; a value of another kind completes
// with null.
template <class T>
platform::app::Future<std::shared_ptr<T>> typedFuture(const AssetFrontEnd::AnyFuture& future) {
    // loadKitAsset answers a type it does not know with a null future; it is passed on as null
    // rather than wrapped, so callers have to test for it.
    if (!future) return nullptr;
    return AssetFrontEnd::wrapFuture<Dynamic, std::shared_ptr<T>>(
        future, [](const Dynamic& value) { return QvAssetValue::as<T>(value); });
}

// A future of a kit load, its value put in run-time form.
template <class T, class F>
AssetFrontEnd::AnyFuture anyFuture(const platform::app::Future<T>& future, F toDynamic) {
    return AssetFrontEnd::wrapFuture<T, Dynamic>(future, std::function<Dynamic(const T&)>(toDynamic));
}

}  // namespace

// An absent type and an unknown one both become nullopt. The exists, isLocal and list hooks then
// ask the kit without naming a type, whereas getKitAssetUnsafe and loadKitAsset answer such a type
// with null.
std::optional<std::string> QvAssetType::toKitType(const std::optional<std::string>& type) {
    if (!type) return std::nullopt;
    if (*type == BINARY) return "BINARY";
    if (*type == FONT) return "FONT";
    if (*type == IMAGE) return "IMAGE";
    if (*type == SOUND) return "SOUND";
    if (*type == TEXT) return "TEXT";
    return std::nullopt;
}

AssetFrontEnd::AssetFrontEnd() {
    // This hook and loadAsset capture this, so a copy of either must not be called after the front
    // end is gone; the other hooks capture nothing. In the hooks that take useCache, leaving it
    // unset means true.
    getAssetUnsafe = [this](const std::string& id, const Type& type, std::optional<bool> useCache) {
        return getKitAssetUnsafe(id, type, useCache.value_or(true));
    };
    loadAsset = [this](const std::string& id, const Type& type, std::optional<bool> useCache) {
        return loadKitAsset(id, type, useCache.value_or(true));
    };
    exists = [](const std::string& id, const Type& type) {
        return kit::utils::Assets::exists(id, QvAssetType::toKitType(type));
    };
    isLocal = [](const std::string& id, const Type& type, std::optional<bool> useCache) {
        return kit::utils::Assets::isLocal(id, QvAssetType::toKitType(type), useCache.value_or(true));
    };
    list = [](const Type& type) { return kit::utils::Assets::list(QvAssetType::toKitType(type)); };
    streamSoundUnsafe = [](const std::string& id) {
        return QvAssetValue::of(kit::utils::Assets::getMusic(id));
    };
    canStreamSound = [](const std::string& id) {
        const auto path = kit::utils::Assets::getPath(id);
        // An id without a path cannot be opened as a file, so it counts as not streamable.
        if (!path) return false;
        // The test is to open the file as Vorbis: the content decides, not the extension. It
        // touches the file on each call.
        const auto file = platform::media::vorbis::VorbisFile::fromFile(*path);
        if (!file) return false;
        // The file was opened only for the test, so it is released before answering.
        file->clear();
        return true;
    };
}

// ------------------------------------------------------------------------------- safe getters

Dynamic AssetFrontEnd::getAsset(const std::string& id, const Type& type, bool useCache,
                                const Style& logStyle) {
    // The checks run from cheap to costly: is the asset known, can it be had at once, and only
    // then is it loaded. The first that fails logs one message and ends the call with null.
    const Style style = styleOrError(logStyle);
    const std::string typeText = type.value_or("null");
    if (!exists(id, type)) {
        // An id the manifest lacks is said in every build, by the asset library; the log's echo of a
        // debug run then does not say it a second time (its listeners still hear it).
        const bool told = !kit::utils::Assets::exists(id);
        kit::utils::Assets::reportUnlisted(id);
        struct EchoBack {
            // The flag is saved when echoBack is constructed, so the object has to be declared
            // before echo is switched off. Its destructor puts the old value back on leaving the
            // block, even if a log listener throws.
            bool echo = QvG::log->echo;
            ~EchoBack() { QvG::log->echo = echo; }
        } echoBack;
        // told asks the kit about the id without a type. An id that is listed, but under another
        // type than the one wanted, leaves told false, so the log's message is echoed as usual.
        if (told) QvG::log->echo = false;
        QvG::log->advanced("Could not find a " + typeText + " asset with ID '" + id + "'.", style, false,
                           position("getAsset"));
        return nullptr;
    }
    // Asked with useCache unset, which the default hook reads as true; the caller's own choice
    // counts only in the load below.
    if (!isLocal(id, type, std::nullopt)) {
        QvG::log->advanced(typeText + " asset \"" + id + "\" exists, but only asynchronously", style, false,
                           position("getAsset"));
        return nullptr;
    }
    // Passing both checks does not promise a value: the hook may still answer null, and then
    // nothing is logged here.
    return getAssetUnsafe(id, type, useCache);
}

std::shared_ptr<kit::display::BitmapData> AssetFrontEnd::getBitmapData(const std::string& id, bool useCache,
                                                                       const Style& logStyle) {
    // The narrowing gives null for a value of another kind as well as for a missing one, so the
    // caller cannot tell the two apart. The other typed getters work the same way.
    return QvAssetValue::as<kit::display::BitmapData>(getAsset(id, QvAssetType::IMAGE, useCache, logStyle));
}

std::shared_ptr<kit::media::Sound> AssetFrontEnd::getSound(const std::string& id, bool useCache,
                                                           const Style& logStyle) {
    return QvAssetValue::as<kit::media::Sound>(getAsset(id, QvAssetType::SOUND, useCache, logStyle));
}

std::shared_ptr<kit::media::Sound> AssetFrontEnd::getSoundAddExt(const std::string& id, bool useCache,
                                                                 const Style& logStyle) {
    return getSound(addSoundExt(id), useCache, logStyle);
}

std::optional<std::string> AssetFrontEnd::getText(const std::string& id, bool useCache,
                                                  const Style& logStyle) {
    return textOf(getAsset(id, QvAssetType::TEXT, useCache, logStyle));
}

std::shared_ptr<pugi::xml_document> AssetFrontEnd::getXml(const std::string& id, bool useCache,
                                                          const Style& logStyle) {
    const auto text = getText(id, useCache, logStyle);
    // Absent text gives null without a call to the parser, while empty text is present and does
    // reach it.
    return text ? parseXml(*text) : nullptr;
}

Dynamic AssetFrontEnd::getJson(const std::string& id, bool useCache, const Style& logStyle) {
    const auto text = getText(id, useCache, logStyle);
    return text ? parseJson(*text) : Dynamic();
}

std::shared_ptr<kit::utils::ByteArray> AssetFrontEnd::getBytes(const std::string& id, bool useCache,
                                                               const Style& logStyle) {
    return QvAssetValue::as<kit::utils::ByteArray>(getAsset(id, QvAssetType::BINARY, useCache, logStyle));
}

std::shared_ptr<kit::text::Font> AssetFrontEnd::getFont(const std::string& id, bool useCache,
                                                        const Style& logStyle) {
    return QvAssetValue::as<kit::text::Font>(getAsset(id, QvAssetType::FONT, useCache, logStyle));
}

// ----------------------------------------------------------------------------- unsafe getters

std::shared_ptr<kit::display::BitmapData> AssetFrontEnd::getBitmapDataUnsafe(const std::string& id,
                                                                             bool useCache) {
    // Skips the exists and isLocal checks and their log messages, as the other Unsafe getters do;
    // a null result is the only sign of failure.
    return QvAssetValue::as<kit::display::BitmapData>(getAssetUnsafe(id, QvAssetType::IMAGE, useCache));
}

std::shared_ptr<kit::media::Sound> AssetFrontEnd::getSoundUnsafe(const std::string& id, bool useCache) {
    return QvAssetValue::as<kit::media::Sound>(getAssetUnsafe(id, QvAssetType::SOUND, useCache));
}

std::optional<std::string> AssetFrontEnd::getTextUnsafe(const std::string& id, bool useCache) {
    return textOf(getAssetUnsafe(id, QvAssetType::TEXT, useCache));
}

std::shared_ptr<pugi::xml_document> AssetFrontEnd::getXmlUnsafe(const std::string& id, bool useCache) {
    const auto text = getTextUnsafe(id, useCache);
    return text ? parseXml(*text) : nullptr;
}

Dynamic AssetFrontEnd::getJsonUnsafe(const std::string& id, bool useCache) {
    const auto text = getTextUnsafe(id, useCache);
    return text ? parseJson(*text) : Dynamic();
}

std::shared_ptr<kit::utils::ByteArray> AssetFrontEnd::getBytesUnsafe(const std::string& id, bool useCache) {
    return QvAssetValue::as<kit::utils::ByteArray>(getAssetUnsafe(id, QvAssetType::BINARY, useCache));
}

std::shared_ptr<kit::text::Font> AssetFrontEnd::getFontUnsafe(const std::string& id, bool useCache) {
    return QvAssetValue::as<kit::text::Font>(getAssetUnsafe(id, QvAssetType::FONT, useCache));
}

// ------------------------------------------------------------------------------ kit defaults

Dynamic AssetFrontEnd::getKitAssetUnsafe(const std::string& id, const Type& type, bool useCache) {
    using kit::utils::Assets;
    if (!type) return nullptr;
    // The kit's calls for bytes and text take no cache flag, so useCache has no effect on those
    // two types.
    if (*type == QvAssetType::BINARY) return QvAssetValue::of(Assets::getBytes(id));
    if (*type == QvAssetType::FONT) return QvAssetValue::of(Assets::getFont(id, useCache));
    if (*type == QvAssetType::IMAGE) return QvAssetValue::of(Assets::getBitmapData(id, useCache));
    if (*type == QvAssetType::SOUND) return QvAssetValue::of(Assets::getSound(id, useCache));
    if (*type == QvAssetType::TEXT) {
        const auto text = Assets::getText(id);
        // Text is stored as a plain run-time string and not boxed by QvAssetValue, because textOf
        // accepts only strings.
        return text ? Dynamic(*text) : Dynamic();
    }
    return nullptr;
}

AssetFrontEnd::AnyFuture AssetFrontEnd::loadKitAsset(const std::string& id, const Type& type, bool useCache) {
    using kit::utils::Assets;
    // One generic lambda boxes the four object types; text has its own below, for the same reason
    // as in getKitAssetUnsafe.
    auto box = [](const auto& value) { return QvAssetValue::of(value); };
    if (!type) return nullptr;
    if (*type == QvAssetType::BINARY) return anyFuture(Assets::loadBytes(id), box);
    if (*type == QvAssetType::FONT) return anyFuture(Assets::loadFont(id, useCache), box);
    if (*type == QvAssetType::IMAGE) return anyFuture(Assets::loadBitmapData(id, useCache), box);
    if (*type == QvAssetType::SOUND) return anyFuture(Assets::loadSound(id, useCache), box);
    if (*type == QvAssetType::TEXT)
        return anyFuture(Assets::loadText(id), [](const std::string& text) { return Dynamic(text); });
    return nullptr;
}

// ------------------------------------------------------------------------------------ helpers

std::string AssetFrontEnd::addSoundExt(const std::string& id) const {
    // Only the part after the last slash or backslash is searched, so a dot in a folder name is
    // not taken for an extension: "pack.v2/theme" counts as having none, while "pack.v2/theme.ogg"
    // stays as it is.
    const std::size_t slash = id.find_last_of("/\\");
    const std::string segment = slash == std::string::npos ? id : id.substr(slash + 1);
    const std::size_t dot = segment.rfind('.');
    const bool noExtension = dot == std::string::npos || dot + 1 == segment.size();
    // The extension is appended as it stands, with no dot put in between, so defaultSoundExtension
    // has to bring its own.
    return noExtension ? id + defaultSoundExtension : id;
}

std::shared_ptr<pugi::xml_document> AssetFrontEnd::parseXml(const std::string& text) {
    return runtime::Xml::parse(text);
}

Dynamic AssetFrontEnd::parseJson(const std::string& text) { return runtime::Json::parse(text); }

// ------------------------------------------------------------------------------------- loaders

platform::app::Future<std::shared_ptr<kit::display::BitmapData>> AssetFrontEnd::loadBitmapData(
    const std::string& id, bool useCache) {
    // The loaders make no exists or isLocal check and log nothing here; what happens to an unknown
    // id is up to the loadAsset hook.
    return typedFuture<kit::display::BitmapData>(loadAsset(id, QvAssetType::IMAGE, useCache));
}

platform::app::Future<std::shared_ptr<kit::media::Sound>> AssetFrontEnd::loadSound(const std::string& id,
                                                                                   bool useCache) {
    return typedFuture<kit::media::Sound>(loadAsset(id, QvAssetType::SOUND, useCache));
}

platform::app::Future<std::string> AssetFrontEnd::loadText(const std::string& id, bool useCache) {
    const AnyFuture future = loadAsset(id, QvAssetType::TEXT, useCache);
    if (!future) return nullptr;
    // A std::string has no absent state, so a value that is not text completes as "", the same as
    // an empty file.
    return wrapFuture<Dynamic, std::string>(future,
                                            [](const Dynamic& value) { return textOf(value).value_or(""); });
}

platform::app::Future<std::shared_ptr<kit::utils::ByteArray>> AssetFrontEnd::loadBytes(const std::string& id,
                                                                                       bool useCache) {
    return typedFuture<kit::utils::ByteArray>(loadAsset(id, QvAssetType::BINARY, useCache));
}

platform::app::Future<std::shared_ptr<kit::text::Font>> AssetFrontEnd::loadFont(const std::string& id,
                                                                                bool useCache) {
    return typedFuture<kit::text::Font>(loadAsset(id, QvAssetType::FONT, useCache));
}

platform::app::Future<std::shared_ptr<pugi::xml_document>> AssetFrontEnd::loadXml(const std::string& id,
                                                                                  bool useCache) {
    const AnyFuture future = loadAsset(id, QvAssetType::TEXT, useCache);
    if (!future) return nullptr;
    // Unlike getXml, a value that is not text is not passed on as null here: it becomes "" and is
    // handed to the parser.
    return wrapFuture<Dynamic, std::shared_ptr<pugi::xml_document>>(
        future, [](const Dynamic& value) { return parseXml(textOf(value).value_or("")); });
}

platform::app::Future<Dynamic> AssetFrontEnd::loadJson(const std::string& id, bool useCache) {
    const AnyFuture future = loadAsset(id, QvAssetType::TEXT, useCache);
    if (!future) return nullptr;
    // As in loadXml, the parser is given "" when the value is not text, where getJson would answer
    // with an absent value.
    return wrapFuture<Dynamic, Dynamic>(
        future, [](const Dynamic& value) { return parseJson(textOf(value).value_or("")); });
}

// ---------------------------------------------------------------------------- streamed sounds

std::shared_ptr<kit::media::Sound> AssetFrontEnd::streamSound(const std::string& id, const Style& logStyle) {
    const Style style = styleOrError(logStyle);
    // Three checks stand before the stream, and the first to fail picks the message. Unlike
    // getAsset, the log's echo is left as it is.
    if (!exists(id, QvAssetType::SOUND)) {
        QvG::log->advanced("Could not find a SOUND asset with ID '" + id + "'.", style, false,
                           position("streamSound"));
        return nullptr;
    }
    // Stands before the isLocal check, so a sound whose file cannot be opened as Vorbis is
    // reported as not streamable, whether or not it is local.
    if (!canStreamSound(id)) {
        QvG::log->advanced("Unable to stream SOUND asset with ID \"" + id + "\". Expected a .OGG/Vorbis file",
                           style, false, position("streamSound"));
        return nullptr;
    }
    if (!isLocal(id, QvAssetType::SOUND, std::nullopt)) {
        QvG::log->advanced("SOUND asset \"" + id + "\" exists, but only asynchronously", style, false,
                           position("streamSound"));
        return nullptr;
    }
    return QvAssetValue::as<kit::media::Sound>(streamSoundUnsafe(id));
}

std::shared_ptr<kit::media::Sound> AssetFrontEnd::streamSoundAddExt(const std::string& id,
                                                                    const Style& logStyle) {
    // The extension is added first, so the checks and log messages in streamSound work with the
    // completed id.
    return streamSound(addSoundExt(id), logStyle);
}

}  // namespace quorvane::system::frontEnds
