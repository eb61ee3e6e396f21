// The reference's card table (tests/install/calls/CardTableCalls.cpp) does what its pages say: run
// through the game object's own steps, with the engine's mouse-event manager as a plugin.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"
#include "quorvane/group/QvTypedSpriteGroup.h"
#include "quorvane/input/mouse/QvMouseEventManager.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "quorvane/system/frontEnds/PluginFrontEnd.h"
#include "quorvane/util/QvSharedObject.h"
#include "tests/install/calls/CardTableCalls.cpp"
#include "tests/quorvane/input/InputStage.h"
#include "tests/quorvane/input/MouseWorld.h"
#include "tests/quorvane/support/ScratchSaveFolder.h"

namespace {

using kit::events::MouseEvent;
using quorvane::QvG;
using quorvane::QvSprite;
using quorvane::input::keyboard::QvKey;
using quorvane::input::mouse::QvMouseEvent;
using quorvane::input::mouse::QvMouseEventManager;

struct CardTableTest : ::testing::Test {
    CardTableTest() {
        QvMouseEvent::globalManager = QvG::plugins->addPlugin(manager);
        QvG::inputs->list.push_back(world.mouse);
        QvG::switchState(table);
        QvG::game->step();  // the switch, which drops every registration made before it
    }
    ~CardTableTest() override {
        QvG::plugins->remove(manager);
        manager->destroy();
        QvMouseEvent::globalManager = nullptr;
    }
    std::shared_ptr<QvSprite> card(double x, double y) {
        auto made = QvSprite::make(x, y);
        made->makeGraphic(20, 30, 0xFFFFFFFF);
        table->addCard(made);
        return made;
    }
    void step(double x, double y, const std::string& button = "") {
        world.moveTo(x, y);
        if (!button.empty()) world.send(button);
        QvG::game->step();
    }
    std::vector<QvSprite*> order() const {
        std::vector<QvSprite*> out;
        for (const auto& member : table->members) out.push_back(dynamic_cast<QvSprite*>(member.get()));
        return out;
    }

