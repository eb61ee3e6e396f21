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
    using Type = std::optional<std::string>;
    using Style = std::shared_ptr<debug::log::QvLogStyle>;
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
    runtime::Callback<bool(const std::string&, const Type&)> exists;
    runtime::Callback<bool(const std::string&, const Type&, std::optional<bool>)> isLocal;
    runtime::Callback<std::vector<std::string>(const Type&)> list;
    runtime::Callback<runtime::Dynamic(const std::string&)> streamSoundUnsafe;
    runtime::Callback<bool(const std::string&)> canStreamSound;

    // --- safe getters: log the miss with the style (the error style when none) and answer null
    runtime::Dynamic getAsset(const std::string& id, const Type& type, bool useCache = true,
                              const Style& logStyle = nullptr);
    std::shared_ptr<kit::display::BitmapData> getBitmapData(const std::string& id, bool useCache = false,
                                                            const Style& logStyle = nullptr);
    std::shared_ptr<kit::media::Sound> getSound(const std::string& id, bool useCache = true,
                                                const Style& logStyle = nullptr);
    std::shared_ptr<kit::media::Sound> getSoundAddExt(const std::string& id, bool useCache = true,
                                                      const Style& logStyle = nullptr);
    std::optional<std::string> getText(const std::string& id, bool useCache = true,
                                       const Style& logStyle = nullptr);
    /// A text that is not XML throws the reader's error.
    std::shared_ptr<pugi::xml_document> getXml(const std::string& id, bool useCache = true,
                                               const Style& logStyle = nullptr);
    /// A text that is not JSON throws the reader's error.
    runtime::Dynamic getJson(const std::string& id, bool useCache = true, const Style& logStyle = nullptr);
    std::shared_ptr<kit::utils::ByteArray> getBytes(const std::string& id, bool useCache = true,
                                                    const Style& logStyle = nullptr);
    std::shared_ptr<kit::text::Font> getFont(const std::string& id, bool useCache = true,
                                             const Style& logStyle = nullptr);

    // --- unsafe getters: the getAssetUnsafe hook only
    std::shared_ptr<kit::display::BitmapData> getBitmapDataUnsafe(const std::string& id,
                                                                  bool useCache = false);
    std::shared_ptr<kit::media::Sound> getSoundUnsafe(const std::string& id, bool useCache = true);
    std::optional<std::string> getTextUnsafe(const std::string& id, bool useCache = true);
    std::shared_ptr<pugi::xml_document> getXmlUnsafe(const std::string& id, bool useCache = true);
    runtime::Dynamic getJsonUnsafe(const std::string& id, bool useCache = true);
    std::shared_ptr<kit::utils::ByteArray> getBytesUnsafe(const std::string& id, bool useCache = true);
    std::shared_ptr<kit::text::Font> getFontUnsafe(const std::string& id, bool useCache = true);

    // --- the defaults of getAssetUnsafe and loadAsset
    runtime::Dynamic getKitAssetUnsafe(const std::string& id, const Type& type, bool useCache = true);
    AnyFuture loadKitAsset(const std::string& id, const Type& type, bool useCache = true);

    /// The id with defaultSoundExtension appended when its last path segment has no extension.
    std::string addSoundExt(const std::string& id) const;
    std::string addSoundExtIf(const std::string& id) const { return id; }
    static std::shared_ptr<pugi::xml_document> parseXml(const std::string& text);
    static runtime::Dynamic parseJson(const std::string& text);

    // --- asynchronous loads: the loadAsset hook's future, or a null future
    platform::app::Future<std::shared_ptr<kit::display::BitmapData>> loadBitmapData(const std::string& id,
                                                                                    bool useCache = false);
    platform::app::Future<std::shared_ptr<kit::media::Sound>> loadSound(const std::string& id,
                                                                        bool useCache = true);
    platform::app::Future<std::string> loadText(const std::string& id, bool useCache = true);
    platform::app::Future<std::shared_ptr<kit::utils::ByteArray>> loadBytes(const std::string& id,
                                                                            bool useCache = true);
    platform::app::Future<std::shared_ptr<kit::text::Font>> loadFont(const std::string& id,
                                                                     bool useCache = true);
    /// A text that does not parse fails the derived future with the reader's message; no future
    /// from the hook gives a null future.
    platform::app::Future<std::shared_ptr<pugi::xml_document>> loadXml(const std::string& id,
                                                                       bool useCache = true);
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
    std::shared_ptr<kit::media::Sound> streamSound(const std::string& id, const Style& logStyle = nullptr);
    std::shared_ptr<kit::media::Sound> streamSoundAddExt(const std::string& id,
                                                         const Style& logStyle = nullptr);
};

}  // namespace quorvane::system::frontEnds
