/*
 * Checks the exact text the writer gives for each kind of value, and the messages of the errors it
 * throws for values it refuses. A value starts with a letter for its kind, and containers hold
 * further values up to a closing "g" or "h". Texts go into one table per write, and a text met
 * again is written as "R" with its index, so the expected strings depend on the order in which
 * keys and values are visited. The enum and class below serve as sample types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "quorvane/util/IQvSaveCustom.h"
#include "quorvane/util/QvSaveReader.h"
#include "quorvane/util/QvSaveResolver.h"
#include "quorvane/util/QvSaveWriter.h"
#include "runtime/Class.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"

namespace {

using quorvane::util::QvSaveReader;
using quorvane::util::QvSaveResolver;
using quorvane::util::QvSaveWriter;
using runtime::Dynamic;

const runtime::Enum& hue() {
    static const runtime::Enum& e = runtime::Enum::define("test.save.Hue", {"RED", "TINT"});
    return e;
}

// QV_OBJECT declares the staticClass that is defined below. The order of the field calls there is
// the order in the written text: x, then y.
class SavePoint : public runtime::Object {
    QV_OBJECT
    int x = 0;
    double y = 0;
};
const runtime::Class& SavePoint::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<SavePoint>("test.save.Point")
                                         .factory()
                                         .field("x", &SavePoint::x)
                                         .field("y", &SavePoint::y)
                                         .done();
    return c;
}

std::string write(const Dynamic& v) { return QvSaveWriter::write(v); }

// Returns a fixed text when nothing is thrown, so a refusal that fails to happen shows up as a
// plain mismatch.
std::string writeError(const Dynamic& v, const QvSaveResolver* resolver = nullptr) {
    try {
        QvSaveWriter::write(v, resolver);
    } catch (const runtime::Error& e) {
        return e.message();
    }
    return "no error";
}

TEST(QvSaveWriter, ScalarsAndTexts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Whole floats from -1 to 255 are written like ints, so 255.0 gives "i255" but 256.0 gives
    // "d256", and -0.0 loses its sign. The count after "y" is the length after escaping: " +ok"
    // becomes "%20%2Bok", 8 bytes. The smallest int is spelt as a subtraction because 2147483648
    // does not fit an int literal.
    const std::pair<Dynamic, const char*> cases[] = {
        {Dynamic(), "n"},
        {Dynamic(true), "t"},
        {Dynamic(false), "f"},
        {Dynamic(0), "z"},
        {Dynamic(7), "i7"},
        {Dynamic(-2147483647 - 1), "i-2147483648"},
        {Dynamic(0.5), "d0.5"},
        {Dynamic(1.0), "i1"},
        {Dynamic(0.0), "z"},
        {Dynamic(-0.0), "z"},
        {Dynamic(255.0), "i255"},
        {Dynamic(256.0), "d256"},
        {Dynamic(-1.0), "i-1"},
        {Dynamic(-2.0), "d-2"},
        {Dynamic(300.0), "d300"},
        {Dynamic(1e20), "d1e+20"},
        {Dynamic(1.5e-7), "d1.5e-07"},
        {Dynamic(nan), "k"},
        {Dynamic(inf), "p"},
        {Dynamic(-inf), "m"},
        {Dynamic(" +ok"), "y8:%20%2Bok"},
        {Dynamic(""), "y0:"},
        {Dynamic("\xC3\xA9"), "y6:%C3%A9"},
        {Dynamic("!'()*-._aZ9"), "y11:!'()*-._aZ9"},
        {Dynamic("$&+,/:;=?@\"<>#%{}|\\^~[]`"),
         "y72:%24%26%2B%2C%2F%3A%3B%3D%3F%40%22%3C%3E%23%25%7B%7D%7C%5C%5E%7E%5B%5D%60"},
        {Dynamic("\x01\x7F"), "y6:%01%7F"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(write(value), text) << value.toString();
}

TEST(QvSaveWriter, FloatsThatFifteenDigitsLoseKeepSeventeen) {
    // Fifteen digits are used where they read back to the same double, so 0.1 stays short. 0.1 +
    // 0.2 would shorten to 0.3, a different double, and so gets seventeen.
    EXPECT_EQ(write(Dynamic(1.0 / 3)), "d0.33333333333333331");
    EXPECT_EQ(write(Dynamic(0.1)), "d0.1");
    EXPECT_EQ(write(Dynamic(0.1 + 0.2)), "d0.30000000000000004");
}

TEST(QvSaveWriter, ContainersAndTextTable) {
    EXPECT_EQ(write(Dynamic::object()), "og");
    EXPECT_EQ(write(Dynamic::array()), "ah");
    // The table holds "a" at 0 and "x" at 1 when "x" comes again, hence R1.
    EXPECT_EQ(write(Dynamic::object({{"a", "x"}, {"b", "x"}})), "oy1:ay1:xy1:bR1g");
    // A single null is "n"; two or more in a row become "u" and their count.
    EXPECT_EQ(write(Dynamic::array({1, nullptr, nullptr, nullptr, 2, nullptr})), "ai1u3i2nh");
    // A run that reaches the end of the array still has to be written before the closing "h".
    EXPECT_EQ(write(Dynamic::array({nullptr, nullptr})), "au2h");
    // A name seen at an outer level is a reference at every inner one.
    EXPECT_EQ(
        write(Dynamic::object({{"a", Dynamic::object({{"a", 1}, {"b", Dynamic::object({{"b", 2}})}})}})),
        "oy1:aoR0i1y1:boR1i2ggg");

    Dynamic strings = Dynamic::stringMap();
    strings.asStringMap().set("k", 1);
    strings.asStringMap().set("a b", "k");
    // Keys and values share the table: the value "k" refers to the key written first, at index 0.
    EXPECT_EQ(write(strings), "by1:ki1y5:a%20bR0h");
    Dynamic ints = Dynamic::intMap();
    ints.asIntMap().set(3, "a");
    ints.asIntMap().set(-4, nullptr);
    // Int keys follow a ":" with no kind letter, and 3 stays ahead of -4, so the keys are not
    // sorted.
    EXPECT_EQ(write(ints), "q:3y1:a:-4nh");
    EXPECT_EQ(write(Dynamic::list({1, "a"})), "li1y1:ah");
    Dynamic objects = Dynamic::objectMap();
    objects.asObjectMap().set(Dynamic::array(), 1);
    EXPECT_EQ(write(objects), "Mahi1h");
    // The time is written as a float would be, so the small whole number 0 below becomes "z".
    EXPECT_EQ(write(Dynamic::date(1500000000000.0)), "vd1500000000000");
    EXPECT_EQ(write(Dynamic::date(0)), "vz");
    EXPECT_EQ(write(Dynamic::bytes({'H', 'i', '!'})), "s4:SGkh");
    // Base64 without padding, with ":" in place of "/": 0xFF is "/w==" in the usual alphabet and
    // ":w" here. The next case shows "%" in place of "+".
    EXPECT_EQ(write(Dynamic::bytes({0xFF})), "s2::w");
    EXPECT_EQ(write(Dynamic::bytes({0xFB, 0xF0})), "s3:%:A");
    // The enum's name, the constructor's name, then ":1" for one argument and the argument itself.
    EXPECT_EQ(write(Dynamic(hue().make("TINT", {5}))), "wy13:test.save.Huey4:TINT:1i5");
    EXPECT_EQ(write(Dynamic::ofEnum(hue())), "By13:test.save.Hue");
    EXPECT_EQ(write(Dynamic::ofClass(SavePoint::staticClass())), "Ay15:test.save.Point");
    auto point = std::make_shared<SavePoint>();
    point->x = 3;
    point->y = 0.25;
    EXPECT_EQ(write(Dynamic(point)), "cy15:test.save.Pointy1:xi3y1:yd0.25g");
}

// The second use is written in full, so it reads back as a separate array. It also shows that the
// check for cycles must not refuse a value merely because it was met before.
TEST(QvSaveWriter, SharedValueIsWrittenTwice) {
    Dynamic shared = Dynamic::array({1});
    EXPECT_EQ(write(Dynamic::object({{"a", shared}, {"b", shared}})), "oy1:aai1hy1:bai1hg");
}

TEST(QvSaveWriter, Refusals) {
    Dynamic fn = Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); });
    EXPECT_EQ(writeError(fn), "Cannot serialize function");
    EXPECT_EQ(writeError(Dynamic::object({{"deep", Dynamic::array({fn})}})), "Cannot serialize function");

    Dynamic loop = Dynamic::object();
    loop.setField("inner", Dynamic::object({{"back", loop}}));
    EXPECT_EQ(writeError(loop), "Cannot serialize a value that contains itself");
    loop.setField("inner", nullptr);  // let the cycle go
    Dynamic list = Dynamic::array();
    list.asArray().push_back(list);
    EXPECT_EQ(writeError(list), "Cannot serialize a value that contains itself");
    list.asArray().clear();

    Dynamic deep = Dynamic::array();
    // Starts from one array and wraps it maxDepth times, which gives 513 levels, one more than the
    // limit of 512.
    for (int i = 0; i < QvSaveReader::maxDepth; ++i) deep = Dynamic::array({deep});
    EXPECT_EQ(writeError(deep), "Cannot serialize values nested more than 512 levels deep");

    Dynamic many = Dynamic::array();
    // The array counts as a value too, so with maxValues elements the total is one over. The nulls
    // count one by one, though they would be written as a single run.
    many.asArray().resize(QvSaveReader::maxValues);
    EXPECT_EQ(writeError(many), "Cannot serialize more than 1048576 values");

    // With a resolver, only the types it knows may be written.
    QvSaveResolver none;
    EXPECT_EQ(writeError(Dynamic(std::make_shared<SavePoint>()), &none),
              "Cannot serialize test.save.Point: not a save type");
    EXPECT_EQ(writeError(Dynamic(hue().make("RED")), &none),
              "Cannot serialize test.save.Hue: not a save type");
}

}  // namespace

// SavePoint can still be named here, since the names of an unnamed namespace stay visible in the
// rest of the file.
QV_REGISTER_CLASS(SavePoint)
