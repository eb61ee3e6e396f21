/*
 * Checks that a font read through the asset lookups is also known to the text code by its family
 * name, and that getter and load share one cached object. The fixture registers its own manifest
 * as the library "default" before a test and takes it out afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/text/Font.h"
#include "kit/text/FontLibrary.h"
#include "kit/utils/Assets.h"

namespace {

using kit::utils::AssetLibrary;
using kit::utils::Assets;

const std::string kFontRoot = std::string(QV_TEST_DATA) + "/fonts";

class AssetsFont : public testing::Test {
protected:
    void SetUp() override {
        Assets::registerLibrary("default",
                                AssetLibrary::fromManifest(kFontRoot + "/manifest/default.json", kFontRoot));
    }
    void TearDown() override { Assets::registerLibrary("default", nullptr); }
};

// A font listed in the manifest is registered when read, so a text field finds its family.
TEST_F(AssetsFont, ManifestFontReachesTextFields) {
    auto font = Assets::getFont("fonts/mono.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontName, "DejaVu Sans Mono");
    EXPECT_EQ(kit::text::FontLibrary::resolve("DejaVu Sans Mono", false, false, false),
              font->face(false, false));
    EXPECT_EQ(Assets::getFont("fonts/mono.ttf"), font);
    // Turning the cache off yields another object, yet the load below still gets the first one, so
    // the uncached read did not replace it.
    EXPECT_NE(Assets::getFont("fonts/mono.ttf", false), font);

    auto loaded = Assets::loadFont("fonts/mono.ttf");
    ASSERT_TRUE(loaded.isComplete());
    EXPECT_EQ(loaded.value(), font);
}

TEST_F(AssetsFont, MissingFontIsNullAndItsLoadFails) {
    EXPECT_EQ(Assets::getFont("fonts/none.ttf"), nullptr);
    EXPECT_TRUE(Assets::loadFont("fonts/none.ttf").isError());
}

}  // namespace
