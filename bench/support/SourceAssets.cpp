/*
 * Writes a JSON manifest of the given files to the temporary directory and registers the library
 * read from it under "default"; the destructor puts null under that name and deletes the manifest.
 */
#include "bench/support/SourceAssets.h"

#include <fstream>

#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"

namespace bench {

SourceAssets::SourceAssets(const std::string& sourceDir,
                           const std::vector<std::pair<std::string, std::string>>& files,
                           const std::string& manifestName) {
    std::string manifest = "{\"name\": \"default\", \"assets\": [";
    // file_size throws for a file that does not exist, before anything is written or registered.
    for (std::size_t i = 0; i < files.size(); ++i)
        manifest += std::string(i ? ", " : "") + "{\"id\": \"" + files[i].first + "\", \"path\": \"" +
                    files[i].first + "\", \"type\": \"" + files[i].second + "\", \"size\": " +
                    std::to_string(std::filesystem::file_size(sourceDir + "/" + files[i].first)) + "}";
    manifest += "]}";
    path_ = std::filesystem::temp_directory_path() / manifestName;
    // The unnamed stream closes at the end of this statement, so the manifest is complete on disk
    // before fromManifest reads it.
    std::ofstream(path_) << manifest;
    kit::utils::Assets::registerLibrary("default",
                                        kit::utils::AssetLibrary::fromManifest(path_.string(), sourceDir));
}

SourceAssets::~SourceAssets() {
    kit::utils::Assets::registerLibrary("default", nullptr);
    std::filesystem::remove(path_);
}

}  // namespace bench
