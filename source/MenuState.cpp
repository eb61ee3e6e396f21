/*
 * Builds the title entries from the state of the save, then waits for input once the fade from
 * black has ended. Moving changes the selected index and redraws the entries; choosing one either
 * asks for confirmation or starts a fade to black whose end switches the state. Two flags guard
 * the input: ready holds it back until the opening fade is over, and transitioning shuts it off
 * once a choice has been made. The music is shared with the other screens, so it is started only
 * if none is playing.
 */
#include "MenuState.h"

#include <cmath>
#include <string>

#include "CreditsState.h"
#include "GameState.h"
#include "InputManager.h"
#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/save/SaveManager.h"
#include "game/ui/UIText.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/QvSprite.h"
#include "quorvane/input/mouse/QvMouse.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSharedObject.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"

const runtime::Class& MenuState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<MenuState>("MenuState").parent<quorvane::QvState>().done();
    return c;
}
QV_REGISTER_CLASS(MenuState)

namespace {

constexpr const char* MUSIC_FILE = "assets/sounds/music/jazzollie.ogg";

// Only the New Game entry depends on the flag; it becomes the question while a second press is
// awaited.
std::string label(MenuOption option, bool confirmNewGame) {
    switch (option) {
        case MenuOption::Continue:
            return "CONTINUE";
        case MenuOption::NewGame:
            return confirmNewGame ? "ERASE SAVE? PRESS AGAIN" : "NEW GAME";
        case MenuOption::Credits:
            return "CREDITS";
    }
    return "";
}

// The slot refuses to write: it could not read its file, a write failed, or its folder would not
// take a file already when the game started.
bool savingFails() {
    // With no save slot at all this is false, so no note is shown.
    const auto& save = quorvane::QvG::save;
    return save && (save->status.is<quorvane::util::QvSaveStatus::SAVE_ERROR>() ||
                    save->status.is<quorvane::util::QvSaveStatus::LOAD_ERROR>() ||
                    (save->get_sharedObject() && !save->get_sharedObject()->canWrite()));
}

// The maker is copied into the callback and used only when the fade ends, so the next screen is
// not built while this one is still fading.
void fadeOutTo(quorvane::util::typeLimit::StateMaker maker) {
    quorvane::QvG::camera->fade(static_cast<int>(0xFF000000u), 0.4, false, [maker] {
        quorvane::QvG::switchState(quorvane::util::typeLimit::NextState::fromMaker(maker));
    });
}

}  // namespace

MenuState::MenuState() = default;
MenuState::~MenuState() = default;

void MenuState::create() {
    using quorvane::QvG;
    QvState::create();
    if (QvG::mouse) QvG::mouse->set_visible(true);
    // An empty list takes off filters an earlier screen may have left on the game.
    if (QvG::game) QvG::game->setFilters(quorvane::QvGame::FilterList{});
    // Until this callback runs, update ignores the keys.
    QvG::camera->fade(static_cast<int>(0xFF000000u), 0.5, true, [this] { ready = true; });

    // Held by reference, so the test after the block sees the slot as it is then, not as it was
    // here.
    auto& music = QvG::sound->music;
    if (!music || !music->get_playing()) {
        auto track = QvG::sound->recycleMusic();
        track->loadEmbedded(MUSIC_FILE);
        // Starts silent; the tween below raises it to 0.5 in 1.5 seconds.
        track->set_volume(0);
        track->looped = true;
        track->loopUntil = -1;
        track->autoDestroy = false;
        track->play();
    }
    // Every visit brings the one track back to its menu level, whatever the play screen left.
    if (music) {
        // An older tween still running on the track would pull its volume against the new one.
        quorvane::tweens::QvTween::cancelTweensOf(runtime::Dynamic(music));
        quorvane::tweens::QvTween::tween(runtime::Dynamic(music), runtime::Dynamic::object({{"volume", 0.5}}),
                                         1.5);
    }

    auto picture = quorvane::QvSprite::make(0, 0, "assets/images/title.png");
    // A title without its picture (the file missing or spoiled, and named on standard error) stays
    // black: the engine's placeholder would only draw a stray logo in the corner.
    if (!picture->graphic) picture->set_visible(false);
    add(picture);

    // Continue appears only with a save to load, and then comes first, so it is the entry selected
    // at the start.
    if (game::save::SaveManager::hasSave())
        options = {MenuOption::Continue, MenuOption::NewGame, MenuOption::Credits};
    else
        options = {MenuOption::NewGame, MenuOption::Credits};
    game::save::SaveManager::tellUnknownVersion();
    const int n = static_cast<int>(options.size());
    for (int i = 0; i < n; ++i) {
        auto text = quorvane::text::QvBitmapText::make(0, 0, std::string(), game::Fonts::get_glasstownBold());
        text->scrollFactor->set(0, 0);
        // Stacks the entries up from the bottom with 8 pixels to spare. At a height of 160, three
        // entries stand at y = 119, 130 and 141; two stand at 130 and 141.
        text->y = QvG::height - (n - i) * LINE_H - 8;
        optionTexts.push_back(text);
        add(text);
    }
    // The texts were made empty; this gives them their words, colours and x positions.
    refresh();
    // Over the sky, clear of the entries: progress made now would be lost at the end.
    if (savingFails()) {
        note = game::ui::UIText::make(NOTE_X, NOTE_Y, "Cannot save", game::Fonts::get_glasstown(),
                                      game::Palette::RED);
        game::ui::UIText::outline(*note);
        add(note);
    }
}

