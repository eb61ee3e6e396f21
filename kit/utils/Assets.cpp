#include "kit/utils/Assets.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/media/Sound.h"
#include "kit/text/Font.h"
#include "kit/utils/AssetType.h"
#include "platform/graphics/Image.h"
#include "platform/system/System.h"
#include "platform/utils/Assets.h"
#include "runtime/Entry.h"
#include "runtime/Error.h"
#include "runtime/Resources.h"
#include "runtime/Utf8.h"

namespace kit::utils {

namespace {

// A file that was read but could not be decoded: the load's error, and the words for the player.
struct BadData : runtime::Error {
    BadData(const std::string& message, std::string detail)
        : runtime::Error(message), detail(std::move(detail)) {}
    std::string detail;
};

// A file that decodes, but to more than the program takes: not bad data, a limit.
struct TooLarge : runtime::Error {
    TooLarge(const std::string& message, std::string problem)
        : runtime::Error(message), problem(std::move(problem)) {}
    std::string problem;
};

std::map<std::string, std::shared_ptr<AssetLibrary>>& libraries() {
    static std::map<std::string, std::shared_ptr<AssetLibrary>> all;
    return all;
}

template <class T>
platform::app::Future<T> settle(const std::string& id, T (*read)(const std::string&)) {
    Assets::getLibrary();  // a broken manifest throws rather than failing one load
    try {
        return platform::app::Future<T>::withValue(read(id));
    } catch (const runtime::Error& e) {
        return platform::app::Future<T>::withError(e.message());
    }
}

// The kind of an embedded file, by its extension, as the manifest's builder names the same kinds.
std::string embeddedType(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return AssetType::BINARY;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* e : {"png", "jpg", "jpeg", "gif", "bmp"})
        if (ext == e) return AssetType::IMAGE;
    for (const char* e : {"ogg", "wav"})
        if (ext == e) return AssetType::SOUND;
    for (const char* e : {"ttf", "otf"})
        if (ext == e) return AssetType::FONT;
    for (const char* e :
         {"txt", "json", "xml", "csv", "tmx", "tsx", "tiled-project", "fnt", "glsl", "frag", "vert"})
        if (ext == e) return AssetType::TEXT;
    return AssetType::BINARY;
}

// The files compiled into the program (the engine's images, sounds and fonts) answer for the ids
// that the library does not list, so they are found by the same lookups as the game's files.
std::optional<runtime::Resources::Bytes> embedded(const AssetLibrary& library, const std::string& id) {
    if (library.find(id)) return std::nullopt;
    return runtime::Resources::find(id);
}

void tell(const std::string& id, const std::string& problem);

// An id neither the library nor the program holds is said once too: a misspelt name would
// otherwise give an empty picture or a silent sound with no word.
bool listed(const AssetLibrary& library, const std::string& id) {
    if (library.find(id) || runtime::Resources::find(id)) return true;
    tell(id, "not found: the asset manifest lists no such id");
    return false;
}

std::vector<std::uint8_t> readAsset(const std::string& id) {
    const auto library = Assets::getLibrary();
    if (const auto bytes = embedded(*library, id))
        return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
    return library->readBytes(id);
}

// The ids already told about, forgotten with the library.
std::set<std::string>& told() {
    static std::set<std::string> ids;
    return ids;
}

// A listed asset that cannot be had is said once, in one line on standard error naming its file
// and why; the getter answers none as ever, and its user decides whether the program can go on.
void tell(const std::string& id, const std::string& problem) {
    if (!told().insert(id).second) return;
    const std::optional<std::string> file = Assets::getPath(id);
    std::fprintf(stderr, file ? "Asset file \"%s\" %s\n" : "Asset \"%s\" %s\n",
                 runtime::utf8::excerpt(file.value_or(id), 200).c_str(), problem.c_str());
    std::fflush(stderr);
    // An error that ends the program for want of this file is not said there again.
    runtime::toldOnStandardErrorAbout(id);
}

void tellFailure(const std::string& id, const AssetLibrary::ReadError& e) {
    tell(id, e.code == ENOENT ? std::string("not found")
                              : "cannot be read: " + platform::system::System::readFileError(e.code));
}

std::shared_ptr<ByteArray> readByteArray(const std::string& id) {
    return std::make_shared<ByteArray>(readAsset(id));
}

std::string readText(const std::string& id) {
    const auto bytes = readAsset(id);
    return std::string(bytes.begin(), bytes.end());
}

// The cached value of the id, or a newly decoded one (kept when the cache is on); `decode` throws
// runtime::Error for a file it cannot read or decode.
template <class T, class Decode>
std::shared_ptr<T> getCached(AssetStore<T>& store, const std::string& id, bool useCache, Decode decode) {
    if (useCache)
        if (auto cached = store.get(id)) return cached;
    std::shared_ptr<T> value = decode(readAsset(id));
    if (useCache) store.set(id, value);
    return value;
}

// For the getters: the value, or none after telling why.
template <class R, class Read>
R orTell(const std::string& id, Read read) {
    try {
        return read();
    } catch (const AssetLibrary::ReadError& e) {
        tellFailure(id, e);
    } catch (const BadData& e) {
        tell(id, "holds bad data: " + e.detail);
    } catch (const TooLarge& e) {
        tell(id, e.problem);
    } catch (const runtime::Error& e) {
        tell(id, "holds bad data: " + e.message());
    }
    return R();
}

// A whole PNG that the decoder refuses for its size alone: its width and height, from its header.
std::optional<std::pair<std::uint32_t, std::uint32_t>> oversized(const std::vector<std::uint8_t>& bytes) {
    static const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), head, sizeof head) != 0) return std::nullopt;
    const auto word = [&](std::size_t at) {
        return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
               std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t w = word(16), h = word(20);
    using platform::graphics::Image;
    if (w > static_cast<std::uint32_t>(Image::MAX_SIDE) || h > static_cast<std::uint32_t>(Image::MAX_SIDE) ||
        static_cast<long long>(w) * h > Image::MAX_PIXELS)
        return std::pair{w, h};
    return std::nullopt;
}

