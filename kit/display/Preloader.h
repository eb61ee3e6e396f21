#pragma once

#include <memory>

#include "kit/events/Event.h"
#include "platform/app/Event.h"

namespace kit::display {

class Sprite;

/// Shows a loading display while the program's libraries load. The display is put on the root
/// display object when the preloader is made; update() sends it "progress" with the counts; start()
/// (loading finished) sends it a cancelable "complete". When "complete" is not prevented the display
/// is taken away at once; when it is, the preloader waits until the display sends "unload" on
/// itself. Taking the display away (on "unload", whenever it comes) removes it from its parent;
/// onComplete is dispatched once, after start(), when the display is gone. Without a display start()
/// completes at once.
class Preloader {
public:
    /// Puts the display (when given) on the root display object.
    explicit Preloader(std::shared_ptr<Sprite> display = nullptr);
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    /// Dispatched once, after start(), when the display is gone.
    platform::app::Event<void()> onComplete;

    /// Sends the display "progress" with the counts; nothing once complete.
    void update(int loaded, int total);
    /// Loading has finished: sends the display its cancelable "complete" (see above).
    void start();

    /// The loading display until it is taken away, then null.
    const std::shared_ptr<Sprite>& get_display() const { return display_; }
    /// True once start() has been called.
    bool get_ready() const { return ready_; }
    /// True once the display is gone and onComplete dispatched.
    bool get_complete() const { return complete_; }

private:
    void onUnload(events::Event& event);
    void finish();

    std::shared_ptr<Sprite> display_;
    bool ready_ = false;
    bool complete_ = false;
};

}  // namespace kit::display
