#pragma once

#include <memory>
#include <optional>

#include "kit/events/EventDispatcher.h"
#include "kit/media/SoundTransform.h"
#include "runtime/Callback.h"

namespace platform::media {
class AudioSource;
}

namespace kit::media {

class Sound;

/// One playback of a sound, made by Sound::play. It dispatches "soundComplete" once, on the main
/// thread between frames, when the last loop has been heard; stop() ends it without that event. A
/// channel given a loop (setLoop) goes round with no gap, the seam made where its samples are
/// queued, and dispatches "soundLoop" once for every seam the device has played past (between
/// frames too, before any "soundComplete"). A playing channel stays alive and audible while nobody
/// holds it.
///
/// Its clock, `position`: the milliseconds into the sound that the device's mixer has taken to
/// play. It moves while the device mixes (in the device's steps: a few to some tens of
/// milliseconds), not only between frames, so two reads in one frame may differ; it leads what is
/// heard by the output's latency. Across a seam it goes back to the loop's start; it stands still
/// while paused (SoundMixer::pauseAll) and after stop().
///
/// A channel of a sound whose data has not arrived yet (a load still under way) waits in silence
/// and starts when the data comes.
class SoundChannel : public events::EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
public:
    ~SoundChannel() override;

    /// Milliseconds from the beginning of the sound; after the end, the end.
    double get_position() const;

    /// Where a channel is: its position and the seams it has played past.
    struct Playhead {
        double position;  ///< milliseconds from the beginning of the sound
        int loops;        ///< seams played past since the channel started
    };
    /// The position and the seams played past, from one look at the device: read apart, a seam
    /// passed in between would pair the next pass's position with the last pass's count.
    Playhead get_playhead() const;

    /// Makes the channel loop from now on: at endTime (ms in the sound; its end when none) it goes
    /// on at startTime, until `loops` seams have been played since it started (-1: for ever; the
    /// seams already played count). Set on a channel that waits for its sound's data, it holds
    /// from the start. Takes effect at once; setting what is set costs nothing, so a caller may set
    /// it every frame.
    void setLoop(double startTime, std::optional<double> endTime, int loops);

    /// A copy of the volume and pan in force; setting copies them from the transform given.
    SoundTransform get_soundTransform() const { return transform_; }
    /// Applies the transform's volume and pan at once, also while playing.
    void set_soundTransform(const SoundTransform& transform);

    /// The loudest sample near the play position, 0 to 1, before volume and pan; 0 when silent.
    double get_leftPeak() const;
    /// The same for the right channel (the left one again for a mono sound).
    double get_rightPeak() const;

    /// Ends playback for good, without "soundComplete"; a second stop does nothing. With fadeOut
    /// what was playing fades out over the device's next mixing step instead of ending on a step.
    void stop(bool fadeOut = false);

    /// The audio source that plays the sound (live pitch, gain, pan); null while the channel waits
    /// for its sound's data.
    std::shared_ptr<platform::media::AudioSource> get_source() const { return source_; }

    /// For SoundMixer: true while the channel plays, is paused or waits for data.
    bool __live() const;

protected:
    std::shared_ptr<const void> __lifeline() const override { return weak_from_this().lock(); }

private:
    friend class Sound;
    SoundChannel(double startTime, int loops, const SoundTransform& transform);

    /// Takes the source and starts it; false when no voice is free.
    bool start(std::shared_ptr<platform::media::AudioSource> source);
    void onSourceComplete();
    void onSourceLoop();

    std::shared_ptr<platform::media::AudioSource> source_;
    runtime::Callback<void()> completeListener_;
    runtime::Callback<void()> loopListener_;
    struct Loop {
        double startTime;
        std::optional<double> endTime;
        int loops;
    };
    std::optional<Loop> loop_;
    SoundTransform transform_;
    double startTime_;
    int loops_;
    double fadeInMs_ = 0;
    bool waiting_ = true;
    bool stopped_ = false;
};

}  // namespace kit::media
