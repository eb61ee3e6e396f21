#pragma once

#include <array>
#include <memory>
#include <vector>

#include "quorvane/QvState.h"

namespace quorvane::text {
class QvBitmapText;
}

// Rising credit lines on black; "#" lines are headings. Ends two seconds after the last line
// reaches the middle, or at once on Interact or Cancel, and returns to the title menu.
class CreditsState : public quorvane::QvState {
    QV_OBJECT
public:
    static constexpr int LINE_H = 12;
    static constexpr double SCROLL_SPEED = 14.0;
    static constexpr std::array<const char*, 14> LINES{"#PAWRINDLE",
                                                       "",
                                                       "#MARROWFEN",
                                                       "Code by Wren Hallow",
                                                       "Art by Juno Pell",
                                                       "",
                                                       "#MADE FOR",
                                                       "Brightmoot",
                                                       "",
                                                       "#BUILT WITH",
                                                       "Quorvane",
                                                       "",
                                                       "",
                                                       "Thanks for playing!"};

    CreditsState();
    ~CreditsState() override;

    void create() override;
    void update(double elapsed) override;

    std::vector<std::shared_ptr<quorvane::text::QvBitmapText>> texts;
    bool leaving = false;

private:
    // Keys are read only once the opening fade is over: a closing fade asked for during it would
    // be refused and the screen would never leave.
    bool fadedIn_ = false;
};
