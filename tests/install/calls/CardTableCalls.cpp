// The reference's card table: a patience game's cards carried and double-clicked, a card brought to
// the top of its group, Ctrl+Z and keys named by text, and the board kept in the save slot.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/QvState.h"
#include "quorvane/input/QvInputStatus.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/input/mouse/QvMouseEvent.h"
#include "quorvane/util/QvSave.h"
#include "runtime/Dynamic.h"

namespace cardtable {

// [bring-to-top]
// Puts the card after every other member of its group, so that it is drawn last, over the rest; the
// others keep their order. sort moves nothing else: no member leaves the group, no listener of the
// group hears of it, and a sprite group neither moves nor fades the card.
template <class Group, class Member>
void bringToTop(Group& group, const std::shared_ptr<Member>& card) {
    group.sort([&card](int, const auto& a, const auto& b) { return int(a == card) - int(b == card); });
    // The mouse tests the registered objects in an order of its own: made again from the state's
    // members, the card drawn last is the first one a press finds.
    quorvane::input::mouse::QvMouseEvent::reorder();
}
// [bring-to-top]

// [double-click]
// Cards are taken by a press, carried under the pointer and dropped on the pile under them; a
// double-click sends a card to its foundation.
class CardTable : public quorvane::QvState {
public:
    static constexpr double PILE_WIDTH = 40;  // a pile every 40 pixels from the left
    static constexpr double FOUNDATION_X = 200, FOUNDATION_Y = 8;

    void addCard(const std::shared_ptr<quorvane::QvSprite>& card);
    void update(double elapsed) override;

    std::shared_ptr<quorvane::QvSprite> held;           // the card the hand carries
    std::shared_ptr<quorvane::QvSprite> doubleClicked;  // noted by its handler, sent home by update
    double grabX = 0, grabY = 0;                        // where the hand took the card
};

void CardTable::addCard(const std::shared_ptr<quorvane::QvSprite>& card) {
    using quorvane::input::mouse::QvMouseEvent;
    add(card);
    QvMouseEvent::add(card, [this](const QvMouseEvent::Object& object) {
        held = std::dynamic_pointer_cast<quorvane::QvSprite>(object);
        // Where the press happened: by this update the pointer may have gone on, even let go.
        const quorvane::input::QvPointer& hand = quorvane::QvG::mouse->_leftButton->pressedAt;
        grabX = hand.x - held->x;
        grabY = hand.y - held->y;
        bringToTop(*this, held);
    });
    // Called before this state's update in the step of the second release: the update has not
    // dropped the card yet, so `held` is still this card. The handler only notes it.
    QvMouseEvent::setMouseDoubleClickCallback(card, [this](const QvMouseEvent::Object& object) {
        doubleClicked = std::dynamic_pointer_cast<quorvane::QvSprite>(object);
    });
}

void CardTable::update(double elapsed) {
    quorvane::QvState::update(elapsed);
    using quorvane::QvG;
    if (held) {
        // Carried under the pointer, and dropped where the button went up.
        const bool letGo = QvG::mouse->get_justReleased();
        const quorvane::input::QvPointer& hand = letGo ? QvG::mouse->_leftButton->releasedAt : *QvG::mouse;
        held->setPosition(hand.x - grabX, hand.y - grabY);
        if (letGo) {
            held->setPosition(std::round(held->x / PILE_WIDTH) * PILE_WIDTH, held->y);
            held = nullptr;
        }
    }
    // After the drop: sent home before it, the card would be dropped back on the pile.
    if (doubleClicked) {
        doubleClicked->setPosition(FOUNDATION_X, FOUNDATION_Y);
        doubleClicked = nullptr;
    }
}
// [double-click]

// [keys]
// Ctrl+Z: a Control key held (CONTROL is either) and Z pressed in this step.
bool undoPressed() {
    return quorvane::QvG::keys->pressed->get_CONTROL() && quorvane::QvG::keys->justPressed->get_Z();
}

// A key named by a text, as a settings file names it ("z", "Space"): in any case, by the names of
// the list only. An unknown name answers NONE, and a check of NONE asks whether no key has the
// status, so it is caught before the check.
bool justPressedByName(const std::string& name) {
    using quorvane::input::keyboard::QvKey;
    const int code = QvKey::fromString(name);
    return code != QvKey::NONE && quorvane::QvG::keys->checkStatus(code, quorvane::input::INPUT_JUST_PRESSED);
}
// [keys]

// [save-board]
// One card as the save keeps it.
struct Card {
    int pile = 0;
    int rank = 0;
    std::string suit;
    bool faceUp = false;
};

// The board as an array of records, one a card in the order the cards lie, under "board".
bool saveBoard(const std::vector<Card>& cards) {
    runtime::Dynamic board = runtime::Dynamic::array();
    for (const Card& card : cards) {
        board.asArray().push_back(runtime::Dynamic::object(
            {{"pile", card.pile}, {"rank", card.rank}, {"suit", card.suit}, {"up", card.faceUp}}));
    }
    quorvane::QvG::save->data.setField("board", board);
    return quorvane::QvG::save->flush();
}

// The board saved, or none when there is none or a record is not a card: a game that finds none
// deals anew rather than play on with cards missing.
std::optional<std::vector<Card>> loadBoard() {
    const runtime::Dynamic board = quorvane::QvG::save->data.field("board");
    if (!board.isArray()) return std::nullopt;
    std::vector<Card> cards;
    for (const runtime::Dynamic& record : board.asArray()) {
        const runtime::Dynamic pile = record.field("pile"), rank = record.field("rank"),
                               suit = record.field("suit"), up = record.field("up");
        if (!pile.isInt() || !rank.isInt() || !suit.isString() || !up.isBool()) return std::nullopt;
        cards.push_back({pile.asInt(), rank.asInt(), suit.asString(), up.asBool()});
    }
    return cards;
}
// [save-board]

}  // namespace cardtable
