#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "KeyInput.h"
#include "game/Player.h"
#include "game/actor/Actor.h"
#include "game/event/EventBus.h"
#include "game/location/Location.h"
#include "game/store/StoreManager.h"
#include "game/task/EscortFollower.h"
#include "game/task/Task.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/math/QvPoint.h"

namespace {

using game::Player;
using game::task::EscortFollower;
using game::task::TaskState;
using quorvane::input::keyboard::QvKey;

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.image("assets/images/cat.png")
            .text("assets/data/store.json", R"([{"id": "shoes", "price": 0, "speedBonus": 30}])")
            .install();
        store = std::make_shared<game::store::StoreManager>(nullptr, bus);
        player = Player::make(100, 50, store);
    }
    void TearDown() override { player->destroy(); }

    // Holds the keys for two updates of half a second: the second moves by the velocity the first chose.
    std::string move(const std::vector<int>& keys) {
        for (int k : keys) input.down(k);
        input.step();
        player->setPosition(100, 50);
        player->update(0.5);
        player->update(0.5);
        for (int k : keys) input.up(k);
        input.step();
        const std::string out = std::to_string(int(player->x)) + "," + std::to_string(int(player->y));
        player->velocity->set(0, 0);
        return out;
    }

    game::testbed::TraceCapture traces;
    game::testbed::TempAssets assets;
    game::testbed::KeyInput input;
    std::shared_ptr<game::event::EventBus> bus = std::make_shared<game::event::EventBus>();
    std::shared_ptr<game::store::StoreManager> store;
    std::shared_ptr<Player> player;
};

TEST_F(PlayerTest, HitboxAndSteering) {
    EXPECT_EQ(player->width, 6);
    EXPECT_EQ(player->height, 6);
    EXPECT_EQ(player->offset->x, 1);
    EXPECT_EQ(player->offset->y, 3);
    EXPECT_EQ(player->allowCollisions, 0x1111);
    struct Case {
        std::vector<int> keys;
        const char* at;
    };
    const Case cases[] = {
        {{}, "100,50"},
        {{QvKey::UP}, "100,20"},
        {{QvKey::S}, "100,80"},
        {{QvKey::UP, QvKey::DOWN}, "100,20"},    // up wins
        {{QvKey::LEFT, QvKey::RIGHT}, "70,50"},  // left wins
        {{QvKey::W, QvKey::D}, "130,20"},        // diagonals are not normalised
    };
    for (const Case& c : cases) EXPECT_EQ(move(c.keys), c.at) << c.at;
    store->purchased.set("shoes", true);
    EXPECT_EQ(move({QvKey::RIGHT}), "145,50");  // 60 + 30 pixels a second
}

TEST_F(PlayerTest, FrozenMovesOnceByTheVelocityChosenBefore) {
    input.down(QvKey::LEFT);
    input.step();
    player->update(0.5);
    player->frozen = true;  // as the world does after the cat's own update
    player->update(0.5);
    EXPECT_EQ(player->x, 70);
    player->update(0.5);
    EXPECT_EQ(player->x, 70);
    EXPECT_EQ(player->velocity->x, 0);
}

TEST_F(PlayerTest, FollowerLeashAndDelivery) {
    auto task = std::make_shared<game::task::Task>();
    task->state = TaskState::PickedUp;
    struct Case {
        double fromX;
        double elapsed;
        double toX;
    };
    const Case cases[] = {
        {86, 1, 86},     // 14 pixels: on the leash, no move
        {80, 1, 86},     // 20 pixels: 6 pixels closes to the leash
        {80, 0.05, 83},  // but never faster than 60 pixels a second
    };
    for (const Case& c : cases) {
        task->escortX = c.fromX;
        task->escortY = 50;
        auto follower = EscortFollower::make(task, player, nullptr);
        EXPECT_EQ(follower->x, c.fromX);
        follower->update(c.elapsed);
        EXPECT_DOUBLE_EQ(follower->x, c.toX) << c.fromX << " " << c.elapsed;
        EXPECT_EQ(task->escortX, follower->x);
        EXPECT_EQ(follower->frameWidth, 8);  // no character: a white square
        follower->destroy();
    }
    task->escortX = 80;
    auto follower = EscortFollower::make(task, player, nullptr);
    player->frozen = true;
    task->escortX = 0;
    follower->update(1);
    EXPECT_EQ(follower->x, 80);  // waits while frozen, the task's position untouched
    EXPECT_EQ(task->escortX, 0);
    player->frozen = false;
    task->state = TaskState::Delivered;
    follower->update(1);
    EXPECT_FALSE(follower->alive);
    EXPECT_FALSE(follower->exists);
    EXPECT_EQ(task->escortX, 0);
    follower->destroy();
}

// The cat (at 100, 50) in reach of the second of two destinations: the follower leaves its leash
// for that one, up to its point; with the cat out of every destination's reach it keeps the leash.
TEST_F(PlayerTest, FollowerWalksUpToTheDestinationTheCatReached) {
    const auto place = [](double x, double y) {
        auto p = std::make_shared<game::location::Location>();
        p->x = x, p->y = y;
        return p;
    };
    auto task = std::make_shared<game::task::Task>();
    task->state = TaskState::PickedUp;
    struct Case {
        double toX, toY;  // the second destination; the first lies far off
        double elapsed;
        double x, y;  // where the follower, starting at (80, 50), ends up
    };
    const Case cases[] = {
        {110, 50, 1, 110, 50},   // 30 pixels away, it arrives and stands on the point
        {110, 50, 0.1, 86, 50},  // at no more than 60 pixels a second
        {100, 62, 1, 100, 62},   // beyond the cat, off the line to it
        {100, 66.5, 1, 86, 50},  // 16.5 pixels from the cat: out of reach, the leash holds
        {116, 50, 1, 116, 50},   // exactly 16 pixels is in reach
    };
    for (const Case& c : cases) {
        task->tos = {place(400, 400), place(c.toX, c.toY)};
        task->escortX = 80;
        task->escortY = 50;
        auto follower = EscortFollower::make(task, player, nullptr);
        follower->update(c.elapsed);
        EXPECT_NEAR(follower->x, c.x, 1e-9) << c.toX << "," << c.toY << " " << c.elapsed;
        EXPECT_NEAR(follower->y, c.y, 1e-9) << c.toX << "," << c.toY << " " << c.elapsed;
        EXPECT_EQ(task->escortX, follower->x);
        EXPECT_EQ(task->escortY, follower->y);
        follower->destroy();
    }
}

}  // namespace
