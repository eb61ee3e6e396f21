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

/// One playing sound: a decoded buffer, or an Ogg Vorbis stream decoded as it plays. It plays from
/// offset for length milliseconds (to the end when none); a loop then goes round from its start
/// (the offset unless setLoop says otherwise) loops more times. The seam is made where the samples
/// are queued, so the frame after the loop's last is its first, with no gap whatever the main
/// thread is doing. The layer feeds it from AudioManager::update() on the main thread, which the
/// application loop calls, and dispatches onLoop for each seam and onComplete once the last loop
/// has been heard there. Without an audio device the source keeps time in silence, so it still
/// loops and completes.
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
    /// Dispatched once for every seam the device has played past, before onComplete.
    app::Event<void()> onLoop;

    /// Starts, or continues after pause(). False when no voice is free; the source then stays stopped.
    /// A start from stopped given fadeInMs rises from silence over that much of the sound, so that a
    /// start in the middle of a sound makes no step.
    bool play(double fadeInMs = 0);
    /// Holds the position until play(); nothing happens unless playing. A seek or a loop change
    /// meanwhile takes effect from where it holds.
    void pause();
    /// Stops and lets go of the voice; the next play() starts from the offset again, or from a
    /// position set after the stop. With fadeOut the source stops as at once (its position held
    /// where it is now), but what it was playing fades out over the device's next mixing step
    /// instead of ending on a step: AudioManager keeps the voice till then.
    void stop(bool fadeOut = false);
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
    /// Extra repeats after the first, counted from the start of this play (-1: for ever); takes
    /// effect at once, as setLoop does.
    ///@{
    int get_loops() const { return loops_; }
    void set_loops(int value);
    ///@}
    /// From now on each repeat plays from startMs to endMs in the sound (its end when none), and
    /// the play ends after `loops` repeats counted from its start (-1: for ever). Takes effect at
    /// once: a seam not yet queued follows the new stretch, queued samples the new one would not
    /// play are queued again from the play position, and a play whose end was queued goes on from
    /// there when more repeats are given.
    void setLoop(double startMs, std::optional<double> endMs, int loops);

    /// Where the device's mixer is in the sound and how many seams it has played past, read
    /// together: the two stay in step across a seam.
    struct Playhead {
        double position;  ///< milliseconds from the beginning of the sound
        int loops;        ///< seams passed since play()
    };
    /// Where playback is: what the device's mixer has taken to play, as of its last mixing step
    /// (it moves in the device's steps, which lead what is heard by the output's latency). After
    /// the end, the end; after stop(), where it stopped.
    Playhead get_playhead() const;
    /// get_playhead().position, in milliseconds from the beginning of the sound.
    double get_position() const;
    /// Moves playback to a time in the sound: while playing it goes on from there, paused or
    /// suspended it goes on from there once it plays again (the playhead reads it meanwhile), and
    /// stopped it starts there at the next play(). The seams passed stay counted.
    void set_position(double ms);
    /// The milliseconds of the stretch each repeat plays (loop start to end); -1 while a stream
    /// cannot tell its end.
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
        int pass;  ///< seams before it since play()
    };
    struct Place {
        long long frame;
        int pass;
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
    /// Where the stretch ends now: the loop's end within the data's; -1 when neither is known.
    long long endOf() const;
    /// Whether the play goes on into that pass (seams since play()) under the loop as set.
    bool passAllowed(int pass) const { return loops_ < 0 || pass <= loops_; }

    bool acquireVoice();
    void releaseVoice();
    void clearQueue();
    /// Queues the sound afresh from that frame, in that pass, and sets the voice going.
    void startFrom(long long frame, int pass);
    /// Sets a held or new voice going while the source plays and is not suspended.
    void goOn();
    bool fillChunk(Chunk& chunk);
    void queueMore();
    /// Whether what is queued is what the loop as set now would queue.
    bool queuedFits() const;
    /// Brings the queue in line with a changed loop: more queued after it, or the queue made again
    /// from the play position.
    void refit();
    /// Whether samples can go on the end of the queue while the voice plays.
    bool canAppend() const;
    /// One step of the feeding; answers true when the sound has just ended.
    bool service();
    /// Playback has reached `at`: the seams before it are heard (the next update tells them), and
    /// with nothing left to queue or play the play ends there. Answers whether it ended.
    bool reached(Place at);
    /// Without a device: the time since the last look, at the pitch in force, goes into the offset.
    void keepSilentTime();
    void applyGain();
    void applyPan();
    void applyPitch();
    void suspend();
    void resume();
    /// Playback within the queue, in frames from the start of the first queued chunk.
    long long queueOffset() const;
    Place placeAt(long long queueOffset) const;
    double peak(int channel) const;

    std::shared_ptr<AudioBuffer> buffer_;
    std::shared_ptr<vorbis::VorbisFile> stream_;
    long long readPos_ = 0;
    int readPass_ = 0;        ///< seams queued since play()
    long long startFrame_ = 0;
    long long loopFrame_ = 0;
    long long endFrame_ = -1;  ///< exclusive; -1: to the end of the data
    long long dataEnd_ = -1;   ///< -1 until a stream's end is known
    int loops_ = 0;
    bool exhausted_ = false;  ///< nothing more to queue under the loop as set
    bool broken_ = false;     ///< the data cannot be read on: no loop change brings more
    /// Where playback was last seen (the end of a chunk played out, the start of the one under way
    /// or its play position), with every seam heard since play(); with nothing queued (ended,
    /// stopped, or nothing left to play) where it stands.
    Place heard_{0, 0};
    int told_ = 0;              ///< seams dispatched through onLoop since play()
    bool positionSet_ = false;  ///< set while stopped: the next play() starts at heard_

    State state_ = State::Stopped;
    bool suspended_ = false;
    unsigned source_ = 0;
    std::vector<unsigned> spareBuffers_;
    std::deque<Chunk> queue_;
    double silentOffset_ = 0;  ///< frames played from the first chunk while there is no device
    std::chrono::steady_clock::time_point lastTick_;
    /// The rise of a fade-in: that many frames of the sound from `from`, until played past.
    struct Rise {
        Place from;
        long long frames;
    };
    std::optional<Rise> rise_;
    /// The chunk's samples as queued: the rise of a fade-in scaled in (to the chunk's copy, so that
    /// its peaks stay the sound's).
    const std::int16_t* risen(const Chunk& chunk, std::vector<std::int16_t>& scratch) const;

    double gain_ = 1;
    double pan_ = 0;
    double pitch_ = 1;
};

}  // namespace platform::media
