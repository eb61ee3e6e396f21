#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "kit/display/BitmapData.h"
#include "kit/display/opengl/FrameCapture.h"

#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "quorvane/addons/editors/tiled/TiledMap.h"
#include "runtime/Error.h"
#include "runtime/Xml.h"

namespace tiled_test {

using quorvane::addons::editors::tiled::TiledMap;

// A map of 4 by 2 cells of 8 by 8 pixels around the given children.
inline std::string mapText(const std::string& body, const std::string& attributes = "") {
    return "<map width=\"4\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"" + attributes + ">" + body +
           "</map>";
}

inline std::shared_ptr<TiledMap> mapOf(const std::string& body, const std::string& attributes = "") {
    return std::make_shared<TiledMap>(runtime::Xml::parse(mapText(body, attributes)));
}

// The message of what f throws, or "no error".
template <class F>
std::string errorOf(F&& f) {
    try {
        f();
    } catch (const runtime::Error& e) {
        return e.message();
    }
    return "no error";
}

// Makes the map fixtures under tests/data/tiled the library "default" for one test.
class TiledMapFiles : public testing::Test {
protected:
    void SetUp() override {
        const std::string root = std::string(QV_TEST_DATA) + "/tiled";
        kit::utils::Assets::registerLibrary(
            "default", kit::utils::AssetLibrary::fromManifest(root + "/manifest/default.json", root));
    }
    void TearDown() override { kit::utils::Assets::registerLibrary("default", nullptr); }
};

// Files written into a fresh folder at test time and made the library "default": every file under
// the folder is listed by its path relative to it.
class TempAssets {
public:
    TempAssets() {
        root = std::filesystem::temp_directory_path() /
               ("qv-tiled-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~TempAssets() {
        kit::utils::Assets::registerLibrary("default", nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary) << text;
    }
    void picture(const std::string& path, const kit::display::BitmapData& bitmap) const {
        std::filesystem::create_directories((root / path).parent_path());
        kit::display::opengl::FrameCapture::writePNG(bitmap, (root / path).string());
    }
    // Lists every file now under the folder.
    void mount() const {
        std::string entries;
        for (const auto& f : std::filesystem::recursive_directory_iterator(root)) {
            if (!f.is_regular_file()) continue;
            const std::string rel = std::filesystem::relative(f.path(), root).generic_string();
            const std::string kind = f.path().extension() == ".png" ? "IMAGE" : "TEXT";
            if (!entries.empty()) entries += ",";
            entries += "{\"id\":\"" + rel + "\",\"path\":\"" + rel + "\",\"type\":\"" + kind +
                       "\",\"size\":" + std::to_string(f.file_size()) + "}";
        }
        kit::utils::Assets::registerLibrary(
            "default", kit::utils::AssetLibrary::parseManifest(
                           "{\"name\":\"default\",\"assets\":[" + entries + "]}", "manifest", root.string()));
    }

    std::filesystem::path root;

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

}  // namespace tiled_test
