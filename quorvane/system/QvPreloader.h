#pragma once

#include <memory>

#include "quorvane/system/QvBasePreloader.h"

namespace kit::display {
class Bitmap;
class Sprite;
}  // namespace kit::display
namespace kit::text {
class TextField;
}

namespace quorvane::system {

/// The engine's ready-made loading display: a dark blue field, a light behind the logo, the logo
/// flickering into view with a glowing copy, corner marks, scan lines, a progress bar and the
/// engine version with the percent above it; at the end the whole picture fades out. Drawn at half
/// the stage resolution into a buffer shown at twice its size.
class QvPreloader : public QvBasePreloader {
public:
    /// The ready-made display, up for at least minDisplayTime seconds (0 or less: no minimum).
    static std::shared_ptr<QvPreloader> make(double minDisplayTime = 0);

    /// Builds the picture in the buffer at half the stage's size (truncated), then the base's create.
    void create() override;
    /// The bar and the text (the engine version, a blank, the whole percent and "%") follow the progress;
    /// the glow and then the logo flicker in between 10% and 25%, the glow brightens up to 70%, from 80%
    /// the logo goes and the glow fades, and from 90% the whole picture fades out.
    void update(double percent) override;
    /// Takes the buffer off the display; safe without one.
    void destroy() override;

    std::shared_ptr<kit::display::Sprite> _buffer;
    std::shared_ptr<kit::display::Bitmap> _bmpBar;
    std::shared_ptr<kit::text::TextField> _text;
    std::shared_ptr<kit::display::Sprite> _logo;
    std::shared_ptr<kit::display::Sprite> _logoGlow;

protected:
    /// Only keeps the minimum display time; make runs init after.
    explicit QvPreloader(double minDisplayTime = 0) : QvBasePreloader(minDisplayTime) {}

private:
    /// A logo drawing scaled to half the area's height and centred in it.
    std::shared_ptr<kit::display::Sprite> makeLogo(bool screenBlend) const;
};

}  // namespace quorvane::system
