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
/// Made with make(): fades and the URL load hold the sound weakly. The kit listeners are removed in
/// destroy and in the destructor, so a sound that goes away is never called back.
class QvSound : public QvBasic, public std::enable_shared_from_this<QvSound> {
    QV_OBJECT
    using Callback = runtime::Callback<void()>;

    static std::shared_ptr<QvSound> make();
    ~QvSound() override;

    // --- life cycle
    /// Every default back; leaves pitch, length, the focus mark, persist and the fade.
    void reset();
    void destroy() override;
    void kill() override;
    std::shared_ptr<QvSound> init(bool looped = false, bool autoDestroy = false,
                                  Callback onComplete = nullptr);

    // --- loading
    std::shared_ptr<QvSound> load(const system::QvSoundAsset& asset, bool useCache = true);
    std::shared_ptr<QvSound> loadEmbedded(const system::QvSoundAsset& asset, bool looped = false,
                                          bool autoDestroy = false, Callback onComplete = nullptr);
    std::shared_ptr<QvSound> loadByteArray(const std::shared_ptr<kit::utils::ByteArray>& bytes,
                                           bool looped = false, bool autoDestroy = false,
                                           Callback onComplete = nullptr);
    std::shared_ptr<QvSound> loadStreamed(const std::string& path);
    std::shared_ptr<QvSound> loadFromURL(const std::string& url, Callback onLoad = nullptr);
    std::shared_ptr<QvSound> loadStream(const std::string& url, bool looped = false, bool autoDestroy = false,
                                        Callback onComplete = nullptr, Callback onLoad = nullptr);
    void loadHelper(const system::QvSoundAsset& asset, bool forceDestroy = false, bool useCache = true,
                    bool addExtension = false);
    void loadStreamedHelper(const std::string& path, bool forceDestroy);
    /// Keeps the sound's group when forceDestroy is false (the front end's URL operations).
    void loadFromUrlHelper(const std::string& url, Callback onLoad, bool forceDestroy = true);
    void onSoundSet();
    void gotID3(kit::events::Event& event);

    // --- playback
    std::shared_ptr<QvSound> play(bool forceRestart = false, double startTime = 0,
                                  std::optional<double> endTime = std::nullopt);
    std::shared_ptr<QvSound> pause();
    std::shared_ptr<QvSound> resume();
    std::shared_ptr<QvSound> stop();
    void cleanup(bool destroySound, bool resetPosition = true);
    void startSound(double startTime);
    /// The completion: onComplete, then a loop restart or the stop (or reset when auto-destroying).
    void stopped(kit::events::Event* event = nullptr);
    void update(double elapsed) override;

    // --- volume, pitch, pan, position
    double get_volume() const { return _volume; }
    /// Stores the value clamped to 0..1 (NaN as 0) and answers it unclamped.
    double set_volume(double value);
    void volumeTween(double value) { set_volume(value); }
    double getActualVolume() const { return _volume * _volumeAdjust; }
    double get_pitch() const { return _pitch; }
    double set_pitch(double value);
    /// 0 without a transform (after destroy, before the next reset).
    double get_pan() const;
    double set_pan(double value);
    double get_time() const { return _time; }
    double set_time(double value);
    double get_length() const { return _length; }
    bool get_playing() const { return _channel != nullptr; }
    const std::shared_ptr<QvSoundGroup>& get_group() const { return group; }
    std::shared_ptr<QvSoundGroup> set_group(const std::shared_ptr<QvSoundGroup>& value);
    double calcTransformVolume() const;
    void updateTransform();
    std::shared_ptr<QvSound> proximity(double x, double y, const std::shared_ptr<QvObject>& targetObject,
                                       double radius, bool pan = true);
    std::shared_ptr<QvSound> setPosition(double x = 0, double y = 0);
    void updateProximity();

    // --- fades
    std::shared_ptr<QvSound> fadeOut(double duration = 1, double to = 0,
                                     tweens::QvTweenCallback onComplete = nullptr);
    std::shared_ptr<QvSound> fadeIn(double duration = 1, double from = 0, double to = 1,
                                    tweens::QvTweenCallback onComplete = nullptr);

    // --- focus
    void onFocusLost();
    void onFocus();

    /// "(playing: false | time: 0 | length: 0 | volume: 1)"
    std::string toString() const override;

    double x = 0;
    double y = 0;
    bool persist = false;
    std::optional<std::string> name;
    std::optional<std::string> artist;
    double amplitude = 0;
    double amplitudeLeft = 0;
    double amplitudeRight = 0;
    bool autoDestroy = false;
    Callback onComplete;
    /// Written by the group itself; code outside it goes through set_group.
    std::shared_ptr<QvSoundGroup> group;
    bool looped = false;
    int loopCount = 0;
    /// -1: no limit.
    int loopUntil = -1;
    double loopTime = 0;
    std::optional<double> endTime = 0;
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
    void onChannelComplete(kit::events::Event& event) { stopped(&event); }
    /// Takes the kit listeners off the channel and the data and drops both.
    void dropChannel();
    void dropSoundData();
    std::shared_ptr<tweens::QvTween> startFade(double from, double to, double duration,
                                               tweens::QvTweenCallback onComplete);
    std::shared_ptr<QvSound> self() { return shared_from_this(); }

    /// The one-shot "complete" listener of the URL load under way; it holds the sound weakly.
    std::shared_ptr<void> _urlListener;
};

}  // namespace quorvane::sound
