#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/media/SoundTransform.h"
#include "quorvane/QvBasic.h"
#include "quorvane/system/QvSoundAsset.h"
#include "quorvane/tweens/QvTweenOptionSet.h"
#include "runtime/Callback.h"

namespace kit::events {
class Event;
}
namespace kit::media {
class Sound;
class SoundChannel;
}  // namespace kit::media
namespace kit::utils {
class ByteArray;
}
namespace quorvane {
class QvObject;
}
namespace quorvane::tweens {
class QvTween;
}

namespace quorvane::sound {

class QvSoundGroup;

/// One playable sound: binds a kit sound (from an asset, bytes, a streamed file or a URL), plays it
/// on a kit channel and controls volume, pitch, pan, looping, an end point, fades, attenuation by
/// the distance to a target object and the pause on focus loss. Every time is in milliseconds;
/// fades take seconds. Only a playing sound does work in update.
///
/// Looping: a `looped` sound plays to its end (or `endTime`), then from `loopTime` to that end
/// again, `loopUntil` more times (-1: for ever). The seam is made where the samples are queued (the
/// kit's channel goes round by itself), so the frame after the end is loopTime's, with no gap and
/// nothing lost or doubled, whatever the game is doing. With an `endTime` the seam falls on the
/// sample nearest it, within half a sample's time (11 µs at 44.1 kHz). Each pass ends with one
/// `onComplete` and `loopCount` + 1, once the device has played past the seam: at the next update,
/// or between frames when the kit tells of it ("soundLoop"), whichever comes first. Changes to
/// `looped`, `loopUntil`, `loopTime` and `endTime` reach the channel at the next update (or play);
/// a seam already played past stays counted.
///
/// The clock, `time` (get_time): how far into the sound, in milliseconds, the audio device's mixer
/// has taken the samples, read from the channel at each update (and at pause) and standing still
/// in between. The mixer takes samples in steps of its own (some milliseconds to some tens: the
/// null device's measured 29.2 ms in the sound-loop benchmark; a real device's are its own), so
/// `time` moves a step at a time and leads what is heard by the output's latency. Across a seam it
/// goes back to `loopTime` in the same update that raises `loopCount`, so time + loopCount × (end −
/// loopTime), the end being `endTime` or `length`, is the song's time since a start at 0: it keeps
/// pace with the steady clock (within one mixing step, with no drift). Paused, `time` holds where it
/// paused; after set_time it reads the new place at once; a sound that ended reads 0.
///
/// Made with make(): fades and the URL load hold the sound weakly. The kit listeners are removed in
/// destroy and in the destructor, so a sound that goes away is never called back.
class QvSound : public QvBasic, public std::enable_shared_from_this<QvSound> {
    QV_OBJECT
    /// Told when a sound ends or has loaded.
    using Callback = runtime::Callback<void()>;

    /// A sound with nothing loaded; QvG::sound's operations make and load them.
    static std::shared_ptr<QvSound> make();
    ~QvSound() override;

    // --- life cycle
    /// Every default back; leaves pitch, length, the focus mark, persist and the fade.
    void reset();
    void destroy() override;
    /// Kills the sound and stops it, rewound.
    void kill() override;
    /// Sets looping, auto-destroy and the completion, keeping the data.
    std::shared_ptr<QvSound> init(bool looped = false, bool autoDestroy = false,
                                  Callback onComplete = nullptr);

    // --- loading
    /// Loads a sound asset (an id or a loaded sound).
    std::shared_ptr<QvSound> load(const system::QvSoundAsset& asset, bool useCache = true);
    /// Loads a sound asset with its looping, auto-destroy and completion.
    std::shared_ptr<QvSound> loadEmbedded(const system::QvSoundAsset& asset, bool looped = false,
                                          bool autoDestroy = false, Callback onComplete = nullptr);
    /// Loads a sound from Ogg Vorbis bytes.
    std::shared_ptr<QvSound> loadByteArray(const std::shared_ptr<kit::utils::ByteArray>& bytes,
                                           bool looped = false, bool autoDestroy = false,
                                           Callback onComplete = nullptr);
    /// Loads a file to stream as it plays.
    std::shared_ptr<QvSound> loadStreamed(const std::string& path);
    /// Loads a sound from an address.
    std::shared_ptr<QvSound> loadFromURL(const std::string& url, Callback onLoad = nullptr);
    /// loadFromURL with looping, auto-destroy and the completion.
    std::shared_ptr<QvSound> loadStream(const std::string& url, bool looped = false, bool autoDestroy = false,
                                        Callback onComplete = nullptr, Callback onLoad = nullptr);
    /// The common part of the loaders of assets.
    void loadHelper(const system::QvSoundAsset& asset, bool forceDestroy = false, bool useCache = true,
                    bool addExtension = false);
    /// The common part of loadStreamed.
    void loadStreamedHelper(const std::string& path, bool forceDestroy);
    /// Keeps the sound's group when forceDestroy is false (the front end's URL operations).
    void loadFromUrlHelper(const std::string& url, Callback onLoad, bool forceDestroy = true);
    /// Called once data is set: length and tags.
    void onSoundSet();
    /// Takes the name and artist from the data's tags.
    void gotID3(kit::events::Event& event);