std::shared_ptr<display::BitmapData> readBitmapData(const std::string& id, bool useCache) {
    return getCached(Assets::cache.bitmapData, id, useCache, [&](const std::vector<std::uint8_t>& bytes) {
        auto bitmap = display::BitmapData::fromBytes(bytes);
        if (bitmap) return bitmap;
        if (const auto size = oversized(bytes)) {
            const std::string what = "a picture of " + std::to_string(size->first) + " × " +
                                     std::to_string(size->second) + " pixels, over the 4096 × 4096 limit";
            throw TooLarge("The asset \"" + id + "\" is " + what, "is " + what);
        }
        throw BadData("The asset \"" + id + "\" is not a valid PNG image", "not a PNG picture");
    });
}

std::shared_ptr<media::Sound> readSound(const std::string& id, bool useCache) {
    return getCached(Assets::cache.sound, id, useCache, [&](const std::vector<std::uint8_t>& bytes) {
        std::string error;
        auto sound = media::Sound::fromBytes(bytes, &error);
        if (!sound) throw BadData("The asset \"" + id + "\" is not a sound: " + error, error);
        return sound;
    });
}

// Registered as it is read, so a text field finds the family as soon as the asset is had.
std::shared_ptr<text::Font> readFont(const std::string& id, bool useCache) {
    return getCached(Assets::cache.font, id, useCache, [&](const std::vector<std::uint8_t>& bytes) {
        auto font = text::Font::fromBytes(bytes);
        if (!font) throw BadData("The asset \"" + id + "\" is not a font", "not a font");
        text::Font::registerFont(font);
        return font;
    });
}

}  // namespace

AssetCache Assets::cache;

events::EventDispatcher& Assets::dispatcher() {
    static events::EventDispatcher events;
    return events;
}

void Assets::addEventListener(const std::string& type, events::Listener listener, bool useCapture,
                              int priority, bool useWeakReference) {
    dispatcher().addEventListener(type, std::move(listener), useCapture, priority, useWeakReference);
}

void Assets::removeEventListener(const std::string& type, const events::Listener& listener, bool useCapture) {
    dispatcher().removeEventListener(type, listener, useCapture);
}

bool Assets::hasEventListener(const std::string& type) { return dispatcher().hasEventListener(type); }

bool Assets::dispatchEvent(events::Event& event) { return dispatcher().dispatchEvent(event); }

std::string Assets::programDirectory() {
    std::string dir = platform::system::System::applicationDirectory();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto& all = libraries();
    if (const auto it = all.find(name); it != all.end()) return it->second;
    if (name != "default") return nullptr;
    // The manifest the program named for its default library (a game installed apart from its
    // data names where the data is), else the one in the program's folder.
    const auto named = platform::utils::Assets::libraryPaths.find(name);
    std::string root = programDirectory(), manifest = root + "/manifest/default.json";
    if (named != platform::utils::Assets::libraryPaths.end()) {
        manifest = named->second;
        root = std::filesystem::path(manifest).parent_path().parent_path().string();
        if (root.empty()) root = ".";
    }
    auto library = AssetLibrary::fromManifest(manifest, root);
    all[name] = library;
    return library;
}

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    told().clear();
    if (library)
        libraries()[name] = std::move(library);
    else
        libraries().erase(name);
    cache.clear();
    events::Event change(events::Event::CHANGE);
    dispatchEvent(change);
}

