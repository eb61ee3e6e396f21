#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The "default" library made of source-tree files, listed as (path, asset type) in a manifest of
// their own: the benchmarks have no copies of the assets beside them. The library and its
// manifest go with the object.
class SourceAssets {
public:
    SourceAssets(const std::string& sourceDir, const std::vector<std::pair<std::string, std::string>>& files,
                 const std::string& manifestName);
    ~SourceAssets();
    SourceAssets(const SourceAssets&) = delete;
    SourceAssets& operator=(const SourceAssets&) = delete;

private:
    std::filesystem::path path_;
};

// The game's town map and its tile-set file, for a SourceAssets.
inline std::vector<std::pair<std::string, std::string>> townMapFiles() {
    return {{"assets/maps/level_1.tmx", "TEXT"}, {"assets/maps/tilemap.tsx", "TEXT"}};
}

}  // namespace bench
