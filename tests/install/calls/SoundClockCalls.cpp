// The music clock page's code: a game that keeps time by its looping song and by the steady clock.
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "quorvane/QvG.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"

// [song-time]
// Milliseconds since the song started: where it is in the file, plus the passes it has made. Each
// pass after the first plays from loopTime to the end.
double songTime(const quorvane::sound::QvSound& song) {
    const double end = song.endTime.value_or(song.get_length());
    return song.get_time() + song.loopCount * (end - song.loopTime);
}
// [song-time]

// [song-clock]
// The song's time by the steady clock, drawn towards the song's own every frame: smooth between the
// audio device's steps, never far from the music, and back on it at once after a pause or a seek.
struct SongClock {
    double origin = 0;  // the steady clock's milliseconds when the song was at 0
    bool set = false;

    double now(const quorvane::sound::QvSound& song) {
        using namespace std::chrono;
        const double steady = duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
        const double music = songTime(song);
        if (!song.get_playing()) {
            set = false;  // paused or stopped: the song's time stands
            return music;
        }
        const double ahead = (steady - origin) - music;
        if (!set || std::abs(ahead) > 100) {
            origin = steady - music;
            set = true;
        } else {
            origin += ahead / 10;
        }
        return steady - origin;
    }
};
// [song-clock]

// [start-song]
std::shared_ptr<quorvane::sound::QvSound> startSong() {
    // Looped for ever, decoded once; kept across state switches as the music.
    quorvane::QvG::sound->startMusic(std::string("assets/music/song.ogg"), 1, true);
    return quorvane::QvG::sound->music;
}
// [start-song]

// [judge]
// A tap judged by the song's time: within 50 ms of its note, or within 100.
int judge(SongClock& clock, const quorvane::sound::QvSound& song, double noteMs) {
    const double off = std::abs(clock.now(song) - noteMs);
    return off <= 50 ? 2 : off <= 100 ? 1 : 0;
}
// [judge]