std::shared_ptr<AssetLibrary> Assets::defaultLibrary() { return getLibrary("default"); }

bool Assets::exists(const std::string& id, const std::optional<std::string>& type) {
    const auto library = defaultLibrary();
    if (library->exists(id, type)) return true;
    return embedded(*library, id) && AssetLibrary::typeMatches(embeddedType(id), type);
}

bool Assets::isLocal(const std::string& id, const std::optional<std::string>& type, bool) {
    return exists(id, type);
}

std::vector<std::string> Assets::list(const std::optional<std::string>& type) {
    return defaultLibrary()->list(type);
}

std::optional<std::string> Assets::getPath(const std::string& id) { return defaultLibrary()->getPath(id); }

std::shared_ptr<ByteArray> Assets::getBytes(const std::string& id) {
    if (!listed(*defaultLibrary(), id)) return nullptr;
    return orTell<decltype(readByteArray(id))>(id, [&] { return readByteArray(id); });
}

std::optional<std::string> Assets::getText(const std::string& id) {
    if (!listed(*defaultLibrary(), id)) return std::nullopt;
    return orTell<std::optional<std::string>>(id, [&] { return readText(id); });
}

void Assets::reportBadData(const std::string& id, const std::string& detail) {
    tell(id, "holds bad data: " + detail);
    // Nor the parser's own error, which names no file, when it ends the program.
    runtime::toldOnStandardError(detail);
}

void Assets::reportUnlisted(const std::string& id) { listed(*defaultLibrary(), id); }

platform::app::Future<std::shared_ptr<ByteArray>> Assets::loadBytes(const std::string& id) {
    return settle(id, &readByteArray);
}

platform::app::Future<std::string> Assets::loadText(const std::string& id) { return settle(id, &readText); }

std::shared_ptr<display::BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    if (!listed(*defaultLibrary(), id)) return nullptr;
    return orTell<decltype(readBitmapData(id, useCache))>(id, [&] { return readBitmapData(id, useCache); });
}

platform::app::Future<std::shared_ptr<display::BitmapData>> Assets::loadBitmapData(const std::string& id,
                                                                                   bool useCache) {
    using Result = platform::app::Future<std::shared_ptr<display::BitmapData>>;
    defaultLibrary();
    try {
        return Result::withValue(readBitmapData(id, useCache));
    } catch (const runtime::Error& e) {
        return Result::withError(e.message());
    }
}

std::shared_ptr<media::Sound> Assets::getSound(const std::string& id, bool useCache) {
    if (!listed(*defaultLibrary(), id)) return nullptr;
    return orTell<decltype(readSound(id, useCache))>(id, [&] { return readSound(id, useCache); });
}

platform::app::Future<std::shared_ptr<media::Sound>> Assets::loadSound(const std::string& id, bool useCache) {
    using Result = platform::app::Future<std::shared_ptr<media::Sound>>;
    defaultLibrary();
    try {
        return Result::withValue(readSound(id, useCache));
    } catch (const runtime::Error& e) {
        return Result::withError(e.message());
    }
}

std::shared_ptr<text::Font> Assets::getFont(const std::string& id, bool useCache) {
    if (!listed(*defaultLibrary(), id)) return nullptr;
    return orTell<decltype(readFont(id, useCache))>(id, [&] { return readFont(id, useCache); });
}

platform::app::Future<std::shared_ptr<text::Font>> Assets::loadFont(const std::string& id, bool useCache) {
    using Result = platform::app::Future<std::shared_ptr<text::Font>>;
    defaultLibrary();
    try {
        return Result::withValue(readFont(id, useCache));
    } catch (const runtime::Error& e) {
        return Result::withError(e.message());
    }
}

std::shared_ptr<media::Sound> Assets::getMusic(const std::string& id, bool useCache) {
    const auto path = getPath(id);
    if (!path) return nullptr;
    if (useCache)
        if (auto cached = cache.music.get(id)) return cached;
    // Streamed from its file rather than read whole, so checked here as readFile checks: opening a
    // FIFO would wait for a writer, a device would stream for ever.
    std::error_code kind;
    const auto type = std::filesystem::status(*path, kind).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
        tell(id, "cannot be read: " + platform::system::System::readFileError(
                                          type == std::filesystem::file_type::directory
                                              ? EISDIR
                                              : platform::system::System::NOT_A_FILE));
        return nullptr;
    }
    auto sound = media::Sound::streamFile(*path);
    if (!sound) {
        std::error_code ec;
        tell(id,
             std::filesystem::exists(*path, ec) ? "holds bad data: not an Ogg Vorbis sound" : "not found");
    }
    if (sound && useCache) cache.music.set(id, sound);
    return sound;
}

}  // namespace kit::utils
