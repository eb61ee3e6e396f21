/*
 * Keeps the member list and the sounds' own group pointers in step, and pushes volume and mute
 * changes out to the members. Joining, leaving, set_volume and set_muted end in updateTransform,
 * so a playing member follows at once. With a volume of 0.5, a sound at 0.8 contributes 0.4 before
 * its other factors; muting makes that 0 and leaves the stored 0.5 alone.
 */
#include "quorvane/sound/QvSoundGroup.h"

#include <algorithm>

#include "quorvane/sound/QvSound.h"

namespace quorvane::sound {

QvSoundGroup::QvSoundGroup(double volume) { set_volume(volume); }

bool QvSoundGroup::add(QvSound* sound) {
    if (!sound || std::find(sounds.begin(), sounds.end(), sound) != sounds.end()) return false;
    // The sound's own pointer keeps the old group alive until the assignment below replaces it.
    if (const auto& old = sound->group) std::erase(old->sounds, sound);
    sounds.push_back(sound);
    sound->group = shared_from_this();
    sound->updateTransform();
    return true;
}

bool QvSoundGroup::remove(QvSound* sound) {
    auto it = std::find(sounds.begin(), sounds.end(), sound);
    if (it == sounds.end()) return false;
    // Holds this group while the sound lets go of it: it may be the last owner.
    auto self = weak_from_this().lock();
    // Cleared before updateTransform, so the recomputed volume no longer includes this group's
    // factor.
    sound->group = nullptr;
    sounds.erase(it);
    sound->updateTransform();
    return true;
}

void QvSoundGroup::pause() {
    for (std::size_t i = 0; i < sounds.size(); ++i) sounds[i]->pause();
}

void QvSoundGroup::resume() {
    for (std::size_t i = 0; i < sounds.size(); ++i) sounds[i]->resume();
}

double QvSoundGroup::getVolume() const { return muted ? 0 : volume; }

double QvSoundGroup::set_volume(double value) {
    volume = value;
    updateMembers();
    return value;
}

bool QvSoundGroup::set_muted(bool value) {
    muted = value;
    updateMembers();
    return muted;
}

void QvSoundGroup::updateMembers() {
    for (std::size_t i = 0; i < sounds.size(); ++i) sounds[i]->updateTransform();
}

}  // namespace quorvane::sound
