// The game's ambience table as the play screen reads it: each entry that names a listed sound
// becomes a loop, the rest are passed over; the mix then takes zones of those ids and others at
// positions from the input's last bytes, and every loop's volume stays within 0 and 1.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/ambience/AmbienceManager.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvG.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// Set once by the set-up, then read by each input and by the clean-up at exit.
std::string ambienceFolder;

}  // namespace

QV_FUZZ_INITIALIZE(ambience_table) {
    char pattern[] = "/tmp/qv-fuzz-ambience-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, so the pattern must be a writable array.
    ambienceFolder = mkdtemp(pattern);
    namespace fs = std::filesystem;
    fs::create_directories(ambienceFolder + "/assets/data");
    fs::create_directories(ambienceFolder + "/manifest");
    // A link saves copying the sounds, and remove_all deletes the link without following it.
    fs::create_directory_symlink(QV_SOURCE_DIR "/assets/sounds", ambienceFolder + "/assets/sounds");
    std::string manifest = R"({"name": "default", "assets": [)";
    // Each entry ends in a comma, which is valid only because the table's entry follows and closes
    // the list.
    for (const char* sound : {"assets/sounds/ambience/city.ogg", "assets/sounds/ambience/beach.ogg"})
        manifest += R"({"id": ")" + std::string(sound) + R"(", "path": ")" + sound +
                    R"(", "type": "SOUND", "size": 0},)";
    manifest += R"({"id": ")" + std::string(game::ambience::AmbienceManager::TABLE) + R"(", "path": ")" +
                game::ambience::AmbienceManager::TABLE + R"(", "type": "TEXT", "size": 0}]})";
    std::ofstream(ambienceFolder + "/manifest/default.json") << manifest;
    kit::utils::Assets::registerLibrary(
        "default", kit::utils::AssetLibrary::fromManifest(ambienceFolder + "/manifest/default.json", ambienceFolder));
    quorvane::QvG::log->set_redirectTraces(true);
    // The error_code form reports failure without throwing; an exception leaving an exit handler
    // would end the program.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(ambienceFolder, ec);
    });
}

QV_FUZZ_TARGET(ambience_table) {
    // A 20-byte input gives 12 bytes of table and 8 of positions; one of 8 bytes or fewer leaves
    // the table empty.
    const std::size_t tail = size < 8 ? size : 8;
    // The temporary stream closes at the end of this statement, so the table is on disk before
    // loadAmbiences runs.
    std::ofstream(ambienceFolder + "/" + game::ambience::AmbienceManager::TABLE, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size - tail));
    game::ambience::AmbienceManager ambience;
    ambience.loadAmbiences();
    std::vector<game::ambience::AmbienceZone> zones;
    // Each id gets a zone for every second tail byte, at most four. Byte 0 gives -512, 128 gives 0
    // and 255 gives 508.
    for (const char* id : {"city", "beach", "forest", ""})
        for (std::size_t i = 0; i < tail; i += 2)
            zones.push_back({id, (data[size - tail + i] - 128) * 4, static_cast<int>(i) * 50});
    for (std::size_t i = 0; i < tail; ++i) {
        ambience.update(data[size - tail + i] * 3.0 - 200, i * 40.0, zones);
        for (const auto& [id, loop] : ambience.ambiences) {
            const double volume = loop->sound->get_volume();
            // Written as a negation so that NaN, which fails both comparisons, aborts as well.
            if (!(volume >= 0 && volume <= 1)) std::abort();
        }
    }
    for (const auto& [id, loop] : ambience.ambiences) loop->sound->destroy();
    return 0;
}
