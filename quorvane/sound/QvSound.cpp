/*
 * Plays one sound through a kit channel, counts its passes, and scales and fades its volume. A
 * load normally resets the object, puts the data in _sound and ends in init, which sets exists;
 * play does nothing until then. Starts meet in startChannel, after which update and the channel's
 * own events follow the playhead and count finished passes through reached and endPass. endPass
 * calls onComplete, so code that reads the playhead must expect the channel to be gone or replaced
 * afterwards. Volume and pan changes meet in updateTransform, which hands _transform to the
 * channel.
 */
#include "quorvane/sound/QvSound.h"

#include <algorithm>
#include <cmath>

#include "kit/events/Event.h"
#include "kit/media/Sound.h"
#include "kit/media/SoundChannel.h"
#include "kit/net/URLRequest.h"
#include "kit/utils/ByteArray.h"
#include "platform/media/AudioSource.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/sound/QvSoundGroup.h"
#include "quorvane/system/QvAssetValue.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvAssetType.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/misc/NumTween.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/Class.h"

namespace quorvane::sound {

using kit::events::Event;
using kit::events::Listener;

// The definition is built on the first call and the same reference returned afterwards. Access to
// "volume" by name goes through set_volume, so it is clamped and reaches the channel like a direct
// call.
const runtime::Class& QvSound::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<QvSound>("quorvane.sound.QvSound")
                                         .parent<QvBasic>()
                                         .factory()
                                         .property("volume", &QvSound::get_volume, &QvSound::set_volume)
                                         .done();
    return c;
}
QV_REGISTER_CLASS(QvSound)

namespace {
// Data that holds no sound (empty, or bytes that were not Ogg Vorbis) cannot be started: a kit
// channel on it would wait in silence for data that never comes.
bool holdsData(const std::shared_ptr<kit::media::Sound>& sound) { return sound && sound->get_length() > 0; }
}  // namespace

// The object must be owned by a shared_ptr: URL loads, fades and endPass rely on weak_from_this
// finding an owner.
std::shared_ptr<QvSound> QvSound::make() { return std::shared_ptr<QvSound>(new QvSound()); }

QvSound::QvSound() { reset(); }

QvSound::~QvSound() {
    // The group and the channel's listeners were given this raw pointer, so both have to let go of
    // it before the object disappears.
    if (group) group->remove(this);
    dropChannel();
    dropSoundData();
}

// Releases what the sound holds, then restores the defaults. exists is not set again here, so play
// stays refused until init runs.
void QvSound::reset() {
    destroy();
    _paused = false;
    _volumeAdjust = 1;
    looped = false;
    loopCount = 0;
    loopUntil = -1;
    loopTime = 0;
    x = 0;
    y = 0;
    _volume = 1;
    _time = 0;
    endTime = 0;
    _target.reset();
    _radius = 0;
    _proximityPan = false;
    visible = false;
    autoDestroy = false;
    amplitude = 0;
    amplitudeLeft = 0;
    amplitudeRight = 0;
    // destroy has just cleared the transform; without a new one, set_pan and updateTransform would
    // do nothing.
    if (!_transform) _transform.emplace();
    _transform->pan = 0;
}

void QvSound::destroy() {
    if (group) group->remove(this);
    _transform.reset();
    exists = false;
    active = false;
    _target.reset();
    name.reset();
    artist.reset();
    dropChannel();
    dropSoundData();
    onComplete = nullptr;
    QvBasic::destroy();
}

// Unlike destroy, this keeps the sound data, the group and the callback; only the channel, the
// position and the loop count go.
void QvSound::kill() {
    QvBasic::kill();
    cleanup(false, true);
}

// Last step of a load. It recomputes the transform volume after reset, makes the sound playable
// and returns the pitch to 1.
std::shared_ptr<QvSound> QvSound::init(bool looped, bool autoDestroy, Callback onComplete) {
    this->looped = looped;
    this->autoDestroy = autoDestroy;
    this->onComplete = std::move(onComplete);
    updateTransform();
    exists = true;
    set_pitch(1);
    return self();
}

