/*
 * Builds a fixed dialogue panel and reveals its text over time. make runs init before handing the
 * box out; show then loads one piece and resets the typing state. From there update moves
 * visibleChars forward, voices new letters and redraws the prefix until typing turns false, after
 * which it blinks the indicator. advance jumps straight to that finished state, and hide ends
 * typing and calls the animator's hide. Positions in the text are counted in code points and
 * turned into byte offsets only for cutting.
 */
#include "game/dialogue/DialogueBox.h"

#include <cmath>

#include "InputManager.h"
#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/actor/Actor.h"
#include "game/dialogue/DialogueLine.h"
#include "game/ui/NineSlice.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/text/Wrap.h"
#include "runtime/Utf8.h"

namespace game::dialogue {

std::shared_ptr<DialogueBox> DialogueBox::make() {
    std::shared_ptr<DialogueBox> box(new DialogueBox());
    box->init();
    return box;
}

void DialogueBox::init() {
    add(ui::NineSlice::make(BOX_X, BOX_Y, BOX_W, BOX_H));

    // The portrait lands at x 240 - 32 - 10 = 198 and y 96 - 32 + 7 = 71, so it stands above the
    // box and overlaps its top edge by 7 pixels.
    portrait = quorvane::QvSprite::make(BOX_W - PORTRAIT_SIZE + PORTRAIT_X_OFFSET,
                                        BOX_Y - PORTRAIT_SIZE + PORTRAIT_Y_OFFSET);
    portrait->set_visible(false);
    portrait->scrollFactor->set(0, 0);
    add(portrait);

    actorText = quorvane::text::QvBitmapText::make(BOX_X + PADDING, BOX_Y + PADDING - 2, std::string(),
                                                   Fonts::get_glasstownBold());
    actorText->set_color(quorvane::util::QvColor(static_cast<int>(Palette::BLACK)));
    actorText->scrollFactor->set(0, 0);
    add(actorText);

    contentText = quorvane::text::QvBitmapText::make(BOX_X + PADDING, BOX_Y + PADDING + 14, std::string(),
                                                     Fonts::get_glasstown());
    contentText->set_autoSize(false);
    contentText->set_fieldWidth(INNER_W - 2 * PADDING);
    contentText->set_multiLine(true);
    contentText->set_wrap(quorvane::text::Wrap::WORD(quorvane::text::WordSplitConditions::LINE_WIDTH));
    contentText->set_color(quorvane::util::QvColor(static_cast<int>(Palette::BLACK)));
    contentText->scrollFactor->set(0, 0);
    add(contentText);

    nextIndicator = quorvane::QvSprite::make(BOX_X + BOX_W - 20, BOX_Y + BOX_H - 14);
    nextIndicator->makeGraphic(5, 3, quorvane::util::QvColor(0), true);
    auto pixels = nextIndicator->get_pixels();
    // Rows of 5, 3 and 1 black pixels make a triangle pointing down.
    for (int x = 0; x <= 4; ++x) pixels->setPixel32(x, 0, Palette::BLACK);
    for (int x = 1; x <= 3; ++x) pixels->setPixel32(x, 1, Palette::BLACK);
    pixels->setPixel32(2, 2, Palette::BLACK);
    nextIndicator->dirty = true;
    nextIndicator->set_visible(false);
    nextIndicator->scrollFactor->set(0, 0);
    add(nextIndicator);

    set_visible(false);
    anim = std::make_unique<ui::PanelAnimator>(*this, BOX_H + 8);
}

void DialogueBox::show(const DialogueLine& line, const std::shared_ptr<actor::Actor>& actor, Voice voice) {
    actorText->set_text(actor ? actor->name : line.actorId);
    // The hints are formatted before counting, so _fullLength matches the string that is shown. A
    // line without text becomes an empty piece, which the first visible update finishes without a
    // voice call.
    fullText = InputManager::formatHints(line.text.value_or(std::string()));
    _fullLength = static_cast<int>(runtime::utf8::length(fullText));
    visibleChars = 0;
    lastVisibleInt = 0;
    typing = true;
    contentText->set_text(std::string());
    nextIndicator->set_visible(false);
    anim->show();
    onVoiceChar = std::move(voice);
    if (actor) {
        voicePitch = actor->voicePitch;
        if (actor->imageProfile) {
            portrait->loadGraphic(actor->imageProfile);
            portrait->setGraphicSize(PORTRAIT_SIZE, PORTRAIT_SIZE);
            portrait->updateHitbox();
            portrait->set_visible(true);
        } else {
            // No profile graphic to show: the portrait stays hidden.
            portrait->set_visible(false);
        }
    } else {
        voicePitch = 1.0;
        portrait->set_visible(false);
    }
}

bool DialogueBox::advance() {
    if (!typing) return false;
    // lastVisibleInt stays behind here, but with typing false update does not reach the voice
    // code, and the next show resets it.
    visibleChars = _fullLength;
    contentText->set_text(fullText);
    typing = false;
    return true;
}

void DialogueBox::hide() {
    typing = false;
    nextIndicator->set_visible(false);
    anim->hide();
}

void DialogueBox::update(double elapsed) {
    QvTypedGroup::update(elapsed);
    if (!visible) return;
    if (!typing) {
        const int ticks = quorvane::QvG::game ? quorvane::QvG::game->ticks : 0;
        // Ticks 0 to 399 show the mark, 400 to 799 hide it, and so on.
        const bool on =
            static_cast<long long>(std::floor(static_cast<double>(ticks) / NEXT_BLINK_MS)) % 2 == 0;
        nextIndicator->set_visible(anim->isShown && on);
        return;
    }
    visibleChars += elapsed * CHARS_PER_SEC;
    // No return here: the clamped count still goes through the code below, which shows the last
    // letters and can voice the final one.
    if (visibleChars >= _fullLength) {
        typing = false;
        visibleChars = _fullLength;
    }
    const int n = static_cast<int>(visibleChars);
    // At most one letter is voiced per update, the newest: a first update of 0.1 seconds reaches n
    // = 3 and voices only the third. Its byte range is looked up because a letter may take several
    // bytes.
    if (n > lastVisibleInt && onVoiceChar) {
        const std::size_t from = runtime::utf8::byteOffset(fullText, static_cast<std::size_t>(n - 1));
        const std::size_t to = runtime::utf8::byteOffset(fullText, static_cast<std::size_t>(n));
        const std::string ch = fullText.substr(from, to - from);
        if (ch != " " && ch != "\n" && ch != "\t") onVoiceChar(ch, voicePitch);
        lastVisibleInt = n;
    }
    contentText->set_text(
        fullText.substr(0, runtime::utf8::byteOffset(fullText, static_cast<std::size_t>(n))));
}

}  // namespace game::dialogue
