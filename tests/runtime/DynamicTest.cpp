/*
 * Pins how a Dynamic behaves: its kind and type, text, equality, sharing, field access and maps
 * keyed by values. Scalars compare by value, while containers and instances compare by identity,
 * and copies of a container share its contents. Object maps match their keys by the same equality.
 * The date case checks that one strict text layout parses and prints back unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/ValueType.h"

namespace {

using runtime::Dynamic;
using Kind = Dynamic::Kind;

struct Sample : runtime::Object {
    QV_OBJECT
    double x = 1.5;
    // The cast drops the fraction, so the default 1.5 prints as "(x: 1)".
    std::string toString() const override { return "(x: " + std::to_string(static_cast<int>(x)) + ")"; }
};

const runtime::Class& Sample::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<Sample>("tests.dynamic.Sample").factory().field("x", &Sample::x).done();
    return c;
}

const runtime::Enum& shapeEnum() {
    // An enum name can be defined only once, so the tests share this one through the function.
    static const runtime::Enum& e = runtime::Enum::define("tests.dynamic.Shape", {"NONE", "USER"});
    return e;
}

TEST(Dynamic, TypeOfNamesTheKindTheWatchKeeps) {
    namespace vt = runtime::valueType;
    // Held for the whole test because one case below is made from its raw pointer.
    const auto sample = std::make_shared<Sample>();
    struct Case {
        const char* label;
        Dynamic value;
        runtime::ValueType type;
    };
    // Text and arrays have no type of their own here and come out as Unknown, while a class value
    // or an enum type counts as a plain object, not as an instance.
    const Case cases[] = {
        {"null", Dynamic(), vt::Null{}},
        {"int", Dynamic(5), vt::Int{}},
        {"float", Dynamic(5.0), vt::Float{}},
        {"bool", Dynamic(false), vt::Bool{}},
        {"anonymous object", Dynamic::object(), vt::Object{}},
        {"class value", Dynamic::ofClass(Sample::staticClass()), vt::Object{}},
        {"enum type", Dynamic::ofEnum(shapeEnum()), vt::Object{}},
        {"function", Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); }),
         vt::Function{}},
        {"instance", Dynamic(sample), vt::ClassInstance{&Sample::staticClass()}},
        {"borrowed instance", Dynamic::borrowed(sample.get()), vt::ClassInstance{&Sample::staticClass()}},
        {"enum value", Dynamic(shapeEnum().make("USER")), vt::EnumValue{&shapeEnum()}},
        {"text", Dynamic("5"), vt::Unknown{}},
        {"array", Dynamic::array(), vt::Unknown{}},
    };
    for (const auto& c : cases) EXPECT_TRUE(runtime::typeOf(c.value) == c.type) << c.label;
    // Two enum-value types are equal only when they name the same enum; one that names none does
    // not match.
    EXPECT_FALSE(runtime::ValueType(vt::EnumValue{&shapeEnum()}) == runtime::ValueType(vt::EnumValue{}));
}

TEST(Dynamic, IntAndFloatStayApart) {
    EXPECT_EQ(Dynamic(1).kind(), Kind::Int);
    EXPECT_EQ(Dynamic(1.0).kind(), Kind::Float);
    EXPECT_EQ(Dynamic(true).kind(), Kind::Bool);
    EXPECT_EQ(Dynamic("a").kind(), Kind::String);
    // A null character pointer becomes the null value, not an empty text.
    EXPECT_EQ(Dynamic(static_cast<const char*>(nullptr)).kind(), Kind::Null);
    EXPECT_EQ(Dynamic(1).toString(), "1");
    // A whole float prints without a decimal point, so the text cannot tell it from an int; only
    // the kind can.
    EXPECT_EQ(Dynamic(1.0).toString(), "1");
    // Reading goes one way: an int can be read as a float, but a float is refused as an int even
    // when it is whole.
    EXPECT_THROW(Dynamic(1.0).asInt(), runtime::Error);
    EXPECT_EQ(Dynamic(3).asFloat(), 3.0);
    // Text is not parsed as a number, so even "3" gives NaN.
    EXPECT_TRUE(std::isnan(Dynamic("3").toNumber()));
}

TEST(Dynamic, TextForms) {
    const auto& e = shapeEnum();
    // Fields print in the order they were added, so b comes before a.
    auto obj = Dynamic::object({{"b", 1}, {"a", "x"}});
    auto smap = Dynamic::stringMap();
    smap.asStringMap().set("k", 2.5);
    auto imap = Dynamic::intMap();
    imap.asIntMap().set(7, Dynamic());
    struct Case {
        Dynamic value;
        const char* text;
    };
    // Floats print rounded: 0.1 + 0.2 is stored as slightly more than 0.3 yet prints as "0.3".
    // Negative zero keeps its sign, and each byte prints as two lower-case hex digits.
    const Case cases[] = {
        {Dynamic(), "null"},
        {true, "true"},
        {-12, "-12"},
        {0.5, "0.5"},
        {-0.0, "-0"},
        {1e21, "1e+21"},
        {0.1 + 0.2, "0.3"},
        {Dynamic("text"), "text"},
        {Dynamic::array({1, "a", Dynamic(), Dynamic::array({2.5})}), "[1,a,null,[2.5]]"},
        {Dynamic::array(), "[]"},
        {obj, "{b: 1, a: x}"},
        {Dynamic::object(), "{}"},
        {smap, "{k => 2.5}"},
        {imap, "{7 => null}"},
        {Dynamic::list({1, 2}), "{1, 2}"},
        {Dynamic::bytes({0x00, 0xAB, 0x1F}), "00ab1f"},
        {Dynamic(e.make("NONE")), "NONE"},
        {Dynamic(e.make("USER", {"me", 2})), "USER(me,2)"},
        {Dynamic::ofEnum(e), "tests.dynamic.Shape"},
        {Dynamic::ofClass(Sample::staticClass()), "tests.dynamic.Sample"},
        {Dynamic(std::make_shared<Sample>()), "(x: 1)"},
        {Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); }), "<function>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.toString(), c.text);
}

TEST(Dynamic, EqualityByValueForScalarsAndByIdentityForContainers) {
    // An int and a float compare as numbers, but a bool is never equal to a number here, and NaN
    // differs even from itself.
    EXPECT_EQ(Dynamic(1), Dynamic(1.0));
    EXPECT_NE(Dynamic(1), Dynamic(true));
    EXPECT_NE(Dynamic(std::nan("")), Dynamic(std::nan("")));
    EXPECT_EQ(Dynamic("ab"), Dynamic(std::string("ab")));
    EXPECT_EQ(Dynamic(), Dynamic(nullptr));
    EXPECT_NE(Dynamic(), Dynamic(0));
    auto a = Dynamic::array({1});
    // Equal contents are not enough: these are two separate arrays.
    EXPECT_NE(a, Dynamic::array({1}));
    EXPECT_EQ(a, Dynamic(a));
    auto s = std::make_shared<Sample>();
    // How the object is held does not matter, only that both values refer to the same one.
    EXPECT_EQ(Dynamic(s), Dynamic::borrowed(s.get()));
    EXPECT_NE(Dynamic(s), Dynamic(std::make_shared<Sample>()));
    EXPECT_EQ(Dynamic::date(5), Dynamic::date(5));
    const auto& e = shapeEnum();
    // Index 1 is USER, and the arguments are compared as Dynamics, so 1 matches 1.0.
    EXPECT_EQ(Dynamic(e.make("USER", {1})), Dynamic(e.make(1, {1.0})));
    EXPECT_NE(Dynamic(e.make("USER", {1})), Dynamic(e.make("USER", {2})));
    EXPECT_NE(Dynamic(e.make("USER")), Dynamic(e.make("NONE")));
}

TEST(Dynamic, ContainersAreSharedByReference) {
    auto a = Dynamic::array();
    // Copying the value shares the array, so the push through the alias shows in the original.
    Dynamic alias = a;
    alias.asArray().push_back(3);
    ASSERT_EQ(a.asArray().size(), 1u);
    EXPECT_EQ(a.asArray()[0], Dynamic(3));

    auto o = Dynamic::object();
    Dynamic other = o;
    other.setField("z", 1);
    other.setField("a", 2);
    other.setField("z", 3);  // replacing keeps the field's place
    EXPECT_EQ(o.fieldNames(), (std::vector<std::string>{"z", "a"}));
    EXPECT_EQ(o.toString(), "{z: 3, a: 2}");
    o.asObject().remove("z");
    EXPECT_EQ(o.toString(), "{a: 2}");
    EXPECT_EQ(o.asObject().find("a")->asInt(), 2);
}

TEST(Dynamic, NullFieldIsNotAnAbsentField) {
    auto o = Dynamic::object({{"gone", Dynamic()}});
    EXPECT_TRUE(o.hasField("gone"));
    EXPECT_FALSE(o.hasField("absent"));
    EXPECT_TRUE(o.field("absent").isNull());
    EXPECT_FALSE(Dynamic(3).hasFields());
    // A number has no fields, so the write is refused with false and does not throw.
    EXPECT_FALSE(Dynamic(3).setField("x", 1));
}

TEST(Dynamic, InstanceFieldsByName) {
    auto s = std::make_shared<Sample>();
    Dynamic v = s;
    EXPECT_TRUE(v.hasFields());
    EXPECT_EQ(v.field("x"), Dynamic(1.5));
    EXPECT_TRUE(v.setField("x", 4));  // an int written to a float field
    EXPECT_EQ(s->x, 4.0);
    // The typed pointer refers to the original object, not to a copy.
    EXPECT_EQ(v.instanceAs<Sample>(), s);
    EXPECT_TRUE(v.field("y").isNull());
    EXPECT_FALSE(v.setField("y", 1));
}

TEST(Dynamic, ValueThatContainsItselfStillHasAText) {
    auto a = Dynamic::array();
    a.asArray().push_back(a);
    std::string text = a.toString();
    // The nesting never ends, so the text has to be cut off somewhere; just its start is checked,
    // not where it stops.
    EXPECT_EQ(text.substr(0, 4), "[[[[");
    a.asArray().clear();  // break the cycle so the array is released
}

TEST(Dynamic, ObjectMapMatchesKeysLikeEquality) {
    auto m = Dynamic::objectMap();
    auto key = Dynamic::array();
    m.asObjectMap().set(key, 1);
    m.asObjectMap().set(Dynamic::array(), 2);
    m.asObjectMap().set(1, "one");
    m.asObjectMap().set(1.0, "uno");
    // Four writes leave three entries: the two empty arrays are separate keys, while 1 and 1.0 are
    // one key whose value is replaced by "uno".
    EXPECT_EQ(m.asObjectMap().size(), 3u);
    EXPECT_EQ(*m.asObjectMap().find(key), Dynamic(1));
    EXPECT_EQ(*m.asObjectMap().find(1), Dynamic("uno"));
}

TEST(Dynamic, BoundedTextStopsAtItsLength) {
    // Each level holds the one below twice: written out in full the text doubles at every level.
    Dynamic v = Dynamic::array({std::string(100, 'x')});
    // Forty doublings would give 2^40 copies of the 100 letters, over 10^14 characters, so the
    // limit has to stop the writing itself; trimming a finished text would not be feasible.
    for (int level = 0; level < 40; ++level) v = Dynamic::array({v, v});
    const std::string text = v.toString(1000);
    // The limit of 1000 does not include the three dots that mark the cut. A text that fits gets
    // no dots.
    EXPECT_EQ(text.size(), 1003u);
    EXPECT_EQ(text.substr(0, 5), "[[[[[");
    EXPECT_EQ(text.substr(1000), "...");
    EXPECT_EQ(Dynamic::array({1, "two"}).toString(1000), "[1,two]");
}

TEST(Dynamic, ObjectMapWithManyKeysKeepsOrderThroughRemovals) {
    auto m = Dynamic::objectMap();
    auto& map = m.asObjectMap();
    for (int i = 0; i < 100000; ++i) map.set(i, i * 2);
    map.set(5.0, "five");  // the same key as 5
    EXPECT_EQ(map.size(), 100000u);
    EXPECT_TRUE(map.remove(0));
    // The key is already gone, so the second removal reports false.
    EXPECT_FALSE(map.remove(0));
    EXPECT_TRUE(map.remove(Dynamic(99999)));
    EXPECT_EQ(*map.find(1), Dynamic(2));
    EXPECT_EQ(*map.find(5), Dynamic("five"));
    EXPECT_EQ(*map.find(99998), Dynamic(199996));
    // Removing the first and last keys leaves the rest in insertion order, now running from 1 to
    // 99998.
    EXPECT_EQ(map.begin()->first, Dynamic(1));
    EXPECT_EQ((map.end() - 1)->first, Dynamic(99998));
    // NaN equals nothing, so a lookup with it finds no entry.
    EXPECT_EQ(map.find(std::numeric_limits<double>::quiet_NaN()), nullptr);
    // Key 0 was removed above, so this adds a new entry; it is found under the int 0 because -0.0
    // equals 0.
    map.set(-0.0, "zero");
    EXPECT_EQ(*map.find(0), Dynamic("zero"));
}

}  // namespace

namespace {

TEST(Date, TextRoundTripsInLocalTime) {
    // Parsing and printing must use the same time zone for the text to come back unchanged.
    auto d = runtime::Date::parse("2021-03-04 05:06:07");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->toString(), "2021-03-04 05:06:07");
    EXPECT_EQ(runtime::Dynamic(*d).toString(), "2021-03-04 05:06:07");
    // Months need two digits, and a space, not a T, must separate date and time; other layouts
    // give an empty result.
    EXPECT_FALSE(runtime::Date::parse("2021-3-04 05:06:07"));
    EXPECT_FALSE(runtime::Date::parse("2021-03-04T05:06:07"));
    EXPECT_FALSE(runtime::Date::parse(""));
}

}  // namespace
