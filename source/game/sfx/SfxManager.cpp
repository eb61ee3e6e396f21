/*
 * Starts the game's sound effects at fixed volumes, and the short blips that voice typed letters.
 * The effects are started and then left alone. A blip is adjusted after it starts and cut off by a
 * timer, so its callbacks outlive the call and share a flag that tells whether the sound has
 * ended.
 */
#include "game/sfx/SfxManager.h"

#include <memory>

#include "quorvane/QvG.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/util/QvTimer.h"
#include "runtime/Utf8.h"

namespace game::sfx {

namespace {

void playEffect(const char* asset, double volume) { quorvane::QvG::sound->play(std::string(asset), volume); }

}  // namespace

void SfxManager::playTaskPickup() { playEffect("assets/sounds/sfx/three_tone_2.ogg", 0.3); }
void SfxManager::playTaskDelivered() { playEffect("assets/sounds/sfx/power_up_1.ogg", 0.3); }
void SfxManager::playCameraShutter() { playEffect("assets/sounds/sfx/camera_shutter.ogg", 0.7); }
void SfxManager::playTaskExpired() { playEffect("assets/sounds/sfx/space_trash_2.ogg", 0.6); }
void SfxManager::playTimerWarning() { playEffect("assets/sounds/sfx/power_up_11.ogg", 0.5); }

void SfxManager::playVoiceChar(const std::string& character, double pitch) {
    // Only a to z have blips, so lower-casing the ASCII letters is all that matters.
    std::string lower = character;
    // Bytes of multi-byte UTF-8 characters lie outside A to Z, so they pass through unchanged.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower.empty()) return;
    std::size_t pos = 0;
    // Only the first code point is tested, but the whole string goes into the file name below, so
    // callers pass one letter at a time.
    const char32_t code = runtime::utf8::decodeNext(lower, pos);
    if (code < U'a' || code > U'z') return;

    // Held on the heap because the sound's end callback and the timer both use it after this
    // function has returned.
    auto finished = std::make_shared<bool>(false);
    auto sound = quorvane::QvG::sound->play("assets/sounds/speech/" + lower + ".ogg", 1.0, false, nullptr,
                                            true, [finished] { *finished = true; });
    if (!sound) return;
    // The small random spread in pan and volume keeps a repeated letter from sounding identical
    // each time.
    sound->set_pan(quorvane::QvG::random->float_(-0.1, 0.1));
    sound->set_volume(quorvane::QvG::random->float_(0.5, 0.7));
    sound->set_pitch(pitch * BASE_SPEECH_PITCH);
    // A short file has ended (and may be reused by another sound) by then: the flag says so.
    std::weak_ptr<quorvane::sound::QvSound> blip = sound;
    // The timer holds the sound weakly, so waiting for it doesn't keep the sound alive. After 0.06
    // seconds it stops the blip only if it has not finished, still exists and is active.
    quorvane::util::QvTimer::make()->start(SPEECH_BLIP_S,
                                           [finished, blip](const std::shared_ptr<quorvane::util::QvTimer>&) {
                                               auto s = blip.lock();
                                               if (!*finished && s && s->active) s->stop();
                                           });
}

}  // namespace game::sfx
