/*
 * Checks asset lookups from end to end: a JSON manifest becomes a library, the library is
 * registered as "default", and the getters and loads then find files by id. Getters answer none
 * and put the reason on standard error, whereas loads hand it to onError. The registered library,
 * the cache and the listeners are shared by the whole process, so a test that changes them has to
 * undo that before the next one runs.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "kit/utils/Assets.h"
#include "runtime/Error.h"
#include "runtime/Resources.h"

namespace {

namespace fs = std::filesystem;
using kit::utils::AssetLibrary;
using kit::utils::Assets;

const std::string fixtureRoot = std::string(QV_TEST_DATA) + "/assets/library";

// Each call parses the manifest anew and gives a separate library, which lets a test swap one copy
// for another with the same content.
std::shared_ptr<AssetLibrary> fixture() {
    return AssetLibrary::fromManifest(fixtureRoot + "/manifest/default.json", fixtureRoot);
}

// Makes the fixture the library "default" for one test.
class AssetsWithFixture : public testing::Test {
protected:
    void SetUp() override { Assets::registerLibrary("default", fixture()); }
    void TearDown() override { Assets::registerLibrary("default", nullptr); }
};

TEST_F(AssetsWithFixture, ExistsAndListFollowTheTypes) {
    EXPECT_TRUE(Assets::exists("assets/data/hello.txt"));
    EXPECT_TRUE(Assets::exists("assets/data/hello.txt", "TEXT"));
    EXPECT_TRUE(Assets::exists("assets/data/hello.txt", "BINARY"));  // every file reads as bytes
    EXPECT_FALSE(Assets::exists("assets/data/hello.txt", "IMAGE"));
    EXPECT_FALSE(Assets::exists("assets/data/blob.bin", "TEXT"));
    EXPECT_FALSE(Assets::exists("assets/data/missing.txt"));
    // An id is matched whole: this is the tail of a listed id and names nothing.
    EXPECT_FALSE(Assets::exists("data/hello.txt"));
    EXPECT_TRUE(Assets::isLocal("assets/images/dot.png", "IMAGE"));
    EXPECT_FALSE(Assets::isLocal("assets/images/none.png", "IMAGE"));

    // The order is not alphabetical, so a library that sorted its ids would fail here. The
    // undecodable broken.png is listed too, as listing goes by the declared type and not by what
    // the file holds.
    EXPECT_EQ(Assets::list("IMAGE"),
              (std::vector<std::string>{"assets/images/dot.png", "assets/images/broken.png"}));
    EXPECT_EQ(Assets::list("SOUND"), std::vector<std::string>{"assets/sounds/gone.ogg"});
    EXPECT_TRUE(Assets::list("FONT").empty());
    EXPECT_EQ(Assets::list().size(), 5u);
    EXPECT_EQ(Assets::list("BINARY"), Assets::list());
}

TEST_F(AssetsWithFixture, ReadsThroughTheManifest) {
    EXPECT_EQ(Assets::getPath("assets/data/hello.txt"), fixtureRoot + "/assets/data/hello.txt");
    // As a path this leads to the same file, but ids are compared as written and not normalised,
    // so it matches no entry.
    EXPECT_EQ(Assets::getPath("assets/data/../data/hello.txt"), std::nullopt);
    EXPECT_EQ(Assets::getText("assets/data/hello.txt"), "Hello, cat!\n");
    const auto bytes = Assets::getBytes("assets/data/blob.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->bytes(), (std::vector<std::uint8_t>{0x00, 0x01, 0xFE, 0xFF}));
    EXPECT_EQ(bytes->get_position(), 0u);

    // Not listed, or listed but not on disk: null.
    EXPECT_EQ(Assets::getText("assets/data/missing.txt"), std::nullopt);
    EXPECT_EQ(Assets::getBytes("assets/sounds/gone.ogg"), nullptr);
}

// The callbacks are attached after the load call has returned, and the results are checked at once
// with no waiting. A callback added to a settled load must therefore run inside onComplete or
// onError, which is also why capturing locals by reference works here.
TEST_F(AssetsWithFixture, LoadsSettleBeforeReturning) {
    std::string text;
    Assets::loadText("assets/data/hello.txt").onComplete([&](const std::string& t) { text = t; });
    EXPECT_EQ(text, "Hello, cat!\n");

    std::size_t length = 0;
    Assets::loadBytes("assets/data/blob.bin")
        .onComplete([&](const std::shared_ptr<kit::utils::ByteArray>& b) { length = b->get_length(); });
    EXPECT_EQ(length, 4u);

    std::string error;
    Assets::loadText("assets/nothing.txt").onError([&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "There is no asset with the id \"assets/nothing.txt\"");
    Assets::loadBytes("assets/sounds/gone.ogg").onError([&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "The asset \"assets/sounds/gone.ogg\" cannot be read from \"" + fixtureRoot +
                         "/assets/sounds/gone.ogg\": No such file or directory");
}

// A listed file the getters cannot give is named once on standard error with the reason: missing,
// unreadable with the system's words, or not what its type says; the getters still answer none.
TEST_F(AssetsWithFixture, AFileThatCannotBeHadIsNamedOnceWithTheReason) {
    ::testing::internal::CaptureStderr();
    // The six calls below give four lines. A repeat for the same id is silent even from another
    // getter: getSound and getBytes share the line for gone.ogg, as getText and getBitmapData
    // share the one for missing.txt.
    EXPECT_EQ(Assets::getSound("assets/sounds/gone.ogg"), nullptr);
    EXPECT_EQ(Assets::getBytes("assets/sounds/gone.ogg"), nullptr);  // the same file: said once
    EXPECT_EQ(Assets::getBitmapData("assets/images/broken.png"), nullptr);
    EXPECT_EQ(Assets::getText("assets/data/missing.txt"), std::nullopt);  // not listed: named by its id
    EXPECT_EQ(Assets::getBitmapData("assets/data/missing.txt"), nullptr);
    // Here the caller supplies the reason, since the file reads well and only code that parses its
    // content can tell that something is wrong. The message turns the id into the full path.
    Assets::reportBadData("assets/data/hello.txt", "line 1: not a table");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Asset file \"" + fixtureRoot +
                  "/assets/sounds/gone.ogg\" not found\n"
                  "Asset file \"" +
                  fixtureRoot +
                  "/assets/images/broken.png\" holds bad data: not a PNG picture\n"
                  "Asset \"assets/data/missing.txt\" not found: the asset manifest lists no such id\n"
                  "Asset file \"" +
                  fixtureRoot + "/assets/data/hello.txt\" holds bad data: line 1: not a table\n");

    // A folder where the file should be reads as what it is, not as an empty file.
    char pattern[] = "/tmp/qvassets-XXXXXX";
    const std::string root = mkdtemp(pattern);
    fs::create_directories(root + "/manifest");
    fs::create_directories(root + "/assets/data/table.json");
    // The stream is a temporary that closes at the end of this statement, so the manifest is
    // complete on disk before the next line parses it.
    std::ofstream(root + "/manifest/default.json")
        << R"({"name": "default", "assets": [{"id": "t", "path": "assets/data/table.json", "type": "TEXT", "size": 1}]})";
    Assets::registerLibrary("default", AssetLibrary::fromManifest(root + "/manifest/default.json", root));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Assets::getText("t"), std::nullopt);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Asset file \"" + root + "/assets/data/table.json\" cannot be read: Is a directory\n");
    fs::remove_all(root);
}

// A whole grey PNG of the size given, every pixel 0: a few kilobytes however large.
std::string blankPng(std::uint32_t width, std::uint32_t height) {
    // Builds one PNG chunk: the body's length, the type, the body and a CRC, with both numbers
    // written high byte first. The CRC covers type and body but not the length, so those two are
    // joined before it is taken.
    const auto chunk = [](const char* type, const std::string& body) {
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(body.size() >> shift & 0xFF);
        const std::string typed = type + body;
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
        out += typed;
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(crc >> shift & 0xFF);
        return out;
    };
    std::string header;
    // Width goes before height, four bytes each, high byte first: 4800 is 0x12C0 and becomes 00 00
    // 12 C0.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>(v >> shift & 0xFF);
    // The length is given because the text holds zero bytes, and a plain literal would stop at the
    // first one.
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
    // A PNG row starts with a filter byte, hence width + 1: a 48 by 40 picture takes 40 * 49 =
    // 1960 bytes. The cast makes the product a size_t.
    const std::vector<Bytef> raw(static_cast<std::size_t>(height) * (width + 1), 0);
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(raw.size())));
    // Goes in as the room available and comes back as the bytes used; IDAT must take just that
    // many, without the slack from compressBound.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize)) + chunk("IEND", "");
}

// A picture over the decoder's limit is named as that, with its size, not as a damaged file; what
// is not a regular file is not read, nor streamed.
TEST(AssetsOwnFiles, APictureOverTheLimitAndAFifoSayWhatTheyAre) {
    char pattern[] = "/tmp/qvassets-XXXXXX";
    const std::string root = mkdtemp(pattern);
    fs::create_directories(root + "/manifest");
    // 4800 * 4000 is 19,200,000 pixels against 4096 * 4096 = 16,777,216, and the width alone is
    // past 4096 too. The small picture comes from the same helper, so when it decodes, the big one
    // was refused for its size and not for how it is built.
    std::ofstream(root + "/big.png", std::ios::binary) << blankPng(4800, 4000);
    std::ofstream(root + "/small.png", std::ios::binary) << blankPng(48, 40);
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // getter that simply opened the file would hang the test.
    ASSERT_EQ(::mkfifo((root + "/pipe.png").c_str(), 0600), 0);
    // "pipe" and "music" name one file under two types, to take it through both the picture and
    // the music getter. "small" loads although its entry says 1 byte, so reading does not hold a
    // file to its listed size.
    std::ofstream(root + "/manifest/default.json")
        << R"({"name": "default", "assets": [{"id": "big", "path": "big.png", "type": "IMAGE", "size": 1},)"
           R"({"id": "small", "path": "small.png", "type": "IMAGE", "size": 1},)"
           R"({"id": "pipe", "path": "pipe.png", "type": "IMAGE", "size": 1},)"
           R"({"id": "music", "path": "pipe.png", "type": "SOUND", "size": 1}]})";
    Assets::registerLibrary("default", AssetLibrary::fromManifest(root + "/manifest/default.json", root));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Assets::getBitmapData("big"), nullptr);
    EXPECT_EQ(Assets::getBitmapData("pipe"), nullptr);
    EXPECT_EQ(Assets::getMusic("music"), nullptr);  // streamed, not read whole: checked all the same
    const auto small = Assets::getBitmapData("small");
    // The FIFO gets two lines, one for each id that names it, and the small picture gets none.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Asset file \"" + root + "/big.png\" is a picture of 4800 × 4000 pixels, over the 4096 × 4096 limit\n"
              "Asset file \"" + root + "/pipe.png\" cannot be read: Not a regular file\n"
              "Asset file \"" + root + "/pipe.png\" cannot be read: Not a regular file\n");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->get_width(), 48);
    std::string error;
    Assets::loadBitmapData("big").onError([&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "The asset \"big\" is a picture of 4800 × 4000 pixels, over the 4096 × 4096 limit");
    // There is no fixture to do this here, so the test takes its own library out before deleting
    // the files it points to.
    Assets::registerLibrary("default", nullptr);
    fs::remove_all(root);
}

TEST_F(AssetsWithFixture, BitmapsStayTheSameObjectWhileCached) {
    // The pointer is held to the end of the test. While it lives no new bitmap can get its
    // address, so the EXPECT_NE checks below do prove a separate object.
    const auto dot = Assets::getBitmapData("assets/images/dot.png");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->get_width(), 2);
    EXPECT_EQ(dot->get_height(), 1);
    EXPECT_EQ(dot->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(dot->getPixel32(1, 0), 0x800000FFu);
    EXPECT_EQ(Assets::getBitmapData("assets/images/dot.png"), dot);

    // Without the cache: a new object each time, and the cached one stays.
    const auto fresh = Assets::getBitmapData("assets/images/dot.png", false);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, dot);
    EXPECT_EQ(Assets::getBitmapData("assets/images/dot.png"), dot);

    Assets::cache.removeBitmapData("assets/images/dot.png");
    const auto reloaded = Assets::getBitmapData("assets/images/dot.png");
    EXPECT_NE(reloaded, dot);
    EXPECT_EQ(reloaded->getPixel32(1, 0), 0x800000FFu);

    std::shared_ptr<kit::display::BitmapData> loaded;
    Assets::loadBitmapData("assets/images/dot.png")
        .onComplete([&](const std::shared_ptr<kit::display::BitmapData>& b) { loaded = b; });
    EXPECT_EQ(loaded, reloaded);

    // Not a picture, or not there: null from the getter, an error from the load.
    EXPECT_EQ(Assets::getBitmapData("assets/images/broken.png"), nullptr);
    EXPECT_EQ(Assets::getBitmapData("assets/data/hello.txt"), nullptr);
    EXPECT_EQ(Assets::getBitmapData("assets/images/none.png"), nullptr);
    // A failed decode leaves no entry behind, so a null is not kept in place of the picture.
    EXPECT_FALSE(Assets::cache.hasBitmapData("assets/images/broken.png"));
    std::string error;
    Assets::loadBitmapData("assets/images/broken.png").onError([&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "The asset \"assets/images/broken.png\" is not a valid PNG image");
}

// Files compiled into the program answer for ids the library does not list, typed by extension.
TEST_F(AssetsWithFixture, EmbeddedFilesAreFoundByTheSameLookups) {
    const std::string logo = "quorvane/images/logo/default.png";
    EXPECT_TRUE(Assets::exists(logo));
    EXPECT_TRUE(Assets::exists(logo, "IMAGE"));
    EXPECT_TRUE(Assets::exists(logo, "BINARY"));
    EXPECT_FALSE(Assets::exists(logo, "TEXT"));
    EXPECT_TRUE(Assets::isLocal("quorvane/sounds/beep.ogg", "SOUND"));
    EXPECT_TRUE(Assets::exists("quorvane/fonts/default_font_data.txt", "TEXT"));
    EXPECT_FALSE(Assets::exists("quorvane/images/logo/none.png"));

    const auto bitmap = Assets::getBitmapData(logo);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->get_width(), 16);
    EXPECT_EQ(Assets::getBitmapData(logo), bitmap);  // cached like any asset
    const auto bytes = Assets::getBytes(logo);
    ASSERT_TRUE(bytes);
    // A PNG file starts with the byte 0x89, so the letters are at positions 1 to 3.
    EXPECT_EQ(std::string(bytes->bytes().begin() + 1, bytes->bytes().begin() + 4), "PNG");
    EXPECT_TRUE(Assets::getSound("quorvane/sounds/beep.ogg"));
    std::string loaded;
    Assets::loadText("quorvane/system/VirtualInputData.txt").onComplete([&](const std::string& t) {
        loaded = t;
    });
    EXPECT_EQ(loaded.size(), 206u);
    // Not files beside the program: no path, and the library's lists stay its own.
    EXPECT_EQ(Assets::getPath(logo), std::nullopt);
    EXPECT_EQ(Assets::list("IMAGE"),
              (std::vector<std::string>{"assets/images/dot.png", "assets/images/broken.png"}));
}

// A file the manifest lists is read from its own place, even where the program carries a copy of
// it: gone, it is named as not found rather than quietly stood in for; there, its own bytes count.
TEST_F(AssetsWithFixture, AListedFileIsNeverStoodInForByAnEmbeddedCopy) {
    const std::string id = "assets/fonts/glasstown.ttf";
    const auto embedded = runtime::Resources::find(id);
    // The test needs an embedded copy under the very id it lists; without one, the null answers
    // below would prove nothing.
    ASSERT_TRUE(embedded);
    char pattern[] = "/tmp/qvassets-XXXXXX";
    const std::string root = mkdtemp(pattern);
    fs::create_directories(root + "/manifest");
    std::ofstream(root + "/manifest/default.json")
        << R"({"name": "default", "assets": [{"id": ")" << id << R"(", "path": ")" << id
        << R"(", "type": "FONT", "size": 4}]})";
    Assets::registerLibrary("default", AssetLibrary::fromManifest(root + "/manifest/default.json", root));
    ::testing::internal::CaptureStderr();
    // The listed file is not written yet. Both getters have the embedded copy within reach and
    // must still answer null, with one line for the id they share.
    EXPECT_EQ(Assets::getFont(id), nullptr);
    EXPECT_EQ(Assets::getBytes(id), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Asset file \"" + root + "/" + id + "\" not found\n");

    fs::create_directories(root + "/assets/fonts");
    std::ofstream(root + "/" + id) << "mine";
    // Registering again empties the cache, so the answer comes from the file just written.
    Assets::registerLibrary("default", AssetLibrary::fromManifest(root + "/manifest/default.json", root));
    const auto bytes = Assets::getBytes(id);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->bytes(), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
    fs::remove_all(root);
}

TEST_F(AssetsWithFixture, RegisteringALibraryEmptiesTheCacheAndSaysSo) {
    const auto dot = Assets::getBitmapData("assets/images/dot.png");
    int changes = 0;
    kit::events::Listener listener = [&](kit::events::Event& e) {
        EXPECT_EQ(e.get_type(), "change");
        // Listeners see the new library and re-read what they hold.
        EXPECT_NE(Assets::getBitmapData("assets/images/dot.png"), dot);
        ++changes;
    };
    Assets::addEventListener("change", listener);
    EXPECT_TRUE(Assets::hasEventListener("change"));
    // A new library with the same content still counts as a change. The listener runs inside this
    // call, once the new library is in place and the cache is empty; otherwise its fetch would
    // return the old bitmap.
    Assets::registerLibrary("default", fixture());
    // Has to come before the test ends: TearDown registers again, and a listener still attached
    // then would reach captured locals that no longer exist.
    Assets::removeEventListener("change", listener);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Assets::hasEventListener("change"));
}

TEST(AssetLibrary, RefusesBadManifests) {
    const fs::path dir = fs::path(testing::TempDir()) / "qv_bad_manifests";
    fs::create_directories(dir);
    const std::string entry = R"("id": "a", "type": "TEXT", "size": 1)";
    struct Case {
        const char* json;
        std::string message;  // after "Asset manifest \"<file>\""
    };
    // Faults of the whole file follow the file name directly, and faults of an entry give its
    // index from 0, so a repeated id is reported at asset 1, the second entry. A missing size and
    // 2.5 share one message, while 1e400 overflows a double and already fails in parsing.
    const Case cases[] = {
        {R"({"assets": [)", " is not valid JSON: "},
        {"", " is not valid JSON: "},
        {"[]", " is not a JSON object"},
        {R"({"name": "x"})", ": \"assets\" is not a list"},
        {R"({"assets": [{"id": "a", "path": "a", "type": "MOVIE", "size": 1}]})",
         ", asset 0: unknown type \"MOVIE\""},
        {R"({"assets": [{"id": "a", "path": "a", "type": "TEXT"}]})",
         ", asset 0: \"size\" is not a whole number of bytes"},
        // Out of range for any number: an error of this manifest, not of the JSON library.
        {R"({"assets": [{"id": "a", "path": "a", "type": "TEXT", "size": 1e400}]})", " is not valid JSON: "},
        {R"({"assets": [{"id": "a", "path": "a", "type": "TEXT", "size": 2.5}]})",
         ", asset 0: \"size\" is not a whole number of bytes"},
        {R"({"assets": [{"path": "a", "type": "TEXT", "size": 1}]})", ", asset 0: \"id\" is not a text"},
        {R"({"assets": [{"id": "a", "path": "a", "type": "TEXT", "size": 1}, {"id": "a", "path": "b", "type": "TEXT", "size": 1}]})",
         ", asset 1: the id \"a\" is listed twice"},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::string file = (dir / ("m" + std::to_string(i++) + ".json")).string();
        std::ofstream(file) << c.json;
        try {
            AssetLibrary::fromManifest(file, dir.string());
            // ADD_FAILURE records the failure and goes on, so one accepted manifest does not hide
            // the cases after it.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const runtime::Error& e) {
            const std::string expected = "Asset manifest \"" + file + "\"" + c.message;
            // Only the start is compared, because after "is not valid JSON: " come the parser's
            // own words.
            EXPECT_EQ(e.message().substr(0, expected.size()), expected) << e.message();
        }
    }

    // Paths that are not a relative path of plain names, each said for what it is, and quoted
    // short and printable, the closing quote and the reason kept.
    const struct {
        std::string json;  // the path as the manifest's JSON spells it
        std::string shown;
        // Each path gets one reason. Climbing above the folder wins over merely holding "..", so
        // assets/../../secret.txt "leaves", while assets/images/../data/tasks.json is refused even
        // though it would stay inside. The last path has 5001 characters, of which the first 80
        // are quoted.
        const char* problem;
    } paths[] = {
        {"../secret.txt", "../secret.txt", "leaves the asset folder"},
        {"assets/../../secret.txt", "assets/../../secret.txt", "leaves the asset folder"},
        {"assets/images/../data/tasks.json", "assets/images/../data/tasks.json", "holds a \"..\" part"},
        {"assets/..", "assets/..", "holds a \"..\" part"},
        {"/etc/passwd", "/etc/passwd", "is absolute"},
        {"assets/./a", "assets/./a", "holds a \".\" part"},
        {"assets//a", "assets//a", "holds an empty part"},
        {"assets\\\\..\\\\a", "assets\\..\\a", "holds a backslash"},
        {"", "", "is empty"},
        {"assets/a.txt\\u0000.png", "assets/a.txt\\x00.png", "holds a NUL byte"},
        {"/" + std::string(5000, 'a'), "/" + std::string(79, 'a') + "...", "is absolute"},
    };
    for (const auto& c : paths) {
        const std::string file = (dir / "escape.json").string();
        std::ofstream(file) << R"({"assets": [{"id": "a", "path": ")" << c.json
                            << R"(", "type": "TEXT", "size": 1}]})";
        try {
            AssetLibrary::fromManifest(file, dir.string());
            ADD_FAILURE() << "accepted the path " << c.json;
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.message(),
                      "Asset manifest \"" + file + "\", asset 0: the path \"" + c.shown + "\" " + c.problem);
        }
    }

    // Nesting beyond the JSON reader's bound.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // A reader that recursed for each bracket without a bound could run out of stack and crash
    // instead of throwing. parseManifest takes the text itself, so no deep.json has to exist.
    EXPECT_THROW(AssetLibrary::parseManifest(deep, "deep.json", dir.string()), runtime::Error);

    try {
        AssetLibrary::fromManifest((dir / "none.json").string(), dir.string());
        ADD_FAILURE() << "a missing manifest was accepted";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "Asset manifest \"" + (dir / "none.json").string() +
                                   "\" cannot be read: No such file or directory");
    }
}

// The build writes the game's manifest and copies the assets beside the test programs.
TEST(Assets, DefaultLibraryIsTheBuiltManifestBesideTheProgram) {
    // Nothing is registered here, so the test depends on earlier ones having handed "default"
    // back; a fixture left in place would show up as a wrong root directory.
    const auto library = Assets::getLibrary();
    ASSERT_TRUE(library);
    EXPECT_EQ(library->name(), "default");
    EXPECT_EQ(library->rootDirectory(), Assets::programDirectory());
    for (const auto& entry : library->entries()) {
        EXPECT_EQ(entry.id, entry.path);
        const auto path = Assets::getPath(entry.id);
        ASSERT_TRUE(path);
        ASSERT_TRUE(fs::exists(*path)) << *path;
        // A difference means that the manifest and the copied files do not come from the same
        // state of the assets. The ASSERT above stops at a missing file first, since file_size
        // would throw on it.
        EXPECT_EQ(fs::file_size(*path), entry.size) << entry.id;
    }
}

}  // namespace
