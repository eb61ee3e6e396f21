#pragma once

#include <memory>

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
/// playing channel stays alive and audible while nobody holds it.
///
/// A channel of a sound whose data has not arrived yet (a load still under way) waits in silence
/// and starts when the data comes.
class SoundChannel : public events::EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
public:
    ~SoundChannel() override;

    /// Milliseconds from the beginning of the sound; after the end, the end.
    double get_position() const;

    /// A copy of the volume and pan in force; setting copies them from the transform given.
    SoundTransform get_soundTransform() const { return transform_; }
    /// Applies the transform's volume and pan at once, also while playing.
    void set_soundTransform(const SoundTransform& transform);

    /// The loudest sample near the play position, 0 to 1, before volume and pan; 0 when silent.
    double get_leftPeak() const;
    /// The same for the right channel (the left one again for a mono sound).
    double get_rightPeak() const;

    /// Ends playback for good, without "soundComplete"; a second stop does nothing.
    void stop();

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

    std::shared_ptr<platform::media::AudioSource> source_;
    runtime::Callback<void()> completeListener_;
    SoundTransform transform_;
    double startTime_;
    int loops_;
    bool waiting_ = true;
    bool stopped_ = false;
};

}  // namespace kit::media
