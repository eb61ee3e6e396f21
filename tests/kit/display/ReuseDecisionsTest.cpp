#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/display/opengl/ReuseDecisions.h"

namespace {

struct FakePicture {
    int id = 0;
};
using Decisions = kit::display::opengl::ReuseDecisions<FakePicture>;

// Writes down, in order, what the decisions do to the layer.
struct RecordingLayer final : Decisions::Layer {
    std::vector<std::string> log;
    int pictures = 0;
    bool refuse = false;  // no picture can be made, as a driver out of memory
    std::size_t held = 0;
    void hold() override { ++held; }
    void gaveBack(const Decisions::Level& level) override {
        log.push_back("give back " + std::to_string(level.n) + " as " + std::to_string(level.picture->id));
    }
    void putBack(const FakePicture& picture) override { log.push_back("put back " + std::to_string(picture.id)); }
    void replayHeld(std::size_t first) override {
        if (first < held) log.push_back("draw held " + std::to_string(first) + ".." + std::to_string(held));
        held = 0;
    }
    std::shared_ptr<FakePicture> takePicture(std::shared_ptr<FakePicture> spare) override {
        if (refuse) return nullptr;
        if (!spare) spare = std::make_shared<FakePicture>(FakePicture{++pictures});
        log.push_back("take " + std::to_string(spare->id));
        return spare;
    }
};

// One frame's run over a layer: the layer's clear ("S"), then each draw of `vertices` vertices;
// the layer ends with the run. Answers the draws the caller had to draw as they came (not those
// held, whether replayed later or given back), then "!" and the picture read in the layer's place.
std::string frame(Decisions& d, RecordingLayer& layer, std::uint64_t n, const std::vector<std::string>& draws,
                  std::size_t vertices = 300, std::size_t pictureBytes = 4096) {
    d.open(n, pictureBytes);
    std::string drawn;
    std::vector<std::string> all{"S"};
    all.insert(all.end(), draws.begin(), draws.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto& now = d.now();
        now.bytes.assign(all[i].begin(), all[i].end());
        now.endDraw(i == 0 ? 0 : vertices);
        if (!d.take(layer)) drawn += all[i];
    }
    d.close(layer, true);
    if (const FakePicture* p = d.takeOwed()) drawn += "!" + std::to_string(p->id);
    return drawn;
}

TEST(ReuseDecisions, ALayerDrawnAlikeTwiceIsTakenThenGivenBackWhole) {
    Decisions d;
    RecordingLayer layer;
    EXPECT_EQ(frame(d, layer, 1, {"A", "B"}), "SAB");
    EXPECT_TRUE(layer.log.empty());  // nothing to compare with yet
    EXPECT_EQ(frame(d, layer, 2, {"A", "B"}), "SAB");
    EXPECT_EQ(layer.log, (std::vector<std::string>{"take 1"}));
    layer.log.clear();
    // Held to the end, then read as the picture: nothing of the layer is drawn.
    EXPECT_EQ(frame(d, layer, 3, {"A", "B"}), "!1");
    EXPECT_EQ(layer.log, (std::vector<std::string>{"give back 3 as 1"}));
    ASSERT_EQ(d.looks().size(), 1u);
    EXPECT_EQ(d.looks()[0].lastUsed, 3u);
}

TEST(ReuseDecisions, AChangedDrawGetsTheLongestStartBeforeItThenIsDrawn) {
    Decisions d;
    RecordingLayer layer;
    frame(d, layer, 1, {"A", "B", "C"});
    frame(d, layer, 2, {"A", "B", "C"});  // look of S A B C, picture 1
    layer.log.clear();
    // C changed: no level covers S A B, so the held draws are drawn; S A B, like last frame's,
    // are worth a picture of their own (600 vertices), a level of the same look.
    EXPECT_EQ(frame(d, layer, 3, {"A", "B", "X"}), "X");
    EXPECT_EQ(layer.log, (std::vector<std::string>{"draw held 0..3", "take 2"}));
    ASSERT_EQ(d.looks().size(), 1u);
    ASSERT_EQ(d.looks()[0].levels.size(), 2u);
    EXPECT_EQ(d.looks()[0].levels[0].n, 3u);
    EXPECT_EQ(d.looks()[0].levels[1].n, 4u);
    layer.log.clear();
    // Now S A B is given back, put back before X is drawn over it.
    EXPECT_EQ(frame(d, layer, 4, {"A", "B", "Y"}), "Y");
    EXPECT_EQ(layer.log, (std::vector<std::string>{"give back 3 as 2", "put back 2"}));
    // A start too short to be worth its copy is not taken.
    frame(d, layer, 5, {"Q", "R"}, 100);
    layer.log.clear();
    EXPECT_EQ(frame(d, layer, 6, {"Q", "Z"}, 100), "QZ");
    EXPECT_EQ(layer.log, (std::vector<std::string>{"draw held 0..1"}));
}

TEST(ReuseDecisions, TwoLooksInTurnEachGiveBackTheirOwnPicture) {
    Decisions d;
    RecordingLayer layer;
    for (std::uint64_t n = 1; n <= 4; ++n) frame(d, layer, n, {n <= 2 ? "A" : "B"});
    ASSERT_EQ(d.looks().size(), 2u);
    layer.log.clear();
    std::string seen;
    for (std::uint64_t n = 5; n <= 8; ++n) seen += frame(d, layer, n, {n % 2 ? "A" : "B"}) + " ";
    EXPECT_EQ(seen, "!1 !2 !1 !2 ");
    EXPECT_EQ(layer.pictures, 2);
}

TEST(ReuseDecisions, LooksAndPicturesStayWithinTheirBoundsTheOneGivenBackLongestAgoMakingRoom) {
    struct Case {
        const char* name;
        std::size_t pictureBytes;
        std::size_t looks;  // kept after nine were learnt
        int lastPicture;    // the ninth look's
    } cases[] = {
        // The ninth look takes the picture of the one it pushed out.
        {"small pictures: eight looks", 4096, Decisions::kLooks, 1},
        {"2 MB pictures: 8 MB of them", std::size_t(2) << 20, 4, 9},
        {"20 MB pictures: three at least", std::size_t(20) << 20, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decisions d;
        RecordingLayer layer;
        std::uint64_t n = 0;
        for (int look = 0; look < 9; ++look) {
            const std::string draw(1, char('a' + look));
            frame(d, layer, ++n, {draw}, 300, c.pictureBytes);
            frame(d, layer, ++n, {draw}, 300, c.pictureBytes);
        }
        EXPECT_EQ(d.looks().size(), c.looks);
        EXPECT_EQ(d.pictures(), c.looks);
        // The newest are kept, the oldest gone: the last look is given back, the first drawn.
        EXPECT_EQ(frame(d, layer, ++n, {"i"}, 300, c.pictureBytes), "!" + std::to_string(c.lastPicture));
        EXPECT_EQ(frame(d, layer, ++n, {"a"}, 300, c.pictureBytes), "a");
    }
}

TEST(ReuseDecisions, ThePicturesOfAllLayersStayWithinOneBudgetTheLookGivenBackLongestAgoMakingRoom) {
    constexpr std::size_t kBytes = std::size_t(2) << 20;  // a picture
    Decisions layers[3];
    RecordingLayer recorders[3];
    auto each = [&](auto&& f) {
        for (Decisions& d : layers) f(d);
    };
    // Each layer learns two looks, one after the other: 12 MB together, 4 each.
    std::uint64_t n = 0;
    for (const char* look : {"a", "b"})
        for (int i = 0; i < 3; ++i) {
            const std::string draw = look + std::to_string(i);
            frame(layers[i], recorders[i], ++n, {draw}, 300, kBytes);
            frame(layers[i], recorders[i], ++n, {draw}, 300, kBytes);
        }
    for (const Decisions& d : layers) ASSERT_EQ(d.pictures(), 2u);
    Decisions::keepWithin(each, 4 * kBytes);
    // 8 MB: the first layer's and the second's first looks went, the third kept both.
    std::size_t total = 0;
    for (const Decisions& d : layers) total += d.pictures();
    EXPECT_EQ(total, 4u);
    EXPECT_EQ(frame(layers[0], recorders[0], ++n, {"a0"}, 300, kBytes), "a0");  // its clear held as b0's, then drawn
    EXPECT_EQ(frame(layers[1], recorders[1], ++n, {"b1"}, 300, kBytes), "!2");
    EXPECT_EQ(frame(layers[2], recorders[2], ++n, {"a2"}, 300, kBytes), "!1");
    // Within the budget nothing goes; each layer keeps its newest look whatever the budget.
    Decisions::keepWithin(each, 100 * kBytes);
    total = 0;
    for (const Decisions& d : layers) total += d.pictures();
    EXPECT_EQ(total, 4u);
    Decisions::keepWithin(each, 0);
    for (const Decisions& d : layers) EXPECT_EQ(d.looks().size(), 1u);
    EXPECT_EQ(frame(layers[2], recorders[2], ++n, {"a2"}, 300, kBytes), "!1");  // given back last
}

TEST(ReuseDecisions, ALookNotGivenBackForItsIdleFramesIsLetGo) {
    for (const std::uint64_t idle : {Decisions::kIdleFrames, Decisions::kIdleFrames + 1}) {
        Decisions d;
        RecordingLayer layer;
        frame(d, layer, 1, {"A"});
        frame(d, layer, 2, {"A"});  // learnt at frame 2
        EXPECT_EQ(frame(d, layer, 2 + idle, {"A"}), idle > Decisions::kIdleFrames ? "SA" : "!1") << idle;
    }
}

TEST(ReuseDecisions, APictureThatCannotBeMadeKeepsNoLookAndARunClosedEarlyDrawsWhatItHeld) {
    Decisions d;
    RecordingLayer layer;
    layer.refuse = true;
    frame(d, layer, 1, {"A"});
    frame(d, layer, 2, {"A"});
    EXPECT_TRUE(d.looks().empty());
    EXPECT_EQ(frame(d, layer, 3, {"A"}), "SA");
    layer.refuse = false;
    frame(d, layer, 4, {"C", "D"});
    frame(d, layer, 5, {"C", "D"});  // a look of S C D, its one picture of all three
    layer.log.clear();
    // Something else touches the layer while S and C are held: no picture covers them, so they
    // are drawn before it; being last frame's start, worth 300 vertices, they are taken.
    d.open(6, 4096);
    for (const char* draw : {"S", "C"}) {
        d.now().bytes.assign(draw, draw + 1);
        d.now().endDraw(*draw == 'S' ? 0 : 300);
        EXPECT_TRUE(d.take(layer)) << draw;
    }
    d.close(layer);
    EXPECT_EQ(layer.log, (std::vector<std::string>{"draw held 0..2", "take 2"}));
    EXPECT_EQ(d.takeOwed(), nullptr);
    // Dropped, the layer starts over.
    d.drop();
    EXPECT_TRUE(d.looks().empty());
    EXPECT_EQ(d.pictures(), 0u);
    EXPECT_EQ(frame(d, layer, 7, {"C", "D"}), "SCD");
}

}  // namespace
