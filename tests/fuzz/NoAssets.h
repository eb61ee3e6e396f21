#pragma once

#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"

// An empty asset library as "default": readers that look a description up as an asset id find
// none, instead of failing to read the manifest that would sit beside a real program.
inline void useNoAssets() {
    kit::utils::Assets::registerLibrary(
        "default", kit::utils::AssetLibrary::parseManifest(R"({"name": "default", "assets": []})", "none.json",
                                                            "/nonexistent"));
}
