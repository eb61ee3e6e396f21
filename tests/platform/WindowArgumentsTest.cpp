/*
 * Checks how command-line arguments of the form --window-NAME=VALUE change a WindowAttributes, and
 * what is said about those that are refused. The table test and the one after it hand a list
 * straight to System::parseWindowArguments, which edits the attributes in place and returns its
 * warnings. The last test goes through state shared by the whole process: setArguments keeps the
 * command line and __parseArguments then applies it to the attributes, so the two must be called
 * in that order and the kept line replaced at the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/system/System.h"

namespace {

using platform::system::System;
using platform::ui::WindowAttributes;

// One argument parsed on its own. A refused argument needs both halves of the check: the predicate
// shows that the setting kept its old value, and the warning shows that the user is told why.
struct Case {
    const char* argument;
    // Run after parsing, whether the argument was applied or refused. The "context" case accepts
    // anything, so there only the warning is tested.
    std::function<bool(const WindowAttributes&)> holds;
    const char* warning;  // null when the argument applies
};

TEST(WindowArguments, OverrideSettingsOrWarn) {
    // The cases sit on the edges of each rule: 8192 is taken and 8193 refused, "+720" is a number
    // and "640px" is not. A value runs from the first equals sign to the end, so "Two words=ok"
    // keeps its own one. An empty title is a value, while "--window-width" with no equals sign is
    // refused. Names are case-sensitive, as "Width" shows.
    const Case cases[] = {
        {"--window-width=1280", [](const WindowAttributes& a) { return a.width == 1280; }, nullptr},
        {"--window-height=+720", [](const WindowAttributes& a) { return a.height == 720; }, nullptr},
        {"--window-width=8192", [](const WindowAttributes& a) { return a.width == 8192; }, nullptr},
        {"--window-frameRate=30.5", [](const WindowAttributes& a) { return a.frameRate == 30.5; }, nullptr},
        {"--window-fullscreen=true", [](const WindowAttributes& a) { return a.fullscreen; }, nullptr},
        {"--window-resizable=0", [](const WindowAttributes& a) { return !a.resizable; }, nullptr},
        {"--window-title=Two words=ok", [](const WindowAttributes& a) { return a.title == "Two words=ok"; },
         nullptr},
        {"--window-title=", [](const WindowAttributes& a) { return a.title.empty(); }, nullptr},
        {"--window-x=-40", [](const WindowAttributes& a) { return a.x == -40; }, nullptr},
        {"--window-y=null", [](const WindowAttributes& a) { return !a.y; }, nullptr},
        // Context settings go by their own names.
        {"--window-vsync=true", [](const WindowAttributes& a) { return a.context.vsync; }, nullptr},
        {"--window-antialiasing=4", [](const WindowAttributes& a) { return a.context.antialiasing == 4; },
         nullptr},
        {"--window-background=0xFF8000",
         [](const WindowAttributes& a) { return a.context.background == 0xFF8000; }, nullptr},
        {"--window-background=null", [](const WindowAttributes& a) { return !a.context.background; },
         nullptr},
        {"--window-stencil=false", [](const WindowAttributes& a) { return !a.context.stencil; }, nullptr},
        // Refused: nothing changes.
        {"--window-width=abc", [](const WindowAttributes& a) { return a.width == 960; },
         "Ignoring the window argument \"--window-width=abc\": \"width\" needs a whole number from 1 to "
         "8192"},
        {"--window-width=0", [](const WindowAttributes& a) { return a.width == 960; },
         "Ignoring the window argument \"--window-width=0\": \"width\" needs a whole number from 1 to 8192"},
        // Larger than a GL context is sure to draw.
        {"--window-height=8193", [](const WindowAttributes& a) { return a.height == 640; },
         "Ignoring the window argument \"--window-height=8193\": \"height\" needs a whole number from 1 to "
         "8192"},
        {"--window-height=640px", [](const WindowAttributes& a) { return a.height == 640; },
         "Ignoring the window argument \"--window-height=640px\": \"height\" needs a whole number from 1 to "
         "8192"},
        {"--window-height=99999999999999999999", [](const WindowAttributes& a) { return a.height == 640; },
         "Ignoring the window argument \"--window-height=99999999999999999999\": \"height\" needs a whole "
         "number "
         "from 1 to 8192"},
        {"--window-x=--40", [](const WindowAttributes& a) { return !a.x; },
         "Ignoring the window argument \"--window-x=--40\": \"x\" needs null or a whole number from -1000000 "
         "to 1000000"},
        {"--window-fullscreen=yes", [](const WindowAttributes& a) { return !a.fullscreen; },
         "Ignoring the window argument \"--window-fullscreen=yes\": \"fullscreen\" needs true or false"},
        {"--window-frameRate=0", [](const WindowAttributes& a) { return a.frameRate == 60; },
         "Ignoring the window argument \"--window-frameRate=0\": \"frameRate\" needs a number of frames a "
         "second from 0.01 to 1000"},
        // Tiny but positive: a frame period this long would overflow the loop's counters.
        {"--window-frameRate=1e-300", [](const WindowAttributes& a) { return a.frameRate == 60; },
         "Ignoring the window argument \"--window-frameRate=1e-300\": \"frameRate\" needs a number of frames "
         "a second from 0.01 to 1000"},
        {"--window-frameRate=nan", [](const WindowAttributes& a) { return a.frameRate == 60; },
         "Ignoring the window argument \"--window-frameRate=nan\": \"frameRate\" needs a number of frames a "
         "second from 0.01 to 1000"},
        {"--window-colorDepth=8", [](const WindowAttributes& a) { return a.context.colorDepth == 32; },
         "Ignoring the window argument \"--window-colorDepth=8\": \"colorDepth\" needs 16, 24 or 32"},
        {"--window-Width=10", [](const WindowAttributes& a) { return a.width == 960; },
         "Ignoring the window argument \"--window-Width=10\": there is no window setting \"Width\""},
        {"--window-context=1", [](const WindowAttributes&) { return true; },
         "Ignoring the window argument \"--window-context=1\": there is no window setting \"context\""},
        {"--window-width", [](const WindowAttributes& a) { return a.width == 960; },
         "Ignoring the window argument \"--window-width\": it needs a value, as in --window-width=VALUE"},
        // Not window arguments: left alone, silently.
        {"--width=10", [](const WindowAttributes& a) { return a.width == 960; }, nullptr},
        {"window-width=10", [](const WindowAttributes& a) { return a.width == 960; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        WindowAttributes a;
        // Each case starts from fresh attributes, so no case sees the effect of another. The
        // refused width and height cases compare with these two numbers; the other refused cases,
        // such as a frame rate of 60 or a colour depth of 32, rely on the defaults of
        // WindowAttributes. Changing either side means changing the table.
        a.width = 960;
        a.height = 640;
        auto warnings = System::parseWindowArguments(a, {c.argument});
        EXPECT_TRUE(c.holds(a));
        if (c.warning) {
            // This must be an ASSERT: it leaves the test when there is no warning, so the next
            // line cannot index an empty list.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0], c.warning);
        } else {
            // The streamed message is evaluated only if the expectation fails, which means there
            // is at least one warning, so index 0 exists whenever it is read.
            EXPECT_TRUE(warnings.empty()) << warnings[0];
        }
    }
}

// The list is applied from left to right. Width becomes 100, "game.tmx" is passed over without a
// word, "oops" is refused and leaves 100 in place, height becomes 50, and the last argument makes
// the width 200. That leaves one warning, for "oops".
TEST(WindowArguments, LaterArgumentsWinAndBadOnesDoNotStopTheRest) {
    WindowAttributes a;
    auto warnings = System::parseWindowArguments(a, {"--window-width=100", "game.tmx", "--window-width=oops",
                                                     "--window-height=50", "--window-width=200"});
    EXPECT_EQ(a.width, 200);
    EXPECT_EQ(a.height, 50);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(WindowArguments, ArgumentsGivenToTheProgramAreRead) {
    const char* argv[] = {"pawrindle", "--window-title=From the command line", "--window-hidden=true"};
    System::setArguments(3, argv);
    WindowAttributes a;
    // No list is passed here: the arguments come from what setArguments was given above.
    System::__parseArguments(a);
    EXPECT_EQ(a.title, "From the command line");
    EXPECT_TRUE(a.hidden);
    // A count of 1 leaves just the program name, so that the title and the hidden flag do not
    // reach windows opened by later tests in the same process.
    System::setArguments(1, argv);
}

}  // namespace
