#pragma once

#include <memory>
#include <string>

#include "game/ui/PanelAnimator.h"
#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"
#include "runtime/Callback.h"

namespace quorvane {
class QvSprite;
}
namespace quorvane::text {
class QvBitmapText;
}
namespace game::actor {
class Actor;
}

namespace game::dialogue {

class DialogueLine;

// The panel across the bottom of the screen that shows one piece of a conversation: the speaker's
// name and portrait, the text typed at 30 characters a second with a voice blip per new letter, and
// a blinking mark once the text is complete.
class DialogueBox : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    using Voice = runtime::Callback<void(const std::string&, double)>;

    static constexpr int PADDING = 8;
    static constexpr int BOX_X = 0;
    static constexpr int BOX_Y = 96;
    static constexpr int BOX_W = 240;
    static constexpr int BOX_H = 64;
    static constexpr int INNER_W = 208;
    static constexpr int PORTRAIT_SIZE = 32;
    static constexpr int PORTRAIT_X_OFFSET = -10;
    static constexpr int PORTRAIT_Y_OFFSET = 7;
    static constexpr double CHARS_PER_SEC = 30.0;
    static constexpr int NEXT_BLINK_MS = 400;

    static std::shared_ptr<DialogueBox> make();

    // Starts typing the piece; a null actor shows the line's speaker id, no portrait, pitch 1.
    void show(const DialogueLine& line, const std::shared_ptr<actor::Actor>& actor, Voice voice);
    // Completes the typing at once, silently; true when there was typing to complete.
    bool advance();
    void hide();
    void update(double elapsed) override;

    std::shared_ptr<quorvane::text::QvBitmapText> actorText;
    std::shared_ptr<quorvane::text::QvBitmapText> contentText;
    std::shared_ptr<quorvane::QvSprite> portrait;
    std::shared_ptr<quorvane::QvSprite> nextIndicator;
    std::unique_ptr<ui::PanelAnimator> anim;
    std::string fullText;
    double visibleChars = 0;
    int lastVisibleInt = 0;
    bool typing = false;
    double voicePitch = 1.0;
    Voice onVoiceChar;

protected:
    DialogueBox() = default;
    virtual void init();

private:
    // Code points of fullText, cached with it.
    int _fullLength = 0;
};

}  // namespace game::dialogue