void QvSound::dropChannel(bool fadeOut) {
    if (!_channel) return;
    // The listeners come off before the stop, so that stopping cannot be taken for a finished pass
    // and call onComplete.
    _channel->removeEventListener(Event::SOUND_COMPLETE, Listener::bind(this, &QvSound::onChannelComplete));
    _channel->removeEventListener(Event::SOUND_LOOP, Listener::bind(this, &QvSound::onChannelLoop));
    _channel->stop(fadeOut);
    _channel.reset();
}

void QvSound::dropSoundData() {
    _urlListener.reset();
    if (!_sound) return;
    _sound->removeEventListener(Event::ID3, Listener::bind(this, &QvSound::gotID3));
    _sound.reset();
}

// --- loading

std::shared_ptr<QvSound> QvSound::load(const system::QvSoundAsset& asset, bool useCache) {
    // A null asset is only logged: the load goes on and still drops what the sound held.
    // loadEmbedded instead returns early on null and leaves the sound as it was.
    if (asset.value.isNull()) QvG::log->error("Expected sound asset, got null");
    loadHelper(asset, true, useCache, true);
    return init(false, false, nullptr);
}

std::shared_ptr<QvSound> QvSound::loadEmbedded(const system::QvSoundAsset& asset, bool looped,
                                               bool autoDestroy, Callback onComplete) {
    if (asset.value.isNull()) return self();
    loadHelper(asset, true, true, false);
    return init(looped, autoDestroy, std::move(onComplete));
}

std::shared_ptr<QvSound> QvSound::loadByteArray(const std::shared_ptr<kit::utils::ByteArray>& bytes,
                                                bool looped, bool autoDestroy, Callback onComplete) {
    if (!bytes) return self();
    return loadEmbedded(system::QvSoundAsset(bytes), looped, autoDestroy, std::move(onComplete));
}

std::shared_ptr<QvSound> QvSound::loadStreamed(const std::string& path) {
    loadStreamedHelper(path, true);
    return init(false, false, nullptr);
}

std::shared_ptr<QvSound> QvSound::loadFromURL(const std::string& url, Callback onLoad) {
    loadFromUrlHelper(url, std::move(onLoad));
    return init(false, false, nullptr);
}

std::shared_ptr<QvSound> QvSound::loadStream(const std::string& url, bool looped, bool autoDestroy,
                                             Callback onComplete, Callback onLoad) {
    loadFromUrlHelper(url, std::move(onLoad));
    return init(looped, autoDestroy, std::move(onComplete));
}

void QvSound::loadHelper(const system::QvSoundAsset& asset, bool forceDestroy, bool useCache,
                         bool addExtension) {
    cleanup(forceDestroy, true);
    // With forceDestroy, reset has already dropped the data; without it, cleanup ends only the
    // channel, and the old data with its ID3 listener must go here.
    dropSoundData();
    _sound = system::QvSoundAsset::resolveSound(asset, useCache, addExtension, nullptr);
    if (_sound) onSoundSet();
}

void QvSound::loadStreamedHelper(const std::string& path, bool forceDestroy) {
    // This runs before the checks below, so with forceDestroy a missing or unstreamable asset
    // leaves the sound without data, and play then starts nothing.
    cleanup(forceDestroy, true);
    const std::string key = QvG::assets->addSoundExt(path);
    if (!QvG::assets->exists(key, system::frontEnds::QvAssetType::SOUND)) {
        QvG::log->error("Could not find a Sound asset with an ID of '" + path + "'.");
        return;
    }
    if (!QvG::assets->canStreamSound(key)) {
        QvG::log->error("Unable to stream SOUND asset with ID \"" + key + "\". Expected a .OGG/Vorbis file");
        return;
    }
    dropSoundData();
    _sound = system::QvAssetValue::as<kit::media::Sound>(QvG::assets->streamSoundUnsafe(key));
    if (_sound) onSoundSet();
    init(false, false, nullptr);
}

