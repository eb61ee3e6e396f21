// A tile-map editor map (XML) with a tile-set file and a template in one input, split at NUL bytes
// (tests/fuzz/TiledFiles.h): the map is read (or a runtime::Error says why not) and used as the
// game's world uses it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Xml.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/TiledFiles.h"

QV_FUZZ_INITIALIZE(tiled_map) {
    tiled_fuzz::setUp();
}

QV_FUZZ_TARGET(tiled_map) {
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
