// The tile-map editor's JSON forms: a map (JSON, or XML as the reader also takes), a tile set and a
// template (each JSON or XML) in one input, split at NUL bytes (tests/fuzz/TiledFiles.h). The map is
// read (or a runtime::Error says why not) and used as the game's world uses it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quorvane/addons/editors/tiled/TiledXml.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/TiledFiles.h"

QV_FUZZ_INITIALIZE(tiled_json) {
    tiled_fuzz::setUp();
}

QV_FUZZ_TARGET(tiled_json) {
    const std::string map(
        tiled_fuzz::writeParts(std::string_view(reinterpret_cast<const char*>(data), size)));
    try {
        tiled_fuzz::tiled::TiledMap parsed(tiled_fuzz::tiled::TiledXml::parseDocument(map),
                                           std::string("maps/"));
        tiled_fuzz::useLayers(parsed.layers);
    } catch (const runtime::Error&) {
    }
    tiled_fuzz::tearDownInput();
    return 0;
}
