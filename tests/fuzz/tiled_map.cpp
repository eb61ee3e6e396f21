// A tile-map editor map (XML) with a tile-set file and a template in one input, split at NUL bytes
// (tests/fuzz/TiledFiles.h): the map is read (or a runtime::Error says why not) and used as the
// game's world uses it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Xml.h"
#include "tests/fuzz/TiledFiles.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tiled_fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view map =
        tiled_fuzz::writeParts(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        tiled_fuzz::tiled::TiledMap parsed(runtime::Xml::parse(map), std::string("maps/"));
        tiled_fuzz::useLayers(parsed.layers);
    } catch (const runtime::Error&) {
    }
    tiled_fuzz::tearDownInput();
    return 0;
}
