// The sound page's music fades: a level's music faded in from silence, and faded out and stopped.
#include <memory>
#include <string>

#include "quorvane/QvG.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
#include "quorvane/tweens/QvTween.h"

namespace musicfade {

// [music-fade-in]
// The music starts silent and comes up to full volume over two seconds.
void startLevelMusic(const std::string& id) {
    quorvane::QvG::sound->startMusic(id, 0, true);
    quorvane::QvG::sound->music->fadeIn(2, 0, 1);
}
// [music-fade-in]

// [music-fade-out]
// The music goes down to silence over a second and stops there: a fade to 0 alone would leave it
// playing unheard. The sound holds its fade, so the fade holds the sound weakly.
void endLevelMusic() {
    const std::shared_ptr<quorvane::sound::QvSound> music = quorvane::QvG::sound->music;
    if (!music || !music->get_playing()) return;
    const std::weak_ptr<quorvane::sound::QvSound> faded = music;
    music->fadeOut(1, 0, [faded](quorvane::tweens::QvTween&) {
        if (const auto sound = faded.lock()) sound->stop();
    });
}
// [music-fade-out]

}  // namespace musicfade
