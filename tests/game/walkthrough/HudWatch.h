#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "Legibility.h"

namespace quorvane {
class QvBasic;
}
namespace quorvane::text {
class QvBitmapText;
}

namespace game::testbed {

// The least contrast a text may have against the ground right round its glyphs (the figure asked
// of large text and of shapes that must be seen).
constexpr double LEGIBLE = 3.0;

// A rectangle of game pixels, edges included.
struct Box {
    int left, top, right, bottom;
    bool meets(const Box& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};

// Every text shown (existing, visible down the group chain) under the member.
void shownTexts(quorvane::QvBasic* basic, std::vector<quorvane::text::QvBitmapText*>& out);

// Watches every frame of play: each text over the town (clock, coins and their floaters, place
// and quest labels, countdowns, notices) must read against the ground right round it, and no label
// or arrow may reach into the clock or the coin counter, and no place label may lie under its marker
// or an arrow. Judged where the town alone lies under a
// text: not during a fade, and not where a panel, the prompt's bubble, an arrow or another text
// lies over it (a floater rising through the counter, an arrow at the screen's edge).
class HudWatch {
public:
    // Every `every`-th frame, and every frame while a change floats or a notice shows: reading a frame
    // back costs as much as drawing it.
    explicit HudWatch(GameDriver& driver, int every = 2);
    ~HudWatch();
    HudWatch(const HudWatch&) = delete;
    HudWatch& operator=(const HudWatch&) = delete;

    // How often each text was judged legible, by its text; failures are reported as they happen.
    std::map<std::string, int> seen;
    int arrowsSeen = 0;

private:
    struct Shown {
        quorvane::text::QvBitmapText* text;
        Legibility legibility;
        Box box;
        bool label;
    };

    // Where the shown members of a panel lie on the screen, in game pixels.
    static void extend(quorvane::QvBasic* basic, Box& box, bool& any);
    void check();

    GameDriver& driver_;
    int every_;
    int frames_ = 0;
    std::set<std::string> failed_;
};

}  // namespace game::testbed
