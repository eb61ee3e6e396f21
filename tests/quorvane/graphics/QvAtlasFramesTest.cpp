/*
 * Reads atlas descriptions in Sparrow, TexturePacker XML and JSON, Aseprite, SpriteSheetPacker and
 * LibGDX form and compares the frames with tables of expected rows. seen() flattens a collection
 * into Seen records, so one comparison covers names, sheet areas, source sizes, offsets, angles
 * and durations. A graphic keeps the first atlas read successfully for it and answers later reads
 * with that one, so independent reads need graphics with their own keys. Further tests cover
 * merging and borders, painted pixels against source pictures, and Aseprite tag texts.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/atlas/AseAtlasTagDirection.h"
#include "quorvane/graphics/atlas/AseAtlasTagRepeat.h"
#include "quorvane/graphics/frames/QvAtlasFrames.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFrameCollectionType.h"
#include "quorvane/graphics/frames/QvFrameType.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/QvJsonAsset.h"
#include "quorvane/system/QvXmlAsset.h"
#include "runtime/Error.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"

namespace {

using quorvane::QvG;
using quorvane::graphics::QvGraphic;
using quorvane::graphics::atlas::AseAtlasTagDirection;
using quorvane::graphics::atlas::AseAtlasTagRepeat;
using quorvane::graphics::frames::QvAtlasFrames;
using quorvane::graphics::frames::QvFrame;
using quorvane::graphics::frames::QvFrameCollectionType;
using quorvane::graphics::frames::QvFrameType;
using quorvane::math::QvPoint;
using Rect = std::array<double, 4>;
using Pt = std::array<double, 2>;

// Binary mode keeps carriage returns as they are in the file. A file that can't be opened gives an
// empty string instead of an error, so a wrong name surfaces only in the checks that follow.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QV_TEST_DATA) + "/quorvane/graphics/atlas/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a frame is made of, for comparing rows of a table.
struct Seen {
    std::string name;
    Rect rect;
    Pt sourceSize;
    Pt offset;
    int angle;
    double duration;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this operator through the namespace of Seen and prints readable rows when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << s.name << " (" << s.rect[0] << "," << s.rect[1] << "," << s.rect[2] << "," << s.rect[3]
              << ") src " << s.sourceSize[0] << "x" << s.sourceSize[1] << " off " << s.offset[0] << ","
              << s.offset[1] << " angle " << s.angle << " dur " << s.duration;
}

// Rows follow the order of atlas.frames, so comparing two lists also checks order and count. Every
// frame must have its frame, sourceSize and offset set, as they are dereferenced without a check.
std::vector<Seen> seen(const QvAtlasFrames& atlas) {
    std::vector<Seen> out;
    for (const auto& f : atlas.frames)
        out.push_back({f->name.value_or("<none>"),
                       {f->frame->x, f->frame->y, f->frame->width, f->frame->height},
                       {f->sourceSize->x, f->sourceSize->y},
                       {f->offset->x, f->offset->y},
                       f->angle,
                       f->duration});
    return out;
}

class QvAtlasFramesTest : public qvtest::GraphicsTest {
protected:
    std::shared_ptr<QvGraphic> sheet(const std::string& key) { return graphic(64, 64, key); }
    qvtest::LogCapture warnings{QvG::log->styles->warning};
};

TEST_F(QvAtlasFramesTest, SparrowEntries) {
    auto g = sheet("sparrow");
    auto atlas = QvAtlasFrames::fromSparrow(g, fixture("sparrow.xml"));
    ASSERT_NE(atlas, nullptr);
    // The turned entry covers 10x20 on the sheet but has a 20x10 source, hence the angle of -90.
    // The empty entries take no area on the sheet, yet keep a source size, 1x1 and 5x6, and their
    // place in the list.
    EXPECT_EQ(seen(*atlas), (std::vector<Seen>{
                                {"turned", {0, 0, 10, 20}, {20, 10}, {0, 0}, -90, 0},
                                {"upright", {10, 0, 10, 20}, {10, 20}, {0, 0}, 0, 0},
                                {"trimmed", {20, 0, 10, 10}, {30, 40}, {2, 3}, 0, 0},
                                {"empty", {0, 0, 0, 0}, {1, 1}, {0, 0}, 0, 0},
                                {"emptyTrimmed", {0, 0, 0, 0}, {5, 6}, {1, 0}, 0, 0},
                            }));
    EXPECT_TRUE(atlas->frames[1]->flipX);
    EXPECT_FALSE(atlas->frames[1]->flipY);
    EXPECT_EQ(atlas->frames[3]->type, QvFrameType::EMPTY_FRAME);
    // Empty frames stay in the list but are not entered under their names, so a lookup by name
    // misses them.
    EXPECT_FALSE(atlas->exists("empty"));
    EXPECT_FALSE(atlas->exists("emptyTrimmed"));
    // A repeated name, empty or not, adds nothing: the first entry of a name is its frame.
    EXPECT_EQ(atlas->getByName("turned"), atlas->frames[0]);
    EXPECT_EQ(g->get_atlasFrames(), atlas);
    // Cached by graphic: another description or none answers the same collection.
    EXPECT_EQ(QvAtlasFrames::fromTexturePackerXml(g, fixture("packer.xml")), atlas);
    EXPECT_EQ(QvAtlasFrames::fromSparrow(g, nullptr), atlas);
    // With neither a cached atlas nor a description there is nothing to build, and the answer is
    // null.
    EXPECT_EQ(QvAtlasFrames::fromSparrow(sheet("none"), nullptr), nullptr);
}

TEST_F(QvAtlasFramesTest, TexturePackerXmlEntries) {
    auto atlas = QvAtlasFrames::fromTexturePackerXml(sheet("tp"), fixture("packer.xml"));
    ASSERT_NE(atlas, nullptr);
    // An area of 20x10 turns back into a 10x20 source. The other three entries cover the same 4x4
    // area, yet offX has a source of 0x0 and full one of 8x9, so the source size does not simply
    // follow the area.
    EXPECT_EQ(seen(*atlas), (std::vector<Seen>{
                                {"turned", {1, 2, 20, 10}, {10, 20}, {0, 0}, -90, 0},
                                {"notTurned", {0, 0, 4, 4}, {4, 4}, {0, 0}, 0, 0},
                                {"offX", {0, 0, 4, 4}, {0, 0}, {3, 0}, 0, 0},
                                {"full", {0, 0, 4, 4}, {8, 9}, {1, 2}, 0, 0},
                            }));
}

// A failed read leaves nothing cached: the next read of the image starts afresh.
TEST_F(QvAtlasFramesTest, BadDescriptionsFailAndLeaveNothingCached) {
    // The malformed JSON text is 12 characters long, so its error is reported at column 13, the
    // end of the input. The v1 row puts a good entry before the bad one, so that reading is
    // already under way when the error comes.
    struct Case {
        const char* name;
        int reader;  // 0 Sparrow, 1 TexturePacker XML, 2 JSON
        const char* text;
        const char* message;  // found in the error
    } cases[] = {
        {"missing attribute", 0, R"(<a><SubTexture name="n" x="0" y="0" height="2"/></a>)",
         "SubTexture is missing attribute width"},
        {"v1", 0,
         R"(<a><SubTexture name="ok" x="0" y="0" width="2" height="2"/><SubTexture name="v1" x="0" y="0" w="2" h="2"/></a>)",
         "Sparrow v1 is not supported, use Sparrow v2"},
        {"no element", 1, "<!-- nothing -->", "XML parse error: No document element found"},
        {"malformed xml", 1, "<a><b></a>", "XML parse error: "},
        {"malformed json", 2, R"({"frames": [)", "parse error at line 1, column 13"},
        {"no frame object", 2,
         R"({"frames": {"bad": {"sourceSize": {"w": 1, "h": 1}, "spriteSourceSize": {"x": 0, "y": 0}}}})",
         "The atlas entry \"bad\" has no object \"frame\""},
        {"no sourceSize", 2,
         R"({"frames": [{"frame": {"x": 0, "y": 0, "w": 1, "h": 1}, "spriteSourceSize": {"x": 0, "y": 0}}]})",
         "The atlas entry without a name has no object \"sourceSize\""},
        {"spriteSourceSize not an object", 2,
         R"({"frames": {"s": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}, "sourceSize": {"w": 1, "h": 1}, "spriteSourceSize": 3}}})",
         "The atlas entry \"s\" has no object \"spriteSourceSize\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = sheet(std::string("bad-") + c.name);
        // Stays empty if nothing is thrown. The search for c.message then fails, so a missing
        // error is caught as well.
        std::string message;
        try {
            if (c.reader == 0) QvAtlasFrames::fromSparrow(g, std::string(c.text));
            if (c.reader == 1) QvAtlasFrames::fromTexturePackerXml(g, std::string(c.text));
            if (c.reader == 2) QvAtlasFrames::fromTexturePackerJson(g, std::string(c.text));
        } catch (const runtime::Error& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(g->get_atlasFrames(), nullptr);
        EXPECT_TRUE(g->getFramesCollections(QvFrameCollectionType::ATLAS)->empty());
        // Reading the same graphic again gives all 5 frames only if the failed read left no
        // half-filled atlas behind, because a cached one would be returned as it is.
        auto good = QvAtlasFrames::fromSparrow(g, fixture("sparrow.xml"));
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->get_numFrames(), 5);
    }
    auto g = sheet("empty-document");
    try {
        // A document handed over ready-made skips the text parser, so the error comes from the
        // reader's own check for an element and not from the XML parse error seen in the table.
        QvAtlasFrames::fromSparrow(g, quorvane::system::QvXmlAsset(std::make_shared<pugi::xml_document>()));
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "The atlas description holds no element");
    }
    EXPECT_EQ(g->get_atlasFrames(), nullptr);
}

TEST_F(QvAtlasFramesTest, JsonHashKeepsFileOrderAndDurations) {
    struct Case {
        const char* name;
        int mode;  // 0 without durations, 1 with, 2 through fromAseprite
        double duration;
    } cases[] = {{"plain", 0, 0}, {"durations", 1, 0.1}, {"aseprite", 2, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = sheet(std::string("json-") + c.name);
        const std::string text = fixture("hash.json");
        auto atlas = c.mode == 2 ? QvAtlasFrames::fromAseprite(g, text)
                                 : QvAtlasFrames::fromTexturePackerJson(g, text, c.mode == 1);
        ASSERT_NE(atlas, nullptr);
        // The order b, a, c is kept, not sorted by key. Only a_offset changes with the mode: the
        // other two stay at 0 even when durations are read, and fromAseprite reads them without
        // being given a flag.
        EXPECT_EQ(seen(*atlas), (std::vector<Seen>{
                                    {"b_turned", {0, 0, 20, 10}, {10, 20}, {0, 0}, -90, 0},
                                    {"a_offset", {20, 0, 20, 20}, {32, 32}, {4, 6}, 0, c.duration},
                                    {"c_null", {0, 30, 8, 8}, {8, 8}, {0, 0}, 0, 0},
                                }));
    }
}

TEST_F(QvAtlasFramesTest, JsonArrayNamesAndEmptyDescriptions) {
    const std::string entry =
        R"("frame": {"x": 0, "y": 0, "w": 4, "h": 4}, "sourceSize": {"w": 4, "h": 4}, "spriteSourceSize": {"x": 0, "y": 0})";
    const std::string text =
        "{\"frames\": [{" + entry + "}, {" + entry + "}, {\"filename\": \"x\", " + entry +
        "}, {\"filename\": \"x\", \"frame\": {\"x\": 8, \"y\": 0, \"w\": 4, \"h\": 4}, "
        "\"sourceSize\": {\"w\": 4, \"h\": 4}, \"spriteSourceSize\": {\"x\": 0, \"y\": 0}}, "
        "{\"filename\": 7, " +
        entry + "}]}";
    auto atlas = QvAtlasFrames::fromTexturePackerJson(sheet("array"), text);
    ASSERT_NE(atlas, nullptr);
    // Of five entries the second x, the one at 8, is dropped as a repeat, which leaves 4. The two
    // nameless frames do not count as repeats of each other, and the numeric name 7 becomes the
    // text "7".
    ASSERT_EQ(atlas->get_numFrames(), 4);
    EXPECT_FALSE(atlas->frames[0]->name.has_value());
    EXPECT_FALSE(atlas->frames[1]->name.has_value());
    EXPECT_EQ(atlas->getByName("x")->frame->x, 0);
    EXPECT_TRUE(atlas->exists("7"));

    auto g = sheet("noframes");
    auto empty = QvAtlasFrames::fromTexturePackerJson(g, std::string(R"({"meta": {}})"));
    // A description without frames still yields a collection, empty but not null. It is cached
    // too, so the full text read next for this graphic is ignored.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->get_numFrames(), 0);
    EXPECT_EQ(QvAtlasFrames::fromTexturePackerJson(g, text), empty);
}

TEST_F(QvAtlasFramesTest, SpriteSheetPackerLines) {
    auto atlas = QvAtlasFrames::fromSpriteSheetPacker(
        sheet("ssp"), std::string("walk = 0 16 16 16\r\nodd = 1  2 3\r\n\r\nnoequals\r\n"));
    ASSERT_NE(atlas, nullptr);
    // Fields are split at single spaces, so the double space in odd makes an empty second field
    // that reads as 0: 1, 0, 2, 3. The blank line becomes a frame with an empty name and the line
    // without an equals sign one of zero size. Both are kept, with a warning for each.
    EXPECT_EQ(seen(*atlas), (std::vector<Seen>{
                                {"walk", {0, 16, 16, 16}, {16, 16}, {0, 0}, 0, 0},
                                {"odd", {1, 0, 2, 3}, {2, 3}, {0, 0}, 0, 0},
                                {"", {0, 0, 0, 0}, {0, 0}, {0, 0}, 0, 0},
                                {"noequals", {0, 0, 0, 0}, {0, 0}, {0, 0}, 0, 0},
                            }));
    EXPECT_EQ(warnings.messages,
              (std::vector<std::string>{
                  "The frame  has incorrect data and results in an image with the size of (0, 0)",
                  "The frame noequals has incorrect data and results in an image with the size "
                  "of (0, 0)"}));
}

TEST_F(QvAtlasFramesTest, LibGdxRecords) {
    const std::string record =
        "\n rotate: false\n xy: 0, 0\n size: 2, 2\n orig: 2, 2\n offset: 0, 0\n index: -1";
    const std::string fourLines = "img.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // After the four header lines only whole records of seven lines count, a name and six fields.
    // 13 lines give 13 / 7 = 1 frame, and the six left over are ignored. A text of three lines has
    // no room for a record and gives an empty atlas, not null.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"four-line header", fourLines + "one" + record, {"one"}},
        {"thirteen lines give one frame", fourLines + "one" + record + "\ntwo\n a\n b\n c\n d\n e", {"one"}},
        {"carriage return stays in the name", fourLines + "one\r" + record, {"one\r"}},
        {"fewer than five lines", "img.png\nformat: RGBA8888\nfilter: Linear", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = sheet(std::string("gdx-") + c.name);
        auto atlas = QvAtlasFrames::fromLibGdx(g, c.text);
        ASSERT_NE(atlas, nullptr);
        std::vector<std::string> names;
        for (const auto& f : atlas->frames) names.push_back(*f->name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(QvAtlasFrames::fromLibGdx(g, std::string("")), atlas);
    }

    auto atlas = QvAtlasFrames::fromLibGdx(sheet("gdx"), fixture("regions.atlas"));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(seen(*atlas), (std::vector<Seen>{
                                {"hero_3", {4, 8, 10, 20}, {32, 32}, {2, 9}, 0, 0},
                                {"turned", {20, 0, 20, 10}, {10, 20}, {0, 0}, -90, 0},
                            }));

    // Fields at the int limits: the offset's difference is beyond any int, and stays exact.
    auto far = QvAtlasFrames::fromLibGdx(
        sheet("gdx-limits"),
        "img.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nfar\n rotate: false"
        "\n xy: 0, 0\n size: 2, 2\n orig: -2147483648, 2147483647\n offset: 2147483647, "
        "-2147483648\n index: -1");
    ASSERT_NE(far, nullptr);
    // The y offset is counted from the opposite edge: source height minus area height minus the
    // written offset, here 2147483647 - 2 + 2147483648 = 4294967293. Doubles hold integers exactly
    // up to 2^53, while 32-bit arithmetic would overflow. The x offset is taken as written.
    EXPECT_EQ(seen(*far),
              (std::vector<Seen>{
                  {"far", {0, 0, 2, 2}, {-2147483648.0, 2147483647}, {2147483647, 4294967293.0}, 0, 0},
              }));
}

TEST_F(QvAtlasFramesTest, GetDimensions) {
    // The label before the colon has no effect on the result, and each side of the comma is parsed
    // on its own. Hex 0x10 reads as 16. A missing number comes back as absent, not 0, so a caller
    // can tell the two apart.
    struct Case {
        const char* line;
        std::optional<int> x, y;
    } cases[] = {
        {"  xy: 10, 20", 10, 20},
        {"size: 0x10,-3", 16, -3},
        {"offset: , 4", std::nullopt, 4},
        {"orig: 7", 7, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto d = QvAtlasFrames::getDimensions(c.line);
        EXPECT_EQ(d.x, c.x);
        EXPECT_EQ(d.y, c.y);
    }
}

TEST_F(QvAtlasFramesTest, AddAtlasConcatAndBorders) {
    auto g1 = sheet("one");
    auto g2 = sheet("two");
    // Turned off because the use counts fall to 0 further down, while the graphic of a2 is still
    // needed for its frames and for addBorder.
    g1->set_destroyOnNoUse(false);
    g2->set_destroyOnNoUse(false);
    auto a1 = QvAtlasFrames::fromSpriteSheetPacker(g1, std::string("x = 0 0 8 8\ny = 8 0 8 8"));
    auto a2 = QvAtlasFrames::fromSpriteSheetPacker(g2, std::string("y = 0 8 8 8\nz = 8 8 8 8"));

    // a1 holds x and y, a2 holds y and z. The result keeps a1's y, skips a2's, and shares the
    // frame objects themselves instead of copying them.
    auto c = a1->concat(*a2);
    ASSERT_NE(c, a1);
    std::vector<QvFrame*> order;
    for (const auto& f : c->frames) order.push_back(f.get());
    EXPECT_EQ(order, (std::vector<QvFrame*>{a1->frames[0].get(), a1->frames[1].get(), a2->frames[1].get()}));
    EXPECT_EQ(c->getByName("y"), a1->getByName("y"));
    // Both uses belong to c: an atlas adds no use for the graphic it was read from, as the counts
    // after c->destroy() show.
    EXPECT_EQ(g1->useCount, 1);
    EXPECT_EQ(g2->useCount, 1);

    a1->addAtlas(*a2);
    a1->addAtlas(*a2);
    // The second addAtlas finds nothing new, so g2 goes from 1 to 2 and not to 3, and a1 ends with
    // x, y and z.
    EXPECT_EQ(g2->useCount, 2);
    EXPECT_EQ(a1->get_numFrames(), 3);

    // Neither destroys the frames it took over.
    c->destroy();
    EXPECT_EQ(g1->useCount, 0);
    EXPECT_EQ(g2->useCount, 1);
    a1->destroy();
    EXPECT_EQ(g2->useCount, 0);
    ASSERT_NE(a2->frames[1]->frame, nullptr);
    EXPECT_EQ(a2->frames[1]->frame->x, 8);

    auto bordered = std::static_pointer_cast<QvAtlasFrames>(a2->addBorder(QvPoint::weak(1, 2)));
    EXPECT_EQ(bordered->border->x, 1);
    EXPECT_EQ(bordered->border->y, 2);
    // The border is cut from both sides. z starts at 8, 8 with a size of 8x8, so x becomes 8 + 1 =
    // 9 and the height 8 - 2 * 2 = 4. Asking again with equal values answers the same collection.
    EXPECT_EQ(bordered->getByName("z")->frame->x, 9);
    EXPECT_EQ(bordered->getByName("z")->frame->height, 4);
    EXPECT_EQ(a2->addBorder(QvPoint::weak(1, 2)), bordered);
}

TEST_F(QvAtlasFramesTest, VirtualInputFrames) {
    auto atlas = quorvane::system::QvAssets::getVirtualInputFrames();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->parent->width, 399);
    EXPECT_EQ(atlas->parent->height, 183);
    std::vector<std::string> names;
    for (const auto& f : atlas->frames) names.push_back(*f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"base", "thumb", "a", "b", "c", "down", "left", "right", "up",
                                               "x", "y"}));
    for (const auto& f : atlas->frames) EXPECT_GT(f->frame->width, 0) << *f->name;
    EXPECT_TRUE(warnings.messages.empty());
}

// Atlases that an outside packer made of the pictures beside them (tests/data/quorvane/graphics/
// packer, see its README): every frame, painted, is its source picture pixel for pixel.
const std::string kPackedDir = std::string(QV_TEST_DATA) + "/quorvane/graphics/packer/";

std::string packedText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The span only views bytes, which stays alive until fromBytes returns. Callers check the result
// for null before using it.
std::shared_ptr<kit::display::BitmapData> packedPicture(const std::string& path) {
    const std::string bytes = packedText(path);
    return kit::display::BitmapData::fromBytes(
        std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

TEST_F(QvAtlasFramesTest, EveryFrameOfAPackersAtlasPaintsItsSourcePicture) {
    const char* pictures[] = {"dot", "tall", "wide", "odd", "framed", "framed-tall"};
    // Pairs a file suffix with the reader for that form. The lambdas must capture nothing, or they
    // would not convert to this plain function pointer.
    struct Form {
        const char* suffix;
        QvAtlasFrames::Ptr (*read)(const std::shared_ptr<QvGraphic>&, const std::string&);
    };
    const Form forms[] = {
        {".JsonHash.json",
         [](const auto& g, const auto& t) {
             return QvAtlasFrames::fromTexturePackerJson(g, quorvane::system::QvJsonAsset(t));
         }},
        {".JsonArray.json",
         [](const auto& g, const auto& t) {
             return QvAtlasFrames::fromTexturePackerJson(g, quorvane::system::QvJsonAsset(t));
         }},
        {".XML.xml",
         [](const auto& g, const auto& t) {
             return QvAtlasFrames::fromTexturePackerXml(g, quorvane::system::QvXmlAsset(t));
         }},
        {".Starling.xml",
         [](const auto& g, const auto& t) {
             return QvAtlasFrames::fromSparrow(g, quorvane::system::QvXmlAsset(t));
         }},
        {".Spine.atlas", [](const auto& g, const auto& t) { return QvAtlasFrames::fromLibGdx(g, t); }},
    };
    // Counts the frames with an angle across all variants. The loop passes over a missing
    // description without notice, so this total, 15 for turned and 12 for turned-trimmed, is what
    // reveals a lost file among those.
    int turned = 0;
    for (const std::string variant : {"plain", "turned", "turned-trimmed"}) {
        for (const Form& form : forms) {
            const std::string description = kPackedDir + variant + form.suffix;
            if (!std::ifstream(description)) continue;  // the text form is packed untrimmed only
            SCOPED_TRACE(variant + form.suffix);
            const auto sheet = packedPicture(kPackedDir + variant + ".png");
            ASSERT_NE(sheet, nullptr);
            // The key holds the form as well as the variant, so each description meets a graphic
            // without a cached atlas, although the forms of a variant share one picture.
            const auto graphic = QvGraphic::fromBitmapData(sheet, false, variant + form.suffix);
            const auto atlas = form.read(graphic, packedText(description));
            ASSERT_NE(atlas, nullptr);
            ASSERT_EQ(atlas->frames.size(), std::size(pictures));
            for (const std::string name : pictures) {
                SCOPED_TRACE(name);
                const auto frame = atlas->getByName(name);
                ASSERT_NE(frame, nullptr);
                if (frame->angle != 0) ++turned;
                const auto source = packedPicture(kPackedDir + "pictures/" + name + ".png");
                ASSERT_NE(source, nullptr);
                const auto painted = frame->paint();
                // Painting undoes both turning and trimming, so the sizes must equal those of the
                // source picture. This is asserted before the loop, which reads both bitmaps
                // within the source's bounds.
                ASSERT_EQ(painted->get_width(), source->get_width());
                ASSERT_EQ(painted->get_height(), source->get_height());
                // The counter goes up only on a mismatch, and wrong++ == 0 holds just once, so the
                // first bad pixel is reported in detail and the rest are merely counted.
                int wrong = 0;
                for (int y = 0; y < source->get_height(); ++y)
                    for (int x = 0; x < source->get_width(); ++x)
                        if (painted->getPixel32(x, y) != source->getPixel32(x, y) && wrong++ == 0)
                            ADD_FAILURE() << "first wrong pixel at " << x << ", " << y << ": " << std::hex
                                          << painted->getPixel32(x, y) << " for " << source->getPixel32(x, y);
                EXPECT_EQ(wrong, 0);
            }
        }
    }
    // Three turned frames in each of the four turned forms, three in each of the three trimmed ones.
    EXPECT_EQ(turned, 3 * 5 + 3 * 4);
}

TEST(AseAtlasTags, DirectionsAndRepeats) {
    using D = AseAtlasTagDirection;
    // The values forward and pingpong are forward, matched by exact case. The other rows, the
    // absent text and "Forward" among them, count as reverse. Ping-pong is a separate trait that
    // goes with either direction.
    struct Dir {
        std::optional<std::string> value;
        bool forward, reverse, pingPong;
    } dirs[] = {
        {"forward", true, false, false},    {"reverse", false, true, false},
        {"pingpong", true, false, true},    {"pingpong_reverse", false, true, true},
        {std::nullopt, false, true, false}, {"Forward", false, true, false},
    };
    for (const auto& d : dirs) {
        SCOPED_TRACE(d.value.value_or("<absent>"));
        EXPECT_EQ(D::isForward(d.value), d.forward);
        EXPECT_EQ(D::isReverse(d.value), d.reverse);
        EXPECT_EQ(D::isPingPong(d.value), d.pingPong);
    }
    // An absent repeat loops without a count, while text that is no number has no count either but
    // does not loop. Among the counts, 2 and 3 loop, 0 and 1 do not. A leading space is skipped.
    struct Rep {
        std::optional<std::string> value;
        std::optional<int> count;
        bool loops;
    } reps[] = {{std::nullopt, std::nullopt, true}, {"1", 1, false}, {"0", 0, false}, {"2", 2, true},
                {"many", std::nullopt, false},      {" 3", 3, true}};
    for (const auto& r : reps) {
        SCOPED_TRACE(r.value.value_or("<absent>"));
        EXPECT_EQ(AseAtlasTagRepeat::toInt(r.value), r.count);
        EXPECT_EQ(AseAtlasTagRepeat::get_loops(r.value), r.loops);
    }
}

}  // namespace
