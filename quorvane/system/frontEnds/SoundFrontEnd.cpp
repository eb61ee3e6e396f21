#include "quorvane/system/frontEnds/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "quorvane/QvG.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/sound/QvSoundGroup.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSignal1.h"

namespace quorvane::system::frontEnds {

using input::keyboard::QvKey;

namespace {
double identity(double value) { return value; }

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
    if (!savedVolumeValue.isNull()) set_volume(savedVolume(savedVolumeValue));
    const runtime::Dynamic savedMute = save->data.field("mute");
    if (!savedMute.isNull()) muted = truth(savedMute);
}

double SoundFrontEnd::set_volume(double value) {
    volume = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
    notifyVolume();
    return volume;
}

void SoundFrontEnd::notifyVolume() {
    if (volumeHandler) volumeHandler(effectiveVolume());
    onVolumeChange->dispatch(effectiveVolume());
}

}  // namespace quorvane::system::frontEnds
