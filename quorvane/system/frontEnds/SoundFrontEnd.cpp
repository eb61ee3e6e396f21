/*
 * Runs the game's sounds: a pool that recycle draws from, plus one music object kept outside the
 * pool. Most ways of making a sound follow one path: take a clean sound, load its data, set
 * volume, looping and completion through setUp, then play if asked. Because the music is not in
 * the list, pausing, focus changes, updates and teardown each handle it first and then walk the
 * list. Volume and mute changes made through the methods here meet in notifyVolume, which reports
 * 0 while muted.
 */
#include "quorvane/system/frontEnds/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "kit/media/Sound.h"
#include "quorvane/QvG.h"
#include "quorvane/QvGame.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/sound/QvSoundGroup.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvAssetType.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/system/ui/QvSoundTray.h"
#include "quorvane/text/QvInputText.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSignal1.h"

namespace quorvane::system::frontEnds {

using input::keyboard::QvKey;

namespace {
double identity(double value) { return value; }

// A manager that cannot report typing (its text fields are not in this build) never types.
template <class Manager>
bool isTyping(const Manager* manager) {
    // The check is made at compile time and the branch not taken is discarded, so a manager type
    // without get_isTyping still compiles. A null manager counts as not typing.
    if constexpr (requires { manager->get_isTyping(); }) {
        return manager && manager->get_isTyping();
    } else {
        return false;
    }
}

// A saved "volume": numbers as they are, a boolean as 1 or 0, anything else 0.
double savedVolume(const runtime::Dynamic& value) {
    if (value.isNumber()) return value.asFloat();
    if (value.isBool()) return value.asBool() ? 1 : 0;
    return 0;
}

// Truth of a saved value: null, false, 0, NaN and "" are false, everything else true.
bool truth(const runtime::Dynamic& value) {
    if (value.isNull()) return false;
    if (value.isBool()) return value.asBool();
    if (value.isNumber()) {
        const double n = value.asFloat();
        return n != 0 && !std::isnan(n);
    }
    if (value.isString()) return !value.asString().empty();
    return true;
}
}  // namespace

// The order matters here. The volume is set directly because set_volume dispatches onVolumeChange,
// which does not exist yet. The saved preferences come last, since loading them may call
// set_volume and must override the defaults above.
SoundFrontEnd::SoundFrontEnd()
    : volumeHandler(nullptr), applySoundCurve(&identity), reverseSoundCurve(&identity) {
    volume = 1;
    list = std::make_shared<group::QvTypedGroup<sound::QvSound>>();
    defaultSoundGroup = std::make_shared<sound::QvSoundGroup>();
    defaultMusicGroup = std::make_shared<sound::QvSoundGroup>();
    soundTrayEnabled = true;
    muteKeys = {QvKey::ZERO, QvKey::NUMPADZERO};
    volumeDownKeys = {QvKey::MINUS, QvKey::NUMPADMINUS};
    volumeUpKeys = {QvKey::PLUS, QvKey::NUMPADPLUS};
    onVolumeChange = std::make_shared<util::QvSignal1<double>>();
    muted = false;
    loadSavedPrefs();
}

SoundFrontEnd::~SoundFrontEnd() = default;

void SoundFrontEnd::loadSavedPrefs() {
    const auto& save = QvG::save;
    if (!save || !save->get_isBound()) return;
    const runtime::Dynamic savedVolumeValue = save->data.field("volume");
    // Only a missing field keeps the current value; a saved 0 or false is applied like any other.
    // A saved volume of 1.5 ends up as 1.
    if (!savedVolumeValue.isNull()) set_volume(savedVolume(savedVolumeValue));
    const runtime::Dynamic savedMute = save->data.field("mute");
    if (!savedMute.isNull()) muted = truth(savedMute);
}

double SoundFrontEnd::set_volume(double value) {
    // NaN is caught first because clamp's comparisons are false for it and would let it through.
    // Otherwise 1.3 becomes 1 and -0.2 becomes 0.
    volume = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
    notifyVolume();
    return volume;
}

void SoundFrontEnd::notifyVolume() {
    if (volumeHandler) volumeHandler(effectiveVolume());
    onVolumeChange->dispatch(effectiveVolume());
}

void SoundFrontEnd::changeVolume(double amount) {
    // Unmuting comes before set_volume so that listeners are told the real level instead of 0.
    // Muted at 0.5, a step of 0.1 reports 0.6. At full volume a further raise stays at 1 but still
    // notifies and shows the tray.
    muted = false;
    set_volume(volume + amount);
    showSoundTray(amount > 0);
}

void SoundFrontEnd::toggleMuted() {
    // The stored volume is left alone, so unmuting brings back the level from before: 0.7 reports
    // 0 when muted and 0.7 again afterwards.
    muted = !muted;
    notifyVolume();
    // Muting and unmuting alike; a muted tray lights no bar.
    showSoundTray(true);
}

void SoundFrontEnd::showSoundTray(bool up) {
    if (!soundTrayEnabled) return;
    if (const auto tray = get_soundTray()) tray->show(up);
}

// Null while there is no game object, which is why showSoundTray tests the result before using it.
std::shared_ptr<ui::QvSoundTray> SoundFrontEnd::get_soundTray() const {
    return QvG::game ? QvG::game->soundTray : nullptr;
}

void SoundFrontEnd::setUp(sound::QvSound& sound, double volume, bool looped, bool autoDestroy,
                          Callback onComplete) {
    sound.set_volume(volume);
    // Written on each set-up, so a value from a reused sound's earlier use cannot carry over.
    sound.loopUntil = -1;
    sound.init(looped, autoDestroy, std::move(onComplete));
}

SoundFrontEnd::Sound SoundFrontEnd::recycle(const Group& group) {
    Sound sound = list->recycle(&sound::QvSound::staticClass());
    sound->cleanup(true);
    // Set after the cleanup, so the sound counts as existing whatever the cleanup did to the flag;
    // pause and resume pass over sounds that do not exist.
    sound->exists = true;
    sound->set_group(group ? group : defaultSoundGroup);
    return sound;
}

SoundFrontEnd::Sound SoundFrontEnd::recycleMusic(const Group& group) {
    // The same music object is reused from one piece to the next, and it is made only when there
    // is none. It is cleaned up here only while active.
    if (!music) {
        music = sound::QvSound::make();
    } else if (music->active) {
        music->cleanup(music->autoDestroy, true);
    }
    // Lets the music survive an unforced destroy, which tears down only what is not persistent.
    music->persist = true;
    music->set_group(group ? group : defaultMusicGroup);
    return music;
}

SoundFrontEnd::Sound SoundFrontEnd::create(const QvSoundAsset& embeddedSound, const Group& group,
                                           bool useCache) {
    Sound sound = recycle(group);
    sound->loadHelper(embeddedSound, false, useCache, true);
    return sound;
}

SoundFrontEnd::Sound SoundFrontEnd::createStreamed(const std::string& path, const Group& group) {
    Sound sound = recycle(group);
    sound->loadStreamedHelper(path, false);
    return sound;
}

SoundFrontEnd::Sound SoundFrontEnd::createFromURL(const std::string& url, const Group& group,
                                                  Callback onLoad) {
    Sound sound = recycle(group);
    // Keeps the group the sound was just put in.
    sound->loadFromUrlHelper(url, std::move(onLoad), false);
    // Takes the place of setUp: looping and auto-destroy are off and there is no completion
    // callback, while the volume is not touched here.
    sound->init(false, false, nullptr);
    return sound;
}

SoundFrontEnd::Sound SoundFrontEnd::play(const QvSoundAsset& embeddedSound, double volume, bool looped,
                                         const Group& group, bool autoDestroy, Callback onComplete) {
    Sound sound = recycle(group);
    sound->loadHelper(embeddedSound);
    // Set up before play, so the sound starts with its own volume, looping and completion callback
    // already in place.
    setUp(*sound, volume, looped, autoDestroy, std::move(onComplete));
    sound->play();
    return sound;
}

SoundFrontEnd::Sound SoundFrontEnd::load(const QvSoundAsset& embeddedSound, double volume, bool looped,
                                         const Group& group, bool autoDestroy, bool autoPlay,
                                         const std::optional<std::string>& url, Callback onComplete,
                                         Callback onLoad) {
    // The asset is tested first, so with both sources given the URL is only mentioned in a
    // warning. With neither, the method ends in a warning and a null result, which callers must be
    // ready for.
    if (!embeddedSound.value.isNull()) {
        if (url)
            QvG::log->advanced("QvG.sound.load() received both an embedded asset and a url, ignoring url.",
                               QvG::log->styles->warning, true);
        Sound sound = recycle(group);
        sound->loadHelper(embeddedSound);
        setUp(*sound, volume, looped, autoDestroy, std::move(onComplete));
        if (autoPlay) sound->play();
        // An embedded asset needs no waiting, so onLoad runs before this method returns, and after
        // playback has been started if autoPlay is on. It is skipped when there is no decoded
        // sound or its length is 0.
        if (onLoad && sound->_sound && sound->_sound->get_length() > 0) onLoad();
        return sound;
    }
    if (url) {
        if (autoPlay)
            return playFromURL(*url, group, std::move(onLoad), volume, looped, autoDestroy,
                               std::move(onComplete));
        Sound sound = recycle(group);
        sound->loadFromUrlHelper(*url, std::move(onLoad), false);
        setUp(*sound, volume, looped, autoDestroy, std::move(onComplete));
        return sound;
    }
    QvG::log->advanced("QvG.sound.load() requires either\nan embedded sound or a URL to work.",
                       QvG::log->styles->warning, true);
    return nullptr;
}

SoundFrontEnd::Sound SoundFrontEnd::stream(const std::string& url, double volume, bool looped,
                                           const Group& group, bool autoDestroy, Callback onComplete,
                                           Callback onLoad) {
    // Differs from playFromURL only in argument order and in its default for autoDestroy, which is
    // true here and false there.
    return playFromURL(url, group, std::move(onLoad), volume, looped, autoDestroy, std::move(onComplete));
}

SoundFrontEnd::Sound SoundFrontEnd::playStreamed(const std::string& path, const Group& group, double volume,
                                                 bool looped, bool autoDestroy, Callback onComplete) {
    Sound sound = recycle(group);
    sound->loadStreamedHelper(path, false);
    setUp(*sound, volume, looped, autoDestroy, std::move(onComplete));
    sound->play();
    return sound;
}

SoundFrontEnd::Sound SoundFrontEnd::playFromURL(const std::string& url, const Group& group, Callback onLoad,
                                                double volume, bool looped, bool autoDestroy,
                                                Callback onComplete) {
    Sound sound = recycle(group);
    // The callback is handed to the sound itself, so a shared pointer in it could keep the sound
    // alive through its own callback. If the sound is gone when loading finishes, play is skipped
    // but onLoad still runs.
    std::weak_ptr<sound::QvSound> weakSound = sound;
    Callback started([weakSound, onLoad] {
        if (auto loaded = weakSound.lock()) loaded->play();
        if (onLoad) onLoad();
    });
    sound->loadFromUrlHelper(url, started, false);
    setUp(*sound, volume, looped, autoDestroy, std::move(onComplete));
    sound->play();
    return sound;
}

void SoundFrontEnd::startMusic(const QvSoundAsset& embeddedMusic, double volume, bool looped,
                               const Group& group) {
    recycleMusic(group);
    music->loadHelper(embeddedMusic);
    // Auto-destroy stays off and no completion callback is set, so the music object remains
    // available for the next recycleMusic.
    setUp(*music, volume, looped, false, nullptr);
    music->play();
}

std::shared_ptr<kit::media::Sound> SoundFrontEnd::cache(const std::string& key) {
    return QvAssetValue::as<kit::media::Sound>(
        QvG::assets->getAsset(key, QvAssetType::SOUND, true, QvG::log->styles->error));
}

// The results are dropped because only the decoding done by the look-up matters. A miss is logged
// with the error style and the loop goes on to the next key.
void SoundFrontEnd::cacheAll() {
    const std::vector<std::string> keys = QvG::assets->list(QvAssetType::SOUND);
    for (const std::string& key : keys)
        QvG::assets->getAsset(key, QvAssetType::SOUND, true, QvG::log->styles->error);
}

void SoundFrontEnd::pause() {
    if (music && music->exists && music->active) music->pause();
    for (int i = 0; i < list->length; ++i) {
        const Sound& sound = list->members[static_cast<std::size_t>(i)];
        if (sound && sound->exists && sound->active) sound->pause();
    }
}

void SoundFrontEnd::resume() {
    // Unlike pause, this does not test active, so a sound whose active flag has gone off is still
    // told to resume.
    if (music && music->exists) music->resume();
    for (int i = 0; i < list->length; ++i) {
        const Sound& sound = list->members[static_cast<std::size_t>(i)];
        if (sound && sound->exists) sound->resume();
    }
}

// Neither exists nor active is tested here or in onFocus: each listed sound that is not null is
// told, and how to react is left to the sound.
void SoundFrontEnd::onFocusLost() {
    if (music) music->onFocusLost();
    for (int i = 0; i < list->length; ++i)
        if (const Sound sound = list->members[static_cast<std::size_t>(i)]) sound->onFocusLost();
}

void SoundFrontEnd::onFocus() {
    if (music) music->onFocus();
    for (int i = 0; i < list->length; ++i)
        if (const Sound sound = list->members[static_cast<std::size_t>(i)]) sound->onFocus();
}

void SoundFrontEnd::update(double elapsed) {
    // Sounds are updated before the typing check, so typing in a text field holds back only the
    // volume keys and never the playback work.
    if (music && music->active) music->update(elapsed);
    if (list && list->active) list->update(elapsed);
    // The volume keys do nothing while an input text has the focus; no manager means no typing.
    if (isTyping(text::QvInputText::globalManager.get())) return;
    const auto& keys = QvG::keys;
    if (!keys) return;
    // At most one action runs per step, with mute first: releasing a mute key and a volume-up key
    // together only toggles the mute. Acting on release means a held key does not repeat. Each
    // volume step is 0.1, so 0.95 goes up to 1.
    if (keys->checkKeyArrayState(muteKeys, input::INPUT_JUST_RELEASED)) {
        toggleMuted();
    } else if (keys->checkKeyArrayState(volumeUpKeys, input::INPUT_JUST_RELEASED)) {
        changeVolume(0.1);
    } else if (keys->checkKeyArrayState(volumeDownKeys, input::INPUT_JUST_RELEASED)) {
        changeVolume(-0.1);
    }
}

void SoundFrontEnd::destroy(bool forceDestroy) {
    // Music from recycleMusic is persistent, so it normally goes only when forced. Clearing the
    // pointer makes the next recycleMusic build a new object.
    if (music && (forceDestroy || !music->persist)) {
        music->destroy();
        music = nullptr;
    }
    // Sounds are destroyed in place and nothing is taken off the list here, so the pool keeps its
    // entries for recycle.
    for (int i = 0; i < list->length; ++i) {
        const Sound sound = list->members[static_cast<std::size_t>(i)];
        if (sound && (forceDestroy || !sound->persist)) sound->destroy();
    }
}

}  // namespace quorvane::system::frontEnds
