// The game's tables and its save record, in one input split at NUL bytes: tasks, items,
// characters, store, then the "game" record as JSON. The model is built from the tables as the
// play screen builds it (places are the town's), the record restored and saved; a second model
// restoring that record must save it unchanged.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameModel.h"
#include "game/actor/ActorManager.h"
#include "game/item/ItemManager.h"
#include "game/location/Location.h"
#include "game/location/LocationManager.h"
#include "game/save/SaveManager.h"
#include "game/store/StoreManager.h"
#include "game/task/TaskManager.h"
#include "game/time/DayStats.h"
#include "game/time/TimeController.h"
#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSaveWriter.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "tests/fuzz/FuzzTarget.h"

using quorvane::QvG;
using runtime::Dynamic;

namespace {

// The order matches the input's parts: TABLES[i] is written from parts[i], so reordering changes
// what existing inputs exercise.
const char* const TABLES[] = {game::task::TaskManager::TABLE, game::item::ItemManager::TABLE,
                              game::actor::ActorManager::TABLE, game::store::StoreManager::TABLE};
std::string folder;
std::vector<std::shared_ptr<game::location::Location>> mapPlaces;

// Both models of a run are handed the same mapPlaces and work on the one global save, so they are
// not independent of each other.
struct Model : game::GameModel {
    game::time::DayStats stats;

    // By the end of this constructor store, tasks and clock have to be set, because restoreAndSave
    // and the destructor dereference them unchecked.
    Model() {
        loadTables(mapPlaces);
        openStore(nullptr);
        loadTasks();
    }
    ~Model() { store->destroy(); }
    // The record travels through the global save: it is put under KEY, loaded into this model,
    // then read back from the same field once save has run. The next call overwrites that field.
    Dynamic restoreAndSave(const Dynamic& record) {
        QvG::save->data.setField(game::save::SaveManager::KEY, record);
        game::save::SaveManager::load(*store, *tasks, *clock, stats);
        game::save::SaveManager::save(*store, *tasks, *clock, stats);
        return QvG::save->data.field(game::save::SaveManager::KEY);
    }
};

void listImages(const std::filesystem::path& images, std::string& manifest) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(images)) {
        if (entry.path().extension() != ".png") continue;
        const std::string id = "assets/" + std::filesystem::relative(entry.path(), images.parent_path()).string();
        manifest += R"({"id": ")" + id + R"(", "path": ")" + id + R"(", "type": "IMAGE", "size": )" +
                    std::to_string(entry.file_size()) + "},";
    }
}

}  // namespace

QV_FUZZ_INITIALIZE(game_tables) {
    char pattern[] = "/tmp/qv-fuzz-tables-XXXXXX";
    folder = mkdtemp(pattern);
    // The game's own pictures, reached through a link; the tables are written anew for every input.
    std::filesystem::create_directories(folder + "/assets/data");
    std::filesystem::create_directories(folder + "/manifest");
    std::filesystem::create_directory_symlink(QV_SOURCE_DIR "/assets/images", folder + "/assets/images");
    std::string manifest = R"({"name": "default", "assets": [)";
    listImages(QV_SOURCE_DIR "/assets/images", manifest);
    for (const char* table : TABLES)
        manifest += R"({"id": ")" + std::string(table) + R"(", "path": ")" + table + R"(", "type": "TEXT", "size": 0},)";
    // Every entry left a trailing comma, and the tables guarantee at least one, so the last comma
    // becomes the closing bracket.
    manifest.back() = ']';
    manifest += "}";
    std::ofstream(folder + "/manifest/default.json") << manifest;
    kit::utils::Assets::registerLibrary(
        "default", kit::utils::AssetLibrary::fromManifest(folder + "/manifest/default.json", folder));
    // This has to come before bind, so that the save slot lies in the temporary folder and not in
    // the user's own data.
    setenv("XDG_DATA_HOME", (folder + "/saves").c_str(), 1);
    if (!QvG::save->bind("Pawrindle")) std::abort();
    QvG::log->set_redirectTraces(true);
    for (const char* id : {"wizard_tower", "forest_clearing", "orchard", "tibbys_house", "vuvoz_house", "school",
                           "park_fountain", "store", "cafe", "post_office", "library", "clinic", "pool", "bakery",
                           "beach", "wharf"}) {
        auto place = std::make_shared<game::location::Location>();
        place->id = id;
        place->name = id;
        // The size is read before the push, so the sixteen places stand in a row at x = 0, 40, 80
        // and on to 600.
        place->x = static_cast<double>(mapPlaces.size() * 40);
        place->y = 100;
        mapPlaces.push_back(place);
    }
    // The save is destroyed before its folder goes. remove_all deletes the images link without
    // following it, so the source pictures stay.
    std::atexit([] {
        QvG::save->destroy();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
}

QV_FUZZ_TARGET(game_tables) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[5];
    // Parts that are absent come out empty and anything after a fifth NUL is ignored: "a", NUL,
    // "b" gives "a", "b" and three empty parts.
    for (std::string_view& part : parts) {
        const std::size_t end = input.find('\0');
        part = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    for (int i = 0; i < 4; ++i)
        std::ofstream(folder + "/" + TABLES[i], std::ios::binary | std::ios::trunc) << parts[i];
    // Text that fails to parse leaves the default Dynamic, and the round trip still runs with it.
    Dynamic record;
    try {
        record = runtime::Json::parse(parts[4]);
    } catch (const runtime::Error&) {
    }
    {
        Model first;
        // The input record itself is not compared, since loading may drop or correct what it
        // holds. Only the first model's output has to survive a second pass unchanged.
        const Dynamic saved = first.restoreAndSave(record);
        Model second;
        const Dynamic again = second.restoreAndSave(saved);
        if (quorvane::util::QvSaveWriter::write(saved) != quorvane::util::QvSaveWriter::write(again)) std::abort();
    }
    // The pictures and their graphics stay cached, as in the game: the same few files every time.
    return 0;
}
