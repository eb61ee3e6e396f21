#pragma once

#include <memory>
#include <string>

namespace kit::events {
class EventDispatcher;
}

namespace kit::media {

class SoundChannel;

/// Everything that concerns all sound at once: pausing it all (focus loss), keeping playing
/// channels alive while nobody holds them, and delivering the sound events that wait for the main
/// loop.
class SoundMixer {
public:
    /// Pauses every sound where it is; sounds started while paused wait too. resumeAll goes on
    /// from there. Channel positions stand still meanwhile.
    ///@{
    static void pauseAll();
    static void resumeAll();
    ///@}
    /// True between pauseAll and resumeAll.
    static bool get_paused();

    /// Delivers the waiting "id3" and "complete" events, in the order they arose. The application
    /// loop does this at the start of each frame by itself; a host without that loop calls it
    /// between frames. ("soundComplete" comes from the audio update the loop runs between frames.)
    static void __dispatchPending();

    /// Internal to the sound classes.
    static void __retain(const std::shared_ptr<SoundChannel>& channel);
    static void __release(const SoundChannel* channel);
    /// Queues an event of that type for the target, dropped when `alive` has expired by then.
    static void __post(events::EventDispatcher* target, std::weak_ptr<const void> alive, std::string type);
};

}  // namespace kit::media
