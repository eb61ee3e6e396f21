#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/system/SharedLibraries.h"

namespace {

using platform::system::SharedLibraries;

// Blocks a system library keeps for the process's life are only matched by the leak checker's
// suppressions while that library is still mapped at exit: the GL driver SDL unloads with the
// last window, and the input-device library it unloads with the last application, must stay.
TEST(SharedLibraries, WhatAWindowLoadedStaysAfterTheApplicationEnds) {
    std::vector<std::string> during;
    {
        platform::app::Application app;
        platform::ui::WindowAttributes a;
        a.width = 32;
        a.height = 32;
        auto window = app.createWindow(a);
        ASSERT_TRUE(window->isOpen());
        during = SharedLibraries::loaded();
    }
    const std::vector<std::string> after = SharedLibraries::loaded();
    for (const std::string& path : during)
        EXPECT_TRUE(std::find(after.begin(), after.end(), path) != after.end()) << path << " was unloaded";
}

}  // namespace
