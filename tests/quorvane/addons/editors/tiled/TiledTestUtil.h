#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace tiled_test
