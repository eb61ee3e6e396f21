// A test's own asset library made of files in a folder of its own.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"

namespace qvtest {

// Writes the manifest of the listed entries (manifest JSON objects) into `root` and registers the
// folder as the library "default".
inline void installAssetLibrary(const std::string& root, const std::vector<std::string>& entries) {
    std::string manifest = "{\"name\": \"default\", \"assets\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) manifest += (i ? ", " : "") + entries[i];
    manifest += "]}";
    std::filesystem::create_directories(root + "/manifest");
    std::ofstream(root + "/manifest/default.json") << manifest;
    kit::utils::Assets::registerLibrary(
        "default", kit::utils::AssetLibrary::fromManifest(root + "/manifest/default.json", root));
}

}  // namespace qvtest
