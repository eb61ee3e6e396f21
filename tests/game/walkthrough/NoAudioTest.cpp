#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameDriver.h"
#include "MenuState.h"

namespace game::testbed {

namespace {

// The game started where no audio device answers: the sound system's default device is a card that
// is not there, so both the sound system and the audio library have their complaints to make. The
// player is told once that the game runs silent, and nothing else.
TEST(NoAudioDevice, OneLineSaysTheGameIsSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            char pattern[] = "/tmp/qvaudio-XXXXXX";
            const std::string folder = mkdtemp(pattern);
            // The sound system's own setup, its default device then a card that is not there.
            std::ofstream(folder + "/asound.conf") << "</usr/share/alsa/alsa.conf>\n"
                                                      "pcm.!default { type hw card \"Nowhere\" }\n"
                                                      "ctl.!default { type hw card \"Nowhere\" }\n";
            setenv("ALSA_CONFIG_PATH", (folder + "/asound.conf").c_str(), 1);
            setenv("ALSOFT_DRIVERS", "alsa", 1);
            unsetenv("ALSOFT_LOGLEVEL");
            bool titled = false;
            {
                GameDriver driver;
                driver.stride = 4;
                // The splash plays the game's first sound, the title its music.
                titled = driver.runUntil(
                    [&] { return driver.stateAs<MenuState>() && driver.stateAs<MenuState>()->ready; }, 8);
            }
            std::filesystem::remove_all(folder);
            std::exit(titled ? 0 : 2);
        },
        ::testing::ExitedWithCode(0),
        ::testing::StrEq("Sound is off: no audio output device could be opened\n"));
}

}  // namespace

}  // namespace game::testbed
