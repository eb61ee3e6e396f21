#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/app/Event.h"

namespace platform::media {

class AudioBuffer;
namespace vorbis {
class VorbisFile;
}

/// One playing sound: a decoded buffer, or an Ogg Vorbis stream decoded as it plays. It plays the
/// stretch from offset for length milliseconds (to the end when none) loops + 1 times. The layer
/// feeds it from AudioManager::update() on the main thread, which the application loop calls, and
/// dispatches onComplete there once the last loop has been heard. Without an audio device the
/// source keeps time in silence, so it still completes.
class AudioSource {
public:
    /// Plays a decoded buffer: from offsetMs, for lengthMs (to the end when none), loops extra times. Nothing
    /// plays before play().
    AudioSource(std::shared_ptr<AudioBuffer> buffer, double offsetMs = 0, std::optional<double> lengthMs = {},
                int loops = 0);
    /// The stream must not be read by anything else while the source plays it.
    AudioSource(std::shared_ptr<vorbis::VorbisFile> stream, double offsetMs = 0,
                std::optional<double> lengthMs = {}, int loops = 0);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// Dispatched once the last loop has been heard; not after stop() or a closed device.
    app::Event<void()> onComplete;

    /// Starts, or continues after pause(). False when no voice is free; the source then stays stopped.
    bool play();
    /// Holds the position until play(); nothing happens unless playing.
    void pause();
    /// Stops and lets go of the voice; the next play() starts from the offset again, or from a
    /// position set after the stop.
    void stop();
    /// True between play() and the end, a pause or a stop.
    bool playing() const { return state_ == State::Playing; }
    /// True after pause() until play() or stop().
    bool paused() const { return state_ == State::Paused; }

    /// Volume, at least 0 (1 is the sound as recorded; the output caps the result at 1).
    ///@{
    double get_gain() const { return gain_; }
    void set_gain(double value);
    ///@}
    /// -1 left … 0 centre … 1 right.
    ///@{
    double get_pan() const { return pan_; }
    void set_pan(double value);
    ///@}
    /// Playback speed and pitch together (1 is as recorded); takes effect at once, also while playing.
    ///@{
    double get_pitch() const { return pitch_; }
    void set_pitch(double value);
    ///@}
    /// Extra repeats after the first play; counted from the next play() after a stop.
    ///@{
    int get_loops() const { return loops_; }
    void set_loops(int value);
    ///@}

    /// Where playback is, in milliseconds from the beginning of the sound.
    double get_position() const;
    /// Moves playback to a time in the sound (while playing it goes on from there).
    void set_position(double ms);
    /// The milliseconds of the stretch played each loop; -1 when a stream cannot tell.
    double get_length() const;

    /// The loudest left and right sample near the play position, 0 to 1, before gain and pan.
    ///@{
    double leftPeak() const;
    double rightPeak() const;
    ///@}

private:
    friend class AudioManager;
    struct Segment {
        long long chunkOffset;
        long long soundFrame;
        long long frames;
    };
    struct Chunk {
        unsigned buffer = 0;
        std::vector<std::int16_t> pcm;
        std::vector<Segment> segments;
        long long frames = 0;
    };
    enum class State { Stopped, Playing, Paused };

    void init(double offsetMs, std::optional<double> lengthMs, int loops);
    int channels() const;
    int sampleRate() const;
    long long totalFrames() const;
    long readFrames(std::int16_t* out, long maxFrames);
    bool seekFrame(long long frame);

    bool acquireVoice();
    void releaseVoice();
    void clearQueue();
    void startFrom(long long frame);
    bool fillChunk(Chunk& chunk);
    void queueMore();
    /// One step of the feeding; answers true when the sound has just ended.
    bool service();
    void applyGain();
    void applyPan();
    void applyPitch();
    void suspend();
    void resume();
    /// Playback within the queue, in frames from the start of the first queued chunk.
    long long queueOffset() const;
    long long frameAt(long long queueOffset) const;
    double peak(int channel) const;

    std::shared_ptr<AudioBuffer> buffer_;
    std::shared_ptr<vorbis::VorbisFile> stream_;
    long long readPos_ = 0;
    long long startFrame_ = 0;
    long long endFrame_ = -1;  ///< exclusive; -1 until a stream's end is known
    int loops_ = 0;
    int loopsLeft_ = 0;
    bool exhausted_ = false;
    std::optional<long long> restartFrame_;
    long long stoppedAt_ = 0;

    State state_ = State::Stopped;
    bool suspended_ = false;
    unsigned source_ = 0;
    std::vector<unsigned> spareBuffers_;
    std::deque<Chunk> queue_;
    double silentOffset_ = 0;  ///< frames played from the first chunk while there is no device
    std::chrono::steady_clock::time_point lastTick_;

    double gain_ = 1;
    double pan_ = 0;
    double pitch_ = 1;
};

}  // namespace platform::media
