/*
 * Checks that a TrackerProfile shares the lists it is given and prints their current content, and
 * that Tracker::make hands its bounds and closable arguments on to the debugger window. Both
 * trackers are destroyed at the end of their test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/geom/Rectangle.h"
#include "quorvane/system/debug/watch/Tracker.h"
#include "quorvane/system/debug/watch/TrackerProfile.h"
#include "quorvane/system/debug/watch/Watch.h"
#include "quorvane/system/debug/watch/WatchBase.h"
#include "runtime/Class.h"

namespace {

using quorvane::system::debug::Window;
using quorvane::system::debug::watch::Tracker;
using quorvane::system::debug::watch::TrackerProfile;

TEST(TrackerProfile, TextShowsTheTwoListsInOrder) {
    auto variables = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"x", "y"});
    auto extensions = std::make_shared<runtime::Array>();
    TrackerProfile profile(nullptr, variables, extensions);
    EXPECT_EQ(profile.variables, variables);  // kept, not copied
    EXPECT_EQ(profile.extensions, extensions);
    EXPECT_EQ(profile.toString(), "(variables: [x,y] | extensions: [])");
    // The profile holds this same array, so the new element shows up without building the profile
    // again. The number is printed in full, not rounded to the debugger's precision.
    extensions->push_back(1.23456);
    EXPECT_EQ(profile.toString(), "(variables: [x,y] | extensions: [1.23456])");

    EXPECT_EQ(TrackerProfile(nullptr, nullptr, nullptr).toString(), "(variables: null | extensions: null)");
}

TEST(Tracker, HandsItsArgumentsToTheDebuggerWindow) {
    // The counter is static and shared by all windows in the process, so only its change is
    // compared.
    const int before = Window::windowAmount;
    auto closable = Tracker::make("Tracker", nullptr, 120, 80, false, std::nullopt, true);
    EXPECT_EQ(Window::windowAmount, before);  // closable windows take no id
    auto kept = Tracker::make("Tracker", nullptr, 120, 80, true, kit::geom::Rectangle(0, 0, 640, 480));
    EXPECT_EQ(Window::windowAmount, before + 1);
    ASSERT_TRUE(kept->maxSize);
    EXPECT_EQ(kept->maxSize->x, 640);
    EXPECT_EQ(kept->maxSize->y, 480);
    EXPECT_TRUE(std::dynamic_pointer_cast<quorvane::system::debug::watch::Watch>(kept));
    EXPECT_TRUE(std::dynamic_pointer_cast<quorvane::system::debug::watch::WatchBase>(kept));
    closable->destroy();
    kept->destroy();
}

}  // namespace
