#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform::media {

class AudioSource;

/// Holds the audio output device and its OpenAL context, and keeps every AudioSource fed. All of it
/// runs on the main thread.
class AudioManager {
public:
    /// Opens the default output device; AudioSource::play() does this on first use. Without a device
    /// it says so once on standard error and sound stays silent. Answers whether sound is audible.
    static bool init();
    /// A device whose mixed output is read with renderLoopback instead of played: stereo, 32-bit
    /// float samples at the rate given. Replaces any open device. For tests and tools.
    static bool initLoopback(int sampleRate = 44100);
    /// Mixes frames of output from a loopback device into out (two floats a frame, left first).
    static bool renderLoopback(float* out, int frames);
    /// Closes the device; sources let go of their voices and stop without completing. Waits for
    /// the audio library at most the close limit (it runs at exit too, after the saves): past it one
    /// line on standard error, and the device is left to close on a thread of its own.
    static void shutdown();
    /// How long shutdown waits for the library, 3 seconds unless changed; zero or less waits
    /// without bound on the calling thread, with no thread of its own.
    static void setCloseLimit(std::chrono::milliseconds limit);
    /// For tests: runs where the library is asked to close, before it (a library that takes long).
    static void __beforeClose(std::function<void()> hook);

    /// True while a device and context are open.
    static bool available();
    /// The reason sound is off, after a failed init.
    static std::string failure();

    /// Pauses every playing source (focus loss) and resumes them; sources started in between
    /// wait for resume().
    ///@{
    static void suspend();
    static void resume();
    ///@}
    /// True between suspend() and resume().
    static bool suspended();

    /// Refills streams, notices seams and ends and dispatches onLoop and onComplete. The application loop calls this
    /// between frames; tests driving a loopback device call it between renders.
    static void update();

    /// Whether sources leave out the library queries they can tell the answer of (a gain or pan set
    /// to what it is, a voice's state while its offset shows it playing or no buffer has been played
    /// since the last look): the switch QV_SOUND_LEAN.
    static bool leanQueries();

private:
    friend class AudioSource;
    static void add(AudioSource* source);
    static void removeSource(AudioSource* source);
    static bool ensureDevice();
    /// Takes a voice stopped with a fade, with the buffers queued on it: its gain goes to 0, which
    /// the mixer ramps over its next step, and it is deleted once the device has mixed that step.
    static void fadeOut(unsigned voice, std::vector<unsigned> buffers);
    /// Deletes the fading voices the device has mixed past their ramp (all of them when told).
    static void releaseFaded(bool all);
    static bool hasStereoAngles();
};

}  // namespace platform::media
