/*
 * Gives the tests the game's content from the source tree. File reads go through readFile, with
 * readAsset resolving paths against root and table parsing a JSON data file on top of that. The
 * list of asset paths is built once and shared, and it holds paths relative to the same root.
 * Picture and PngHeader carry what the two PNG functions declared here return from bytes already
 * in memory.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace content {

// The build must define QV_SOURCE_DIR; when it is an absolute path, the tests do not depend on the
// directory they are started from.
inline std::filesystem::path root() { return QV_SOURCE_DIR; }

inline std::optional<std::string> readFile(const std::filesystem::path& path) {
    // Binary mode keeps every byte as stored, which pictures and fonts need on platforms that
    // translate line endings.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Tells a file that cannot be opened from an empty one, which gives an empty string.
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Folds a file that cannot be opened into an empty string, so a caller that needs the content has
// to check for emptiness itself.
inline std::string readAsset(const std::string& rel) { return readFile(root() / rel).value_or(""); }

// The ordered JSON type keeps object keys in file order, where the plain one would sort them. A
// table that cannot be opened reaches the parser as empty text, and the parser throws, so no empty
// table comes back.
inline nlohmann::ordered_json table(const std::string& name) {
    return nlohmann::ordered_json::parse(readAsset("assets/data/" + name + ".json"));
}

// The game's asset files, in the order the game declares them.
inline const std::vector<std::string>& assetPaths() {
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p = {"assets/maps/level_1.tmx",
                                      "assets/maps/tilemap_packed.png",
                                      "assets/maps/tilemap.tsx",
                                      "assets/maps/project.tiled-project",
                                      "assets/data/tasks.json",
                                      "assets/data/store.json",
                                      "assets/data/ambience.json",
                                      "assets/data/items.json",
                                      "assets/data/actors.json",
                                      "assets/sounds/sfx/camera_shutter.ogg",
                                      "assets/sounds/sfx/ghost.ogg",
                                      "assets/sounds/sfx/power_up_1.ogg",
                                      "assets/sounds/sfx/power_up_11.ogg",
                                      "assets/sounds/sfx/space_trash_2.ogg",
                                      "assets/sounds/sfx/three_tone_2.ogg",
                                      "assets/sounds/ambience/suburbs.ogg",
                                      "assets/sounds/ambience/warf.ogg",
                                      "assets/sounds/ambience/pool.ogg",
                                      "assets/sounds/ambience/city.ogg",
                                      "assets/sounds/ambience/park.ogg",
                                      "assets/sounds/ambience/beach.ogg",
                                      "assets/sounds/ambience/forest.ogg"};
        // Each letter from a to z stands here once, giving 26 paths that begin with
        // "assets/sounds/speech/e.ogg". The string's order is the order in the list, so it must
        // not be sorted.
        for (char c : std::string("erqlkwgvabidtnoyzjsmhufpxc")) {
            p.push_back(std::string("assets/sounds/speech/") + c + ".ogg");
        }
        for (const char* s :
             {"assets/sounds/music/jazzollie.ogg", "assets/sounds/music/ollietibby.ogg",
              "assets/images/store/running_shoes.png", "assets/images/store/backpack.png",
              "assets/images/store/map.png", "assets/images/store/hat.png", "assets/images/dialogue.png"}) {
            p.push_back(s);
        }
        // Eleven actors, each with a plain picture and a "_profile" one, in an order that does not
        // keep the two together.
        for (const char* a : {"baker_profile",
                              "coolcat",
                              "librarian",
                              "librarian_profile",
                              "fishercat",
                              "doctor",
                              "teacher",
                              "vuvoz",
                              "wizard_profile",
                              "postcat",
                              "coolcat_profile",
                              "postcat_profile",
                              "lifeguard",
                              "fishercat_profile",
                              "lifeguard_profile",
                              "vuvoz_profile",
                              "doctor_profile",
                              "tibby",
                              "baker",
                              "teacher_profile",
                              "wizard",
                              "tibby_profile"}) {
            p.push_back(std::string("assets/images/actors/") + a + ".png");
        }
        for (const char* s : {"assets/images/splash_brightmoot.png", "assets/images/arrow.png",
                              "assets/images/cat_backpack.png"}) {
            p.push_back(s);
        }
        for (const char* i :
             {"book", "bread", "medicine", "apple", "fish", "ice_cream", "toy_mouse", "letter", "catnip"}) {
            p.push_back(std::string("assets/images/items/") + i + ".png");
        }
        for (const char* s :
             {"assets/images/palette.png", "assets/images/title.png", "assets/images/cat_running_shoes.png",
              "assets/images/cat.png", "assets/images/splash_marrowfen.png", "assets/images/marker.png",
              "assets/images/cat_hat.png", "assets/images/cat_map.png", "assets/fonts/glasstown.png",
              "assets/fonts/glasstown_bold.png", "assets/fonts/atlantis_international.png",
              "assets/fonts/glasstown.fnt", "assets/fonts/sonic_advance.ttf", "assets/fonts/glasstown.ttf",
              "assets/fonts/atlantis_international.ttf", "assets/fonts/glasstown_bold.fnt"}) {
            p.push_back(s);
        }
        return p;
    }();
    return paths;
}

}  // namespace content

namespace content {

// A decoded picture: straight RGBA, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    // Four bytes to a pixel, so a filled picture holds width * height * 4 of them.
    std::vector<unsigned char> rgba;

    // Repacks the stored R, G, B, A bytes as 0xAARRGGBB: 255, 128, 0, 255 becomes 0xFFFF8000. The
    // caller keeps x and y inside the picture.
    unsigned argb(int x, int y) const {
        // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        // The casts come before the shifts because a byte would be promoted to signed int, where
        // an alpha of 128 or more shifted by 24 reaches the sign bit.
        return (unsigned(p[3]) << 24) | (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    }
};

// Decodes PNG bytes; an empty picture when they are no picture.
Picture decodePng(const std::string& bytes);

// The PNG header fields: bit depth and colour type; both 0 when the bytes are no PNG.
struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
};
PngHeader pngHeader(const std::string& bytes);

}  // namespace content
