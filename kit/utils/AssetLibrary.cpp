/*
 * Turns a JSON manifest into a table of assets and reads the listed files from disk. Parsing
 * checks every entry before storing it and throws at the first fault, so a caller gets a fully
 * checked library or none. Entries sit in a vector in manifest order, and a map from id to
 * position serves the lookups, so the two have to be filled together. Requests for a path or bytes
 * resolve the id first, then join the root folder with the entry's path.
 */
#include "kit/utils/AssetLibrary.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "kit/utils/AssetType.h"
#include "platform/system/System.h"
#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Utf8.h"

namespace kit::utils {

namespace {

// On failure `out` stays as it was, and both the code and its text are set. fromManifest uses only
// the text, while readBytes passes the code on too.
bool readFile(const std::string& file, std::vector<std::uint8_t>& out, std::string& error, int& code) {
    std::string contents;
    code = platform::system::System::readFile(file, contents);
    if (code != 0) {
        error = platform::system::System::readFileError(code);
        return false;
    }
    out.assign(contents.begin(), contents.end());
    return true;
}

// The match is exact, case included: "image" is refused.
bool knownType(const std::string& type) {
    for (const char* t :
         {AssetType::BINARY, AssetType::FONT, AssetType::IMAGE, AssetType::SOUND, AssetType::TEXT})
        if (type == t) return true;
    return false;
}

}  // namespace

// Walks the parts between slashes while counting how deep the path stands below the root. For
// "a/../../b" the depth goes 1, 0, -1 and the walk stops there; "a/../b" never drops below 0 and
// is refused only for its ".." part.
std::optional<std::string> AssetLibrary::pathProblem(std::string_view path) {
    if (path.empty()) return "is empty";
    // Before anything else: the file system would end the path there.
    if (path.find('\0') != std::string_view::npos) return "holds a NUL byte";
    if (path.front() == '/') return "is absolute";
    if (path.find('\\') != std::string_view::npos) return "holds a backslash";
    // Holds the first lesser fault while the walk goes on, because a later ".." may still climb
    // out and that answer takes precedence.
    std::optional<std::string> problem;
    int depth = 0;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        // A trailing slash, as in "a/", leaves `start` at the end of the path, where substr gives
        // an empty part rather than throwing.
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part == "..") {
            if (--depth < 0) return "leaves the asset folder";
            problem = problem.value_or("holds a \"..\" part");
        } else if (part.empty()) {
            problem = problem.value_or("holds an empty part");
        } else if (part == ".") {
            problem = problem.value_or("holds a \".\" part");
        } else {
            ++depth;
        }
        if (slash == std::string_view::npos) return problem;
        start = slash + 1;
    }
}

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifest(const std::string& manifestFile,
                                                         const std::string& rootDirectory) {
    const std::string where = "Asset manifest \"" + manifestFile + "\"";
    std::vector<std::uint8_t> raw;
    std::string error;
    int code = 0;
    if (!readFile(manifestFile, raw, error, code)) throw runtime::Error(where + " cannot be read: " + error);
    // The view points into `raw`, which outlives the parse.
    return parseManifest(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()), manifestFile,
                         rootDirectory);
}

