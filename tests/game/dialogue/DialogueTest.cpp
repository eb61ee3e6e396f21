/*
 * Drives the dialogue manager and its text box without a running game, by stepping keys, time and
 * tweens by hand. startDialogue() splits lines into pieces of up to 80 characters and queues them;
 * the box types one piece at a time at 30 characters a second, and Interact first completes the
 * typing, then moves on. Start and end show up as events that stay in the model's bus, since
 * nothing here flushes it. Tests of the conversation go through dialogue() and frame(), tests of
 * the box alone through makeBox().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InputManager.h"
#include "game/GameModel.h"
#include "game/Palette.h"
#include "game/actor/Actor.h"
#include "game/actor/ActorManager.h"
#include "game/dialogue/BoxDialogueManager.h"
#include "game/dialogue/DialogueBox.h"
#include "game/dialogue/DialogueLine.h"
#include "game/event/EventBus.h"
#include "game/sfx/SfxManager.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/KeyInput.h"

namespace {

using game::dialogue::BoxDialogueManager;
using game::dialogue::DialogueBox;
using game::dialogue::DialogueLine;
using quorvane::input::keyboard::QvKey;

std::shared_ptr<DialogueLine> line(const std::string& text, const std::string& who = "tibby") {
    return std::make_shared<DialogueLine>(who, text);
}

std::string letters(int n, char c = 'a') { return std::string(static_cast<std::size_t>(n), c); }

class DialogueTest : public ::testing::Test {
protected:
    // The global tween manager is set before a box is shown, as the slide in and out runs on it.
    // With the gamepad off, hint tokens read as keyboard labels, so {Interact} becomes E. The 48
    // by 40 profile is deliberately not square: the portrait must still come out at 32 by 32.
    void SetUp() override {
        tweens = quorvane::tweens::QvTweenManager::make();
        quorvane::tweens::QvTween::globalManager = tweens;
        InputManager::usingGamepad = false;
        auto cat = std::make_shared<game::actor::Actor>();
        cat->id = "tibby";
        cat->name = "Tibby";
        cat->voicePitch = 1.2;
        cat->imageProfile = quorvane::graphics::QvGraphic::fromBitmapData(
            std::make_shared<kit::display::BitmapData>(48, 40, true, 0xFF112233), false,
            "dialogue-test-profile");
        model.actors->actors.set("tibby", cat);
    }
    // The manager shares the box, so it is released before the box is destroyed. The tween and
    // game globals are cleared last, or the next test would start with the ones made here.
    void TearDown() override {
        manager.reset();
        if (box) box->destroy();
        tweens->clear();
        quorvane::tweens::QvTween::globalManager = nullptr;
        quorvane::QvG::game = nullptr;
    }

    // Built on first use and then kept, so tests that only need a box never create a manager.
    // Tests may touch manager and box directly only after one call of this.
    BoxDialogueManager& dialogue() {
        if (!manager) {
            manager = std::make_unique<BoxDialogueManager>(
                model.actors, std::make_shared<game::sfx::SfxManager>(), model.bus);
            box = manager->box;
        }
        return *manager;
    }
    std::shared_ptr<DialogueBox> makeBox() {
        box = DialogueBox::make();
        return box;
    }
    // One update step in which Interact was, or was not, just pressed.
    void frame(bool interact) {
        if (interact) keys.down(QvKey::E);
        keys.step();
        dialogue().update(1.0 / 60);
        if (interact) {
            keys.up(QvKey::E);
            keys.step();
        }
    }
    // Reads the queue without emptying it, so the result is the full history of the test so far.
    std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& e : model.bus->queue) names.emplace_back(e.name());
        return names;
    }

    game::testbed::TraceCapture traces;
    game::testbed::KeyInput keys;
    std::shared_ptr<quorvane::tweens::QvTweenManager> tweens;
    game::GameModel model;
    std::unique_ptr<BoxDialogueManager> manager;
    std::shared_ptr<DialogueBox> box;
    std::vector<std::string> voiced;
    // The pitch is cut to three characters: 1.2 prints as "1.200000" and is recorded as "1.2".
    DialogueBox::Voice voice = [this](const std::string& c, double pitch) {
        voiced.push_back(c + "@" + std::to_string(pitch).substr(0, 3));
    };
};

TEST_F(DialogueTest, SplitsLinesBetweenWordsUpToEightyCharacters) {
    auto exact = line(letters(80));
    auto pieces = BoxDialogueManager::splitLine(exact);
    ASSERT_EQ(pieces.size(), 1u);
    // A line that fits comes back as the same object, not as a copy.
    EXPECT_EQ(pieces[0], exact);

    // 40 + blank + 40 = 81 characters: the blank at the break goes.
    pieces = BoxDialogueManager::splitLine(line(letters(40) + " " + letters(40, 'b')));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(*pieces[0]->text, letters(40));
    EXPECT_EQ(*pieces[1]->text, letters(40, 'b'));
    // The speaker is carried over to the later pieces too.
    EXPECT_EQ(*pieces[1]->actorId, "tibby");

    // A word longer than the limit is not cut: the 100 letters form a piece of their own, and the
    // words around it keep theirs.
    pieces = BoxDialogueManager::splitLine(line("Hi " + letters(100) + " there"));
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(*pieces[0]->text, "Hi");
    EXPECT_EQ(*pieces[1]->text, letters(100));
    EXPECT_EQ(*pieces[2]->text, "there");

    // Characters, not bytes: 80 two-byte letters still fit.
    std::string accented;
    for (int i = 0; i < 80; ++i) accented += "\xC3\xA9";
    EXPECT_EQ(BoxDialogueManager::splitLine(line(accented)).size(), 1u);
}

TEST_F(DialogueTest, LinesAreNeverJoinedAndQueueBehindARunningConversation) {
    dialogue().startDialogue({line(letters(50)), line(letters(50, 'b'))});
    ASSERT_EQ(manager->lines.size(), 2u);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"DialogueStarted"});
    // A start during a conversation only appends: the line index and the text on show stay put,
    // and no second DialogueStarted is queued.
    dialogue().startDialogue({line("later")});
    ASSERT_EQ(manager->lines.size(), 3u);
    EXPECT_EQ(manager->lineIdx, 0);
    EXPECT_EQ(box->fullText, letters(50));

    frame(true);  // the first update after a start never advances
    EXPECT_TRUE(box->typing);
    frame(true);  // completes the typing
    EXPECT_FALSE(box->typing);
    EXPECT_EQ(manager->lineIdx, 0);
    // Each further line takes two presses, one to bring it up and one to complete its typing.
    for (int piece = 1; piece < 3; ++piece) {
        frame(true);
        EXPECT_EQ(manager->lineIdx, piece);
        frame(true);
    }
    EXPECT_EQ(box->fullText, "later");
    frame(true);
    EXPECT_FALSE(manager->active);
    // A press after the end must neither restart the conversation nor queue another DialogueEnded.
    frame(true);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"DialogueStarted", "DialogueEnded"}));
}

TEST_F(DialogueTest, ARestartInTheEndingFrameStartsAfresh) {
    dialogue().startDialogue({line("one")});
    // Uses up the first update, in which a press would be ignored, so that the next two presses
    // count.
    frame(false);
    frame(true);  // complete
    frame(true);  // end
    dialogue().startDialogue({line("two")});
    EXPECT_TRUE(manager->active);
    EXPECT_EQ(box->fullText, "two");
    EXPECT_EQ(eventNames(),
              (std::vector<std::string>{"DialogueStarted", "DialogueEnded", "DialogueStarted"}));
}

TEST_F(DialogueTest, LinesOfOnlyBlanksStartNothing) {
    // At 90 blanks the line is over the limit and gets split; blanks at the breaks go, so no piece
    // is left to show.
    dialogue().startDialogue({line(std::string(90, ' '))});
    EXPECT_FALSE(manager->active);
    EXPECT_TRUE(model.bus->queue.empty());
    EXPECT_FALSE(box->visible);
}

TEST_F(DialogueTest, TypesThirtyCharactersASecondWithABlipPerNewLetter) {
    makeBox();
    std::string text;
    for (int i = 0; i < 20; ++i) text += "ab ";  // 60 characters, every third a blank
    box->show(*line(text), nullptr, voice);
    int updates = 0;
    while (box->typing && updates < 500) {
        box->update(1.0 / 60);
        ++updates;
    }
    // 60 characters at 30 a second take 2 seconds, or 120 updates; the tolerance of one allows for
    // rounding in the summed steps.
    EXPECT_NEAR(updates, 120, 1);
    EXPECT_EQ(box->contentText->text, text);
    // Every second update a new character; blanks are silent.
    ASSERT_EQ(voiced.size(), 40u);
    EXPECT_EQ(voiced[0], "a@1.0");
    EXPECT_EQ(voiced[1], "b@1.0");
}

TEST_F(DialogueTest, ALongStepTypesManyLettersWithOneBlip) {
    makeBox();
    box->show(*line("abcdefghijklmnopqrstuvwxyz"), model.actors->getActorById("tibby"), voice);
    // Half a second at 30 characters a second types 15 letters, up to "o", and only that last one
    // is voiced.
    box->update(0.5);
    EXPECT_EQ(box->contentText->text, "abcdefghijklmno");
    EXPECT_EQ(voiced, std::vector<std::string>{"o@1.2"});
    // advance() returns true when it completes the typing and false when the line was already
    // complete. The letters it reveals stay silent: lastVisibleInt remains at 15, and the update
    // that follows adds no blip.
    EXPECT_TRUE(box->advance());
    EXPECT_EQ(box->contentText->text, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(box->lastVisibleInt, 15);
    EXPECT_FALSE(box->advance());
    box->update(1.0 / 60);
    EXPECT_EQ(voiced.size(), 1u);
}

TEST_F(DialogueTest, NextMarkBlinksOnlyWhenCompleteAndShown) {
    quorvane::QvG::game = std::make_shared<quorvane::QvGame>(0, 0, std::nullopt, 60, 60, true);
    makeBox();
    box->show(*line("ok"), nullptr, voice);
    box->update(0.01);
    EXPECT_FALSE(box->nextIndicator->visible);
    box->advance();
    tweens->update(1);  // slid in
    struct Row {
        int ticks;
        bool on;
    };
    // The mark is on while ticks / 400, rounded down, is even: 399 gives 0, 400 and 799 give 1,
    // and 800 gives 2.
    for (const Row row : std::vector<Row>{{0, true}, {399, true}, {400, false}, {799, false}, {800, true}}) {
        SCOPED_TRACE(row.ticks);
        quorvane::QvG::game->ticks = row.ticks;
        box->update(1.0 / 60);
        EXPECT_EQ(box->nextIndicator->visible, row.on);
    }
    box->hide();
    // Tick 0 falls in the lit half of the blink, so only the hiding can keep the mark dark.
    quorvane::QvG::game->ticks = 0;
    box->update(1.0 / 60);
    EXPECT_FALSE(box->nextIndicator->visible);  // sliding out
}

TEST_F(DialogueTest, HintTokensAreTypedAsTheirLabels) {
    makeBox();
    box->show(*line("Press {Interact}!"), nullptr, voice);
    EXPECT_EQ(box->fullText, "Press E!");
    // Seven characters take 7/30 s; the small extra keeps rounding from leaving the count at six.
    // The token counts as the one letter E, because it is replaced before typing starts.
    box->update(7.0 / 30 + 1e-9);
    EXPECT_EQ(box->contentText->text, "Press E");
    box->update(1);
    EXPECT_FALSE(box->typing);
}

TEST_F(DialogueTest, LayoutNameAndPortrait) {
    makeBox();
    EXPECT_FALSE(box->visible);
    EXPECT_DOUBLE_EQ(box->portrait->x, 198);
    EXPECT_DOUBLE_EQ(box->portrait->y, 71);
    EXPECT_DOUBLE_EQ(box->actorText->x, 8);
    EXPECT_DOUBLE_EQ(box->actorText->y, 102);
    EXPECT_DOUBLE_EQ(box->contentText->x, 8);
    EXPECT_DOUBLE_EQ(box->contentText->y, 118);
    EXPECT_EQ(box->contentText->get_fieldWidth(), 192);
    EXPECT_DOUBLE_EQ(box->nextIndicator->x, 220);
    EXPECT_DOUBLE_EQ(box->nextIndicator->y, 146);
    auto mark = box->nextIndicator->get_pixels();
    // The samples follow a slanted left edge: row 2 is still clear at x 1 and black from x 2.
    EXPECT_EQ(mark->getPixel32(0, 0), game::Palette::BLACK);
    EXPECT_EQ(mark->getPixel32(0, 1), 0u);
    EXPECT_EQ(mark->getPixel32(2, 2), game::Palette::BLACK);
    EXPECT_EQ(mark->getPixel32(1, 2), 0u);

    // An id without an actor serves as the name itself, with no portrait and the neutral pitch.
    box->show(*line("hello", "nobody"), nullptr, voice);
    EXPECT_EQ(box->actorText->text, "nobody");
    EXPECT_FALSE(box->portrait->visible);
    EXPECT_DOUBLE_EQ(box->voicePitch, 1.0);
    box->show(*line("hello"), model.actors->getActorById("tibby"), voice);
    EXPECT_EQ(box->actorText->text, "Tibby");
    EXPECT_TRUE(box->portrait->visible);
    EXPECT_DOUBLE_EQ(box->portrait->width, 32);
    EXPECT_DOUBLE_EQ(box->portrait->height, 32);

    // A character without a profile picture: no portrait, its own pitch.
    auto plain = std::make_shared<game::actor::Actor>();
    plain->name = "Plain";
    plain->voicePitch = 0.8;
    // The box last showed Tibby, so the portrait has to be hidden again and the pitch of 1.2
    // replaced.
    box->show(*line("hi"), plain, voice);
    EXPECT_FALSE(box->portrait->visible);
    EXPECT_DOUBLE_EQ(box->voicePitch, 0.8);
}

}  // namespace
