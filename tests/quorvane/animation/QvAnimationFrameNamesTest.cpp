/*
 * Checks how animations are built and extended from frame names instead of frame numbers: by
 * prefix, by numeric or text index, and by full name. The fixture renames the frames of a strip,
 * so a frame's position in the given list is the number expected in the animation. Names that
 * match nothing are often skipped in silence, so the tests check the warning list for what it
 * lacks as well as for what it holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SpriteFixture.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvFramesCollection.h"

using quorvane::animation::QvAnimationController;
using Name = QvAnimationController::Name;

namespace {

class QvAnimationFrameNamesTest : public SpriteFixture {
protected:
    // A strip whose frames bear the given names, in that order.
    std::shared_ptr<quorvane::QvSprite> named(const std::vector<std::string>& names) {
        auto s = strip(static_cast<int>(names.size()));
        auto& collection = *s->frames;
        // The name is set on the frame and in the collection's map, so that a search over the
        // frames and a lookup by name agree. With a repeated name the map would keep only the last
        // frame.
        for (std::size_t i = 0; i < names.size(); ++i) {
            collection.frames[i]->name = names[i];
            collection.framesByName[names[i]] = collection.frames[i];
        }
        return s;
    }
    // A missing animation gives an empty list, so a comparison fails with readable output instead
    // of a null access.
    static std::vector<int> framesOf(quorvane::QvSprite& s, const std::string& name) {
        auto anim = s.animation->getByName(name);
        return anim ? *anim->frames : std::vector<int>{};
    }
};

TEST_F(QvAnimationFrameNamesTest, PrefixesSortByTheNumberInTheName) {
    // The order is chosen so that sorting by text and by number differ: as text run10 comes before
    // run9, as numbers 1, 9, 10. The frame "idle.png" lacks the prefix and is left out.
    auto s = named({"run10.png", "run9.png", "run1.png", "run_a.png", "idle.png"});
    warnings.messages.clear();
    s->animation->addByPrefix("run", "run");
    // run_a has no number: it sorts as 0, ahead of run1.
    EXPECT_EQ(framesOf(*s, "run"), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(
        warnings.messages,
        (std::vector<std::string>{"Could not parse frame number of \"_a\" in frame named \"run_a.png\""}));
    warnings.messages.clear();
    // With no match, addByPrefix creates nothing and appendByPrefix adds nothing. Each has its own
    // message, down to the space or colon near the end.
    s->animation->addByPrefix("jump", "jump");
    s->animation->appendByPrefix("run", "jump");
    EXPECT_EQ(warnings.messages,
              (std::vector<std::string>{
                  "Could not create animation: \"jump\", no frames were found with the prefix \"jump\" ",
                  "Could not append to animation: \"run\", no frames were found with the prefix: \"jump\"",
              }));
}

TEST_F(QvAnimationFrameNamesTest, NumberedNamesMatchWhateverTheirLeadingZeros) {
    auto s = named({"walk01.png", "walk002.png", "walk3.png", "walk.png"});
    warnings.messages.clear();
    // The result follows the order of the request, not of the strip: 3 is at position 2, 1 at
    // position 0 and 2 at position 1. Number 9 has no frame and is skipped without a warning.
    s->animation->addByIndices("walk", "walk", {3, 1, 2, 9}, ".png");
    EXPECT_EQ(framesOf(*s, "walk"), (std::vector<int>{2, 0, 1}));
    // In "walk.png" the prefix "walk" and the postfix "k.png" overlap: no middle, no number.
    EXPECT_EQ(s->animation->findSpriteFrame("walk", 0, "k.png"), -1);
    // Here prefix and postfix fit, but nothing is left between them. An empty middle does not
    // count as 0.
    EXPECT_EQ(s->animation->findSpriteFrame("walk", 0, ".png"), -1);
    EXPECT_TRUE(warnings.messages.empty());
}

TEST_F(QvAnimationFrameNamesTest, NamesAndStringIndices) {
    auto s = named({"idle_0.png", "idle_1.png", "idle_2.png"});
    auto& c = *s->animation;
    warnings.messages.clear();
    // Text indices are placed between prefix and postfix as they are, so "2" looks for
    // "idle_2.png". The unknown "7" is dropped silently.
    c.addByStringIndices("idle", "idle_", {"2", "0", "7"}, ".png");
    EXPECT_EQ(framesOf(*s, "idle"), (std::vector<int>{2, 0}));
    // When none of the names exists no animation is registered, and this too happens without a
    // warning.
    c.addByNames("none", {"x.png", "y.png"});
    EXPECT_FALSE(c.exists("none"));
    c.appendByNames("idle", {"idle_1.png", "zz"});
    EXPECT_EQ(framesOf(*s, "idle"), (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(warnings.messages.empty());
    // An unknown animation is reported, unlike an unknown frame name.
    c.appendByNames("nope", {"idle_1.png"});
    EXPECT_EQ(warnings.messages, (std::vector<std::string>{"No animation called \"nope\""}));
}

TEST_F(QvAnimationFrameNamesTest, AppendGrowsSharedListsAndRefusesHighNumbers) {
    auto s = strip(10);
    auto& c = *s->animation;
    auto given = std::make_shared<std::vector<int>>(std::vector<int>{0, 1});
    // No number is too high, so the animation keeps this very list, and the append below shows up
    // in it.
    c.add("a", given);
    warnings.messages.clear();
    // 15 and 20 are above the last frame 9 and share a single warning. Only the upper end is
    // checked, so -1 goes in.
    c.append("a", {2, 15, -1, 20});
    EXPECT_EQ(*given, (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(warnings.messages,
              (std::vector<std::string>{"Could not append frames above 9 to animation: \"a\""}));
}

}  // namespace
