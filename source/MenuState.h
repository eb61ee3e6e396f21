#pragma once

#include <memory>
#include <vector>

#include "quorvane/QvState.h"

namespace quorvane::text {
class QvBitmapText;
}

enum class MenuOption { Continue = 0, NewGame = 1, Credits = 2 };

// The title screen: the title picture and a short list of entries, moved through with Up and Down
// and chosen with Interact. Starts the one music track the game keeps across screens.
class MenuState : public quorvane::QvState {
    QV_OBJECT
public:
    static constexpr int LINE_H = 11;
    static constexpr int NOTE_X = 4;
    static constexpr int NOTE_Y = 2;

    MenuState();
    ~MenuState() override;

    void create() override;
    void update(double elapsed) override;
    void refresh();
    void select(MenuOption option);
    void startGame();

    std::vector<MenuOption> options;
    std::vector<std::shared_ptr<quorvane::text::QvBitmapText>> optionTexts;
    int selectedIdx = 0;
    bool transitioning = false;
    bool ready = false;
    bool confirmNewGame = false;
    // "Cannot save" while the save slot refuses to write; null otherwise.
    std::shared_ptr<quorvane::text::QvBitmapText> note;
};
