/*
 * Checks how loosely typed asset arguments become bitmaps, sounds, keys, XML and JSON, along with
 * the embedded fonts and the drawn logo. An argument may be an id, a finished object, a class or
 * raw bytes; ids are looked up through the exists and getAssetUnsafe hooks of QvG::assets, while
 * finished objects are handed back as they are. The resolve calls answer a bad argument with null
 * and can log it, the assert calls throw. The fixture loads a small library from test data and
 * remembers both hooks, so a test may replace them and call restore to get the real assets back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>
#include <string>
#include <variant>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/events/Event.h"
#include "kit/media/Sound.h"
#include "kit/text/Font.h"
#include "kit/utils/Assets.h"
#include "kit/utils/ByteArray.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/system/GraphicVirtualInput.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/QvJsonAsset.h"
#include "quorvane/system/QvSoundAsset.h"
#include "quorvane/system/QvXmlAsset.h"
#include "quorvane/system/VirtualInputData.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"
#include "tests/support/Thrown.h"

namespace {

using quorvane::QvG;
using quorvane::system::QvAssets;
using quorvane::system::QvAssetValue;
using runtime::Dynamic;

// Used twice in SetUp, to find the manifest file and as the root directory given with it.
const std::string kAssetsRoot = std::string(QV_TEST_DATA) + "/quorvane/assets";

using qvtest::thrown;

class QvAssetsTest : public qvtest::GraphicsTest {
protected:
    void SetUp() override {
        qvtest::GraphicsTest::SetUp();
        kit::utils::Assets::registerLibrary(
            "default", kit::utils::AssetLibrary::fromManifest(kAssetsRoot + "/manifest/default.json", kAssetsRoot));
        // Copies only the two hooks, through the assignment operator of Hooks, before a test can
        // replace them.
        saved = *QvG::assets;
    }
    void TearDown() override {
        // The hooks go back first, since they may hold lambdas that refer to locals of the
        // finished test body.
        restore();
        kit::utils::Assets::registerLibrary("default", nullptr);
        qvtest::GraphicsTest::TearDown();
    }
    // Also called in the middle of tests, and harmless to repeat. A test that replaces another
    // hook needs it added here and in Hooks.
    void restore() {
        QvG::assets->getAssetUnsafe = saved.getAssetUnsafe;
        QvG::assets->exists = saved.exists;
    }

    struct Hooks {
        decltype(QvG::assets->getAssetUnsafe) getAssetUnsafe;
        decltype(QvG::assets->exists) exists;
        Hooks& operator=(const quorvane::system::frontEnds::AssetFrontEnd& a) {
            getAssetUnsafe = a.getAssetUnsafe;
            exists = a.exists;
            return *this;
        }
    } saved;
    // Collects messages of the error style for the whole test. They are stored without the
    // "[ERROR] " prefix.
    qvtest::LogCapture errors{QvG::log->styles->error};
};

TEST(QvAssetsFonts, TheEngineRegistersItsTwoEmbeddedFontsOnce) {
    QvAssets::registerEmbeddedFonts();
    // The second call must change nothing, so each family is counted exactly once below.
    QvAssets::registerEmbeddedFonts();
    const auto fonts = kit::text::Font::enumerateFonts();
    auto count = [&](const std::string& family) {
        return std::count_if(fonts.begin(), fonts.end(),
                             [&](const auto& f) { return f->fontName == family; });
    };
    EXPECT_EQ(count("Nokia Cellphone FC Small"), 1);
    EXPECT_EQ(count("Monsterrat"), 1);
}

TEST(QvAssetsLogo, FiveFillsGreenFirst) {
    kit::display::Graphics g;
    QvAssets::drawLogo(g);
    std::vector<std::uint32_t> colors;
    std::vector<int> points;
    // Each begin-fill opens a new shape with its colour and a point count of 0, and every move or
    // line adds one to the latest count. The fill has to come before its points, because back()
    // needs an entry to work on.
    for (const auto& command : g.__commands()) {
        if (const auto* fill = std::get_if<kit::display::GraphicsBeginFill>(&command)) {
            colors.push_back(fill->color);
            EXPECT_EQ(fill->alpha, 1);
            points.push_back(0);
        } else if (std::holds_alternative<kit::display::GraphicsMoveTo>(command) ||
                   std::holds_alternative<kit::display::GraphicsLineTo>(command)) {
            ++points.back();
        } else {
            // Any command other than a fill, a move, a line or an end-fill fails here.
            EXPECT_TRUE(std::holds_alternative<kit::display::GraphicsEndFill>(command));
        }
    }
    EXPECT_EQ(colors, (std::vector<std::uint32_t>{0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB}));
    // The first, green shape has nine points and the other four have six each.
    EXPECT_EQ(points, (std::vector<int>{9, 6, 6, 6, 6}));
}

TEST_F(QvAssetsTest, ResolveBitmapData) {
    auto g = graphic(2, 2, "mine");
    auto pixels = bitmap(1, 1);
    EXPECT_EQ(QvAssets::resolveBitmapData(Dynamic(g)), g->bitmap);
    EXPECT_EQ(QvAssets::resolveBitmapData(QvAssetValue::of(pixels)), pixels);
    // A class argument yields the bitmap that the class stands for, here the virtual input sheet.
    auto sheet =
        QvAssets::resolveBitmapData(Dynamic::ofClass(quorvane::system::GraphicVirtualInput::staticClass()));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->get_width(), 399);
    EXPECT_EQ(sheet->get_height(), 183);
    EXPECT_EQ(QvAssets::resolveBitmapData(Dynamic("images/dot.png"))->get_width(), 2);

    qvtest::LogCapture warnings(QvG::log->styles->warning);
    // Without a style, a null argument gives null silently; with one, the same failure is logged
    // in that style.
    EXPECT_EQ(QvAssets::resolveBitmapData(Dynamic()), nullptr);
    EXPECT_TRUE(warnings.messages.empty());
    EXPECT_EQ(QvAssets::resolveBitmapData(Dynamic(), QvG::log->styles->warning), nullptr);
    EXPECT_EQ(warnings.messages,
              std::vector<std::string>{
                  "Invalid graphic asset, expected String, QvGraphic, Class<Bitmap> or BitmapData"});

    // assertBitmapData words null differently from a wrong type, whereas resolveBitmapData above
    // logs null as "Invalid graphic asset".
    EXPECT_EQ(thrown([] { QvAssets::assertBitmapData(Dynamic()); }),
              "Cannot resolve null graphic asset, expected String, QvGraphic, Class<Bitmap> or BitmapData");
    EXPECT_EQ(thrown([] { QvAssets::assertBitmapData(Dynamic(5)); }),
              "Invalid graphic asset, expected String, QvGraphic, Class<Bitmap> or BitmapData");
    // A missing id is reported twice over: the lookup logs it as an error, then the assert throws
    // because nothing came back.
    EXPECT_EQ(thrown([] { QvAssets::assertBitmapData(Dynamic("images/none.png")); }),
              "Invalid graphic asset, expected String, QvGraphic, Class<Bitmap> or BitmapData");
    // Just one entry, so the null and the number threw without writing to the error log.
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{"Could not find a image asset with ID 'images/none.png'."});
}

TEST_F(QvAssetsTest, ResolveSound) {
    std::vector<std::string> asked;
    // Records each id asked for and answers no, so the test sees the final id without loading any
    // sound.
    QvG::assets->exists = [&](const std::string& id,
                              const quorvane::system::frontEnds::AssetFrontEnd::Type&) {
        asked.push_back(id);
        return false;
    };
    QvAssets::resolveSound(Dynamic("beep"), true, true);
    QvAssets::resolveSound(Dynamic("beep.wav"), true, true);
    QvAssets::resolveSound(Dynamic("beep"));
    // The third argument adds ".ogg" to an id that has no extension: "beep" becomes "beep.ogg",
    // "beep.wav" is kept, and without the flag "beep" is asked for as it is.
    EXPECT_EQ(asked, (std::vector<std::string>{"beep.ogg", "beep.wav", "beep"}));
    // Misses are reported in the error style whatever style was given.
    qvtest::LogCapture notices(QvG::log->styles->notice);
    QvAssets::resolveSound(Dynamic("gone"), true, false, QvG::log->styles->notice);
    EXPECT_EQ(errors.messages.back(), "Could not find a sound asset with ID 'gone'.");
    // The part below loads a real sound, which the hook answering no would prevent.
    restore();

    auto tone = QvAssets::resolveSound(Dynamic("sounds/tone.ogg"));
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(QvAssets::resolveSound(QvAssetValue::of(tone)), tone);
    auto bytes = kit::utils::Assets::getBytes("sounds/tone.ogg");
    // Bytes are decoded into a new sound, so the lengths are compared instead of the pointers.
    auto decoded = QvAssets::resolveSound(QvAssetValue::of(bytes));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->get_length(), tone->get_length());

    EXPECT_EQ(QvAssets::resolveSound(Dynamic(5), true, false, QvG::log->styles->notice), nullptr);
    EXPECT_EQ(QvAssets::resolveSound(Dynamic(), true, false, QvG::log->styles->notice), nullptr);
    // The capture was already listening when "gone" was missed, so finding only these two shows
    // that the miss did not go to the notice style.
    EXPECT_EQ(notices.messages,
              (std::vector<std::string>{
                  "Invalid sound asset, expected String, Sound, Class<Sound> or ByteArray, found: 5",
                  "Cannot resolve null sound asset, expected String, Sound, Class<Sound> or ByteArray"}));
    EXPECT_EQ(thrown([] { QvAssets::assertSound(Dynamic(5)); }),
              "Invalid sound asset, expected String, Sound, Class<Sound> or ByteArray, found: 5");
    EXPECT_EQ(thrown([] { QvAssets::assertSound(Dynamic()); }),
              "Cannot resolve null sound asset, expected String, Sound, Class<Sound> or ByteArray");

    // getSoundAddExtension goes straight to the value hook.
    std::vector<std::string> unsafe;
    // Returns null for every id, which is enough here because only the requested ids matter.
    QvG::assets->getAssetUnsafe = [&](const std::string& id, const auto&, std::optional<bool>) {
        unsafe.push_back(id);
        return Dynamic();
    };
    QvAssets::getSound("beep");
    QvAssets::getSoundAddExtension("beep.wav");
    EXPECT_EQ(unsafe, (std::vector<std::string>{"beep.ogg", "beep.wav"}));
}

TEST_F(QvAssetsTest, GraphicsFromAssetsReloadWhenTheLibraryChanges) {
    auto dot = quorvane::graphics::QvGraphic::fromAssetKey("images/dot.png");
    ASSERT_NE(dot, nullptr);
    // A second request for the same id returns the graphic already cached.
    EXPECT_EQ(quorvane::graphics::QvGraphic::fromAssetKey("images/dot.png"), dot);
    EXPECT_EQ(dot->assetsKey, std::optional<std::string>("images/dot.png"));
    auto plain = graphic(1, 1, "plain");
    // Holding the old bitmaps keeps them alive, so a reloaded bitmap cannot reuse the same address
    // and look unchanged.
    const auto before = dot->bitmap, plainBefore = plain->bitmap;
    kit::events::Event change(kit::events::Event::CHANGE);
    // Called directly with a change event. Only the graphic with an assets key gets new pixels;
    // "plain" was made from a bitmap and keeps its own.
    QvG::bitmap->onAssetsReload(change);
    EXPECT_NE(dot->bitmap, before);
    EXPECT_EQ(dot->width, 2);
    EXPECT_EQ(plain->bitmap, plainBefore);

    // With the existence hook answering no, the graphic makers see no asset either.
    QvG::assets->exists = [](const std::string&, const quorvane::system::frontEnds::AssetFrontEnd::Type&) {
        return false;
    };
    // The id is still known from the call at the start of the test, yet with the second argument
    // true the hook's answer decides and the result is null.
    EXPECT_EQ(quorvane::graphics::QvGraphic::fromAssetKey("images/dot.png", true), nullptr);
    EXPECT_EQ(errors.messages, std::vector<std::string>{"Could not find a image asset with ID 'images/dot.png'."});
}

TEST_F(QvAssetsTest, ResolveKey) {
    auto g = graphic(1, 1, "keyed");
    const auto& cls = quorvane::system::GraphicVirtualInput::staticClass();
    // An explicit key wins over the graphic's own key, which is used when none is given.
    EXPECT_EQ(QvAssets::resolveKey(Dynamic(g), std::string("given")), std::optional<std::string>("given"));
    EXPECT_EQ(QvAssets::resolveKey(Dynamic(g)), std::optional<std::string>("keyed"));
    // A bare bitmap has no name to offer, so the caller gets no key, and the same goes for the
    // number further down.
    EXPECT_EQ(QvAssets::resolveKey(QvAssetValue::of(bitmap(1, 1))), std::nullopt);
    // A class is keyed by its full dotted name.
    EXPECT_EQ(QvAssets::resolveKey(Dynamic::ofClass(cls)),
              std::optional<std::string>("quorvane.system.GraphicVirtualInput"));
    EXPECT_EQ(QvAssets::resolveKey(Dynamic("id")), std::optional<std::string>("id"));
    EXPECT_EQ(QvAssets::resolveKey(Dynamic(3)), std::nullopt);
}

TEST_F(QvAssetsTest, ArgumentTypes) {
    auto doc = quorvane::system::QvXmlAsset::getXml("data/atlas.xml");
    ASSERT_NE(doc, nullptr);
    // A string can be an asset id or the XML text itself; this one is parsed directly.
    auto same = quorvane::system::QvXmlAsset::getXml("<atlas><frame name=\"a\"/></atlas>");
    EXPECT_STREQ(same->first_child().first_child().attribute("name").value(), "a");
    // A document that is already parsed is passed through as the same object.
    EXPECT_EQ(quorvane::system::QvXmlAsset::getXml(doc), doc);
    // Malformed XML raises an error instead of giving a null document.
    EXPECT_THROW(quorvane::system::QvXmlAsset::getXml("<atlas>"), runtime::Error);

    EXPECT_EQ(quorvane::system::QvJsonAsset::getData("data/table.json").field("speed"), Dynamic(2));
    // JSON strings work the same way, as id or as text, while values that are not strings come
    // back unchanged.
    EXPECT_EQ(quorvane::system::QvJsonAsset::getData("[1, 2]").asArray().size(), 2u);
    auto list = Dynamic::array({Dynamic(1)});
    EXPECT_EQ(quorvane::system::QvJsonAsset::getData(list), list);
    EXPECT_EQ(quorvane::system::QvJsonAsset::getData(Dynamic(4)), Dynamic(4));

    // With the value hook returning null, both fromPath calls must hand the null on instead of
    // trying to parse it.
    QvG::assets->getAssetUnsafe = [](const std::string&, const auto&, std::optional<bool>) {
        return Dynamic();
    };
    EXPECT_EQ(quorvane::system::QvXmlAsset::fromPath("data/atlas.xml"), nullptr);
    EXPECT_EQ(quorvane::system::QvJsonAsset::fromPath("data/table.json"), Dynamic());
    restore();

    auto g = graphic(2, 2, "wrapped");
    EXPECT_EQ(quorvane::system::QvGraphicAsset::resolveBitmapData(g), g->bitmap);
    EXPECT_EQ(quorvane::system::QvSoundAsset::resolveSound("sounds/none"), nullptr);
    // The only error so far, so the two null results from fromPath above left no entry in the
    // error log.
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{"Could not find a sound asset with ID 'sounds/none'."});

    quorvane::system::VirtualInputData data;
    EXPECT_EQ(data.get_length(), 206u);
}

}  // namespace
