#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TiledTestUtil.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/addons/editors/tiled/TiledGroupLayer.h"
#include "quorvane/addons/editors/tiled/TiledImageTile.h"
#include "quorvane/addons/editors/tiled/TiledObject.h"
#include "quorvane/addons/editors/tiled/TiledObjectLayer.h"
#include "quorvane/addons/editors/tiled/TiledTileLayer.h"
#include "quorvane/addons/editors/tiled/TiledTilePropertySet.h"
#include "quorvane/addons/editors/tiled/TiledTileSet.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/tile/QvTilemapBuffer.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"
#include "tests/quorvane/tile/TileFixture.h"

// The example maps the map editor's Debian package installs, read as a game maker would: every map
// loads, its JSON form (saved by the editor here) reads the same, and every orthogonal tile layer
// drawn through a tilemap matches the editor's own rasterizer.
namespace {

namespace fs = std::filesystem;
using namespace quorvane::addons::editors::tiled;

const fs::path examples = "/usr/share/doc/tiled/examples";

bool hasTool(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Debian compresses some of the examples; the editor reads them plain.
void gunzipInPlace(const fs::path& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    ASSERT_NE(in, nullptr) << file;
    std::string text;
    char buffer[65536];
    int got;
    while ((got = gzread(in, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    gzclose(in);
    fs::path plain = file;
    plain.replace_extension();
    std::ofstream(plain, std::ios::binary) << text;
    fs::remove(file);
}

std::shared_ptr<kit::display::BitmapData> readPicture(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return kit::display::BitmapData::fromBytes(bytes);
}

// Colours as their premultiplied channels, so that a half-covered pixel's rounding stays within one.
bool nearPremultiplied(std::uint32_t a, std::uint32_t b) {
    const int aa = int(a >> 24), ba = int(b >> 24);
    if (std::abs(aa - ba) > 1) return false;
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = int((a >> shift) & 0xFF) * aa / 255, cb = int((b >> shift) & 0xFF) * ba / 255;
        if (std::abs(ca - cb) > 1) return false;
    }
    return true;
}

// Runs the commands side by side, as many at a time as there are cores.
void runAll(const std::vector<std::string>& commands, const fs::path& folder) {
    const fs::path scripts = folder / "commands";
    fs::create_directories(scripts);
    for (std::size_t i = 0; i < commands.size(); ++i)
        std::ofstream(scripts / (std::to_string(i) + ".sh")) << "QT_QPA_PLATFORM=offscreen " << commands[i]
                                                              << " >/dev/null 2>&1\n";
    const std::string run = "cd " + shellQuoted(scripts.string()) + " && ls | xargs -P \"$(nproc)\" -n 1 sh";
    ASSERT_EQ(std::system(run.c_str()), 0);
}

// What both forms of a map must agree on.
std::string summary(TiledMap& map) {
    std::string out = map.orientation + " " + std::to_string(map.width) + "x" + std::to_string(map.height) + "\n";
    for (const auto& set : map.tilesetArray)
        out += "set " + set->name + " " + std::to_string(set->firstGID) + " " + std::to_string(set->numTiles) + "\n";
    std::vector<const std::vector<std::shared_ptr<TiledLayer>>*> lists = {&map.layers};
    for (std::size_t k = 0; k < lists.size(); ++k) {
        for (const auto& layer : *lists[k]) {
            out += "layer " + layer->name + " " + std::string(toString(layer->type)) + "\n";
            if (layer->type == TiledLayerType::GROUP) lists.push_back(&static_cast<TiledGroupLayer&>(*layer).layers);
            if (layer->type == TiledLayerType::TILE) {
                auto& tiles = static_cast<TiledTileLayer&>(*layer);
                const auto& cells = tiles.get_tileArray();
                std::uint64_t hash = 1469598103934665603u;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    const int raw = tiles.tiles[i] ? tiles.tiles[i]->tileID : 0;
                    hash = (hash ^ static_cast<std::uint32_t>(raw)) * 1099511628211u;
                }
                out += " " + std::to_string(tiles.x) + "," + std::to_string(tiles.y) + " " +
                       std::to_string(tiles.width) + "x" + std::to_string(tiles.height) + " " + std::to_string(hash) +
                       "\n";
            }
            if (layer->type == TiledLayerType::OBJECT) {
                for (const auto& o : static_cast<TiledObjectLayer&>(*layer).objects)
                    out += " " + o->name + "/" + o->type + " " + std::to_string(o->x) + "," + std::to_string(o->y) +
                           " " + std::to_string(o->width) + "x" + std::to_string(o->height) + " gid " +
                           std::to_string(o->gid) + " kind " + std::to_string(o->objectType) + " props " +
                           std::to_string(o->properties.keysIterator().size()) + "\n";
            }
        }
    }
    return out;
}

// What both forms of a map must agree on of its tile sets, field by field.
std::string setSummary(TiledMap& map) {
    std::string out;
    for (const auto& set : map.tilesetArray) {
        out += "set " + set->name + " first " + std::to_string(set->firstGID) + " tiles " +
               std::to_string(set->numTiles) + " size " + std::to_string(set->tileWidth) + "x" +
               std::to_string(set->tileHeight) + " spacing " + std::to_string(set->spacing) + " margin " +
               std::to_string(set->margin) + " grid " + std::to_string(set->numCols) + "x" +
               std::to_string(set->numRows) + " image \"" + set->imageSource + "\" in \"" + set->directory +
               "\" file \"" + set->filePath + "\" properties " +
               std::to_string(set->properties.keysIterator().size()) + "\n";
        for (int id = 0; id < set->numTiles; ++id) {
            if (const auto image = set->getImageSource(id))
                out += " tile " + std::to_string(id) + " " + image->source.value_or("-") + " " +
                       std::to_string(image->width) + "x" + std::to_string(image->height) + "\n";
            if (const auto props = set->getProperties(id))
                out += " tile " + std::to_string(id) + " properties " +
                       std::to_string(props->keysIterator().size()) + "\n";
        }
    }
    return out;
}

class TiledExampleMaps : public qvtile::TileFixture {};

// The editor's example image collection, in its older JSON form as the examples keep it and in the
// TMX form the editor saves of it beside it: the two read alike, pictures with their sizes.
TEST_F(TiledExampleMaps, AnImageCollectionReadsAlikeInBothForms) {
    const fs::path ui = examples / "sticker-knight/ui";
    if (!fs::is_directory(ui) || !hasTool("tiled"))
        GTEST_SKIP() << "the map editor's example maps and tools are not installed (Debian package tiled)";
    tiled_test::TempAssets files;
    const fs::path copy = files.root / "sticker-knight/ui";
    fs::create_directories(copy.parent_path());
    fs::copy(ui, copy, fs::copy_options::recursive);
    gunzipInPlace(copy / "title.json.gz");
    runAll({"tiled --export-map tmx " + shellQuoted((copy / "title.json").string()) + " " +
            shellQuoted((copy / "title.tmx").string())},
           files.root);
    // And the editor's JSON export of that TMX, in the form it writes now.
    runAll({"tiled --export-map json " + shellQuoted((copy / "title.tmx").string()) + " " +
            shellQuoted((copy / "title-export.json").string())},
           files.root);
    files.mount();
    TiledMap tmx("sticker-knight/ui/title.tmx");
    ASSERT_EQ(tmx.tilesetArray.size(), 1u);
    for (const char* form : {"sticker-knight/ui/title.json", "sticker-knight/ui/title-export.json"}) {
        SCOPED_TRACE(form);
        TiledMap json(form);
        EXPECT_EQ(setSummary(json), setSummary(tmx));
        EXPECT_EQ(summary(json), summary(tmx));
    }
    const auto help = tmx.tilesetArray[0]->getImageSource(0);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->source, "buttonHelp.png");
    EXPECT_EQ(help->width, 192);
    EXPECT_EQ(help->height, 64);
}

TEST_F(TiledExampleMaps, ReadAndDrawnAsTheEditorDoes) {
    if (!fs::is_directory(examples) || !hasTool("tmxrasterizer") || !hasTool("tiled"))
        GTEST_SKIP() << "the map editor's example maps and tools are not installed (Debian package tiled)";
    setBlit(true);
    tiled_test::TempAssets files;
    // In a folder of their own: a map at the top of the assets would look for its tile sets at "/".
    const fs::path copy = files.root / "examples";
    fs::copy(examples, copy, fs::copy_options::recursive);
    std::vector<fs::path> gz;
    for (const auto& f : fs::recursive_directory_iterator(files.root))
        if (f.path().extension() == ".gz") gz.push_back(f.path());
    for (const auto& f : gz) gunzipInPlace(f);

    std::vector<std::string> maps;
    for (const auto& f : fs::recursive_directory_iterator(files.root))
        if (f.path().extension() == ".tmx") maps.push_back(fs::relative(f.path(), files.root).generic_string());
    std::sort(maps.begin(), maps.end());
    ASSERT_EQ(maps.size(), 21u);

    // Every orthogonal tile layer's name rasterized alone, and every map saved as JSON beside it.
    struct Pending {
        std::string map, layer;
        fs::path picture;
    };
    std::vector<Pending> pictures;
    std::vector<std::string> commands;
    {
        files.mount();
        for (const std::string& path : maps) {
            const fs::path file = files.root / path;
            commands.push_back("tiled --export-map json " + shellQuoted(file.string()) + " " +
                               shellQuoted(fs::path(file).replace_extension(".tmj").string()));
            // With its tile sets embedded, while its templates still name the tile-set files.
            commands.push_back("tiled --export-map --embed-tilesets json " + shellQuoted(file.string()) +
                               " " + shellQuoted(fs::path(file).replace_extension(".embedded.tmj").string()));
            TiledMap map(path);
            if (map.orientation != "orthogonal") continue;
            std::set<std::string> names;
            for (TiledTileLayer* layer : map.tileLayers()) names.insert(layer->name);
            for (const std::string& name : names) {
                const fs::path picture = files.root / ("raster-" + std::to_string(pictures.size()) + ".png");
                pictures.push_back({path, name, picture});
                commands.push_back("tmxrasterizer --no-smoothing --ignore-visibility --show-layer " +
                                   shellQuoted(name) + " " + shellQuoted(file.string()) + " " +
                                   shellQuoted(picture.string()));
            }
        }
    }
    runAll(commands, files.root);
    files.mount();

    // Loads, with a warning for every map that is not drawn as the editor draws it.
    for (const std::string& path : maps) {
        SCOPED_TRACE(path);
        qvtest::LogCapture warnings(quorvane::QvG::log->styles->warning);
        TiledMap map(path);
        const bool orthogonal = map.orientation == "orthogonal";
        EXPECT_EQ(warnings.messages.size(), orthogonal ? 0u : 1u);
        const std::string json = fs::path(path).replace_extension(".tmj").generic_string();
        ASSERT_TRUE(fs::exists(files.root / json)) << "the editor saved no JSON form";
        TiledMap fromJson(json);
        EXPECT_EQ(summary(fromJson), summary(map));
        const std::string embedded = fs::path(path).replace_extension(".embedded.tmj").generic_string();
        ASSERT_TRUE(fs::exists(files.root / embedded)) << "the editor saved no embedded JSON form";
        TiledMap fromEmbedded(embedded);
        EXPECT_EQ(summary(fromEmbedded), summary(map));
    }

    // The editor's older JSON form, kept among the examples: tiles keyed by id, pictures without sizes.
    {
        TiledMap title("examples/sticker-knight/ui/title.json");
        ASSERT_EQ(title.tilesetArray.size(), 1u);
        EXPECT_EQ(title.tilesetArray[0]->name, "ui");
        EXPECT_EQ(title.tilesetArray[0]->numTiles, 8);  // ids 0 to 7, 4 unused
        ASSERT_FALSE(title.layers.empty());
        EXPECT_EQ(title.layers[0]->type, TiledLayerType::OBJECT);
    }

    // The rasterizer's picture of each layer name against ours: every layer of that name, one
    // tilemap for each tile set its cells use, painted over each other.
    int compared = 0;
    for (const Pending& p : pictures) {
        SCOPED_TRACE(p.map + " layer " + p.layer);
        auto expected = readPicture(p.picture);
        ASSERT_TRUE(expected) << "the rasterizer made no picture";
        TiledMap map(p.map);
        kit::display::BitmapData ours(expected->get_width(), expected->get_height(), true, 0);
        bool refused = false;
        for (TiledTileLayer* layer : map.tileLayers()) {
            if (layer->name != p.layer) continue;
            for (const auto& set : map.tilesetArray) {
                bool used = false;
                for (int gid : layer->get_tileArray()) used = used || set->hasGid(gid);
                if (!used) continue;
                auto m = this->map();
                try {
                    m->loadMapFromTiledLayer(*layer, *set);
                } catch (const runtime::Error& e) {
                    // Tiles larger than their cells are drawn by the editor past the cell's edges.
                    EXPECT_EQ(p.map, "examples/perspective_walls.tmx") << e.message();
                    refused = true;
                    continue;
                }
                auto camera = make(0, 0, expected->get_width(), expected->get_height());
                m->set_cameras(std::make_shared<quorvane::QvCameraList>(quorvane::QvCameraList{camera}));
                m->draw();
                const auto& pixels = m->_buffers.at(0)->pixels;
                ASSERT_TRUE(pixels);
                ours.copyPixels(*pixels, pixels->get_rect(), kit::geom::Point(0, 0), nullptr, nullptr, true);
            }
        }
        if (refused) continue;
        const std::vector<std::uint32_t> a = ours.getVector(ours.get_rect()), b = expected->getVector(ours.get_rect());
        ASSERT_EQ(a.size(), b.size());
        int wrong = 0;
        if (a != b)
            for (std::size_t k = 0; k < a.size(); ++k)
                if (!nearPremultiplied(a[k], b[k])) ++wrong;
        EXPECT_EQ(wrong, 0);
        ++compared;
    }
    // 45 layer names in 14 orthogonal maps, less the 3 of perspective_walls.tmx.
    EXPECT_EQ(compared, 42);
}

// Small maps of ours in every layer encoding, with templates, chunks and typed properties, and the
// JSON forms the map editor exported of them (tests/data/tiled/editor, see its make.py): each JSON
// form reads as its map, and the map reads as written.
TEST(TiledEditorExports, EveryJsonFormReadsAsItsMap) {
    tiled_test::TempAssets files;
    fs::copy(std::string(QV_TEST_DATA) + "/tiled/editor", files.root, fs::copy_options::recursive);
    // The map's tile sets as the editor's JSON tile sets.
    std::ifstream csv(files.root / "maps/yard-csv.tmj", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(csv)), std::istreambuf_iterator<char>());
    for (std::size_t at; (at = text.find(".tsx\"")) != std::string::npos;) text.replace(at, 4, ".tsj");
    files.write("maps/yard-tsj.tmj", text);
    files.mount();

    const std::pair<const char*, const char*> pairs[] = {
        {"yard-csv.tmx", "yard-csv.tmj"},      {"yard-base64.tmx", "yard-base64.tmj"},
        {"yard-zlib.tmx", "yard-zlib.tmj"},    {"yard-gzip.tmx", "yard-gzip.tmj"},
        {"yard-zstd.tmx", "yard-zstd.tmj"},    {"yard-csv.tmx", "yard-detached.tmj"},
        {"yard-csv.tmx", "yard-embedded.tmj"}, {"yard-csv.tmx", "yard-embedded.tmx"},
        {"yard-csv.tmx", "yard-tsj.tmj"},      {"far.tmx", "far.tmj"},
    };
    for (const auto& [tmx, json] : pairs) {
        SCOPED_TRACE(json);
        TiledMap map(std::string("maps/") + tmx);
        TiledMap other(std::string("maps/") + json);
        EXPECT_EQ(summary(other), summary(map));
    }

    // Templates whose set the map embeds (the editor's export with tile sets embedded).
    for (const char* name : {"yard-csv.tmx", "yard-embedded.tmx", "yard-embedded.tmj"}) {
        SCOPED_TRACE(name);
        TiledMap yard(std::string("maps/") + name);
        ASSERT_EQ(yard.layers.size(), 4u);
        auto& ground = static_cast<TiledTileLayer&>(*yard.layers[0]);
        ASSERT_EQ(ground.get_tileArray().size(), 12u);
        std::vector<int> ids;
        for (const auto& t : ground.tiles) ids.push_back(t ? t->resolveTilesetID() : 0);
        EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 1, 2}));
        EXPECT_TRUE(ground.tiles[4]->isFlipHorizontally);
        const auto& things = static_cast<TiledObjectLayer&>(*yard.layers[3]).objects;
        ASSERT_EQ(things.size(), 5u);
        EXPECT_EQ(things[0]->gid, 6);  // the gem, 2 in the template's numbering
        EXPECT_EQ(things[0]->type, "pickup");
        EXPECT_EQ(things[0]->properties.get("worth"), "5");
        EXPECT_EQ(things[1]->properties.get("worth"), "50");
        EXPECT_EQ(things[1]->width, 16);
        EXPECT_EQ(things[2]->objectType, TiledObject::ELLIPSE);
        EXPECT_EQ(things[3]->objectType, TiledObject::POLYLINE);
        EXPECT_EQ(things[4]->objectType, TiledObject::POINT);
    }
    TiledMap far("maps/far.tmj");
    const auto& chunks = static_cast<TiledTileLayer&>(*far.layers.at(0));
    EXPECT_EQ(chunks.x, -16);
    EXPECT_EQ(chunks.width, 32);
    EXPECT_EQ(chunks.height, 16);
}

}  // namespace