    // --- playback
    /// Plays from startTime (milliseconds); a playing sound goes on unless forced.
    std::shared_ptr<QvSound> play(bool forceRestart = false, double startTime = 0,
                                  std::optional<double> endTime = std::nullopt);
    /// Pauses, keeping the time.
    std::shared_ptr<QvSound> pause();
    /// Plays on from where it was paused.
    std::shared_ptr<QvSound> resume();
    /// Stops and rewinds.
    std::shared_ptr<QvSound> stop();
    /// Drops the channel (and the data, when told) and rewinds unless told otherwise.
    void cleanup(bool destroySound, bool resetPosition = true);
    /// Starts the channel at a time.
    void startSound(double startTime);
    /// The completion (the channel ended, or an update found the time at or past endTime):
    /// onComplete, then a loop restart from loopTime or the stop (a reset when auto-destroying).
    void stopped(kit::events::Event* event = nullptr);
    void update(double elapsed) override;

    // --- volume, pitch, pan, position
    /// The sound's own volume, 0 to 1, before the group, master, fade and proximity factors.
    double get_volume() const { return _volume; }
    /// Stores the value clamped to 0..1 (NaN as 0) and answers it unclamped.
    double set_volume(double value);
    /// set_volume, for fades.
    void volumeTween(double value) { set_volume(value); }
    /// The volume with the fade and proximity factors.
    double getActualVolume() const { return _volume * _volumeAdjust; }
    /// The playback rate: 1 normal, 2 an octave up.
    double get_pitch() const { return _pitch; }
    /// Sets the playback rate.
    double set_pitch(double value);
    /// 0 without a transform (after destroy, before the next reset).
    double get_pan() const;
    /// Left (-1) to right (1).
    double set_pan(double value);
    /// Milliseconds into the sound that the device's mixer has reached, as of the last update (see
    /// the class's notes on the clock); back to loopTime at a seam, 0 once stopped.
    double get_time() const { return _time; }
    /// Jumps to a time, in milliseconds: a playing sound goes on from there (counting its loops
    /// anew), a paused one resumes there.
    double set_time(double value);
    /// The sound's length in milliseconds.
    double get_length() const { return _length; }
    /// Whether the sound plays now.
    bool get_playing() const { return _channel != nullptr; }
    /// The group whose volume the sound multiplies in.
    const std::shared_ptr<QvSoundGroup>& get_group() const { return group; }
    /// Moves the sound into a group.
    std::shared_ptr<QvSoundGroup> set_group(const std::shared_ptr<QvSoundGroup>& value);
    /// The volume the channel is given: own, group, master and curve.
    double calcTransformVolume() const;
    /// Gives the channel the current volume and pan.
    void updateTransform();
    /// Places the sound at (x, y), heard fully near the target object and not at all beyond the radius
    /// (panned, when asked).
    std::shared_ptr<QvSound> proximity(double x, double y, const std::shared_ptr<QvObject>& targetObject,
                                       double radius, bool pan = true);
    /// Moves the sound's place.
    std::shared_ptr<QvSound> setPosition(double x = 0, double y = 0);
    /// The volume and pan from the distance to the target.
    void updateProximity();

    // --- fades
    /// Fades the volume to a value over seconds.
    std::shared_ptr<QvSound> fadeOut(double duration = 1, double to = 0,
                                     tweens::QvTweenCallback onComplete = nullptr);
    /// Plays and fades the volume from one value to another over seconds.
    std::shared_ptr<QvSound> fadeIn(double duration = 1, double from = 0, double to = 1,
                                    tweens::QvTweenCallback onComplete = nullptr);