    quorvane::testbed::MouseWorld world;
    std::shared_ptr<QvMouseEventManager> manager = std::make_shared<QvMouseEventManager>();
    std::shared_ptr<cardtable::CardTable> table = std::make_shared<cardtable::CardTable>();
};

// The second release's double-click handler runs before the state's update drops the card, so the
// card noted there goes home after the drop, not under it.
TEST_F(CardTableTest, ADoubleClickedCardGoesHomeAfterTheDrop) {
    auto a = card(40, 100);
    step(45, 105);
    step(45, 105, MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(table->held, a);
    step(60, 110);
    EXPECT_EQ(a->x, 55);
    step(60, 110, MouseEvent::MOUSE_UP);  // dropped on the pile at 40
    EXPECT_EQ(table->held, nullptr);
    EXPECT_EQ(a->x, 40);
    EXPECT_EQ(a->y, 105);
    step(45, 110, MouseEvent::MOUSE_DOWN);
    step(45, 110, MouseEvent::MOUSE_UP);  // the second click, at the same ticks
    EXPECT_EQ(table->held, nullptr);
    EXPECT_EQ(a->x, cardtable::CardTable::FOUNDATION_X);
    EXPECT_EQ(a->y, cardtable::CardTable::FOUNDATION_Y);
}

// A card is taken where the press happened and dropped where the button went up, whether the
// press, the moves and the release come with an update after each or all between two updates, and
// wherever the pointer went after the release.
TEST_F(CardTableTest, ACardDraggedInOneGapLandsWhereItWasLetGo) {
    struct Act {
        double x, y;
        std::string button;
    };
    const struct Row {
        const char* what;
        std::vector<Act> acts;
    } rows[] = {
        {"press, move, release",
         {{45, 105, MouseEvent::MOUSE_DOWN}, {125, 112, ""}, {125, 112, MouseEvent::MOUSE_UP}}},
        {"press, move, release, move on",
         {{45, 105, MouseEvent::MOUSE_DOWN}, {125, 112, ""}, {125, 112, MouseEvent::MOUSE_UP}, {200, 10, ""}}},
    };
    for (const Row& row : rows) {
        for (const bool slowly : {true, false}) {
            auto a = card(40, 100);
            for (const Act& act : row.acts) {
                world.moveTo(act.x, act.y);
                if (!act.button.empty()) world.send(act.button);
                if (slowly) QvG::game->step();
            }
            // A release that came with its press shows an update later.
            QvG::game->step();
            QvG::game->step();
            const char* how = slowly ? ", slowly" : ", in one gap";
            EXPECT_EQ(table->held, nullptr) << row.what << how;
            EXPECT_EQ(a->x, 120) << row.what << how;  // the pile under 120 across
            EXPECT_EQ(a->y, 107) << row.what << how;
            a->destroy();
        }
    }
}

// A card taken is drawn last and, the hit order made again, found first by the next press where it
// lies over a card registered after it.
TEST_F(CardTableTest, ACardTakenIsDrawnAndHitOnTop) {
    auto a = card(0, 0);
    auto b = card(10, 0);
    EXPECT_EQ(order(), (std::vector<QvSprite*>{a.get(), b.get()}));
    step(5, 5, MouseEvent::MOUSE_DOWN);  // only a lies there
    step(5, 5, MouseEvent::MOUSE_UP);
    EXPECT_EQ(order(), (std::vector<QvSprite*>{b.get(), a.get()}));
    step(15, 5, MouseEvent::MOUSE_DOWN);  // both lie there; b was registered last
    EXPECT_EQ(table->held, a);
    step(15, 5, MouseEvent::MOUSE_UP);
}

// In a sprite group with an empty slot: the card goes last, the rest keep their order, and nothing
// is moved or faded again.
TEST_F(CardTableTest, BringingToTopInASpriteGroupMovesAndFadesNothing) {
    auto group = quorvane::group::QvTypedSpriteGroup<QvSprite>::make(100, 0);
    group->set_alpha(0.5);
    std::vector<std::shared_ptr<QvSprite>> sprites;
    for (int i = 0; i < 3; ++i) sprites.push_back(group->add(QvSprite::make(10 * i, 0)));
    group->remove(sprites[1]);
    cardtable::bringToTop(*group, sprites[0]);
    std::vector<QvSprite*> members;
    for (const auto& member : group->get_members()) members.push_back(member.get());
    EXPECT_EQ(members, (std::vector<QvSprite*>{nullptr, sprites[2].get(), sprites[0].get()}));
    EXPECT_EQ(sprites[0]->x, 100);
    EXPECT_EQ(sprites[0]->alpha, 0.5);
    group->destroy();
}

struct CardTableKeysTest : ::testing::Test {
    CardTableKeysTest() { fresh(); }
    ~CardTableKeysTest() override {
        QvG::keys->destroy();
        QvG::keys = saved;
    }
    // A keyboard of its own with no key down.
    void fresh() {
        if (QvG::keys != saved) QvG::keys->destroy();
        QvG::keys = std::make_shared<quorvane::input::keyboard::QvKeyboard>();
    }
    // The keys go down, then a step. Letters come with their character, as the platform sends them.
    void step(const std::vector<int>& codes = {}) {
        for (int code : codes) {
            const int character = code >= QvKey::A && code <= QvKey::Z ? code - QvKey::A + 'a' : 0;
            kit::events::KeyboardEvent event(kit::events::KeyboardEvent::KEY_DOWN, true, false, character,
                                             code);
            stage.stage->dispatchEvent(event);
        }
        QvG::keys->update();
    }

    quorvane::testbed::InputStage stage;
    std::shared_ptr<quorvane::input::keyboard::QvKeyboard> saved = QvG::keys;
};

TEST_F(CardTableKeysTest, KeysByName) {
    struct Case {
        const char* name;
        std::vector<int> down;
        bool pressed;
    };
    const Case cases[] = {
        {"space", {QvKey::SPACE}, true},
        {"Space", {QvKey::SPACE}, true},
        {"space ", {QvKey::SPACE}, false},  // no trimming
        {"ctrl", {QvKey::CONTROL}, false},  // no other words for a key
        {"control", {QvKey::CONTROL}, true},
        {"scroll_lock", {QvKey::SCROLL_LOCK}, true},
        {"scrolllock", {QvKey::SCROLL_LOCK}, false},
        {"enter", {QvKey::SPACE}, false},
        {"any", {QvKey::A}, true},
        {"none", {}, false},  // NONE would ask whether no key went down
    };
    for (const Case& c : cases) {
        fresh();
        step(c.down);
        EXPECT_EQ(cardtable::justPressedByName(c.name), c.pressed) << '"' << c.name << '"';
    }
}

TEST_F(CardTableKeysTest, UndoIsControlHeldAndZPressed) {
    step({QvKey::Z});
    EXPECT_FALSE(cardtable::undoPressed());
    fresh();
    step({QvKey::CONTROL});
    step({QvKey::Z});
    EXPECT_TRUE(cardtable::undoPressed());
    step();  // Z held on: not pressed in this step
    EXPECT_FALSE(cardtable::undoPressed());
}

struct CardTableSaveTest : ::testing::Test {
    CardTableSaveTest() { EXPECT_TRUE(QvG::save->bind("cards")); }
    ~CardTableSaveTest() override { QvG::save->destroy(); }
    static std::vector<std::string> texts(const std::vector<cardtable::Card>& cards) {
        std::vector<std::string> out;
        for (const auto& c : cards)
            out.push_back(std::to_string(c.pile) + " " + std::to_string(c.rank) + " " + c.suit +
                          (c.faceUp ? " up" : " down"));
        return out;
    }

    tests::ScratchSaveFolder folder{"qvcards"};
};

TEST_F(CardTableSaveTest, TheBoardReadsBackFromItsFile) {
    const std::vector<cardtable::Card> cards = {
        {0, 13, "spades", false}, {0, 12, "hearts", true}, {3, 1, "clubs", true}};
    ASSERT_TRUE(cardtable::saveBoard(cards));
    // Bound afresh with no slot open: the data comes from the file.
    QvG::save->destroy();
    quorvane::util::QvSharedObject::all.reset();
    ASSERT_TRUE(QvG::save->bind("cards"));
    const auto back = cardtable::loadBoard();
    ASSERT_TRUE(back);
    EXPECT_EQ(texts(*back), texts(cards));
}

TEST_F(CardTableSaveTest, NoBoardWhereARecordIsNoCard) {
    using runtime::Dynamic;
    const auto record = [](Dynamic rank, bool withUp) {
        Dynamic card = Dynamic::object({{"pile", 1}, {"rank", rank}, {"suit", "clubs"}});
        if (withUp) card.setField("up", true);
        return card;
    };
    EXPECT_FALSE(cardtable::loadBoard());  // nothing saved
    for (const Dynamic& board : {Dynamic("cards"), Dynamic::array({record(4, true), record(5, false)}),
                                 Dynamic::array({record(3.5, true)}), Dynamic::array({Dynamic(7)})}) {
        QvG::save->data.setField("board", board);
        EXPECT_FALSE(cardtable::loadBoard()) << board.toString();
    }
    QvG::save->data.setField("board", Dynamic::array({record(4, true)}));
    const auto one = cardtable::loadBoard();
    ASSERT_TRUE(one);
    EXPECT_EQ(texts(*one), (std::vector<std::string>{"1 4 clubs up"}));
}

}  // namespace
