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
    /// A shared sound.
    using Sound = std::shared_ptr<sound::QvSound>;
    /// A shared sound group.
    using Group = std::shared_ptr<sound::QvSoundGroup>;
    /// Told when a sound from an address has loaded.
    using Callback = runtime::Callback<void()>;
    /// Maps a volume to an output level.
    using Curve = runtime::Callback<double(double)>;

    /// Made by the engine at start-up (QvG::sound).
    SoundFrontEnd();
    ~SoundFrontEnd();
    SoundFrontEnd(const SoundFrontEnd&) = delete;
    SoundFrontEnd& operator=(const SoundFrontEnd&) = delete;

    /// Saved "volume": a number (clamped), a boolean as 1 or 0, anything else 0. "mute" by truth.
    void loadSavedPrefs();
    /// Clamps to 0..1 (NaN as 0), stores and notifies; answers the stored volume.
    double set_volume(double value);
    /// The master volume, 0 to 1, whatever the mute.
    double get_volume() const { return volume; }
    /// Unmutes, adds the amount and shows the tray.
    void changeVolume(double amount);
    /// Mutes or unmutes every sound, and shows the tray.
    void toggleMuted();
    /// Shows the sound tray with the volume.
    void showSoundTray(bool up = false);
    /// The tray that shows volume changes.
    std::shared_ptr<ui::QvSoundTray> get_soundTray() const;

    // --- making sounds; no group means defaultSoundGroup (defaultMusicGroup for the music)
    /// A clean sound from the pool (a member that no longer exists, else a new one), in the group.
    Sound recycle(const Group& group = nullptr);
    /// The persistent music, stopped and rewound, in the group.
    Sound recycleMusic(const Group& group = nullptr);
    /// A sound of an asset, not started; the decoded data is cached unless told otherwise.
    Sound create(const QvSoundAsset& embeddedSound, const Group& group = nullptr, bool useCache = true);
    /// A sound streamed from a file as it plays, not started.
    Sound createStreamed(const std::string& path, const Group& group = nullptr);
    /// A sound loaded from an address, not started.
    Sound createFromURL(const std::string& url, const Group& group = nullptr, Callback onLoad = nullptr);
    /// Plays a sound asset (an id or a loaded sound) and answers it; an effect is let go once it ends unless
    /// told otherwise.
    Sound play(const QvSoundAsset& embeddedSound, double volume = 1, bool looped = false,
               const Group& group = nullptr, bool autoDestroy = true, Callback onComplete = nullptr);
    /// Null, with a warning, without an asset and a URL; an asset wins over a URL.
    Sound load(const QvSoundAsset& embeddedSound = nullptr, double volume = 1, bool looped = false,
               const Group& group = nullptr, bool autoDestroy = false, bool autoPlay = false,
               const std::optional<std::string>& url = std::nullopt, Callback onComplete = nullptr,
               Callback onLoad = nullptr);
    /// load from an address.
    Sound stream(const std::string& url, double volume = 1, bool looped = false, const Group& group = nullptr,
                 bool autoDestroy = true, Callback onComplete = nullptr, Callback onLoad = nullptr);
    /// Plays a sound streamed from a file.
    Sound playStreamed(const std::string& path, const Group& group = nullptr, double volume = 1,
                       bool looped = false, bool autoDestroy = false, Callback onComplete = nullptr);
    /// Started at once (silent until the data arrives) and started again when loaded.
    Sound playFromURL(const std::string& url, const Group& group = nullptr, Callback onLoad = nullptr,
                      double volume = 1, bool looped = false, bool autoDestroy = false,
                      Callback onComplete = nullptr);
    /// Plays music (one at a time, looped by default), replacing the music playing.
    void startMusic(const QvSoundAsset& embeddedMusic, double volume = 1, bool looped = true,
                    const Group& group = nullptr);
    /// The decoded sound of an asset id, decoded once.
    std::shared_ptr<kit::media::Sound> cache(const std::string& key);
    /// Decodes every sound asset of the manifest in advance.
    void cacheAll();

    /// Pauses every sound.
    void pause();
    /// Resumes every paused sound.
    void resume();
    /// Pauses the sounds that pause with the focus.
    void onFocusLost();
    /// Resumes the sounds paused with the focus.
    void onFocus();
    /// One step: the sounds' fades and positions, and the volume keys.
    void update(double elapsed);
    /// Without force the persistent sounds (and a persistent music) are kept.
    void destroy(bool forceDestroy = false);

    /// The music playing, if any.
    Sound music;
    /// Whether every sound is silent.
    bool muted = false;
    /// Told the effective volume after every volume or mute change; may be empty.
    runtime::Callback<void(double)> volumeHandler;
    /// Dispatched with the effective volume after every change.
    std::shared_ptr<util::QvSignal1<double>> onVolumeChange;
    /// Keys (QvKey codes) that raise the volume.
    std::vector<int> volumeUpKeys;
    /// Keys (QvKey codes) that lower the volume.
    std::vector<int> volumeDownKeys;
    /// Keys (QvKey codes) that mute and unmute.
    std::vector<int> muteKeys;
    /// Whether volume changes show the tray.
    bool soundTrayEnabled = true;
    /// The group music goes in unless another is given.
    Group defaultMusicGroup;
    /// The group sounds go in unless another is given.
    Group defaultSoundGroup;
    /// The pool of sounds, reused by recycle.
    std::shared_ptr<group::QvTypedGroup<sound::QvSound>> list;
    /// The master volume, 0 to 1: set it with set_volume.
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
