// The sound page's music fades (tests/install/calls/MusicFadeCalls.cpp), on the loopback device
// with the tweens stepped by hand.
#include <gtest/gtest.h>

#include "tests/install/calls/MusicFadeCalls.cpp"
#include "tests/quorvane/sound/SoundFixture.h"

namespace {

using MusicFadeTest = SoundFixture;

// The volume after each tween step, in and out, and the music playing until the fade out's end.
TEST_F(MusicFadeTest, InFromSilenceAndOutToAStop) {
    struct Step {
        double seconds;
        double volume;
        bool playing;
    };
    musicfade::startLevelMusic(kNoise);
    const auto music = quorvane::QvG::sound->music;
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->get_playing());
    EXPECT_EQ(music->get_volume(), 0);
    EXPECT_TRUE(music->looped);
    const Step in[] = {{0.5, 0.25, true}, {1, 0.75, true}, {0.5, 1, true}, {1, 1, true}};
    for (const Step& s : in) {
        tweens->update(s.seconds);
        EXPECT_NEAR(music->get_volume(), s.volume, 1e-9);
        EXPECT_EQ(music->get_playing(), s.playing);
    }
    musicfade::endLevelMusic();
    const Step out[] = {{0.25, 0.75, true}, {0.5, 0.25, true}, {0.25, 0, false}, {1, 0, false}};
    for (const Step& s : out) {
        tweens->update(s.seconds);
        EXPECT_NEAR(music->get_volume(), s.volume, 1e-9);
        EXPECT_EQ(music->get_playing(), s.playing);
    }
}

}  // namespace
