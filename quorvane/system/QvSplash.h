#pragma once

#include <memory>
#include <vector>

#include "quorvane/QvState.h"
#include "quorvane/util/typeLimit/NextState.h"
#include "runtime/Callback.h"

namespace kit::display {
class Graphics;
class Sprite;
}  // namespace kit::display
namespace kit::text {
class TextField;
}
namespace quorvane::tweens {
class QvTween;
}
namespace quorvane::util {
class QvTimer;
}

namespace quorvane::system {

/// The engine's intro screen: five coloured logo pieces appear one after another with the engine's
/// name under them in the newest piece's colour and a jingle, then everything fades for three
/// seconds and the engine switches to the next state. A state, but it draws with the kit straight
/// on the host stage, above the game object; meanwhile the keyboard is off, the background black,
/// and the loop runs on real frame time without pausing on focus loss.
class QvSplash : public QvState {
public:
    /// A ready state, a state class or a maker of the state to go to.
    using NextState = util::typeLimit::NextState;

    /// When true, create plays no jingle.
    static bool muted;

    /// A splash that goes on to nextState once the logo has faded.
    explicit QvSplash(NextState nextState);
    /// The splash in a shared pointer; it has no two-phase construction.
    static std::shared_ptr<QvSplash> make(NextState nextState);

    void create() override;
    /// Restores what create changed and takes the logo and text off the stage.
    void startOutro(const Completion& onOutroComplete) override;
    void onResize(int width, int height) override;
    void destroy() override;

    /// One step of the sequence: the next piece and its colour.
    void timerCallback(const std::shared_ptr<util::QvTimer>& timer);
    /// Draws the green centre piece of the logo, around the sprite's origin (the logo spans -50 to 50).
    void drawGreen();
    /// Draws the yellow top-left piece.
    void drawYellow();
    /// Draws the red top-right piece.
    void drawRed();
    /// Draws the blue bottom-left piece.
    void drawBlue();
    /// Draws the light blue bottom-right piece.
    void drawLightBlue();
    /// Asks for the switch to nextState.
    void complete();

    std::shared_ptr<kit::display::Sprite> _sprite;
    kit::display::Graphics* _gfx = nullptr;
    std::shared_ptr<kit::text::TextField> _text;
    /// Seconds after create.
    std::vector<double> _times;
    std::vector<int> _colors;
    std::vector<runtime::Callback<void()>> _functions;
    int _curPart = 0;
    int _cachedBgColor = 0;
    bool _cachedTimestep = false;
    bool _cachedAutoPause = false;
    /// Where complete switches to.
    NextState nextState;

private:
    void onLogoFaded(tweens::QvTween&) { complete(); }
    /// One closed polygon in the piece's colour.
    void drawPiece(int color, std::initializer_list<std::pair<double, double>> vertices);
    /// Takes the logo and text off the stage when they are still on it.
    void takeOffStage();

    /// Cancelled on destroy, so a splash left some other way is never called back.
    std::vector<std::shared_ptr<util::QvTimer>> _timers;
    std::vector<std::shared_ptr<tweens::QvTween>> _tweens;
    bool _created = false;
    bool _outroRan = false;
};

}  // namespace quorvane::system
