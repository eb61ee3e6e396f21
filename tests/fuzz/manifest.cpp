// Asset manifests: a clear runtime::Error or a library whose every path stays in its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kit/utils/AssetLibrary.h"
#include "runtime/Error.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(manifest) {
    try {
        auto library = kit::utils::AssetLibrary::parseManifest(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", "root");
        for (const auto& entry : library->entries()) {
            if (entry.path.empty() || entry.path.front() == '/') std::abort();
            if (entry.path.find('\0') != std::string::npos) std::abort();
            // "..2x" is a file name; only a whole ".." part steps out of the folder.
            const std::string wrapped = "/" + entry.path + "/";
            if (wrapped.find("/../") != std::string::npos) std::abort();
            (void)library->getPath(entry.id);
        }
    } catch (const runtime::Error&) {
    }
    return 0;
}
