/*
 * Builds the pause panel and, while it is open, turns button presses into selection moves, volume
 * steps, closing or the quit callback. Members are laid out at their shown places, and the
 * animator then slides the whole group. Opening and closing flip isOpen, start the slide and emit
 * an event, in that order. Each open update ends by rewriting the row texts and the hint from the
 * current state.
 */
#include "game/ui/PauseMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "InputManager.h"
#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/event/EventBus.h"
#include "game/ui/NineSlice.h"
#include "game/ui/UIText.h"
#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/util/QvSave.h"
#include "runtime/Dynamic.h"
#include "runtime/Numbers.h"

namespace game::ui {

namespace {

// Reads as 0 when there is no sound front end, so the row then shows 0%.
double masterVolume() { return quorvane::QvG::sound ? quorvane::QvG::sound->get_volume() : 0; }

}  // namespace

std::shared_ptr<PauseMenu> PauseMenu::make(std::shared_ptr<event::EventBus> events,
                                           runtime::Callback<void()> onQuit) {
    std::shared_ptr<PauseMenu> menu(new PauseMenu());
    menu->init(std::move(events), std::move(onQuit));
    return menu;
}

void PauseMenu::init(std::shared_ptr<event::EventBus> bus, runtime::Callback<void()> quit) {
    events = std::move(bus);
    onQuit = std::move(quit);
    add(NineSlice::make(X, Y, W, H));
    add(UIText::make(X + PADDING, Y + PADDING, "PAUSED", Fonts::get_glasstownBold(), Palette::BLACK));
    for (int i = 0; i < ITEM_COUNT; ++i) {
        auto row = UIText::make(X + PADDING, Y + PADDING + 14 + i * ITEM_H, std::string(),
                                Fonts::get_glasstown(), Palette::BLACK);
        itemTexts[static_cast<std::size_t>(i)] = row;
        add(row);
    }
    hintText = UIText::make(X + PADDING, Y + H - PADDING - 12, std::string(), Fonts::get_glasstown(),
                            Palette::DARK_GREY);
    add(hintText);
    set_visible(false);
    // The hidden offset is -(76 + 32) = -108, which takes the panel's top from 32 to -76, just
    // wholly above the screen. The members must stand at their shown places here, since the
    // animator starts at offset 0.
    anim = std::make_unique<PanelAnimator>(*this, -(H + Y));
}

void PauseMenu::open() {
    if (isOpen) return;
    isOpen = true;
    selectedIdx = RESUME;
    refresh();
    anim->show();
    // Sent last, so a listener already finds the menu open and its slide started.
    events->emit(event::PauseOpened{});
}

void PauseMenu::close() {
    if (!isOpen) return;
    isOpen = false;
    anim->hide();
    events->emit(event::PauseClosed{});
}

void PauseMenu::changeVolume(double delta) {
    // Rounding to tenths keeps repeated steps from gathering floating-point error: 0.7 + 0.1
    // becomes 8 tenths, 0.8. A step up from 1.0 gives 1.1 and is clamped back to 1.
    const double v = std::clamp(std::floor((masterVolume() + delta) * 10 + 0.5) / 10, 0.0, 1.0);
    auto& sound = quorvane::QvG::sound;
    if (sound) sound->set_volume(v);
    // A slot that cannot be written leaves the volume applied for this run only.
    auto& save = quorvane::QvG::save;
    if (save && save->get_isBound()) {
        save->data.setField("volume", masterVolume());
        save->flush();
    }
}

void PauseMenu::refresh() {
    const int percent = runtime::roundToInt(masterVolume() * 100);
    const std::string labels[ITEM_COUNT] = {"Resume", "Volume  < " + std::to_string(percent) + "% >",
                                            "Quit to Title"};
    for (int i = 0; i < ITEM_COUNT; ++i) {
        auto& row = itemTexts[static_cast<std::size_t>(i)];
        const bool selected = i == selectedIdx;
        row->set_text(std::string(selected ? ">" : " ") + " " + labels[i]);
        row->set_color(
            quorvane::util::QvColor(static_cast<int>(selected ? Palette::DARK_GREEN : Palette::BLACK)));
    }
    hintText->set_text(InputManager::label(InputManager::Interact) + ":Select  " +
                       InputManager::label(InputManager::Cancel) + ":Back");
}

void PauseMenu::update(double elapsed) {
    QvTypedGroup::update(elapsed);
    if (!isOpen || quitting) return;
    // One chain, so at most one press acts in an update and the earlier branch wins.
    if (InputManager::justPressed(InputManager::Up)) {
        // Adding ITEM_COUNT before the remainder keeps it from going negative: Up on row 0 gives
        // (0 + 3 - 1) % 3 = 2, the quit row.
        selectedIdx = (selectedIdx + ITEM_COUNT - 1) % ITEM_COUNT;
    } else if (InputManager::justPressed(InputManager::Down)) {
        selectedIdx = (selectedIdx + 1) % ITEM_COUNT;
    } else if (selectedIdx == VOLUME && InputManager::justPressed(InputManager::Left)) {
        changeVolume(-VOLUME_STEP);
    } else if (selectedIdx == VOLUME && InputManager::justPressed(InputManager::Right)) {
        changeVolume(VOLUME_STEP);
    } else if (InputManager::justPressed(InputManager::Interact)) {
        if (selectedIdx == QUIT) {
            // Set before the callback and not cleared here, so later updates ignore input and
            // onQuit runs once.
            quitting = true;
            if (onQuit) onQuit();
        } else if (selectedIdx == RESUME) {
            close();
        }
    } else if (InputManager::justPressed(InputManager::Cancel) ||
               InputManager::justPressed(InputManager::Pause)) {
        close();
    }
    // Every open update, so the hint follows the device used last at once.
    refresh();
}

}  // namespace game::ui
