/*
 * Runs the volume display through its cycle. showAnim puts the tray at y 0, lights the bars and
 * sets the timer; update uses up the timer, slides the tray upwards and, once it is out of view,
 * hides it and stores the settings. Storing waits for the end of the slide, so a quick run of
 * volume changes leads to one save. Every new label goes through updateSize, which ends in
 * screenCenter because centring needs the final panel width.
 */
#include "quorvane/system/ui/QvSoundTray.h"

#include <algorithm>
#include <cmath>

#include "kit/Lib.h"
#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"
#include "kit/text/TextField.h"
#include "kit/text/TextFormat.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/util/QvSave.h"
#include "runtime/Numbers.h"

namespace quorvane::system::ui {

using kit::display::Bitmap;
using kit::display::BitmapData;

QvSoundTray::QvSoundTray() {
    set_visible(false);
    set_scaleX(_defaultScale);
    set_scaleY(_defaultScale);

    _bg = std::make_shared<Bitmap>(std::make_shared<BitmapData>(_minWidth, 30, true, 0x7F000000));
    // Reads the panel's width, so it cannot run before _bg exists.
    screenCenter();
    addChild(_bg);

    _label = std::make_shared<kit::text::TextField>();
    _label->set_width(_bg->get_width());
    _label->set_multiline(true);
    _label->set_selectable(false);
    kit::text::TextFormat format;
    format.font = QvAssets::FONT_DEFAULT;
    format.size = 10;
    format.color = 0xFFFFFF;
    format.align = kit::text::TextFormatAlign::CENTER;
    _label->set_defaultTextFormat(format);
    addChild(_label);
    _label->set_text("VOLUME");
    _label->set_y(16);

    for (int height = 1; height <= 10; ++height) {
        auto bar = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, height, false, 0xFFFFFFFF));
        addChild(bar);
        _bars.push_back(bar);
    }
    updateSize();
    // Parks the tray just above the top, the position at which update returns early.
    set_y(-get_height());
    set_visible(false);
}

double QvSoundTray::effectiveVolume() {
    const auto& sound = QvG::sound;
    // Without a sound object the volume counts as full, and all ten bars are lit.
    if (!sound) return 1;
    return sound->muted ? 0 : sound->volume;
}

void QvSoundTray::update(double elapsedMS) {
    // The frame that uses up the timer does not move the tray yet; sliding starts with the next
    // update.
    if (_timer > 0) {
        _timer -= elapsedMS / 1000;
        return;
    }
    const double height = get_height();
    // Already out of view: returning here keeps a further update from saving again.
    if (get_y() <= -height) return;
    // Half the tray's height per second, so the slide takes about two seconds whatever the height.
    set_y(get_y() - (elapsedMS / 1000) * height * 0.5);
    if (get_y() > -height) return;
    set_visible(false);
    active = false;
    const auto& save = QvG::save;
    if (save && save->get_isBound() && QvG::sound) {
        save->data.setField("mute", QvG::sound->muted);
        save->data.setField("volume", QvG::sound->volume);
        save->flush();
    }
}

void QvSoundTray::show(bool up) {
    if (up) {
        showIncrement();
    } else {
        showDecrement();
    }
}

// Only reads the volume, so the caller must have changed it before this runs.
void QvSoundTray::showIncrement() { showAnim(effectiveVolume(), silent ? QvSoundAsset() : volumeUpSound); }

void QvSoundTray::showDecrement() { showAnim(effectiveVolume(), silent ? QvSoundAsset() : volumeDownSound); }

void QvSoundTray::showAnim(double volume, const QvSoundAsset& sound, double duration,
                           const std::string& label) {
    if (!sound.value.isNull() && QvG::sound) {
        // Only a sound that resolves is played: a pool sound without data would never finish.
        if (auto resolved = QvSoundAsset::resolveSound(sound, true, true)) QvG::sound->play(resolved);
    }
    _timer = duration;
    set_y(0);
    set_visible(true);
    active = true;
    // Rounds to the nearest tenth, halves upwards: 0.25 gives floor(3.0) = 3 lit bars, and 0.04
    // gives floor(0.9) = 0.
    const int lit = runtime::toInt(std::floor(volume * 10 + 0.5));
    for (std::size_t i = 0; i < _bars.size(); ++i) _bars[i]->set_alpha(static_cast<int>(i) < lit ? 1 : 0.5);
    _label->set_text(label);
    updateSize();
}

void QvSoundTray::updateSize() {
    const double width = std::max(_label->get_textWidth() + 10, static_cast<double>(_minWidth));
    _bg->set_width(width);
    _label->set_width(width);
    // At the least width of 80 this is 10, so the bars, 6 apart and 4 wide, cover 10 to 68.
    const int bx = runtime::toInt(width * 0.5 - 30);
    for (std::size_t i = 0; i < _bars.size(); ++i) {
        const int index = static_cast<int>(i);
        _bars[i]->set_x(bx + 6 * index);
        // Bar i is i + 1 tall, so each one ends at 14 - i + i + 1 = 15 and they share a base line.
        _bars[i]->set_y(14 - index);
    }
    screenCenter();
}

void QvSoundTray::screenCenter() {
    set_scaleX(_defaultScale);
    set_scaleY(_defaultScale);
    kit::display::Stage* stage = kit::Lib::current ? kit::Lib::current->get_stage() : nullptr;
    const double stageWidth = stage ? stage->get_stageWidth() : 0;
    const double gameX = QvG::game ? QvG::game->get_x() : 0;
    // The panel's width is in tray units, hence the scale. Taking off the game object's x centres
    // the tray on the window, not on the picture: a stage of 1280, a panel of 80 at scale 2 and a
    // game x of 80 give 560 - 80 = 480.
    set_x((stageWidth - _bg->get_width() * _defaultScale) * 0.5 - gameX);
}

}  // namespace quorvane::system::ui