void QvSound::loadFromUrlHelper(const std::string& url, Callback onLoad, bool forceDestroy) {
    cleanup(forceDestroy, true);
    dropSoundData();
    _sound = std::make_shared<kit::media::Sound>();
    onSoundSet();

    // The listener takes itself off through the holder, which the sound keeps while this load is
    // its own; it ignores the event once the sound has moved on to other data.
    auto holder = std::make_shared<Listener>();
    // Held weakly, because a strong holder captured by the listener it contains would be a cycle
    // that is never freed.
    std::weak_ptr<Listener> weakHolder = holder;
    std::weak_ptr<QvSound> weakSelf = weak_from_this();
    *holder = Listener([weakSelf, weakHolder, onLoad](Event& event) {
        if (auto listener = weakHolder.lock())
            event.get_target()->removeEventListener(event.get_type(), *listener);
        auto sound = weakSelf.lock();
        // A later load may have replaced _sound while this one was under way; comparing the
        // event's target keeps the old load from setting the length or calling onLoad.
        if (!sound || !sound->_sound || event.get_target() != sound->_sound.get()) return;
        sound->_urlListener.reset();
        // onSoundSet read the length before any data had been requested, so it is read again now
        // that the load is complete.
        sound->_length = sound->_sound->get_length();
        if (onLoad) onLoad();
    });
    _sound->addEventListener(Event::COMPLETE, *holder);
    _urlListener = holder;
    _sound->load(kit::net::URLRequest(url));
}

// Needs a non-null _sound. The ID3 listener added here is removed by gotID3 once it fires, or by
// dropSoundData.
void QvSound::onSoundSet() {
    _sound->addEventListener(Event::ID3, Listener::bind(this, &QvSound::gotID3));
    _length = _sound->get_length();
    endTime = _length;
}

void QvSound::gotID3(Event& event) {
    event.get_target()->removeEventListener(Event::ID3, Listener::bind(this, &QvSound::gotID3));
    if (!_sound || event.get_target() != _sound.get()) return;
    name = _sound->get_id3().songName;
    artist = _sound->get_id3().artist;
}

// --- playback

std::shared_ptr<QvSound> QvSound::play(bool forceRestart, double startTime, std::optional<double> endTime) {
    if (!exists) return self();
    if (forceRestart) {
        // Also clears _paused, so a forced restart begins at startTime. For a sound paused at
        // 1500, play(true, 0) starts at 0, while play(false, 0) carries on from 1500.
        cleanup(false, true);
    } else if (_channel) {
        // Already playing: the given startTime and endTime are both ignored.
        return self();
    }
    // Set before the start, so that the channel starts with the end it is to have.
    this->endTime = endTime;
    if (_paused) {
        resume();
    } else {
        loopCount = 0;
        startSound(startTime);
    }
    return self();
}

std::shared_ptr<QvSound> QvSound::pause() {
    hold(false);
    return self();
}

// Pauses by noting the playhead and dropping the channel. loopCount is kept, so the passes still
// owed are the same after resuming.
void QvSound::hold(bool fadeOut) {
    if (!_channel) return;
    // Reading the time may count finished passes and so run onComplete; if that leaves no channel,
    // there is nothing to pause.
    const auto at = channelTime();
    if (!at) return;
    _time = *at;
    _paused = true;
    dropChannel(fadeOut);
    active = false;
}

std::shared_ptr<QvSound> QvSound::resume() {
    if (_paused) startSound(_time);
    return self();
}

std::shared_ptr<QvSound> QvSound::stop() {
    cleanup(autoDestroy, true);
    return self();
}

// With destroySound, reset clears everything and resetPosition no longer matters. endPass passes
// false for resetPosition, so that loopCount survives from one pass to the next.
void QvSound::cleanup(bool destroySound, bool resetPosition) {
    if (destroySound) {
        reset();
        return;
    }
    dropChannel();
    active = false;
    if (resetPosition) {
        _time = 0;
        _paused = false;
        loopCount = 0;
    }
}

