#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/display/Sprite.h"
#include "quorvane/system/QvSoundAsset.h"

namespace kit::display {
class Bitmap;
}
namespace kit::text {
class TextField;
}

namespace quorvane::system::ui {

/// The small volume display shown at the top of the game picture, centred on the window, whenever
/// the master volume or mute changes: a half-transparent panel with a label and ten bars, as many
/// lit as the volume has tenths. It beeps, stays for a second, then slides up out of view; once
/// gone it writes "mute" and "volume" into the save slot and flushes it. It lives outside the
/// cameras; the game object updates it every host frame while it is active, also while paused.
class QvSoundTray : public kit::display::Sprite {
public:
    QvSoundTray();

    /// Counts the timer down, then slides the tray up; hides it and saves at the end.
    void update(double elapsedMS);
    /// showIncrement when up, else showDecrement.
    void show(bool up = false);
    /// Shows the effective volume with volumeUpSound (no sound while silent).
    void showIncrement();
    /// Shows the effective volume with volumeDownSound (no sound while silent).
    void showDecrement();
    /// A null sound plays nothing.
    void showAnim(double volume, const QvSoundAsset& sound = nullptr, double duration = 1,
                  const std::string& label = "VOLUME");
    /// Fits the panel and label to the label's text, places the bars, re-centres.
    void updateSize();
    /// Applies the scale and centres the tray horizontally on the stage.
    void screenCenter();

    /// On while shown or sliding away.
    bool active = false;
    std::shared_ptr<kit::text::TextField> _label;
    std::shared_ptr<kit::display::Bitmap> _bg;
    /// Seconds left before the tray starts sliding away.
    double _timer = 0;
    /// Shortest first.
    std::vector<std::shared_ptr<kit::display::Bitmap>> _bars;
    /// In the tray's own units, before _defaultScale.
    int _minWidth = 80;
    double _defaultScale = 2;
    /// Played when the volume goes up; the engine's beep by default.
    QvSoundAsset volumeUpSound = "quorvane/sounds/beep";
    /// Played when the volume goes down; the engine's beep by default.
    QvSoundAsset volumeDownSound = "quorvane/sounds/beep";
    /// When on, the animations play no sound.
    bool silent = false;

private:
    /// 0 while muted, else the master volume.
    static double effectiveVolume();
};

}  // namespace quorvane::system::ui