    // --- focus
    /// Pauses a playing sound while the window is out of focus. The focus comes and goes at any
    /// sample: the sound fades out over the device's next mixing step rather than stopping on a
    /// step, and pauses where it was when told (the faded tail is heard again on the return).
    void onFocusLost();
    /// Resumes a sound paused by onFocusLost, rising from silence over its first 5 ms.
    void onFocus();

    /// "(playing: false | time: 0 | length: 0 | volume: 1)"
    std::string toString() const override;

    /// The sound's place, for proximity.
    double x = 0;
    /// The sound's place, for proximity.
    double y = 0;
    /// Whether the sound survives a state switch.
    bool persist = false;
    /// The name from the data's tags.
    std::optional<std::string> name;
    /// The artist from the data's tags.
    std::optional<std::string> artist;
    /// The loudness now, 0 to 1.
    double amplitude = 0;
    /// The left channel's loudness now.
    double amplitudeLeft = 0;
    /// The right channel's loudness now.
    double amplitudeRight = 0;
    /// Whether the sound is let go once it ends.
    bool autoDestroy = false;
    /// Told when the sound ends.
    Callback onComplete;
    /// Written by the group itself; code outside it goes through set_group.
    std::shared_ptr<QvSoundGroup> group;
    /// Whether the sound starts again at its end.
    bool looped = false;
    /// Seams played past since the last fresh start: one a pass.
    int loopCount = 0;
    /// -1: no limit.
    int loopUntil = -1;
    /// Where a loop goes on at each seam, in milliseconds.
    double loopTime = 0;
    /// Where the sound ends or, looped, goes round, in milliseconds (none: at its end); loading sets
    /// it to the length, play to its own argument. The channel ends on the sample nearest it; an
    /// update that finds the time at or past it (an end moved behind the play position) completes
    /// the sound there.
    std::optional<double> endTime = 0;
    /// The fade running, if any.
    std::shared_ptr<tweens::QvTween> fadeTween;

    std::shared_ptr<kit::media::Sound> _sound;
    std::shared_ptr<kit::media::SoundChannel> _channel;
    /// None after destroy until the next reset: volume and pan then reach no channel.
    std::optional<kit::media::SoundTransform> _transform;
    bool _paused = false;
    double _volume = 1;
    double _time = 0;
    double _length = 0;
    double _pitch = 1;
    double _volumeAdjust = 1;
    std::weak_ptr<QvObject> _target;
    double _radius = 0;
    bool _proximityPan = false;
    bool _resumeOnFocus = false;

protected:
    QvSound();

private:
    /// The kit's "soundComplete": the seams not yet counted, then the completion.
    void onChannelComplete(kit::events::Event& event);
    /// The kit's "soundLoop": the channel went round.
    void onChannelLoop(kit::events::Event& event);
    /// Passes the loop allows after the one under way: 0 when it is the last, -1 for ever.
    int passesLeft() const;
    /// Where every pass ends: onComplete, then the next pass or the stop (a reset when
    /// auto-destroying). A channel that went round at the seam goes on; otherwise the next pass
    /// starts from loopTime.
    void endPass(bool wentRound);
    /// The channel has played past `seams` seams and, when `ended`, to its end: a pass ends for
    /// each seam not yet counted, then one at the end. Answers whether that channel is still the
    /// one held (a pass may stop it or start another).
    bool reached(int seams, bool ended);
    /// The channel's position with every seam it has played past counted first; none when that
    /// stopped the sound.
    std::optional<double> channelTime();
    /// Hands looped, loopUntil, loopTime and endTime to the channel.
    void updateLoop();
    /// Takes the kit listeners off the channel and the data and drops both; the channel's sound
    /// fades out when told.
    void dropChannel(bool fadeOut = false);
    /// pause(), the channel's sound faded out when told.
    void hold(bool fadeOut);
    /// startSound(), rising from silence over fadeInMs.
    void startChannel(double startTime, double fadeInMs);
    void dropSoundData();
    std::shared_ptr<tweens::QvTween> startFade(double from, double to, double duration,
                                               tweens::QvTweenCallback onComplete);
    std::shared_ptr<QvSound> self() { return shared_from_this(); }

    /// The one-shot "complete" listener of the URL load under way; it holds the sound weakly.
    std::shared_ptr<void> _urlListener;
    /// Seams of the current channel counted as passes.
    int _channelLoops = 0;
    /// The loop last handed to the channel.
    struct GivenLoop {
        double loopTime;
        std::optional<double> endTime;
        int loops;
    };
    std::optional<GivenLoop> _loopGiven;
};

}  // namespace quorvane::sound