std::shared_ptr<AssetLibrary> AssetLibrary::parseManifest(std::string_view text, const std::string& manifestFile,
                                                          const std::string& rootDirectory) {
    const std::string where = "Asset manifest \"" + manifestFile + "\"";
    runtime::Dynamic doc;
    try {
        doc = runtime::Json::parse(text);
    } catch (const std::exception& e) {
        throw runtime::Error(where + " is not valid JSON: " + e.what());
    }
    if (!doc.isObject()) throw runtime::Error(where + " is not a JSON object");

    auto library = std::make_shared<AssetLibrary>();
    library->root_ = rootDirectory;
    if (doc.hasField("name")) {
        const runtime::Dynamic name = doc.field("name");
        if (!name.isString()) throw runtime::Error(where + ": \"name\" is not a text");
        library->name_ = name.asString();
    }
    const runtime::Dynamic assets = doc.field("assets");
    if (!assets.isArray()) throw runtime::Error(where + ": \"assets\" is not a list");

    std::size_t i = 0;
    for (const runtime::Dynamic& item : assets.asArray()) {
        const std::string at = where + ", asset " + std::to_string(i);
        if (!item.isObject()) throw runtime::Error(at + " is not an object");
        auto text = [&](const char* key) {
            const runtime::Dynamic v = item.field(key);
            if (!v.isString()) throw runtime::Error(at + ": \"" + key + "\" is not a text");
            return v.asString();
        };
        Entry entry;
        entry.id = text("id");
        entry.path = text("path");
        entry.type = text("type");
        // Sizes past 32 bits come back as floats: whole and not negative is all that is asked.
        const runtime::Dynamic size = item.field("size");
        // A size that is not a number becomes -1, so the range test below refuses it.
        const double bytes = size.isNumber() ? size.asFloat() : -1;
        // Written as a negated whole so that NaN, which fails every comparison, is refused too.
        // The upper bound is 2^53, up to which a double holds every whole number exactly; 1.5
        // fails because its floor is 1.
        if (!(bytes >= 0 && bytes <= 9007199254740992.0 && bytes == std::floor(bytes)))
            throw runtime::Error(at + ": \"size\" is not a whole number of bytes");
        entry.size = static_cast<std::uint64_t>(bytes);
        if (!knownType(entry.type)) throw runtime::Error(at + ": unknown type \"" + entry.type + "\"");
        if (const std::optional<std::string> problem = pathProblem(entry.path))
            throw runtime::Error(at + ": the path \"" + runtime::utf8::excerpt(entry.path) + "\" " + *problem);
        // Must run before the push: size() is then the position this entry will take, 0 for the
        // first. It also needs entry.id before the move below empties it. emplace leaves an
        // existing id alone and reports false.
        if (!library->index_.emplace(entry.id, library->entries_.size()).second)
            throw runtime::Error(at + ": the id \"" + entry.id + "\" is listed twice");
        library->entries_.push_back(std::move(entry));
        ++i;
    }
    return library;
}

// The pointer goes into entries_, so growing that vector after parsing could leave callers with a
// dangling one.
const AssetLibrary::Entry* AssetLibrary::find(const std::string& id) const {
    const auto it = index_.find(id);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

// Works one way only: a BINARY request accepts an IMAGE asset, but an IMAGE request does not
// accept a BINARY one.
bool AssetLibrary::typeMatches(const std::string& assetType, const std::optional<std::string>& requested) {
    return !requested || *requested == AssetType::BINARY || *requested == assetType;
}

bool AssetLibrary::exists(const std::string& id, const std::optional<std::string>& type) const {
    const Entry* entry = find(id);
    return entry && typeMatches(entry->type, type);
}

// Walks entries_ rather than index_, since the hash map keeps no order.
std::vector<std::string> AssetLibrary::list(const std::optional<std::string>& type) const {
    std::vector<std::string> ids;
    for (const Entry& entry : entries_)
        if (typeMatches(entry.type, type)) ids.push_back(entry.id);
    return ids;
}

std::optional<std::string> AssetLibrary::getPath(const std::string& id) const {
    const Entry* entry = find(id);
    if (!entry) return std::nullopt;
    // Joining onto an absolute path would drop the root, which is why pathProblem refuses a
    // leading slash. Root "data" and path "img/a.png" give "data/img/a.png".
    return (std::filesystem::path(root_) / entry->path).string();
}

std::vector<std::uint8_t> AssetLibrary::readBytes(const std::string& id) const {
    const auto path = getPath(id);
    if (!path) throw runtime::Error("There is no asset with the id \"" + id + "\"");
    std::vector<std::uint8_t> bytes;
    std::string error;
    int code = 0;
    // The code travels in the error so that a caller can tell a missing file (ENOENT) from other
    // failures.
    if (!readFile(*path, bytes, error, code))
        throw ReadError("The asset \"" + id + "\" cannot be read from \"" + *path + "\": " + error, code);
    return bytes;
}

}  // namespace kit::utils
