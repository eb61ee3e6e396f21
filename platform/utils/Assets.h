#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::utils {

/// A set of assets described by one manifest. The layer that reads manifests derives its libraries
/// from this class.
class AssetLibrary {
public:
    AssetLibrary() = default;
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;
    virtual ~AssetLibrary() = default;
};

/// The asset libraries known by name, and where the unknown ones are read from.
class Assets {
public:
    /// The manifest file of each library name, set by the program at start-up.
    static std::map<std::string, std::string> libraryPaths;

    /// Makes a library from its manifest file (name, path); installed by the layer that knows the
    /// manifest format. It throws runtime::Error when the manifest cannot be read.
    using LibraryReader = std::function<std::shared_ptr<AssetLibrary>(const std::string& name,
                                                                      const std::string& manifestPath)>;
    /// The reader loadLibrary uses; empty until the manifest layer installs one, and then loadLibrary fails
    /// for every unknown name.
    static LibraryReader libraryReader;

    /// The library registered or loaded under the name, or null.
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);
    /// Registers a library under a name (null forgets the name).
    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    /// The library of the name: the known one, or the one read through libraryReader from its path in
    /// libraryPaths (and registered). runtime::Error says why when there is none.
    static std::shared_ptr<AssetLibrary> loadLibrary(const std::string& name);

private:
    static std::map<std::string, std::shared_ptr<AssetLibrary>>& libraries();
};

}  // namespace platform::utils
