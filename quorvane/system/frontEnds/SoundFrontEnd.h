#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/system/QvSoundAsset.h"
#include "runtime/Callback.h"

namespace quorvane::group {
template <class T>
class QvTypedGroup;
}
namespace quorvane::sound {
class QvSound;
class QvSoundGroup;
}  // namespace quorvane::sound
namespace quorvane::system::ui {
class QvSoundTray;
}
namespace quorvane::util {
template <class T1>
class QvSignal1;
}

namespace quorvane::system::frontEnds {

/// The engine's sound service (QvG.sound): the master volume and mute that every sound multiplies
/// in, the one music, a pool of reusable sounds and the default music and sound groups. It makes,
/// loads and starts sounds, passes pause, resume and focus changes on to them, tears them down on
/// a state switch (persistent ones survive) or a reset (all), and once per step turns released
/// volume keys into volume changes shown on the sound tray. It reads the saved "volume" and
/// "mute" once, when made; the tray writes them back.
class SoundFrontEnd {
public:
    using Sound = std::shared_ptr<sound::QvSound>;
    using Group = std::shared_ptr<sound::QvSoundGroup>;
    using Callback = runtime::Callback<void()>;
    using Curve = runtime::Callback<double(double)>;

    SoundFrontEnd();
    ~SoundFrontEnd();
    SoundFrontEnd(const SoundFrontEnd&) = delete;
    SoundFrontEnd& operator=(const SoundFrontEnd&) = delete;

    /// Saved "volume": a number (clamped), a boolean as 1 or 0, anything else 0. "mute" by truth.
    void loadSavedPrefs();
    /// Clamps to 0..1 (NaN as 0), stores and notifies; answers the stored volume.
    double set_volume(double value);
    double get_volume() const { return volume; }
    /// Unmutes, adds the amount and shows the tray.
    void changeVolume(double amount);
    void toggleMuted();
    void showSoundTray(bool up = false);
    std::shared_ptr<ui::QvSoundTray> get_soundTray() const;

    // --- making sounds; no group means defaultSoundGroup (defaultMusicGroup for the music)
    /// A clean sound from the pool (a member that no longer exists, else a new one), in the group.
    Sound recycle(const Group& group = nullptr);
    /// The persistent music, stopped and rewound, in the group.
    Sound recycleMusic(const Group& group = nullptr);
    Sound create(const QvSoundAsset& embeddedSound, const Group& group = nullptr, bool useCache = true);
    Sound createStreamed(const std::string& path, const Group& group = nullptr);
    Sound createFromURL(const std::string& url, const Group& group = nullptr, Callback onLoad = nullptr);
    Sound play(const QvSoundAsset& embeddedSound, double volume = 1, bool looped = false,
               const Group& group = nullptr, bool autoDestroy = true, Callback onComplete = nullptr);
    /// Null, with a warning, without an asset and a URL; an asset wins over a URL.
    Sound load(const QvSoundAsset& embeddedSound = nullptr, double volume = 1, bool looped = false,
               const Group& group = nullptr, bool autoDestroy = false, bool autoPlay = false,
               const std::optional<std::string>& url = std::nullopt, Callback onComplete = nullptr,
               Callback onLoad = nullptr);
    Sound stream(const std::string& url, double volume = 1, bool looped = false, const Group& group = nullptr,
                 bool autoDestroy = true, Callback onComplete = nullptr, Callback onLoad = nullptr);
    Sound playStreamed(const std::string& path, const Group& group = nullptr, double volume = 1,
                       bool looped = false, bool autoDestroy = false, Callback onComplete = nullptr);
    /// Started at once (silent until the data arrives) and started again when loaded.
    Sound playFromURL(const std::string& url, const Group& group = nullptr, Callback onLoad = nullptr,
                      double volume = 1, bool looped = false, bool autoDestroy = false,
                      Callback onComplete = nullptr);
    void startMusic(const QvSoundAsset& embeddedMusic, double volume = 1, bool looped = true,
                    const Group& group = nullptr);
    std::shared_ptr<kit::media::Sound> cache(const std::string& key);
    void cacheAll();

    void pause();
    void resume();
    void onFocusLost();
    void onFocus();
    void update(double elapsed);
    /// Without force the persistent sounds (and a persistent music) are kept.
    void destroy(bool forceDestroy = false);

    Sound music;
    bool muted = false;
    /// Told the effective volume after every volume or mute change; may be empty.
    runtime::Callback<void(double)> volumeHandler;
    std::shared_ptr<util::QvSignal1<double>> onVolumeChange;
    std::vector<int> volumeUpKeys;
    std::vector<int> volumeDownKeys;
    std::vector<int> muteKeys;
    bool soundTrayEnabled = true;
    Group defaultMusicGroup;
    Group defaultSoundGroup;
    std::shared_ptr<group::QvTypedGroup<sound::QvSound>> list;
    double volume = 1;
    /// Maps the product of a sound's volume factors to its output level; must never be empty.
    Curve applySoundCurve;
    /// The counterpart of applySoundCurve; the engine never calls it.
    Curve reverseSoundCurve;

private:
    /// 0 while muted, else the volume.
    double effectiveVolume() const { return muted ? 0 : volume; }
    void notifyVolume();
    /// The common tail of the operations that set a loaded sound up.
    static void setUp(sound::QvSound& sound, double volume, bool looped, bool autoDestroy,
                      Callback onComplete);
};

}  // namespace quorvane::system::frontEnds
