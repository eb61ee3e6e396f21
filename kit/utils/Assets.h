#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/events/EventDispatcher.h"
#include "kit/utils/AssetCache.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/AssetType.h"
#include "kit/utils/ByteArray.h"
#include "platform/app/Future.h"

namespace kit::utils {

/// The program's assets, looked up by id in the library "default".
///
/// Unless a library "default" has been registered, it is read on first use from
/// "manifest/default.json" in the program's folder, with asset paths relative to that folder.
/// A manifest that is missing or malformed makes every call throw runtime::Error saying so.
/// A missing asset, or a file that cannot be read or decoded, gives null from the getters and an
/// error from the load functions. Files are read synchronously, so every asset is local and the
/// futures of the load functions have settled by the time they are returned.
///
/// Registering a library empties the cache and dispatches "change", so users re-read their assets.
///
/// To add a getter for another kind of value: decode it from the file's bytes or path, keep it in
/// an AssetStore of the cache, and follow getBitmapData/getCached in Assets.cpp.
class Assets {
public:
    /// The decoded values kept for the getters with useCache on; emptied when a library is registered.
    static AssetCache cache;

    /// Whether the library has the id, of that type when one is given (BINARY matches every type).
    static bool exists(const std::string& id, const std::optional<std::string>& type = std::nullopt);
    /// As exists: every asset is read from local files, so useCache changes nothing.
    static bool isLocal(const std::string& id, const std::optional<std::string>& type = std::nullopt,
                        bool useCache = true);
    /// The ids of the library, of that type when one is given, in manifest order.
    static std::vector<std::string> list(const std::optional<std::string>& type = std::nullopt);
    /// The asset's file path as the program opens it; none for an id the library lacks.
    static std::optional<std::string> getPath(const std::string& id);

    /// The file's bytes, read afresh each call (never cached); null when missing or unreadable.
    static std::shared_ptr<ByteArray> getBytes(const std::string& id);
    /// The file's bytes as a text (UTF-8, kept as it is).
    static std::optional<std::string> getText(const std::string& id);

    /// The decoded picture; with the cache on, the same object for as long as it stays cached.
    /// Null when the asset is missing or is not a valid PNG.
    static std::shared_ptr<display::BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    /// The sound decoded into memory, cached like bitmaps. Null when the asset is missing or is not
    /// Ogg Vorbis.
    static std::shared_ptr<media::Sound> getSound(const std::string& id, bool useCache = true);
    /// A sound that streams the asset's file as it plays (music); null when the asset is missing or
    /// does not open as Ogg Vorbis.
    static std::shared_ptr<media::Sound> getMusic(const std::string& id, bool useCache = true);
    /// The font read from the asset's file and registered, so text fields find it by its family
    /// name; cached like bitmaps. Null when the asset is missing or is no usable font.
    static std::shared_ptr<text::Font> getFont(const std::string& id, bool useCache = true);

    /// For users that parse an asset's text: says, once per id and in the line on standard error
    /// the getters give for a file they cannot read, that the file holds bad data (the parser's
    /// words, with the line where it stopped).
    static void reportBadData(const std::string& id, const std::string& detail);
    /// For users that answer an id themselves before a getter runs: says, once per id and in the
    /// getters' line, that neither the manifest nor the program holds the id. Nothing when one does.
    static void reportUnlisted(const std::string& id);

    /// The same as the getters, as settled futures: completed with the value, or failed with the reason an
    /// asset is missing or unreadable.
    ///@{
    static platform::app::Future<std::shared_ptr<ByteArray>> loadBytes(const std::string& id);
    static platform::app::Future<std::string> loadText(const std::string& id);
    static platform::app::Future<std::shared_ptr<display::BitmapData>> loadBitmapData(const std::string& id,
                                                                                      bool useCache = true);
    static platform::app::Future<std::shared_ptr<media::Sound>> loadSound(const std::string& id,
                                                                          bool useCache = true);
    static platform::app::Future<std::shared_ptr<text::Font>> loadFont(const std::string& id,
                                                                       bool useCache = true);
    ///@}

    /// The library of that name: the registered one, or for "default" the one read from the
    /// program's folder; null for any other unknown name.
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name = "default");
    /// Makes `library` the library of that name; null forgets the name (so "default" is read from
    /// the program's folder again on next use).
    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);

    /// Listeners of the library's events ("change").
    static void addEventListener(const std::string& type, events::Listener listener, bool useCapture = false,
                                 int priority = 0, bool useWeakReference = false);
    /// The same on the library's events.
    ///@{
    static void removeEventListener(const std::string& type, const events::Listener& listener,
                                    bool useCapture = false);
    static bool hasEventListener(const std::string& type);
    static bool dispatchEvent(events::Event& event);
    ///@}

    /// The folder that holds the program, with no trailing "/".
    static std::string programDirectory();

private:
    static std::shared_ptr<AssetLibrary> defaultLibrary();
    static events::EventDispatcher& dispatcher();
};

}  // namespace kit::utils
