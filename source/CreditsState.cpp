/*
 * Lays the credit lines out below the screen, scrolls them up each frame and leaves once, through
 * a short timer and a closing fade, to a new MenuState. create sets up what update relies on: the
 * texts, whose last one marks the end, and the opening fade that unlocks the keys.
 */
#include "CreditsState.h"

#include <cmath>
#include <string>

#include "InputManager.h"
#include "MenuState.h"
#include "game/Fonts.h"
#include "game/Palette.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/util/QvTimer.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "runtime/Class.h"

const runtime::Class& CreditsState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<CreditsState>("CreditsState").parent<quorvane::QvState>().done();
    return c;
}
QV_REGISTER_CLASS(CreditsState)

CreditsState::CreditsState() = default;
CreditsState::~CreditsState() = default;

void CreditsState::create() {
    using quorvane::QvG;
    QvState::create();
    set_bgColor(static_cast<int>(0xFF000000u));
    leaving = false;
    texts.clear();
    for (std::size_t i = 0; i < LINES.size(); ++i) {
        const std::string line = LINES[i];
        const bool heading = !line.empty() && line[0] == '#';
        auto text = quorvane::text::QvBitmapText::make(
            0, 0, heading ? line.substr(1) : line,
            heading ? game::Fonts::get_glasstownBold() : game::Fonts::get_glasstown());
        text->set_color(heading ? game::Palette::YELLOW : game::Palette::WHITE);
        text->scrollFactor->set(0, 0);
        // Centres the line on a whole pixel: 139 pixels of free width give 69.5, plus 0.5, floored
        // to 70.
        text->x = std::floor((QvG::width - text->get_width()) * 0.5 + 0.5);
        // The first line starts just below the screen and the last 13 * 12 = 156 pixels further
        // down.
        text->y = QvG::height + static_cast<double>(i) * LINE_H;
        texts.push_back(text);
        add(text);
    }
    QvG::camera->fade(static_cast<int>(0xFF000000u), 0.4, true, [this] { fadedIn_ = true; });
}

void CreditsState::update(double elapsed) {
    using quorvane::QvG;
    QvState::update(elapsed);
    if (leaving) return;
    for (auto& text : texts) text->y -= elapsed * SCROLL_SPEED;
    double delay = 0;
    if (texts.back()->y < (QvG::height - LINE_H) * 0.5)
        delay = 2;
    else if (fadedIn_ && (InputManager::justPressed(InputManager::Interact) ||
                          InputManager::justPressed(InputManager::Cancel)))
        delay = 0;
    else
        return;
    // Stops the scrolling and keeps later frames from starting a second timer. The wait is 2.01
    // seconds after the last line and 0.01 after a key.
    leaving = true;
    quorvane::util::QvTimer::make()->start(delay + 0.01, [](const std::shared_ptr<quorvane::util::QvTimer>&) {
        QvG::camera->fade(static_cast<int>(0xFF000000u), 0.4, false, [] {
            QvG::switchState(quorvane::util::typeLimit::NextState::fromMaker(
                [] { return std::make_shared<MenuState>(); }));
        });
    });
}
