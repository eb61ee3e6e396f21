/*
 * Checks that a sound and its group stay linked both ways while the sound joins, moves, leaves or
 * is destroyed, and that a group's volume, mute and pause reach its members. A sound names its
 * group and the group lists its sounds as plain pointers, so each change has to update both ends.
 * Channel volumes are read without a mix in between, as group changes must take effect at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "quorvane/sound/QvSound.h"
#include "quorvane/sound/QvSoundGroup.h"
#include "tests/quorvane/sound/SoundFixture.h"

namespace {

using quorvane::sound::QvSound;
using quorvane::sound::QvSoundGroup;

class QvSoundGroupTest : public SoundFixture {};

TEST_F(QvSoundGroupTest, MembershipMovesBetweenGroups) {
    auto a = std::make_shared<QvSoundGroup>(0.5);
    auto b = std::make_shared<QvSoundGroup>(0.25);
    auto s = loaded(kTone);
    EXPECT_TRUE(a->add(s.get()));
    EXPECT_FALSE(a->add(s.get()));
    EXPECT_EQ(a->sounds, std::vector<QvSound*>{s.get()});
    s->play();
    EXPECT_EQ(channelVolume(*s), 0.5);

    EXPECT_TRUE(b->add(s.get()));
    EXPECT_TRUE(a->sounds.empty());
    EXPECT_EQ(s->group, b);
    EXPECT_EQ(channelVolume(*s), 0.25);

    // The sound already belongs to b, so a has nothing to remove and must leave the sound's group
    // as it is.
    EXPECT_FALSE(a->remove(s.get()));
    EXPECT_EQ(s->group, b);
    EXPECT_TRUE(b->remove(s.get()));
    EXPECT_EQ(s->group, nullptr);
    EXPECT_EQ(channelVolume(*s), 1);
}

TEST_F(QvSoundGroupTest, MuteAndVolumeReachPlayingMembersAtOnce) {
    auto g = std::make_shared<QvSoundGroup>(0.7);
    auto s = loaded(kTone);
    s->set_group(g);
    s->play();
    g->set_muted(true);
    EXPECT_EQ(g->getVolume(), 0);
    EXPECT_EQ(channelVolume(*s), 0);
    g->set_muted(false);
    EXPECT_EQ(g->getVolume(), 0.7);

    // Not clamped: twice the group raises a quarter-volume sound to a half.
    s->set_volume(0.25);
    EXPECT_EQ(g->set_volume(2), 2);
    EXPECT_EQ(g->volume, 2);
    EXPECT_EQ(channelVolume(*s), 0.5);
}

TEST_F(QvSoundGroupTest, PauseAndResumeTouchOnlyThePlayingMembers) {
    auto g = std::make_shared<QvSoundGroup>();
    auto playing = loaded(kNoise);
    auto idle = loaded(kNoise);
    playing->set_group(g);
    idle->set_group(g);
    playing->play();
    advance(0.3, {playing.get()});
    g->pause();
    EXPECT_TRUE(playing->_paused);
    EXPECT_FALSE(idle->_paused);
    const double at = playing->get_time();
    g->resume();
    EXPECT_TRUE(playing->get_playing());
    // 15 ms allows for a little more than one mixing block, 512 frames or 11.6 ms.
    EXPECT_NEAR(playing->_channel->get_position(), at, 15);
    EXPECT_FALSE(idle->get_playing());
}

TEST_F(QvSoundGroupTest, ASoundLeavesItsGroupWhenItGoes) {
    auto g = std::make_shared<QvSoundGroup>();
    {
        auto s = loaded(kTone);
        s->set_group(g);
        auto kept = loaded(kTone);
        kept->set_group(g);
        s->destroy();
        EXPECT_EQ(g->sounds, std::vector<QvSound*>{kept.get()});
    }
    // The last reference to kept went with the block; its destruction has to take it off the list,
    // which would otherwise hold a dangling pointer.
    EXPECT_TRUE(g->sounds.empty());
    // Without a group, clearing it changes nothing.
    auto s = loaded(kTone);
    s->set_group(nullptr);
    EXPECT_EQ(s->group, nullptr);
}

}  // namespace
