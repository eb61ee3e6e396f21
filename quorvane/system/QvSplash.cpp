/*
 * Runs a timed logo sequence on the host stage and then asks for the next state. create saves the
 * engine settings it changes and starts five one-shot timers; each firing draws one piece, and the
 * fifth starts two fades. The end of the logo's fade calls complete, which requests the switch,
 * and startOutro puts the saved settings back. destroy cancels whatever timers and tweens remain,
 * since their callbacks are bound to this object.
 */
#include "quorvane/system/QvSplash.h"

#include "kit/Lib.h"
#include "kit/display/Graphics.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/text/TextField.h"
#include "kit/text/TextFormat.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/tweens/QvEase.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/misc/VarTween.h"
#include "quorvane/util/QvTimer.h"
#include "runtime/Dynamic.h"

namespace quorvane::system {

namespace {
// Null when the kit has no current root; create then takes the stage size as 0 by 0 and adds
// nothing to a display list.
kit::display::Stage* hostStage() { return kit::Lib::current ? kit::Lib::current->get_stage() : nullptr; }
}  // namespace

bool QvSplash::muted = false;

QvSplash::QvSplash(NextState nextState) : nextState(std::move(nextState)) { _curPart = 0; }

std::shared_ptr<QvSplash> QvSplash::make(NextState nextState) {
    return std::make_shared<QvSplash>(std::move(nextState));
}

void QvSplash::create() {
    _created = true;
    // The old values must be read before they are overwritten below, because startOutro restores
    // them from these fields.
    _cachedBgColor = QvG::cameras->get_bgColor();
    QvG::cameras->set_bgColor(static_cast<int>(0xFF000000));
    _cachedTimestep = QvG::fixedTimestep;
    _cachedAutoPause = QvG::autoPause;
    QvG::fixedTimestep = false;
    QvG::autoPause = false;
    if (QvG::keys) QvG::keys->enabled = false;

    // The three lists run in parallel: entry n gives the moment, text colour and drawing function
    // of piece n. Their length must match the 5 that timerCallback tests for.
    _times = {0.041, 0.184, 0.334, 0.495, 0.636};
    _colors = {0x00B922, 0xFFC132, 0xF5274E, 0x3641FF, 0x04CDFB};
    using Piece = runtime::Callback<void()>;
    _functions = {Piece::bind(this, &QvSplash::drawGreen), Piece::bind(this, &QvSplash::drawYellow),
                  Piece::bind(this, &QvSplash::drawRed), Piece::bind(this, &QvSplash::drawBlue),
                  Piece::bind(this, &QvSplash::drawLightBlue)};
    // All timers start now, each with its own delay, rather than one starting the next. The
    // callback isn't told which entry fired and counts with _curPart, so the times must stay in
    // ascending order.
    for (double time : _times)
        _timers.push_back(util::QvTimer::make()->start(
            time, util::QvTimer::Callback::bind(this, &QvSplash::timerCallback), 1));

    kit::display::Stage* stage = hostStage();
    const int stageWidth = stage ? stage->get_stageWidth() : 0;
    const int stageHeight = stage ? stage->get_stageHeight() : 0;

    _sprite = std::make_shared<kit::display::Sprite>();
    if (stage) stage->addChild(_sprite);
    // A plain pointer into the sprite's own graphics, so it is usable only while _sprite is held;
    // destroy clears both together.
    _gfx = &_sprite->get_graphics();

    _text = std::make_shared<kit::text::TextField>();
    _text->set_selectable(false);
    _text->set_embedFonts(true);
    kit::text::TextFormat format;
    format.font = QvAssets::FONT_DEFAULT;
    format.size = 16;
    format.color = 0xFFFFFF;
    format.align = kit::text::TextFormatAlign::CENTER;
    _text->set_defaultTextFormat(format);
    _text->set_text("Quorvane");
    if (stage) stage->addChild(_text);

    // The first layout is done by hand, once both the sprite and the text exist.
    onResize(stageWidth, stageHeight);

    if (!muted && QvG::sound) QvG::sound->create("quorvane/sounds/quorvane")->play();
}

void QvSplash::timerCallback(const std::shared_ptr<util::QvTimer>&) {
    const std::size_t part = static_cast<std::size_t>(_curPart);
    // at throws on an index past the lists, so a sixth firing would raise an error instead of
    // reading beyond the end.
    _functions.at(part)();
    _text->set_textColor(_colors.at(part));
    _text->set_text("Quorvane");
    ++_curPart;
    // Counted after drawing: the value is 5 once the last piece, index 4, is on screen.
    if (_curPart != 5) return;

    tweens::QvTweenOptionSet logoOptions;
    logoOptions.ease = &tweens::QvEase::quadOut;
    // Only the logo's tween carries a completion callback, so the two equal fades ask for one
    // switch between them. With the last piece at 0.636 seconds, that comes roughly 3.6 seconds
    // after create.
    logoOptions.onComplete = tweens::QvTweenCallback::bind(this, &QvSplash::onLogoFaded);
    _tweens.push_back(tweens::QvTween::tween(runtime::Dynamic(_sprite),
                                             runtime::Dynamic::object({{"alpha", 0}}), 3.0, &logoOptions));
    tweens::QvTweenOptionSet textOptions;
    textOptions.ease = &tweens::QvEase::quadOut;
    _tweens.push_back(tweens::QvTween::tween(runtime::Dynamic(_text),
                                             runtime::Dynamic::object({{"alpha", 0}}), 3.0, &textOptions));
}

// Needs at least one vertex, because the first is read unconditionally and used again to close the
// outline.
void QvSplash::drawPiece(int color, std::initializer_list<std::pair<double, double>> vertices) {
    _gfx->beginFill(static_cast<std::uint32_t>(color), 1);
    const auto& first = *vertices.begin();
    _gfx->moveTo(first.first, first.second);
    for (auto it = vertices.begin() + 1; it != vertices.end(); ++it) _gfx->lineTo(it->first, it->second);
    _gfx->lineTo(first.first, first.second);
    _gfx->endFill();
}

void QvSplash::drawGreen() {
    // An octagon whose four long sides are shared with the outer pieces: the side from (0, -37) to
    // (-37, 0), for instance, is also an edge of the yellow one. Moving a vertex here means moving
    // its twin there.
    drawPiece(0x00B922, {{0, -37}, {1, -37}, {37, 0}, {37, 1}, {1, 37}, {0, 37}, {-37, 1}, {-37, 0}});
}

void QvSplash::drawYellow() { drawPiece(0xFFC132, {{-50, -50}, {-25, -50}, {0, -37}, {-37, 0}, {-50, -25}}); }

void QvSplash::drawRed() { drawPiece(0xF5274E, {{50, -50}, {25, -50}, {1, -37}, {37, 0}, {50, -25}}); }

void QvSplash::drawBlue() { drawPiece(0x3641FF, {{-50, 50}, {-25, 50}, {0, 37}, {-37, 1}, {-50, 25}}); }

void QvSplash::drawLightBlue() { drawPiece(0x04CDFB, {{50, 50}, {25, 50}, {1, 37}, {37, 1}, {50, 25}}); }

void QvSplash::complete() { QvG::switchState(nextState); }

void QvSplash::takeOffStage() {
    for (kit::display::DisplayObject* shown : {static_cast<kit::display::DisplayObject*>(_sprite.get()),
                                               static_cast<kit::display::DisplayObject*>(_text.get())}) {
        // A parent is missing when there was no stage or the object was already removed, so a
        // repeated call does nothing.
        if (shown && shown->get_parent()) shown->get_parent()->removeChild(shown);
    }
}

void QvSplash::startOutro(const Completion& onOutroComplete) {
    // Tells destroy that the cleanup has been done here.
    _outroRan = true;
    QvG::cameras->set_bgColor(_cachedBgColor);
    QvG::fixedTimestep = _cachedTimestep;
    QvG::autoPause = _cachedAutoPause;
    if (QvG::keys) QvG::keys->enabled = true;
    takeOffStage();
    // Comes last, so the settings are already restored when the base class receives the completion
    // callback.
    QvState::startOutro(onOutroComplete);
}

void QvSplash::onResize(int width, int height) {
    QvState::onResize(width, height);
    const double sx = QvG::game ? QvG::game->get_scaleX() : 1;
    const double sy = QvG::game ? QvG::game->get_scaleY() : 1;
    // A resize can arrive before create has made these or after destroy has dropped them.
    if (!_sprite || !_text) return;
    _sprite->set_x(width / 2.0);
    _sprite->set_y(height / 2.0 - 20 * sy);
    // The width is divided by the scale that is applied to the field below, so the centred text
    // spans the whole stage: 1280 wide at scale 2 gives a field of 640, drawn 1280 wide. At 640 by
    // 480 and scale 1 the logo sits at (320, 220) and the text at y 300.
    _text->set_width(width / sx);
    _text->set_x(0);
    _text->set_y(_sprite->get_y() + 80 * sy);
    _sprite->set_scaleX(sx);
    _text->set_scaleX(sx);
    _sprite->set_scaleY(sy);
    _text->set_scaleY(sy);
}

void QvSplash::destroy() {
    // Cancelling comes before the sprite and lists are released, as a late timerCallback would use
    // them.
    for (const auto& timer : _timers) timer->cancel();
    for (const auto& tween : _tweens) tween->cancel();
    _timers.clear();
    _tweens.clear();
    // Left without an outro (a game reset): the logo must not stay up, nor the keyboard off.
    if (_created && !_outroRan) {
        takeOffStage();
        if (QvG::keys) QvG::keys->enabled = true;
    }
    _sprite = nullptr;
    _gfx = nullptr;
    _text = nullptr;
    _times.clear();
    _colors.clear();
    _functions.clear();
    QvState::destroy();
}

}  // namespace quorvane::system
