#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::utils {
class AssetLibrary;
}
namespace runtime {
class Dynamic;
}

// Prepares start-up's asset libraries and fonts: the library "default" read from
// "manifest/default.json" under rootPath, and the five embedded fonts registered. It never opens
// or checks an asset file itself; the preloader and the loaders meet missing files.
class ManifestResources {
public:
    static constexpr const char* LIBRARY = "default";
    static constexpr const char* MANIFEST = "manifest/default.json";

    ManifestResources() = delete;

    static std::vector<std::shared_ptr<platform::utils::AssetLibrary>> preloadLibraries;
    static std::vector<std::string> preloadLibraryNames;
    // The folder holding the manifest, with its trailing "/".
    static std::optional<std::string> rootPath;

    // config: the start-up overrides, or null; only its "rootPath" is read here. Without one the
    // root is found from the program's own folder (dataRoot).
    static void init(const runtime::Dynamic& config);

    // Where the game's files lie for a program in that folder (ending in "/"): the folder itself
    // when the manifest is beside the program, as in a build tree; else the installed data folder
    // reached from it (INSTALLED_DATA, "../share/pawrindle/" from "bin/"), so that a moved install
    // still finds its files. When neither holds a manifest, the program's folder, where the
    // preloader then reports the missing library.
    static std::string dataRoot(const std::string& programFolder);
    static const char* const INSTALLED_DATA;
};