void QvSound::startSound(double startTime) { startChannel(startTime, 0); }

void QvSound::startChannel(double startTime, double fadeInMs) {
    // Checked before _paused is cleared, so a paused sound whose data is empty stays paused.
    if (!holdsData(_sound)) return;
    _paused = false;
    _time = startTime;
    dropChannel();
    const kit::media::SoundTransform transform = _transform ? *_transform : kit::media::SoundTransform();
    // Started with no loops; updateLoop below gives the channel its looping.
    _channel = _sound->play(startTime, 0, transform, fadeInMs);
    if (_channel) {
        // Both must be cleared before updateLoop: the loop total is built on _channelLoops, and a
        // remembered _loopGiven with equal values would keep setLoop from reaching the new
        // channel.
        _channelLoops = 0;
        _loopGiven.reset();
        if (const auto source = _channel->get_source()) source->set_pitch(_pitch);
        _channel->addEventListener(Event::SOUND_COMPLETE, Listener::bind(this, &QvSound::onChannelComplete));
        _channel->addEventListener(Event::SOUND_LOOP, Listener::bind(this, &QvSound::onChannelLoop));
        updateLoop();
        active = true;
    } else {
        // No channel was given. With exists false, later play calls return at once until init runs
        // again.
        exists = false;
        active = false;
    }
}

void QvSound::stopped(Event*) { endPass(false); }

// Repeats still owed after the present pass: -1 for endless, 0 when this is the last. With
// loopUntil 3, the values over successive passes are 3, 2, 1, 0, so the sound is heard four times.
int QvSound::passesLeft() const {
    if (!looped) return 0;
    return loopUntil == -1 ? -1 : std::max(0, loopUntil - loopCount);
}

void QvSound::endPass(bool wentRound) {
    // onComplete may let go of the last owner of this sound.
    const auto keep = weak_from_this().lock();
    // Remembered so that, after onComplete, a channel that was stopped or replaced can be told
    // from one that simply went round.
    const auto channel = _channel;
    // Called before passesLeft is read, so the callback can still change looped or loopUntil for
    // the decision below.
    if (onComplete) onComplete();
    if (passesLeft() == 0) {
        // Looping given up after the channel went round ends the pass just begun too.
        _time = 0;
        cleanup(autoDestroy, false);
        return;
    }
    ++loopCount;
    if (wentRound && _channel && _channel == channel) {
        updateLoop();
        return;
    }
    // The channel ended, or onComplete stopped or restarted it: the next pass starts afresh.
    cleanup(false, false);
    // Repeats begin at loopTime, not at the startTime given to play.
    startSound(loopTime);
}

// The seam is the channel's: it goes round by itself, and the sound counts each pass once the
// device has played past its end (from the kit's "soundLoop" or from the playhead read here,
// whichever comes first), so onComplete, loopCount and loopUntil keep one completion a pass.
bool QvSound::reached(int seams, bool ended) {
    if (!_channel) return false;
    // Asked every update; mostly there is nothing to count.
    if (seams <= _channelLoops && !ended) return true;
    // Holding the old channel keeps it alive, so a new one cannot take its address and pass the
    // comparisons below.
    const auto channel = _channel;
    // Several seams may have gone by since the last look: with _channelLoops 1 and seams 3, two
    // passes are counted. Counting stops once onComplete changes the channel, since the seams
    // belong to the old one.
    while (_channel == channel && _channelLoops < seams) {
        // Raised before endPass, because onComplete can come back here, for instance by pausing,
        // and must not count the same seam twice.
        ++_channelLoops;
        endPass(true);
    }
    if (ended && _channel == channel) endPass(false);
    return _channel == channel;
}

