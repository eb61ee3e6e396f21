/*
 * Pins the exact text and values that QvStringUtil gives for money, times, byte counts, number
 * lists, debug lines, titles and host names, mostly through tables of input and output. The debug
 * tests also cover the LabelValuePair pool: weak takes a pair out, and getDebugString reads the
 * pairs and puts them back. They depend on the debugger's global precision as well, so a test that
 * changes it must restore it. The other helpers are static calls that need no set-up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "quorvane/QvBasic.h"
#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvStringUtil.h"
#include "quorvane/util/helpers/QvRange.h"

namespace {

using quorvane::util::LabelValuePair;
using quorvane::util::QvStringUtil;

// Cents are cut off and not rounded, so 999.999 reads 999.99. Without the English style the two
// separators change places, and an infinite amount reads as zero.
TEST(QvStringUtil, FormatMoney) {
    struct Case {
        double amount;
        bool decimals;
        bool english;
        const char* text;
    } cases[] = {
        {1234567.891, true, true, "1,234,567.89"},
        {1000, true, true, "1,000.00"},
        {1050, false, true, "1,050"},
        {999.999, true, true, "999.99"},
        {0.5, true, true, "0.50"},
        {0, true, true, "0.00"},
        {0, false, true, "0"},
        {-1234.5, true, true, "-1,234.50"},
        {1000001.5, true, false, "1.000.001,50"},
        // Truncated cents without the binary artefact (0.29 * 100 is 28.999999999999996).
        {0.29, true, true, "0.29"},
        {1.15, true, true, "1.15"},
        {2.9999999999999996, true, true, "3.00"},
        {0.289, true, true, "0.28"},
        // A real fraction just below a cent stays truncated.
        {1234.56999999999, true, true, "1,234.56"},
        {1e15, true, true, "1,000,000,000,000,000.00"},
        {INFINITY, true, true, "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QvStringUtil::formatMoney(c.amount, c.decimals, c.english), c.text) << c.amount;
    }
}

TEST(QvStringUtil, FormatTime) {
    // Minutes are not carried into hours: 3725.5 seconds are 62 whole minutes, or 3720 seconds,
    // and 5.5 over, giving 62:05. Hundredths are cut off, yet 62.3 must read .30 although its
    // stored fraction is slightly below 0.3.
    struct Case {
        double seconds;
        bool hundredths;
        const char* text;
    } cases[] = {
        {0, false, "0:00"},
        {65, false, "1:05"},
        {600, false, "10:00"},
        {3725.5, false, "62:05"},
        {3725.5, true, "62:05.50"},
        {9.5, true, "0:09.50"},
        {59.999, true, "0:59.99"},
        {62.3, true, "1:02.30"},
        // Hundredths never reach 100: a real fraction is truncated, an artefact carries.
        {59.99999999999, true, "0:59.99"},
        {119.99999999999999, true, "2:00.00"},
        // Negative times read as their length with a sign.
        {-65, false, "-1:05"},
        {-30, false, "-0:30"},
        {-9.5, true, "-0:09.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QvStringUtil::formatTime(c.seconds, c.hundredths), c.text) << c.seconds;
}

TEST(QvStringUtil, FormatBytesAndTicks) {
    // The size is divided by 1024 while a larger unit remains, so 1024 to the sixth stays at
    // 1024PB. The unit is chosen before rounding, which is why 1023.999 reads 1024Bytes and not
    // 1kB. Closing zeros are dropped: 1536 is 1.5kB at precision 2, and precision 0 rounds it up
    // to 2kB.
    struct Case {
        double bytes;
        int precision;
        const char* text;
    } cases[] = {
        {0, 2, "0Bytes"},
        {512, 2, "512Bytes"},
        {1536, 2, "1.5kB"},
        {1536, 0, "2kB"},
        {1048576, 2, "1MB"},
        {1023.999, 2, "1024Bytes"},
        {std::pow(1024.0, 6), 2, "1024PB"},
    };
    for (const auto& c : cases) EXPECT_EQ(QvStringUtil::formatBytes(c.bytes, c.precision), c.text) << c.bytes;
    // Ticks are milliseconds, and the order of the two values does not matter: 2000 to 0 is still
    // 2 seconds.
    EXPECT_EQ(QvStringUtil::formatTicks(0, 1500), "1.5s");
    EXPECT_EQ(QvStringUtil::formatTicks(2000, 0), "2s");
}

TEST(QvStringUtil, NumberLists) {
    // A piece that is not a number becomes 0, a leading space is ignored, and hexadecimal is read,
    // so 0x1F is 31.
    EXPECT_EQ(QvStringUtil::toIntArray("1,2, 3,x,0x1F"), (std::vector<int>{1, 2, 3, 0, 31}));
    // Empty text gives no list at all, not an empty one or a list holding a single 0.
    EXPECT_EQ(QvStringUtil::toIntArray(""), std::nullopt);
    EXPECT_EQ(QvStringUtil::toIntArray(std::nullopt), std::nullopt);
    auto floats = QvStringUtil::toFloatArray("1.5,,2");
    // The assertions stop the test here if the list or an element is missing, since the lines
    // below read straight from it.
    ASSERT_TRUE(floats);
    ASSERT_EQ(floats->size(), 3u);
    EXPECT_EQ((*floats)[0], 1.5);
    // In a list of floats an empty piece is NaN, which never equals itself, so the three elements
    // cannot be compared as one vector.
    EXPECT_TRUE(std::isnan((*floats)[1]));
    EXPECT_EQ((*floats)[2], 2);
}

TEST(QvStringUtil, DebugStrings) {
    EXPECT_EQ(QvStringUtil::getDebugString({}), "()");
    // Numbers are rounded to the debugger's precision, here three decimals, and closing zeros are
    // not shown: 2 stays 2.
    EXPECT_EQ(
        QvStringUtil::getDebugString({LabelValuePair::weak("x", 1.23456), LabelValuePair::weak("y", 2)}),
        "(x: 1.235 | y: 2)");
    EXPECT_EQ(QvStringUtil::getDebugString({LabelValuePair::weak("v", 0.1 + 0.2)}), "(v: 0.3)");
    // Closing blanks are trimmed from the joined text as a whole, so the last value loses its
    // space and tab while the first keeps its two spaces.
    EXPECT_EQ(
        QvStringUtil::getDebugString({LabelValuePair::weak("a", "x  "), LabelValuePair::weak("b", "y \t")}),
        "(a: x   | b: y)");
    EXPECT_EQ(QvStringUtil::getDebugString(
                  {LabelValuePair::weak("n", runtime::Dynamic()), LabelValuePair::weak("b", false)}),
              "(n: null | b: false)");
    // The precision is global, so it is saved here and put back below for the tests that expect
    // three decimals. The value 1.25 is exact in binary, which makes it a true tie, and it rounds
    // up to 1.3.
    int saved = quorvane::QvG::debugger->precision;
    quorvane::QvG::debugger->precision = 1;
    EXPECT_EQ(QvStringUtil::getDebugString({LabelValuePair::weak("x", 1.25)}), "(x: 1.3)");
    quorvane::QvG::debugger->precision = saved;

    // The pairs go back to the pool, destroyed, and are handed out again.
    int spares = LabelValuePair::_pool.length();
    LabelValuePair* pair = LabelValuePair::weak("k", 5);
    QvStringUtil::getDebugString({pair});
    // If the pool had spares, weak took one and getDebugString returned it, so the count is
    // unchanged. If it was empty, a new pair was made and is now the only spare, hence the maximum
    // with 1.
    EXPECT_EQ(LabelValuePair::_pool.length(), std::max(spares, 1));
    // The pair can still be read after its return because the pool keeps the object; only its
    // contents are cleared.
    EXPECT_TRUE(pair->value.isNull());
    // The pair returned last is the next one handed out, so the same pointer comes back.
    EXPECT_EQ(LabelValuePair::weak("again", 1), pair);
    // No debug string is built from this pair, so it has to be returned by hand.
    pair->put();
}

TEST(QvStringUtil, SelfDescriptions) {
    quorvane::QvBasic basic;
    EXPECT_EQ(basic.toString(), "(active: true | visible: true | alive: true | exists: true)");
    // Killing clears both alive and exists but leaves active and visible as they were.
    basic.kill();
    EXPECT_EQ(basic.toString(), "(active: true | visible: true | alive: false | exists: false)");
    auto described = std::make_shared<quorvane::QvBasic>();
    std::shared_ptr<quorvane::QvBasic> none;
    // A shared object is shown through its own description, and an empty shared pointer reads as
    // null.
    EXPECT_EQ(
        QvStringUtil::getDebugString({LabelValuePair::weak("o", described), LabelValuePair::weak("p", none)}),
        "(o: (active: true | visible: true | alive: true | exists: true) | p: null)");

    quorvane::util::helpers::QvRange<int> range(1, 5);
    EXPECT_EQ(range.toString(), "(start: 1 | end: 5)");
    // A single argument sets both ends of the range.
    quorvane::util::helpers::QvRange<int> single(3);
    EXPECT_EQ(single.end, 3);
    EXPECT_TRUE(single.active);
    single.active = false;
    // Setting one value moves both ends but does not switch the range back on.
    single.set(7);
    EXPECT_EQ(single.start, 7);
    EXPECT_EQ(single.end, 7);
    EXPECT_FALSE(single.active);
    EXPECT_TRUE(single.equals(quorvane::util::helpers::QvRange<int>(7, 7)));
    // An end of 0 that is passed in is kept and not mistaken for a missing one.
    EXPECT_EQ(quorvane::util::helpers::QvRange<int>(2, 0).end, 0);
}

TEST(QvStringUtil, SmallHelpers) {
    runtime::Array items{1, "a", runtime::Dynamic(), true};
    EXPECT_EQ(QvStringUtil::formatArray(&items), "1, a, null, true");
    EXPECT_EQ(QvStringUtil::formatArray(static_cast<const runtime::Array*>(nullptr)), "");
    runtime::StringMap map;
    map.set("b", 1);
    map.set("a", 2);
    // Only the keys are listed, in the order they were set and not sorted.
    EXPECT_EQ(QvStringUtil::formatStringMap(map), "b, a");
    EXPECT_EQ(QvStringUtil::filterDigits("a1b2c3"), "123");
    // Each occurrence goes, not just the first: two pieces are taken out of banana, leaving ba. An
    // empty piece removes nothing.
    EXPECT_EQ(QvStringUtil::remove("banana", "an"), "ba");
    EXPECT_EQ(QvStringUtil::remove("banana", ""), "banana");
    EXPECT_EQ(QvStringUtil::insert("abc", 1, "X"), "aXbc");
    EXPECT_EQ(QvStringUtil::insert("abc", 3, "X"), "abcX");
    // An index past the end is treated as the end.
    EXPECT_EQ(QvStringUtil::insert("abc", 9, "X"), "abcX");
    // The index counts characters, not bytes: the first character here takes two bytes in UTF-8,
    // and the insertion must not split it.
    EXPECT_EQ(QvStringUtil::insert("\xC3\xA9t\xC3\xA9", 1, "X"), "\xC3\xA9Xt\xC3\xA9");
    EXPECT_TRUE(QvStringUtil::contains("abc", ""));
    EXPECT_FALSE(QvStringUtil::contains("abc", "d"));
    EXPECT_TRUE(QvStringUtil::isNullOrEmpty(std::nullopt));
    EXPECT_TRUE(QvStringUtil::isNullOrEmpty(""));
    std::vector<std::string> words{"beta", "Alpha", "al", "Gamma"};
    // Case is ignored when sorting, and a word that begins another comes before it, so al precedes
    // Alpha.
    EXPECT_EQ(QvStringUtil::sortAlphabetically(words),
              (std::vector<std::string>{"al", "Alpha", "beta", "Gamma"}));
    // The flag asks for the last part of the name alone; without it the whole path is kept, joined
    // by dots.
    EXPECT_EQ(QvStringUtil::formatPackage("a::b::C", true), "C");
    EXPECT_EQ(QvStringUtil::formatPackage("C", true), "C");
    EXPECT_EQ(QvStringUtil::formatPackage("a.b.C", false), "a.b.C");
    EXPECT_EQ(QvStringUtil::formatPackage(std::nullopt, false), std::nullopt);
}

TEST(QvStringUtil, HtmlFormat) {
    EXPECT_EQ(QvStringUtil::htmlFormat("x"), "<font size='12' color='#FFFFFF'>x</font>");
    EXPECT_EQ(QvStringUtil::htmlFormat("x", 8, std::string("FF0000"), true),
              "<b><font size='8' color='#FF0000'>x</font></b>");
    // The tags nest in a fixed order, with bold nearest the font and underline outermost. A
    // missing colour falls back to white.
    EXPECT_EQ(QvStringUtil::htmlFormat("x", 12, std::nullopt, true, true, true),
              "<u><i><b><font size='12' color='#FFFFFF'>x</font></b></i></u>");
}

}  // namespace

namespace {

TEST(QvStringUtil, CaseHelpers) {
    // Each run of other characters becomes one underscore, so two hyphens give one, and a closing
    // mark still leaves one at the end.
    EXPECT_EQ(QvStringUtil::toUnderscoreCase("Hello World!"), "hello_world_");
    EXPECT_EQ(QvStringUtil::toUnderscoreCase("A--B"), "a_b");
    // Small words stay in lower case unless they come first. Words that read as Roman numerals are
    // put in capitals, which also turns the ordinary word mix into MIX. Double spaces are kept.
    struct Case {
        const char* in;
        const char* out;
    } titles[] = {
        {"the lord of the rings", "The Lord of the Rings"},
        {"THE LORD OF THE RINGS", "The Lord of the Rings"},
        {"world war ii", "World War II"},
        {"a tale of two cities", "A Tale of Two Cities"},
        {"mix of things", "MIX of Things"},
        {"of  mice", "Of  Mice"},
    };
    for (const auto& c : titles) EXPECT_EQ(QvStringUtil::toTitleCase(c.in), c.out) << c.in;
    EXPECT_EQ(QvStringUtil::capitalizeFirstLetters("hello  big\tworld"), "Hello  Big\tWorld");
    // Only white space starts a new word here: letters after an underscore, hyphen or digit stay
    // as they are, and so does a first letter outside ASCII.
    EXPECT_EQ(QvStringUtil::capitalizeFirstLetters("a_b-c 1d \xC3\xA9t\xC3\xA9"),
              "A_b-c 1d \xC3\xA9t\xC3\xA9");
    // The check is loose about repeats, so four equal letters pass, but it refuses a wrong
    // subtraction such as IC. Empty text is not a numeral.
    for (const char* yes : {"XIV", "xiv", "IIII", "MMMM"})
        EXPECT_TRUE(QvStringUtil::isRomanNumeral(yes)) << yes;
    for (const char* no : {"IC", "ABC", ""}) EXPECT_FALSE(QvStringUtil::isRomanNumeral(no)) << no;
}

TEST(QvStringUtil, HostsAndDomains) {
    // The scheme, user, port, path and query are all dropped, and the host is put in lower case.
    EXPECT_EQ(QvStringUtil::getHost("https://user@WWW.Example.COM:8080/path?q=1"), "www.example.com");
    EXPECT_EQ(QvStringUtil::getHost("http://ab/"), "");
    // The scheme may be absent. The escape %41 is decoded to A before the host is lowered.
    EXPECT_EQ(QvStringUtil::getHost("ex%41mple.org/x"), "example.org");
    // The domain is the last two parts of the host. A single name or a numeric address has none
    // and gives empty text.
    EXPECT_EQ(QvStringUtil::getDomain("https://a.b.example.co/"), "example.co");
    EXPECT_EQ(QvStringUtil::getDomain("http://www.site.org"), "site.org");
    EXPECT_EQ(QvStringUtil::getDomain("http://localhost:3000"), "");
    EXPECT_EQ(QvStringUtil::getDomain("http://192.168.0.1/"), "");
    EXPECT_EQ(QvStringUtil::getDomain("http://[::1]:80/"), "");
}

}  // namespace