void MenuState::refresh() {
    // Text i belongs to option i, so both lists must keep the same order and length.
    for (std::size_t i = 0; i < optionTexts.size(); ++i) {
        auto& text = optionTexts[i];
        const std::string name = label(options[i], confirmNewGame);
        if (static_cast<int>(i) == selectedIdx) {
            text->set_text("> " + name + " <");
            text->set_color(game::Palette::YELLOW);
        } else {
            text->set_text(name);
            text->set_color(game::Palette::WHITE);
        }
        // Measured after the text is set, since the markers widen the selected entry. Adding 0.5
        // before the floor rounds to a whole pixel: in a width of 240, a text 101 wide gives 69.5
        // and lands at 70.
        text->x = std::floor((quorvane::QvG::width - text->get_width()) * 0.5 + 0.5);
    }
}

void MenuState::update(double elapsed) {
    QvState::update(elapsed);
    // Without the second test, another press during the fade could choose again and start a second
    // switch.
    if (!ready || transitioning) return;
    const int n = static_cast<int>(options.size());
    if (InputManager::justPressed(InputManager::Up)) {
        // Moving away withdraws the erase question, so it must be asked afresh on return.
        confirmNewGame = false;
        // Adding n keeps the remainder from going negative: from 0 of 3 entries, (0 - 1 + 3) % 3
        // selects 2, the last.
        selectedIdx = (selectedIdx - 1 + n) % n;
        refresh();
    } else if (InputManager::justPressed(InputManager::Down)) {
        confirmNewGame = false;
        selectedIdx = (selectedIdx + 1) % n;
        refresh();
    } else if (InputManager::justPressed(InputManager::Interact)) {
        // Cannot be out of range: both moves wrap within the list, which always has at least two
        // entries.
        select(options[selectedIdx]);
    }
}

void MenuState::select(MenuOption option) {
    switch (option) {
        case MenuOption::Continue:
            startGame();
            break;
        case MenuOption::NewGame:
            // A record of a version this game does not know is erased only when asked twice too.
            if (game::save::SaveManager::holdsRecord() && !confirmNewGame) {
                // The first press only raises the flag and changes the label; the second finds it
                // set and goes on to the erase. With no record held, the first press starts at
                // once.
                confirmNewGame = true;
                refresh();
                break;
            }
            // Erased before the fade begins, so the old record is gone by the time the play screen
            // is made.
            game::save::SaveManager::clear();
            startGame();
            break;
        case MenuOption::Credits:
            // Set before the fade, as startGame does, to stop further input.
            transitioning = true;
            fadeOutTo([] { return std::make_shared<CreditsState>(); });
            break;
    }
}

// Continue and New Game share this path and pass nothing on; they differ only in whether the
// record was cleared first.
void MenuState::startGame() {
    transitioning = true;
    fadeOutTo([] { return std::make_shared<GameState>(); });
}
