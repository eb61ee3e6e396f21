#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/Error.h"

namespace kit::utils {

/// The assets listed by one manifest file: ids with their file paths, types and sizes.
///
/// A manifest is a JSON object {"name": text, "assets": [{"id", "path", "type", "size"}, ...]}.
/// Each path is relative to the library's root folder, written with "/", and may not leave it:
/// absolute paths and "." or ".." parts are refused, so a file is reached only as the manifest
/// lists it.
class AssetLibrary {
public:
    /// A listed file that could not be read, with the system's error number.
    struct ReadError : runtime::Error {
        /// The message names the file; code is the system's error number.
        ReadError(const std::string& message, int code) : runtime::Error(message), code(code) {}
        /// The system's error number (errno).
        int code;
    };

    /// One asset of the manifest.
    struct Entry {
        /// The id the game asks for.
        std::string id;
        /// The file, relative to the library's root folder.
        std::string path;
        /// One of the AssetType texts ("IMAGE", "SOUND"...).
        std::string type;
        /// The file's size in bytes, as the manifest gives it.
        std::uint64_t size = 0;
    };

    /// Reads a manifest; its paths are resolved against `rootDirectory`. A manifest that is
    /// missing, is not JSON or does not have the form above throws runtime::Error naming the file.
    static std::shared_ptr<AssetLibrary> fromManifest(const std::string& manifestFile,
                                                      const std::string& rootDirectory);
    /// The same from the manifest's text; errors name `manifestFile`.
    static std::shared_ptr<AssetLibrary> parseManifest(std::string_view text, const std::string& manifestFile,
                                                       const std::string& rootDirectory);

    /// Why a path cannot be a manifest's: "is empty", "holds a NUL byte", "is absolute", "holds a
    /// backslash", "leaves the asset folder", "holds a \"..\" part", "holds an empty part" or "holds a
    /// \".\" part" (the first that applies in that order, a ".." that climbs out before the rest of
    /// the parts); none for a path a manifest may list.
    static std::optional<std::string> pathProblem(std::string_view path);

    /// The manifest's "name"; empty when it has none.
    const std::string& name() const { return name_; }
    /// The folder the entries' paths are relative to, as given.
    const std::string& rootDirectory() const { return root_; }

    /// Every entry in manifest order.
    const std::vector<Entry>& entries() const { return entries_; }
    /// The entry of the id, or null; valid while the library lives.
    const Entry* find(const std::string& id) const;

    /// True when the id is listed with the type; a missing type, and "BINARY" (every file can be
    /// read as bytes), accept any type.
    bool exists(const std::string& id, const std::optional<std::string>& type) const;
    /// The ids of that type, in manifest order.
    std::vector<std::string> list(const std::optional<std::string>& type) const;
    /// The file of the id, or none when the id is not listed.
    std::optional<std::string> getPath(const std::string& id) const;

    /// The whole file of the id; throws runtime::Error when the id is not listed, ReadError when
    /// the file cannot be read.
    std::vector<std::uint8_t> readBytes(const std::string& id) const;

    /// Whether an asset of assetType answers a request for `requested`: none and BINARY accept every type.
    static bool typeMatches(const std::string& assetType, const std::optional<std::string>& requested);

private:
    std::string name_;
    std::string root_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace kit::utils