std::optional<double> QvSound::channelTime() {
    // When counting passes replaced the channel, the new one's playhead is read instead; the
    // result is empty once no channel is left.
    while (_channel) {
        const auto head = _channel->get_playhead();
        if (reached(head.loops, false)) return head.position;
    }
    return std::nullopt;
}

void QvSound::onChannelLoop(Event&) {
    // The event is only a prompt. The count comes from the playhead, so a seam that update has
    // already counted is not counted again.
    if (_channel) reached(_channel->get_playhead().loops, false);
}

void QvSound::onChannelComplete(Event&) {
    // Seams still uncounted are settled first, then the end of the last pass.
    if (_channel) reached(_channel->get_playhead().loops, true);
}

void QvSound::updateLoop() {
    if (!_channel) return;
    const int left = passesLeft();
    // A total since the channel started, not a remainder. With loopUntil 3 it is 0 + 3 at first
    // and 1 + 2 after one seam, so ordinary looping sends nothing new.
    const int loops = left < 0 ? -1 : _channelLoops + left;
    // Asked every update; mostly nothing has changed.
    if (_loopGiven && _loopGiven->loopTime == loopTime && _loopGiven->endTime == endTime &&
        _loopGiven->loops == loops)
        return;
    _loopGiven = GivenLoop{loopTime, endTime, loops};
    _channel->setLoop(loopTime, endTime, loops);
}

void QvSound::update(double) {
    if (!_channel) return;
    // Looping, its limit, its start and the end may have changed since the last step.
    updateLoop();
    const auto at = channelTime();
    if (!at) return;
    _time = *at;
    // Repeated on each step because the target may have moved; it also refreshes the amplitudes
    // through updateTransform.
    updateProximity();
    if (endTime && *endTime <= _time) stopped();
}

// --- volume, pitch, pan, position

double QvSound::set_volume(double value) {
    // NaN becomes silence and other values are clamped, but the argument is returned as given: 1.5
    // stores 1 and returns 1.5.
    _volume = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
    updateTransform();
    return value;
}

double QvSound::set_pitch(double value) {
    if (_channel) {
        if (const auto source = _channel->get_source()) source->set_pitch(value);
    }
    // Kept for later channels, as startChannel applies it to each new source.
    _pitch = value;
    return value;
}

double QvSound::get_pan() const { return _transform ? _transform->pan : 0; }

double QvSound::set_pan(double value) {
    // While proximity panning has a living target, the next update overwrites this value.
    if (_transform) _transform->pan = value;
    updateTransform();
    return value;
}

double QvSound::set_time(double value) {
    // A playing sound restarts at the new time, with its loop count back at 0. A paused one only
    // records it for resume.
    if (_channel) {
        cleanup(false, true);
        startSound(value);
    }
    _time = value;
    return value;
}

// Joining and leaving go through the group's add and remove; the group field is not written here.
std::shared_ptr<QvSoundGroup> QvSound::set_group(const std::shared_ptr<QvSoundGroup>& value) {
    if (value) {
        value->add(this);
    } else if (group) {
        group->remove(this);
    }
    return value;
}

double QvSound::calcTransformVolume() const {
    const double groupVolume = group ? group->getVolume() : 1;
    const auto& frontEnd = QvG::sound;
    if (!frontEnd) return groupVolume * _volume * _volumeAdjust;
    if (frontEnd->muted) return 0;
    return frontEnd->applySoundCurve(groupVolume * _volume * _volumeAdjust * frontEnd->volume);
}

void QvSound::updateTransform() {
    if (!_transform) return;
    _transform->volume = calcTransformVolume();
    if (_channel) {
        _channel->set_soundTransform(*_transform);
        if (_transform->volume > 0) {
            amplitudeLeft = _channel->get_leftPeak() * _volume;
            amplitudeRight = _channel->get_rightPeak() * _volume;
            amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
        } else {
            amplitudeLeft = amplitudeRight = amplitude = 0;
        }
    } else if (_transform->volume <= 0) {
        amplitudeLeft = amplitudeRight = amplitude = 0;
    }
}

