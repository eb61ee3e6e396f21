#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Future.h"
#include "quorvane/system/debug/log/QvLogStyle.h"
#include "runtime/Callback.h"
#include "runtime/Dynamic.h"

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
class ByteArray;
}
namespace pugi {
class xml_document;
}

namespace quorvane::system::frontEnds {

/// The engine's front end for asset files (QvG.assets). It reads no file itself: every question
/// goes through the seven hooks, public fields read at each call, whose defaults ask the kit's
/// asset registry. Safe getters log a missing asset and answer null; the Unsafe ones go straight
/// to the hook and report nothing. It keeps no cache: useCache is handed on to the kit.
///
/// Hook values are run-time values (QvAssetValue), so a hook may answer anything and the getters
/// keep only values of the kind they expect. A null hook throws when called.
class AssetFrontEnd {
public:
    /// An asset type: one of QvAssetType's strings, any other string, or none.
    using Type = std::optional<std::string>;
    /// The style a miss is logged with; null means the error style, read at each call.
    using Style = std::shared_ptr<debug::log::QvLogStyle>;
    /// A future of a value of any kind, as the loadAsset hook answers.
    using AnyFuture = platform::app::Future<runtime::Dynamic>;

    AssetFrontEnd();
    AssetFrontEnd(const AssetFrontEnd&) = delete;
    AssetFrontEnd& operator=(const AssetFrontEnd&) = delete;

    /// With the leading dot.
    std::string defaultSoundExtension = ".ogg";
    /// A missing useCache counts as true in the defaults.
    runtime::Callback<runtime::Dynamic(const std::string&, const Type&, std::optional<bool>)> getAssetUnsafe;
    /// A null future stands for no future.
    runtime::Callback<AnyFuture(const std::string&, const Type&, std::optional<bool>)> loadAsset;
    /// Whether the id is in the asset index (for the type, when given); the default asks the kit.
    runtime::Callback<bool(const std::string&, const Type&)> exists;
    /// Whether the asset can be had now rather than only by a load; the safe getters ask it without a cache
    /// flag.
    runtime::Callback<bool(const std::string&, const Type&, std::optional<bool>)> isLocal;
    /// The ids of the index, of one type or (none) of all; the sound front end caches every sound through it.
    runtime::Callback<std::vector<std::string>(const Type&)> list;
    /// A sound that plays the file as it reads it, without the tests of streamSound; the default asks the
    /// kit's music.
    runtime::Callback<runtime::Dynamic(const std::string&)> streamSoundUnsafe;
    /// Whether the id's file can be streamed; the default opens it as Ogg Vorbis and answers false for no
    /// path or another format.
    runtime::Callback<bool(const std::string&)> canStreamSound;

    // --- safe getters: log the miss with the style (the error style when none) and answer null
    /// The hook's value for the id, as it comes. Null, logged, for an id the index does not have ("Could not
    /// find a TYPE asset with ID 'ID'.") or has only asynchronously.
    runtime::Dynamic getAsset(const std::string& id, const Type& type, bool useCache = true,
                              const Style& logStyle = nullptr);
    /// The image asset, uncached by default; null for a miss or a value that is no bitmap.
    std::shared_ptr<kit::display::BitmapData> getBitmapData(const std::string& id, bool useCache = false,
                                                            const Style& logStyle = nullptr);
    /// The sound asset; null for a miss or a value that is no sound.
    std::shared_ptr<kit::media::Sound> getSound(const std::string& id, bool useCache = true,
                                                const Style& logStyle = nullptr);
    /// getSound of addSoundExt(id).
    std::shared_ptr<kit::media::Sound> getSoundAddExt(const std::string& id, bool useCache = true,
                                                      const Style& logStyle = nullptr);
    /// The text asset; null for a miss or a value that is no string.
    std::optional<std::string> getText(const std::string& id, bool useCache = true,
                                       const Style& logStyle = nullptr);
    /// A text that is not XML throws the reader's error.
    std::shared_ptr<pugi::xml_document> getXml(const std::string& id, bool useCache = true,
                                               const Style& logStyle = nullptr);
    /// A text that is not JSON throws the reader's error.
    runtime::Dynamic getJson(const std::string& id, bool useCache = true, const Style& logStyle = nullptr);
    /// The binary asset; null for a miss or a value that is no byte buffer.
    std::shared_ptr<kit::utils::ByteArray> getBytes(const std::string& id, bool useCache = true,
                                                    const Style& logStyle = nullptr);
    /// The font asset; null for a miss or a value that is no font.
    std::shared_ptr<kit::text::Font> getFont(const std::string& id, bool useCache = true,
                                             const Style& logStyle = nullptr);

