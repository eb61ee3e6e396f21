/*
 * Checks the log: styles with their prefix, colour, sound and listeners, the list of default
 * styles mirrored in the LogStyle statics, and the front end that sends messages through them. A
 * call such as warn picks a style and hands the raw data with the caller's position to the style's
 * onLog listeners; prefix and escaping come in when text is made for an exception or for standard
 * error. QvG::log and the statics are shared by the tests, so a test that hooks into a shared
 * style or replaces one must undo that before its locals die.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/utils/Assets.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/system/debug/log/LogStyle.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/text/QvText.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace {

using quorvane::QvG;
using quorvane::system::debug::log::LogStyle;
using quorvane::system::debug::log::QvLogFormat;
using quorvane::system::debug::log::QvLogStyle;
using quorvane::system::debug::log::QvSourcePos;
using quorvane::system::frontEnds::LogFrontEnd;
using quorvane::system::frontEnds::QvLogStylesList;

// Collects what a style's signal delivers. Both vectors grow together, so the same index in each
// belongs to one message.
struct Received {
    std::vector<runtime::Dynamic> data;
    std::vector<QvSourcePos> positions;
    QvLogStyle::LogListener listener() {
        // The lambda holds this object's address, so a Received must stay in place and outlive the
        // time its listener is registered.
        return [this](const runtime::Dynamic& d, const QvSourcePos& p) {
            data.push_back(d);
            positions.push_back(p);
        };
    }
};

TEST(QvLogStyle, DefaultStyles) {
    struct Case {
        std::shared_ptr<QvLogStyle> style;
        std::shared_ptr<QvLogStyle> named;
        const char* prefix;
        const char* color;
        bool sound;
    } cases[] = {
        {QvG::log->styles->normal, LogStyle::NORMAL, "", "FFFFFF", false},
        {QvG::log->styles->notice, LogStyle::NOTICE, "[NOTICE] ", "5CF878", false},
        {QvG::log->styles->warning, LogStyle::WARNING, "[WARNING] ", "D9F85C", true},
        {QvG::log->styles->error, LogStyle::ERROR, "[ERROR] ", "FF8888", true},
        {QvG::log->styles->console, LogStyle::CONSOLE, "> ", "5A96FA", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.style);
        // Compares pointers: the list field and the static must share one style object, not hold
        // equal copies.
        EXPECT_EQ(c.style, c.named);
        EXPECT_EQ(c.style->prefix, c.prefix);
        EXPECT_EQ(LogStyle::get_color(*c.style), c.color);
        EXPECT_EQ(c.style->errorSound.has_value(), c.sound);
        // The sound column serves twice, since just the styles with an error sound, warning and
        // error, also open the console.
        EXPECT_EQ(c.style->openConsole, c.sound);
        EXPECT_FALSE(c.style->throwException);
        EXPECT_EQ(c.style->format->size, 12);
    }
    // The built-in notice colour has a zero alpha byte, while setting "5CF878" as a string gives
    // 0xFF5CF878. The colour text leaves alpha out, so both read "5CF878".
    EXPECT_EQ(QvG::log->styles->notice->format->color, 0x005CF878);
    EXPECT_EQ(*QvG::log->styles->error->errorSound, "quorvane/sounds/beep");
}

TEST(QvLogStyle, LogStringsEscapeMarkup) {
    EXPECT_EQ(QvG::log->styles->warning->toLogString({}), "[WARNING] ");
    EXPECT_EQ(QvG::log->styles->normal->toLogString({}), "");
    // Items are joined with single spaces, a null item is written as "null", and the markup signs
    // in the text are escaped.
    EXPECT_EQ(QvG::log->styles->notice->toLogString({"a<b", runtime::Dynamic(), 3}),
              "[NOTICE] a&lt;b null 3");
    QvLogStyle plain;
    // Ampersands and angle brackets are escaped, double quotes are left as they are.
    EXPECT_EQ(plain.toLogString({"x & \"y\" > z"}), "x &amp; \"y\" &gt; z");
    EXPECT_EQ(plain.toHtmlString({"a<b"}), "<font size='12' color='#FFFFFF'>a&lt;b</font>");
    EXPECT_EQ(plain.prefix, "");
    EXPECT_EQ(plain.format->color, static_cast<int>(0xFFFFFFFFu));
    EXPECT_FALSE(plain.errorSound);
    EXPECT_TRUE(plain.onLog->handlers.empty());
}

TEST(QvLogStyle, ColourStrings) {
    EXPECT_EQ(QvG::log->styles->error->format->getColorString("#"), "#FF8888");
    // The alpha byte 0x80 is dropped, leaving six digits.
    EXPECT_EQ(QvLogFormat(static_cast<int>(0x80FF0000u)).getColorString(), "FF0000");
    QvLogFormat format;
    // The setter returns the string it was given even when it cannot be read as a colour, so
    // failure shows only in the stored 0.
    EXPECT_EQ(format.setColorString("zz"), "zz");
    EXPECT_EQ(format.color, 0);
    // Through make, the same unreadable string ends in opaque white instead of 0.
    EXPECT_EQ(LogStyle::make("", "zz")->format->color, static_cast<int>(0xFFFFFFFFu));
    // Eight digits bring their own alpha; six digits get 0xFF, as the next case shows.
    format.setColorString("80ff0000");
    EXPECT_EQ(format.color, static_cast<int>(0x80FF0000u));
    // A trailing space does no harm, but a leading one makes the whole string unreadable and
    // stores 0.
    format.setColorString("00FF00 ");
    EXPECT_EQ(format.color, static_cast<int>(0xFF00FF00u));
    format.setColorString(" 00FF00");
    EXPECT_EQ(format.color, 0);

    auto style = LogStyle::make("[N] ", "5CF878", 10, true);
    EXPECT_EQ(LogStyle::set_color(*style, "5CF878"), "5CF878");
    EXPECT_EQ(style->format->color, static_cast<int>(0xFF5CF878u));
    EXPECT_EQ(LogStyle::get_color(*style), "5CF878");
    EXPECT_EQ(LogStyle::get_size(*style), 10);
    EXPECT_TRUE(LogStyle::get_bold(*style));
    EXPECT_EQ(LogStyle::set_italic(*style, true), true);
    EXPECT_TRUE(style->format->italic);

    Received got;
    int called = 0;
    auto listening = LogStyle::make(
        "[L] ", "FFFFFF", 12, false, false, false, "beep", true, [&] { ++called; }, got.listener(), true);
    EXPECT_TRUE(listening->throwException);
    EXPECT_TRUE(listening->openConsole);
    EXPECT_EQ(*listening->errorSound, "beep");
    listening->callbackFunction();
    EXPECT_EQ(called, 1);
    // The listener runs before the exception leaves advanced, so one message is recorded in spite
    // of the throw.
    EXPECT_THROW(QvG::log->advanced("m", listening), runtime::Error);
    EXPECT_EQ(got.data.size(), 1u);
}

TEST(QvLogStyle, Levels) {
    // Upper or lower case makes no difference to the lookup. "Debug" and a missing name give 4,
    // the same as "none".
    EXPECT_EQ(QvLogStylesList::getLevel("warning"), 2);
    EXPECT_EQ(QvLogStylesList::getLevel("Normal"), 0);
    EXPECT_EQ(QvLogStylesList::getLevel("none"), 4);
    EXPECT_EQ(QvLogStylesList::getLevel("Debug"), 4);
    EXPECT_EQ(QvLogStylesList::getLevel(std::nullopt), 4);
}

// Replacing a style on either side keeps the list field and the static equal.
TEST(QvLogStyle, SettersKeepListAndStaticsTogether) {
    // Held so that the shared defaults can be put back at the end; later tests log through them.
    auto savedWarning = QvG::log->styles->warning, savedError = QvG::log->styles->error;
    auto s = std::make_shared<QvLogStyle>("[S] ");
    LogStyle::set_WARNING(s);
    EXPECT_EQ(QvG::log->styles->warning, s);
    auto t = std::make_shared<QvLogStyle>("[T] ");
    QvG::log->styles->set_error(t);
    EXPECT_EQ(LogStyle::ERROR, t);

    Received got;
    s->onLog->add(got.listener());
    // warn looks up the style at the time of the call, so the replacement's listener hears it.
    QvG::log->warn("x");
    ASSERT_EQ(got.data.size(), 1u);
    EXPECT_EQ(got.data[0], runtime::Dynamic("x"));

    LogStyle::set_WARNING(savedWarning);
    QvG::log->styles->set_error(savedError);
    EXPECT_EQ(LogStyle::ERROR, savedError);
}

TEST(LogFrontEnd, DispatchesDataAsGivenWithTheCallersPosition) {
    Received got;
    // Kept in a variable because remove needs the same listener that was added.
    auto listener = got.listener();
    QvG::log->styles->warning->onLog->add(listener);
    // Must stay directly above the warn call: the expected line number is counted from here, and a
    // line put between the two makes the position check fail.
    int line = __LINE__ + 1;
    QvG::log->warn("x");
    QvG::log->advanced("y", QvG::log->styles->warning, true);
    // An identical message sent again with the third argument true still reaches the listeners,
    // giving three in all with the warn call.
    QvG::log->advanced("y", QvG::log->styles->warning, true);
    QvG::log->styles->warning->onLog->remove(listener);
    ASSERT_EQ(got.data.size(), 3u);
    EXPECT_EQ(got.positions[0].lineNumber, line);
    EXPECT_NE(got.positions[0].fileName.find("LogTest.cpp"), std::string::npos);
    EXPECT_EQ(got.data[2], runtime::Dynamic("y"));

    Received normal;
    QvG::log->styles->normal->onLog->add(normal.listener());
    // A null style falls back to the normal one, and null data is delivered as null instead of
    // being skipped.
    QvG::log->advanced(runtime::Dynamic(), nullptr);
    // An array arrives as one message and is not split into its items.
    QvG::log->add(runtime::Dynamic::array({1, 2}));
    QvG::log->styles->normal->onLog->removeAll();
    ASSERT_EQ(normal.data.size(), 2u);
    EXPECT_TRUE(normal.data[0].isNull());
    EXPECT_TRUE(normal.data[1].isArray());
    QvG::log->clear();
}

TEST(LogFrontEnd, ThrowingStyleRaisesItsLogText) {
    // The final true makes the style throw, with its log text as the exception's message.
    auto s = std::make_shared<QvLogStyle>("[E] ", nullptr, std::nullopt, false, true);
    Received got;
    s->onLog->add(got.listener());
    struct Case {
        runtime::Dynamic data;
        const char* text;
    } cases[] = {
        {runtime::Dynamic::array({"a", 1}), "[E] a 1"},
        {"a<b", "[E] a&lt;b"},
        {runtime::Dynamic::array(), "[E] "},
        {runtime::Dynamic(), "[E] null"},
    };
    // An array is written item by item, so an empty one leaves just the prefix, while a bare null
    // counts as one item and prints "null".
    for (const auto& c : cases) {
        try {
            QvG::log->advanced(c.data, s);
            FAIL() << c.text;
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
    // Each of the four throws came after the listener had received the data in its original form,
    // with no prefix or escaping.
    ASSERT_EQ(got.data.size(), 4u);
    EXPECT_TRUE(got.data[0].isArray());
}

TEST(LogFrontEnd, RedirectedTracesBecomeNormalMessages) {
    std::vector<std::string> lines;
    // Stands in for the normal trace output, so traces that are not redirected can be told from
    // those that reach the log.
    runtime::setTraceSink([&](const char*, int, std::string_view m) { lines.emplace_back(m); });
    {
        // A second front end with styles of its own; creating it also repoints the LogStyle
        // statics, which is undone at the end of the test.
        LogFrontEnd log;
        Received got;
        log.styles->normal->onLog->add(got.listener());
        log.set_redirectTraces(true);
        QV_TRACE("hello");
        QvSourcePos info("somewhere", 3, "a.B", "c");
        // Extra trace arguments follow the message in the same array, giving [hello,1,2]; a plain
        // trace is still wrapped as [hello].
        info.customParams = std::vector<runtime::Dynamic>{1, 2};
        log.processTraceData("hello", info);
        log.set_redirectTraces(false);
        QV_TRACE("back");
        ASSERT_EQ(got.data.size(), 2u);
        EXPECT_EQ(got.data[0].toString(), "[hello]");
        EXPECT_EQ(got.data[1].toString(), "[hello,1,2]");
        // The reported position is that of the log call inside processTraceData, not the
        // "somewhere" passed in with the trace.
        EXPECT_EQ(got.positions[1].methodName, "processTraceData");
        EXPECT_EQ(got.positions[1].className, "quorvane.system.frontEnds.LogFrontEnd");
        EXPECT_EQ(lines, std::vector<std::string>{"back"});
        // A front end that goes away while redirecting puts the hook back.
        log.set_redirectTraces(true);
    }
    QV_TRACE("after");
    EXPECT_EQ(lines, (std::vector<std::string>{"back", "after"}));
    // The sink refers to the local lines vector, so it has to be removed before the test returns.
    runtime::setTraceSink(nullptr);
    // The styles of that front end pointed the statics at themselves; point them back.
    QvG::log->styles->set_normal(QvG::log->styles->normal);
    // Assigning a field to itself is not idle here: each setter also writes the matching static.
    QvG::log->styles->set_warning(QvG::log->styles->warning);
    QvG::log->styles->set_error(QvG::log->styles->error);
    QvG::log->styles->set_notice(QvG::log->styles->notice);
    QvG::log->styles->set_console(QvG::log->styles->console);
}

// A game maker's usual mistakes, each seen on standard error in one line once however often it
// happens, in a release run (echo off) as with --debug (echo on); the signals hear every one. A
// missing font is only said by the echo.
TEST(LogFrontEnd, EchoWritesEachMistakeOnceToStandardError) {
    // One kind of mistake with the whole standard error text expected after making it twice.
    // quietWithoutEcho marks a mistake that prints nothing when echo is off.
    struct Case {
        const char* what;
        std::function<void()> mistake;
        const char* line;
        bool quietWithoutEcho;
    } cases[] = {
        // The asset library says a missing id in every build; the log's echo does not repeat it.
        {"missing image", [] { quorvane::QvSprite::make()->loadGraphic("assets/images/nowhere.png"); },
         "Asset \"assets/images/nowhere.png\" not found: the asset manifest lists no such id\n", false},
        {"missing sound", [] { QvG::assets->getSound("assets/sounds/nowhere.ogg"); },
         "Asset \"assets/sounds/nowhere.ogg\" not found: the asset manifest lists no such id\n", false},
        {"missing font", [] { quorvane::text::QvText::make()->set_font("assets/fonts/nowhere.ttf"); },
         "[WARNING] Could not find a font asset with ID 'assets/fonts/nowhere.ttf'.\n", true},
        {"unknown animation", [] { quorvane::QvSprite::make()->animation->play("walk"); },
         "[WARNING] No animation called \"walk\"\n", false},
        {"null in a group", [] { quorvane::group::QvTypedGroup<quorvane::QvBasic>().add(nullptr); },
         "[WARNING] Cannot add a `null` object to a QvGroup.\n", false},
    };
    const bool echo = QvG::log->echo;
    for (const bool echoOn : {true, false}) {
        QvG::log->echo = echoOn;
        for (const Case& c : cases) {
            const std::string row = std::string(c.what) + (echoOn ? " (echo)" : " (no echo)");
            // Forgets which lines were already written; otherwise the second pass would stay
            // silent for mistakes the first one had reported.
            QvG::log->_echoed.clear();
            kit::utils::Assets::registerLibrary("default",
                                                kit::utils::Assets::getLibrary());  // says ids anew
            Received heard;
            const auto listener = heard.listener();
            QvG::log->styles->warning->onLog->add(listener);
            // Missing assets are logged as errors and the other mistakes as warnings, so one
            // listener on both styles counts every case.
            QvG::log->styles->error->onLog->add(listener);
            ::testing::internal::CaptureStderr();
            c.mistake();
            // The repeat is the point: standard error must still show a single line while the
            // listener hears two messages.
            c.mistake();
            const std::string told = ::testing::internal::GetCapturedStderr();
            QvG::log->styles->warning->onLog->remove(listener);
            QvG::log->styles->error->onLog->remove(listener);
            EXPECT_EQ(told, !echoOn && c.quietWithoutEcho ? "" : c.line) << row;
            EXPECT_EQ(heard.data.size(), 2u) << row;
        }
    }
    QvG::log->echo = echo;
}

}  // namespace
