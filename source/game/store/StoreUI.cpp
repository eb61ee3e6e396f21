/*
 * Draws the store as a panel of text rows and turns key presses into selection moves and
 * purchases. The rows are laid out during make(), from the offers present then; later passes
 * rewrite only their text, colour and outline. The store manager holds the open flag, the coins
 * and the bought ids, while the panel keeps the selected index. open() sets the flag and shows the
 * panel, and update() hides it once the flag is clear, whoever cleared it.
 */
#include "game/store/StoreUI.h"

#include <string>

#include "InputManager.h"
#include "game/Fonts.h"
#include "game/Palette.h"
#include "game/store/StoreManager.h"
#include "game/ui/NineSlice.h"
#include "game/ui/UIText.h"
#include "quorvane/text/QvBitmapText.h"
#include "runtime/Dynamic.h"

namespace game::store {

std::shared_ptr<StoreUI> StoreUI::make(std::shared_ptr<StoreManager> storeManager) {
    std::shared_ptr<StoreUI> panel(new StoreUI());
    panel->init(std::move(storeManager));
    return panel;
}

void StoreUI::init(std::shared_ptr<StoreManager> store) {
    storeManager = std::move(store);
    selectedIdx = 0;
    itemTexts.clear();
    const int h = buildUI();
    set_visible(false);
    // h + Y is the screen position of the panel's lower edge, so an offset of the negated sum
    // clears the top: three offers give h = 86 and -102.
    anim = std::make_unique<ui::PanelAnimator>(*this, -(h + Y));
}

int StoreUI::buildUI() {
    const int n = static_cast<int>(storeManager->getItems().size());
    // The hint line starts 22 + n * 14 below the panel's top, which leaves 22 pixels under that
    // start for any n.
    const int h = n * ITEM_H + 4 * PADDING + 12;
    add(ui::NineSlice::make(X, Y, W, h));
    add(ui::UIText::make(X + PADDING, Y + PADDING, "STORE", Fonts::get_glasstownBold(), Palette::BLACK));
    for (int i = 0; i < n; ++i) {
        auto row = ui::UIText::make(X + PADDING, Y + PADDING + 14 + i * ITEM_H, std::string(),
                                    Fonts::get_glasstown(), Palette::BLACK);
        itemTexts.push_back(row);
        add(row);
    }
    hintText = ui::UIText::make(X + PADDING, Y + PADDING + 14 + n * ITEM_H, std::string(),
                                Fonts::get_glasstown(), Palette::DARK_GREY);
    add(hintText);
    return h;
}

void StoreUI::open() {
    // The flag has to be set here, since update() hides the panel whenever it finds it clear.
    storeManager->setOpen(true);
    selectedIdx = 0;
    refresh();
    anim->show();
}

void StoreUI::close() { storeManager->setOpen(false); }

void StoreUI::refresh() {
    hintText->set_text(InputManager::label(InputManager::Interact) + ":Buy  " +
                       InputManager::label(InputManager::Cancel) + ":Close");
    const auto& offers = storeManager->getItems();
    // Bounded by both lists, because rows are not added when the offers grow after construction.
    for (std::size_t i = 0; i < offers.size() && i < itemTexts.size(); ++i) {
        const auto& offer = offers[i];
        const bool owned = storeManager->isPurchased(offer.field("id").toString());
        const bool selected = static_cast<int>(i) == selectedIdx;
        const runtime::Dynamic price = offer.field("price");
        std::string text = std::string(selected ? ">" : " ") + " " + offer.field("name").toString() + " - ";
        text += owned ? "[owned]" : price.toString() + "c";
        std::uint32_t colour = Palette::BLACK;
        // Owned is tested before selected, so a bought item under the cursor stays grey and only
        // the ">" marks it.
        if (owned)
            colour = Palette::DARK_GREY;
        else if (selected)
            colour =
                price.isNumber() && price.toNumber() <= storeManager->coins ? Palette::YELLOW : Palette::RED;
        itemTexts[i]->set_text(text);
        itemTexts[i]->set_color(quorvane::util::QvColor(static_cast<int>(colour)));
        // Yellow alone is too light for the panel's pale ground.
        if (colour == Palette::YELLOW)
            ui::UIText::outline(*itemTexts[i]);
        else
            itemTexts[i]->set_borderStyle(quorvane::text::QvTextBorderStyle::NONE);
    }
}

void StoreUI::update(double elapsed) {
    QvTypedGroup::update(elapsed);
    if (!storeManager->isOpen) {
        anim->hide();
        return;
    }
    const auto& offers = storeManager->getItems();
    const int n = static_cast<int>(offers.size());
    // Without offers there is no row to move to or buy; Cancel still closes.
    if (n > 0 && InputManager::justPressed(InputManager::Up)) {
        // Adding n first keeps the dividend from going negative, as % keeps the sign in C++: with
        // n = 4, index 0 moves to 3.
        selectedIdx = (selectedIdx + n - 1) % n;
        refresh();
    } else if (n > 0 && InputManager::justPressed(InputManager::Down)) {
        selectedIdx = (selectedIdx + 1) % n;
        refresh();
    } else if (n > 0 && InputManager::justPressed(InputManager::Interact)) {
        const auto& offer = offers[static_cast<std::size_t>(selectedIdx)];
        // A refused purchase returns null and changes no row, so the redraw is needed only after a
        // success.
        if (!storeManager->purchase(offer.field("id").toString()).isNull()) refresh();
    } else if (InputManager::justPressed(InputManager::Cancel)) {
        storeManager->setOpen(false);
    }
}

}  // namespace game::store