    // --- unsafe getters: the getAssetUnsafe hook only
    /// getBitmapData without the index tests or a message; uncached by default.
    std::shared_ptr<kit::display::BitmapData> getBitmapDataUnsafe(const std::string& id,
                                                                  bool useCache = false);
    /// getSound without the index tests or a message.
    std::shared_ptr<kit::media::Sound> getSoundUnsafe(const std::string& id, bool useCache = true);
    /// getText without the index tests or a message.
    std::optional<std::string> getTextUnsafe(const std::string& id, bool useCache = true);
    /// getXml without the index tests or a message; a text that is not XML still throws.
    std::shared_ptr<pugi::xml_document> getXmlUnsafe(const std::string& id, bool useCache = true);
    /// getJson without the index tests or a message; a text that is not JSON still throws.
    runtime::Dynamic getJsonUnsafe(const std::string& id, bool useCache = true);
    /// getBytes without the index tests or a message.
    std::shared_ptr<kit::utils::ByteArray> getBytesUnsafe(const std::string& id, bool useCache = true);
    /// getFont without the index tests or a message.
    std::shared_ptr<kit::text::Font> getFontUnsafe(const std::string& id, bool useCache = true);

    // --- the defaults of getAssetUnsafe and loadAsset
    /// The kit's value for one of the five types, boxed; null for any other type or none. The kit sees
    /// useCache only for fonts, images and sounds.
    runtime::Dynamic getKitAssetUnsafe(const std::string& id, const Type& type, bool useCache = true);
    /// The kit's load of the value for one of the five types, boxed; a null future for any other type or
    /// none.
    AnyFuture loadKitAsset(const std::string& id, const Type& type, bool useCache = true);

    /// The id with defaultSoundExtension appended when its last path segment has no extension.
    std::string addSoundExt(const std::string& id) const;
    /// The id unchanged, whatever it holds.
    std::string addSoundExtIf(const std::string& id) const { return id; }
    /// The XML reader's document for the text; text that is not XML throws.
    static std::shared_ptr<pugi::xml_document> parseXml(const std::string& text);
    /// The JSON reader's value for the text; text that is not JSON throws.
    static runtime::Dynamic parseJson(const std::string& text);

    // --- asynchronous loads: the loadAsset hook's future, or a null future
    /// The image asset's load, uncached by default; a value that is no bitmap completes with null.
    platform::app::Future<std::shared_ptr<kit::display::BitmapData>> loadBitmapData(const std::string& id,
                                                                                    bool useCache = false);
    /// The sound asset's load; a value that is no sound completes with null.
    platform::app::Future<std::shared_ptr<kit::media::Sound>> loadSound(const std::string& id,
                                                                        bool useCache = true);
    /// The text asset's load; a value that is no string completes with "".
    platform::app::Future<std::string> loadText(const std::string& id, bool useCache = true);
    /// The binary asset's load; a value that is no byte buffer completes with null.
    platform::app::Future<std::shared_ptr<kit::utils::ByteArray>> loadBytes(const std::string& id,
                                                                            bool useCache = true);
    /// The font asset's load; a value that is no font completes with null.
    platform::app::Future<std::shared_ptr<kit::text::Font>> loadFont(const std::string& id,
                                                                     bool useCache = true);
    /// A text that does not parse fails the derived future with the reader's message; no future
    /// from the hook gives a null future.
    platform::app::Future<std::shared_ptr<pugi::xml_document>> loadXml(const std::string& id,
                                                                       bool useCache = true);
    /// The text asset's load, parsed as JSON; a text that does not parse fails the derived future with the
    /// reader's message.
    platform::app::Future<runtime::Dynamic> loadJson(const std::string& id, bool useCache = true);

    /// The future's value converted, its error and its progress passed on. A conversion that throws
    /// fails the derived future with the error's message.
    template <class T, class R>
    static platform::app::Future<R> wrapFuture(const platform::app::Future<T>& future,
                                               std::function<R(const T&)> convert) {
        platform::app::Promise<R> promise;
        future.onComplete([promise, convert](const T& value) mutable {
            std::optional<R> result;
            try {
                result.emplace(convert(value));
            } catch (const std::exception& e) {
                promise.error(e.what());
                return;
            }
            promise.complete(std::move(*result));
        });
        future.onError([promise](const std::string& error) mutable { promise.error(error); });
        future.onProgress([promise](int loaded, int total) mutable { promise.progress(loaded, total); });
        return promise.future();
    }

    // --- streamed sounds
    /// A sound that plays the file as it is read, for long music. Null, logged, for an id the index does not
    /// have, a file that cannot be streamed (not Ogg Vorbis) or one there only asynchronously.
    std::shared_ptr<kit::media::Sound> streamSound(const std::string& id, const Style& logStyle = nullptr);
    /// streamSound of addSoundExt(id).
    std::shared_ptr<kit::media::Sound> streamSoundAddExt(const std::string& id,
                                                         const Style& logStyle = nullptr);
};

}  // namespace quorvane::system::frontEnds
