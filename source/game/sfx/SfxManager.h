#pragma once

#include <string>

namespace game::sfx {

// The game's short sound effects and the speech blips of typed dialogue. Holds no state: every call
// starts an independent sound through the engine's sound front end.
class SfxManager {
public:
    // A blip still sounding after this many seconds is stopped.
    static constexpr double SPEECH_BLIP_S = 0.06;
    // Playback pitch of the blips per unit of a speaker's voice pitch.
    static constexpr double BASE_SPEECH_PITCH = 1.5;

    SfxManager() = default;
    virtual ~SfxManager() = default;

    void playTaskPickup();
    void playTaskDelivered();
    void playCameraShutter();
    void playTaskExpired();
    void playTimerWarning();

    // The blip of a letter a to z (either case); any other character is silent.
    void playVoiceChar(const std::string& character, double pitch);
};

}  // namespace game::sfx
