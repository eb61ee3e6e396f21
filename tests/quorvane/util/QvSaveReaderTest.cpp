/*
 * Tests the reader of the compact save text, in which a letter gives the kind of value and its
 * content follows. read() turns one text into a dynamic value using a resolver that knows two
 * classes and one enum, and readError() returns the message of a failed read. Tables cover valid
 * and broken texts; further tests cover limits on depth and size, the position after a value, and
 * round trips through the writer. Strings and containers are numbered as they are read, so that
 * later parts can refer back to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "quorvane/util/IQvSaveCustom.h"
#include "quorvane/util/QvSaveReader.h"
#include "quorvane/util/QvSaveWriter.h"
#include "runtime/Class.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"

namespace {

using quorvane::util::IQvSaveCustom;
using quorvane::util::QvSaveReader;
using quorvane::util::QvSaveResolver;
using quorvane::util::QvSaveWriter;
using runtime::Dynamic;

// The enum is defined on first use and once only, so every caller gets the same object.
const runtime::Enum& mood() {
    static const runtime::Enum& e = runtime::Enum::define("test.read.Mood", {"CALM", "ODD"});
    return e;
}

class ReadPoint : public runtime::Object {
    QV_OBJECT
    int x = 0;
    std::string label;
};
const runtime::Class& ReadPoint::staticClass() {
    // Fields are matched by these names in the text. A name that is not listed here is read and
    // dropped, and a value of the wrong type is an error that names the field.
    static const runtime::Class& c = runtime::ClassDef<ReadPoint>("test.read.Point")
                                         .factory()
                                         .field("x", &ReadPoint::x)
                                         .field("label", &ReadPoint::label)
                                         .done();
    return c;
}

// Writes and reads its two numbers as a body of its own.
class ReadPair : public runtime::Object, public IQvSaveCustom {
    QV_OBJECT
    int a = 0;
    int b = 0;
    // saveRead() must take exactly as many values as this writes, in the same order: the reader
    // expects the closing g right after them and otherwise fails with "Invalid custom data".
    void saveWrite(QvSaveWriter& w) const override {
        w.writeValue(a);
        w.writeValue(b);
    }
    void saveRead(QvSaveReader& r) override {
        a = r.read().asInt();
        b = r.read().asInt();
    }
};
const runtime::Class& ReadPair::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<ReadPair>("test.read.Pair").factory().done();
    return c;
}

// Names outside this list resolve to null, which the reader reports as "Class not found" or "Enum
// not found". The text can thus create no other types.
QvSaveResolver testTypes() {
    QvSaveResolver r;
    r.resolveClass = [](const std::string& name) -> const runtime::Class* {
        if (name == "test.read.Point") return &ReadPoint::staticClass();
        if (name == "test.read.Pair") return &ReadPair::staticClass();
        return nullptr;
    };
    r.resolveEnum = [](const std::string& name) -> const runtime::Enum* {
        return name == "test.read.Mood" ? &mood() : nullptr;
    };
    return r;
}

// Reads the first value and ignores whatever follows it, so "tf" gives true.
Dynamic read(const std::string& text) {
    QvSaveReader reader(text);
    reader.setResolver(testTypes());
    return reader.read();
}

std::string readError(const std::string& text) {
    try {
        read(text);
    } catch (const runtime::Error& e) {
        return e.message();
    }
    // A text that reads without error must not look like a match, so this returns a message that
    // no case expects.
    return "no error";
}

TEST(QvSaveReader, Values) {
    // Lengths count encoded characters: y8 covers "%20%2Bok", which decodes to four. A u3 inside
    // an array stands for three nulls. R refers to strings by number, keys included: in the object
    // with a, x and b, R1 is x. Enum values come by name with w or by index with j, followed by
    // the argument count. Numbers end at the first character that does not fit, so "d1,5" is 1. A
    // cut-off escape such as "%4" stays as text, while a bad second digit counts as 0, so "%4g" is
    // 0x40.
    const std::pair<const char*, const char*> cases[] = {
        {"n", "null"},
        {"i-0", "0"},
        {"i42", "42"},
        {"i-7junk", "-7"},
        {"i", "0"},
        {"ai12i3h", "[12,3]"},
        {"ai1u3i2nh", "[1,null,null,null,2,null]"},
        {"d0.5", "0.5"},
        {"d1.5e-07", "1.5e-07"},
        {"d1,5", "1"},
        {"y8:%20%2Bok", " +ok"},
        {"y3:a+b", "a b"},
        {"y6:%c3%a9", "\xC3\xA9"},
        {"y3:%4g", "@"},
        {"y2:%4", "%4"},
        {"y0:", ""},
        {"ay1:aR0h", "[a,a]"},
        {"oy1:ay1:xy1:bR1g", "{a: x, b: x}"},
        {"oy1:ai1R0i2g", "{a: 2}"},
        {"by1:ki1h", "{k => 1}"},
        {"q:3y1:a:-4nh", "{3 => a, -4 => null}"},
        {"li1y1:ah", "{1, a}"},
        {"s4:SGkh", "486921"},
        {"s3:%:A", "fbf0"},
        {"aahr1h", "[[],[]]"},
        {"wy14:test.read.Moody3:ODD:1i5", "ODD(5)"},
        {"jy14:test.read.Mood:1:0", "ODD"},
        {"cy15:test.read.Pointy1:xi3y5:labely2:hig", "test.read.Point"},
        {"tf", "true"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(read(text).toString(), expected) << text;

    // NaN is not equal to itself, so these need isnan(). A d without digits gives NaN, whereas an
    // i without digits gives 0.
    EXPECT_TRUE(std::isnan(read("k").asFloat()));
    EXPECT_TRUE(std::isnan(read("d").asFloat()));
    EXPECT_EQ(read("m").asFloat(), -INFINITY);
    EXPECT_EQ(read("p").asFloat(), INFINITY);
    EXPECT_TRUE(read("z").isInt());
    // The letter decides the type: 300 is a whole number but stays a float.
    EXPECT_TRUE(read("d300").isFloat());
    // A date is either d with milliseconds or a plain date and time, and both follow the v
    // directly.
    EXPECT_EQ(read("vd1500000000000").asDate().ms, 1500000000000.0);
    EXPECT_EQ(read("v2020-01-02 03:04:05").asDate(), *runtime::Date::parse("2020-01-02 03:04:05"));
    EXPECT_EQ(&read("Ay15:test.read.Point").asClass(), &ReadPoint::staticClass());
    EXPECT_EQ(&read("By14:test.read.Mood").asEnum(), &mood());

    // The surplus field must still be read to its end, or the closing g would not be found where
    // it is expected.
    Dynamic point = read("cy15:test.read.Pointy1:xi3y5:labely2:hiy7:unknowni1g");
    EXPECT_EQ(point.instanceAs<ReadPoint>()->x, 3);
    EXPECT_EQ(point.instanceAs<ReadPoint>()->label, "hi");
    Dynamic pair = read("Cy14:test.read.Pairi4i5g");
    EXPECT_EQ(pair.instanceAs<ReadPair>()->a, 4);
    EXPECT_EQ(pair.instanceAs<ReadPair>()->b, 5);

    // A reference shares the value it names.
    Dynamic shared = read("aai1hr1h");
    EXPECT_EQ(&shared.asArray()[0].asArray(), &shared.asArray()[1].asArray());
}

TEST(QvSaveReader, Errors) {
    // At the end of the text there is no character to quote, hence the two blanks in "Invalid char
    // at". The length 4294967297 is 2^32 + 1: cut to 32 bits it would be 1 and fit the single
    // letter left. References may name finished containers but not one that is still open, as 0 is
    // in "ar0h", since that would make a cycle. Reference errors of this kind give the position
    // after the number. Quoted names stop after 80 characters.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Invalid char  at position 0"},
        {"Q", "Invalid char Q at position 0"},
        {"g", "Invalid char g at position 0"},
        {"oy1:ai1", "Invalid object"},
        {"oy1:a", "Invalid char  at position 5"},
        {"ai1", "Invalid char  at position 3"},
        {"y5:ab", "Invalid string length"},
        {"y2ab", "Invalid string length"},
        {"y-1:", "Invalid string length"},
        {"y4294967297:a", "Invalid string length"},
        {"R0", "Invalid string reference"},
        {"ay1:aR1h", "Invalid string reference"},
        {"R-1", "Invalid string reference"},
        {"oi1i2g", "Invalid object key"},
        {"q:1i2x", "Invalid IntMap format"},
        {"qi1h", "Invalid IntMap format"},
        {"q", "Invalid IntMap format"},
        {"s5:AA", "Invalid bytes length"},
        {"s2AA", "Invalid bytes length"},
        {"s-4:AAAA", "Invalid bytes length"},
        {"s2:A!", "Invalid bytes character at position 4"},
        {"r0", "Invalid reference"},
        {"aahr2h", "Invalid reference"},
        {"ar0h", "Invalid self reference at position 3"},
        {"aoy1:ar1gh", "Invalid self reference at position 8"},
        {"Ay3:Foo", "Class not found Foo"},
        {"cy3:Foog", "Class not found Foo"},
        {"Cy3:Foog", "Class not found Foo"},
        // What the file holds is quoted short and printable.
        {"\xFB", "Invalid char \\xFB at position 0"},
        {"Ay100:" "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuv",
         "Class not found abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzab..."},
        {"xy4:a\nb\x01", "a\\x0Ab\\x01"},
        {"By3:Foo", "Enum not found Foo"},
        {"wy3:Fooy1:A:0", "Enum not found Foo"},
        {"Ai1", "Invalid type name at position 3"},
        {"wy14:test.read.Moody3:ODD1i5", "Invalid enum format"},
        {"wy14:test.read.Moody3:ODD:-1", "Invalid enum argument count at position 28"},
        {"wy14:test.read.Moody3:ODD:99999n", "Invalid enum argument count at position 31"},
        {"wy14:test.read.Moody4:SOUR:0", "Unknown enum constructor test.read.Mood.SOUR"},
        {"jy14:test.read.Mood:9:0", "Unknown enum index test.read.Mood@9"},
        {"jy14:test.read.Mood:1", "Invalid enum format"},
        {"Cy14:test.read.Pairi4i5i6g", "Invalid custom data"},
        {"Cy15:test.read.Pointg", "Invalid custom data"},
        {"cy15:test.read.Pointy1:xy2:nog", "Invalid value for field x: no"},
        {"xy4:boom", "boom"},
        {"au-5h", "Invalid null count at position 4"},
        {"au2000000000h", "Too many values at position 12"},
        {"v2020-01-02", "Invalid date at position 1"},
        {"vy1:a", "Invalid date at position 5"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(readError(text), expected) << text;
}

TEST(QvSaveReader, HostileNestingAndReferencesStayBounded) {
    // The letters x and A nest as well, because both go on to read another value. The limit stops
    // all three at the same depth, long before the 100000 letters are used up.
    EXPECT_EQ(readError(std::string(100000, 'a')), "Too deep nesting at position 512");
    EXPECT_EQ(readError(std::string(100000, 'x')), "Too deep nesting at position 512");
    EXPECT_EQ(readError(std::string(100000, 'A')), "Too deep nesting at position 512");

    // Each level holds the previous one twice: written out again it would double at every level.
    std::string doubling = "a" + std::string("ah");
    for (int level = 1; level < 40; ++level)
        doubling += "ar" + std::to_string(level) + "r" + std::to_string(level) + "h";
    // rfind() with start 0 can match only at the beginning, so this checks the prefix and leaves
    // the position open.
    EXPECT_EQ(readError(doubling + "h").rfind("Too many values at position ", 0), 0u);
    // The same kind of value as an error's text: the text is cut, not written out in full.
    std::string shared = "aay1000:" + std::string(1000, 'z') + "h";
    // With 17 levels the value stays within the limit on values, but its last array would spell
    // out 2^17 copies of the 1000 letters.
    for (int level = 1; level < 18; ++level)
        shared += "ar" + std::to_string(level) + "r" + std::to_string(level) + "h";
    const std::string message = readError("x" + shared + "h");
    // 80 characters of the value plus the three dots.
    EXPECT_EQ(message.size(), 83u);
    EXPECT_EQ(message.substr(80), "...");

    // A shared value must also fit the nesting limit where it is repeated.
    std::string tall = std::string(400, 'a') + std::string(400, 'h');
    EXPECT_EQ(readError("a" + tall + std::string(200, 'a') + "r1" + std::string(201, 'h')),
              "Too deep nesting at position 1003");
}

TEST(QvSaveReader, ReadsOnlyOneValue) {
    QvSaveReader reader("i1i2");
    EXPECT_EQ(reader.read().asInt(), 1);
    // Reading stops right after the first value, so the caller can go on from there or check for
    // leftovers.
    EXPECT_EQ(reader.position(), 2u);
}

TEST(QvSaveReader, RoundTrips) {
    Dynamic strings = Dynamic::stringMap();
    strings.asStringMap().set("key with blank", Dynamic::array({"x", nullptr, 2.75}));
    strings.asStringMap().set("\xC3\xA9t\xC3\xA9", -3);
    // Chosen for what a writer can lose: empty containers, runs of null inside and at the end of
    // an array, floats that need many digits, and text with blanks, percent and plus signs, which
    // the encoding itself uses.
    Dynamic record = Dynamic::object({
        {"nested",
         Dynamic::object({{"inner", Dynamic::object({{"deeper", Dynamic::array({Dynamic::object()})}})}})},
        {"holes", Dynamic::array({nullptr, 1, nullptr, nullptr, "t", nullptr, nullptr})},
        {"map", strings},
        {"floats", Dynamic::array({0.1, 1.0 / 3, -1e-300, 1e300, 6.02214076e23, 256.5, -0.25})},
        {"text", "line\nnext %41 + \"quoted\""},
        {"flag", true},
        {"none", nullptr},
    });
    const std::string text = QvSaveWriter::write(record);
    Dynamic back = read(text);
    EXPECT_EQ(back.toString(), record.toString());
    // Writing the result again must give the same text, which catches differences that toString()
    // might hide.
    EXPECT_EQ(QvSaveWriter::write(back), text);
    const auto& floats = back.field("floats").asArray();
    const auto& original = record.field("floats").asArray();
    // Exact equality is meant: the written digits must lead back to the same double.
    for (std::size_t i = 0; i < floats.size(); ++i) EXPECT_EQ(floats[i].asFloat(), original[i].asFloat());
    EXPECT_EQ(back.field("holes").asArray().size(), 7u);

    auto pair = std::make_shared<ReadPair>();
    pair->a = 7;
    pair->b = -9;
    Dynamic typed = Dynamic::array(
        {Dynamic(pair), Dynamic(mood().make("ODD", {Dynamic::bytes({1, 2, 3, 4})})), Dynamic::date(1234.5)});
    const QvSaveResolver types = testTypes();
    // The writer gets the same resolver as the reader, so both sides agree on the type names.
    Dynamic typedBack = read(QvSaveWriter::write(typed, &types));
    EXPECT_EQ(typedBack.asArray()[0].instanceAs<ReadPair>()->b, -9);
    EXPECT_EQ(typedBack.asArray()[1].toString(), typed.asArray()[1].toString());
    EXPECT_EQ(typedBack.asArray()[2].asDate().ms, 1234.5);
}

}  // namespace

// Stands after the closing brace, at file scope; members of an unnamed namespace can still be
// named there without a prefix.
QV_REGISTER_CLASS(ReadPoint)
QV_REGISTER_CLASS(ReadPair)
