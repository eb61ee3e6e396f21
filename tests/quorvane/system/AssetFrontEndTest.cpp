/*
 * Checks the asset front end from two sides: through its replaceable hooks and through the kit,
 * with a small fixture library registered as "default". Tests that swap a hook for a lambda see
 * the order of the questions and the cache flags passed; where no hook is swapped, requests reach
 * the fixture files. Refused requests give null and log a message, which the fixture's capture
 * collects so that a test can compare the whole list. Futures are driven by hand through promises
 * where timing matters.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/media/Sound.h"
#include "kit/utils/Assets.h"
#include "platform/app/Future.h"
#include "quorvane/QvG.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/debug/log/LogStyle.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/QvAssetType.h"
#include "runtime/Error.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"

namespace {

using platform::app::Future;
using platform::app::Promise;
using quorvane::QvG;
using quorvane::system::QvAssetValue;
using quorvane::system::frontEnds::AssetFrontEnd;
using quorvane::system::frontEnds::QvAssetType;
using runtime::Dynamic;
using Type = AssetFrontEnd::Type;

const std::string kRoot = std::string(QV_TEST_DATA) + "/quorvane/assets";

// The kit's library is the small fixture library while a test runs.
class AssetFrontEndTest : public testing::Test {
protected:
    void SetUp() override {
        kit::utils::Assets::registerLibrary(
            "default", kit::utils::AssetLibrary::fromManifest(kRoot + "/manifest/default.json", kRoot));
    }
    void TearDown() override { kit::utils::Assets::registerLibrary("default", nullptr); }

    AssetFrontEnd assets;
    qvtest::LogCapture errors{QvG::log->styles->error};
};

TEST(QvAssetType, ToKitType) {
    // Matching is exact: "Image" with a capital finds nothing, and an unknown or null type gives
    // null rather than an error.
    const std::pair<Type, Type> cases[] = {
        {"binary", "BINARY"}, {"font", "FONT"},        {"image", "IMAGE"},      {"sound", "SOUND"},
        {"text", "TEXT"},     {"Image", std::nullopt}, {"video", std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const auto& [type, kit] : cases)
        EXPECT_EQ(QvAssetType::toKitType(type), kit) << type.value_or("null");
}

TEST_F(AssetFrontEndTest, AddSoundExt) {
    // An id counts as having an extension only if something follows a dot in its last part. So
    // "name." still gets the suffix and becomes "name..ogg", while "jump.wav" stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"music/theme", "music/theme.ogg"}, {"a.b/c", "a.b/c.ogg"},  // the dot is in a directory name
        {"jump.wav", "jump.wav"},           {"name.", "name..ogg"}, {"dir\\file", "dir\\file.ogg"},
    };
    for (const auto& [id, expected] : cases) {
        EXPECT_EQ(assets.addSoundExt(id), expected) << id;
        // With the front end's default settings this variant leaves the id alone, even where
        // addSoundExt would extend it.
        EXPECT_EQ(assets.addSoundExtIf(id), id) << id;
    }
    // The setting includes the dot; it is put after the id as it stands.
    assets.defaultSoundExtension = ".mp3";
    EXPECT_EQ(assets.addSoundExt("music/theme"), "music/theme.mp3");
}

// exists first, then isLocal without a cache flag, then the value hook; each refusal logs once.
TEST_F(AssetFrontEndTest, GetAssetAsksTheHooksInOrder) {
    std::vector<std::string> calls;
    bool known = false, local = false;
    assets.exists = [&](const std::string&, const Type&) {
        calls.push_back("exists");
        return known;
    };
    assets.isLocal = [&](const std::string&, const Type&, std::optional<bool> useCache) {
        // A flag passed to isLocal would be recorded under another name and break the comparison
        // below.
        calls.push_back(useCache ? "isLocal(flag)" : "isLocal");
        return local;
    };
    assets.getAssetUnsafe = [&](const std::string&, const Type&, std::optional<bool> useCache) {
        // A missing flag is recorded as true, so this hook can't tell the two apart.
        calls.push_back(useCache.value_or(true) ? "get(true)" : "get(false)");
        return Dynamic();
    };

    EXPECT_EQ(assets.getBitmapData("x.png"), nullptr);
    known = true;
    EXPECT_EQ(assets.getText("t"), std::nullopt);
    local = true;
    EXPECT_EQ(assets.getText("t"), std::nullopt);
    // The first request stops at exists, the second at isLocal and the third reaches the value
    // hook, which makes 1 + 2 + 3 = 6 entries.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"exists", "exists", "isLocal", "exists", "isLocal", "get(true)"}));
    // Two messages for three null results: a null from the value hook itself is not reported.
    EXPECT_EQ(errors.messages,
              (std::vector<std::string>{"Could not find a image asset with ID 'x.png'.",
                                        "text asset \"t\" exists, but only asynchronously"}));

    // A style of the caller's replaces the error style.
    qvtest::LogCapture notices(QvG::log->styles->notice);
    known = false;
    assets.getSound("s", true, QvG::log->styles->notice);
    EXPECT_EQ(notices.messages, std::vector<std::string>{"Could not find a sound asset with ID 's'."});

    // With the hook emptied, the request must throw the runtime's own error instead of returning
    // null.
    assets.exists = nullptr;
    EXPECT_THROW(assets.getText("t"), runtime::Error);
}

TEST_F(AssetFrontEndTest, CacheFlagsReachTheKit) {
    // Bitmaps default to no cache, sounds to the cache.
    auto first = assets.getBitmapData("images/dot.png");
    ASSERT_NE(first, nullptr);
    // Pointers are compared, not pixels: without the cache a second request makes another bitmap.
    EXPECT_NE(assets.getBitmapData("images/dot.png"), first);
    auto cached = assets.getBitmapData("images/dot.png", true);
    EXPECT_EQ(assets.getBitmapData("images/dot.png", true), cached);
    auto tone = assets.getSound("sounds/tone.ogg");
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(assets.getSound("sounds/tone.ogg"), tone);
    // The added ".ogg" leads to the same id, and so to the same cached sound.
    EXPECT_EQ(assets.getSoundAddExt("sounds/tone"), tone);

    std::vector<std::optional<bool>> flags;
    // Records the flag each loader passes when its caller gives none: false for the bitmap, true
    // for the sound and the XML.
    assets.loadAsset = [&](const std::string&, const Type&, std::optional<bool> useCache) {
        flags.push_back(useCache);
        return AssetFrontEnd::AnyFuture();
    };
    EXPECT_FALSE(assets.loadBitmapData("images/dot.png"));
    EXPECT_FALSE(assets.loadSound("sounds/tone.ogg"));
    EXPECT_FALSE(assets.loadXml("data/atlas.xml"));  // no future from the hook: none to derive
    EXPECT_EQ(flags, (std::vector<std::optional<bool>>{false, true, true}));
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(AssetFrontEndTest, TypedGettersKeepOnlyTheirKind) {
    EXPECT_EQ(assets.getText("data/table.json"),
              std::optional<std::string>("{\"speed\": 2, \"name\": \"cat\"}"));
    EXPECT_EQ(assets.getJson("data/table.json").field("speed"), Dynamic(2));
    auto doc = assets.getXml("data/atlas.xml");
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->child("atlas").child("frame").attribute("name").value(), "a");
    // Malformed XML throws, whereas a missing file gives null and a message. The list below holds
    // only the missing file, so the two throws log nothing.
    EXPECT_THROW(assets.getXml("data/bad.xml"), runtime::Error);
    EXPECT_THROW(assets.getXmlUnsafe("data/bad.xml"), runtime::Error);
    EXPECT_EQ(assets.getXml("data/none.xml"), nullptr);
    EXPECT_EQ(errors.messages,
              std::vector<std::string>{"Could not find a text asset with ID 'data/none.xml'."});

    // A hook answering another kind, or an integer, gives null without a message.
    assets.getAssetUnsafe = [](const std::string&, const Type&, std::optional<bool>) { return Dynamic(5); };
    EXPECT_EQ(assets.getBitmapData("images/dot.png"), nullptr);
    EXPECT_EQ(assets.getTextUnsafe("data/table.json"), std::nullopt);
    // Still only the message about data/none.xml from before.
    EXPECT_EQ(errors.messages.size(), 1u);
    // The untyped getter hands the 5 back unchanged, even for "video", which has no kit type.
    EXPECT_EQ(assets.getAsset("images/dot.png", "video"), Dynamic(5));
}

TEST_F(AssetFrontEndTest, WrapFuturePassesValuesErrorsAndProgress) {
    Promise<Dynamic> promise;
    auto derived = AssetFrontEnd::wrapFuture<Dynamic, int>(promise.future(),
                                                           [](const Dynamic& v) { return v.asInt() * 2; });
    std::vector<std::pair<int, int>> progress;
    // Registered before the promise moves, so the 300 of 1000 is seen as it passes through.
    derived.onProgress([&](int loaded, int total) { progress.emplace_back(loaded, total); });
    promise.progress(300, 1000);
    promise.complete(Dynamic(21));
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{300, 1000}}));
    ASSERT_TRUE(derived.isComplete());
    // The conversion doubles the value: 21 becomes 42.
    EXPECT_EQ(derived.value(), 42);

    Promise<Dynamic> failing;
    auto failed = AssetFrontEnd::wrapFuture<Dynamic, int>(failing.future(), [](const Dynamic&) { return 0; });
    failing.error("no such file");
    EXPECT_EQ(failed.error(), "no such file");

    // A conversion that throws fails the derived future instead of leaving it pending.
    Promise<Dynamic> text;
    // The hook answers with a future that is still pending, so the text is supplied by the test
    // and data/bad.xml is never read here.
    assets.loadAsset = [&](const std::string&, const Type&, std::optional<bool>) { return text.future(); };
    auto xml = assets.loadXml("data/bad.xml");
    // The element is never closed, so parsing fails inside the conversion, after loadXml has
    // already returned.
    text.complete(Dynamic("<atlas>"));
    ASSERT_TRUE(xml.isError());
    EXPECT_NE(xml.error().find("XML parse error"), std::string::npos);
}

TEST_F(AssetFrontEndTest, LoadsThroughTheKit) {
    auto xml = assets.loadXml("data/atlas.xml");
    // The load is complete as soon as the call returns; the tests below read value() without
    // waiting or delivering events.
    ASSERT_TRUE(xml.isComplete());
    EXPECT_STREQ(xml.value()->first_child().name(), "atlas");
    auto json = assets.loadJson("data/table.json");
    EXPECT_EQ(json.value().field("name"), Dynamic("cat"));
    // A missing asset gives a future that has failed, not an empty one.
    EXPECT_TRUE(assets.loadJson("data/none.json").isError());
    EXPECT_EQ(assets.loadBitmapData("images/dot.png").value()->get_width(), 2);
    EXPECT_EQ(assets.loadText("data/atlas.xml").value(), "<atlas><frame name=\"a\"/></atlas>");
}

TEST_F(AssetFrontEndTest, StreamSoundMessages) {
    std::vector<std::string> calls;
    // The original hook is copied before it is replaced. Calling assets.canStreamSound from the
    // lambda instead would make it call itself without end.
    auto canStream = assets.canStreamSound;
    assets.canStreamSound = [&](const std::string& id) {
        calls.push_back("canStream " + id);
        return canStream(id);
    };
    EXPECT_EQ(assets.streamSound("sounds/none.ogg"), nullptr);
    // An unknown id is refused at exists, before the stream question is asked.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(assets.streamSound("sounds/fake.wav"), nullptr);
    EXPECT_NE(assets.streamSoundAddExt("sounds/tone"), nullptr);
    // From here the tone exists and can be streamed but isn't local, which singles out the last
    // refusal.
    assets.isLocal = [](const std::string&, const Type&, std::optional<bool>) { return false; };
    EXPECT_EQ(assets.streamSound("sounds/tone.ogg"), nullptr);
    // The tone appears twice, once for the successful stream and once for the refused one, so the
    // stream question comes before isLocal.
    EXPECT_EQ(calls, (std::vector<std::string>{"canStream sounds/fake.wav", "canStream sounds/tone.ogg",
                                               "canStream sounds/tone.ogg"}));
    // One message for each of the three refusals, in order; the successful stream adds none.
    EXPECT_EQ(errors.messages,
              (std::vector<std::string>{
                  "Could not find a SOUND asset with ID 'sounds/none.ogg'.",
                  "Unable to stream SOUND asset with ID \"sounds/fake.wav\". Expected a .OGG/Vorbis file",
                  "SOUND asset \"sounds/tone.ogg\" exists, but only asynchronously",
              }));

    // No file behind the id: nothing to stream.
    EXPECT_FALSE(canStream("sounds/none.ogg"));
}

}  // namespace