std::shared_ptr<QvSound> QvSound::proximity(double x, double y, const std::shared_ptr<QvObject>& targetObject,
                                            double radius, bool pan) {
    _proximityPan = pan;
    this->x = x;
    this->y = y;
    _target = targetObject;
    _radius = radius;
    updateProximity();
    return self();
}

std::shared_ptr<QvSound> QvSound::setPosition(double x, double y) {
    this->x = x;
    this->y = y;
    updateProximity();
    return self();
}

void QvSound::updateProximity() {
    // Starting from 1 restores full volume once the target is gone, as it is held only weakly.
    _volumeAdjust = 1;
    if (const auto target = _target.lock()) {
        const double dx = target->x - x;
        const double dy = target->y - y;
        // A radius of 0 gives 0 / 0 at the target itself; NaN would reach the channel.
        double r = std::sqrt(dx * dx + dy * dy) / _radius;
        if (std::isnan(r)) r = 0;
        // Falls off linearly: with radius 200, a distance of 50 gives 0.75 and one of 250 gives 0.
        // A negative radius leaves the volume alone.
        _volumeAdjust = r < 0 ? 1 : r > 1 ? 0 : 1 - r;
        if (_proximityPan && _transform) {
            // Negative when the sound has the smaller x: sound at 100, target at 200 and radius
            // 200 give -0.5.
            double pan = (x - target->x) / _radius;
            if (std::isnan(pan)) pan = 0;
            _transform->pan = std::clamp(pan, -1.0, 1.0);
        }
    }
    updateTransform();
}

// --- fades

std::shared_ptr<tweens::QvTween> QvSound::startFade(double from, double to, double duration,
                                                    tweens::QvTweenCallback onComplete) {
    tweens::QvTweenOptionSet options;
    options.onComplete = std::move(onComplete);
    std::weak_ptr<QvSound> weakSelf = weak_from_this();
    // The tween holds the sound weakly, so a running fade does not keep it alive.
    return tweens::QvTween::num(from, to, duration, &options, [weakSelf](double value) {
        if (auto sound = weakSelf.lock()) sound->volumeTween(value);
    });
}

std::shared_ptr<QvSound> QvSound::fadeOut(double duration, double to, tweens::QvTweenCallback onComplete) {
    // The earlier fade is cancelled first, or two tweens would write the volume in turn.
    if (fadeTween) fadeTween->cancel();
    fadeTween = startFade(_volume, to, duration, std::move(onComplete));
    return self();
}

std::shared_ptr<QvSound> QvSound::fadeIn(double duration, double from, double to,
                                         tweens::QvTweenCallback onComplete) {
    // A paused sound carries on from where it was held rather than starting over.
    if (!get_playing()) play();
    if (fadeTween) fadeTween->cancel();
    fadeTween = startFade(from, to, duration, std::move(onComplete));
    return self();
}

// --- focus

// Long enough for no step a player hears as a click, short enough not to be heard as a fade.
constexpr double kFocusRiseMs = 5;

void QvSound::onFocusLost() {
    // A sound already paused by the game must stay paused when focus returns.
    _resumeOnFocus = !_paused;
    hold(true);
}

void QvSound::onFocus() {
    if (!_resumeOnFocus) return;
    _resumeOnFocus = false;
    // A sound that was merely stopped also set _resumeOnFocus, but hold found no channel and left
    // _paused false, so it is not started here.
    if (_paused) startChannel(_time, kFocusRiseMs);
}

std::string QvSound::toString() const {
    using util::LabelValuePair;
    // The time shown is the stored one, not a fresh reading of the playhead.
    return util::QvStringUtil::getDebugString(
        {LabelValuePair::weak("playing", get_playing()), LabelValuePair::weak("time", _time),
         LabelValuePair::weak("length", _length), LabelValuePair::weak("volume", _volume)});
}

}  // namespace quorvane::sound
