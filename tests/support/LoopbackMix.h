#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/AudioManager.h"
#include "platform/media/vorbis/VorbisFile.h"

// Reading the mixed output of the loopback audio device, for the sound tests of every layer.
namespace testsupport {

struct Mix {
    std::vector<float> left, right;
};

// Renders the loopback output in blocks of 512 frames, with the audio update between them as the
// application loop runs it.
inline Mix renderLoopback(long frames) {
    Mix mix;
    std::vector<float> block(2 * 512);
    for (long done = 0; done < frames; done += 512) {
        platform::media::AudioManager::update();
        platform::media::AudioManager::renderLoopback(block.data(), 512);
        for (int i = 0; i < 512; ++i) {
            mix.left.push_back(block[2 * i]);
            mix.right.push_back(block[2 * i + 1]);
        }
    }
    platform::media::AudioManager::update();
    return mix;
}

inline double rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = 0) {
    if (to == 0 || to > s.size()) to = s.size();
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// Sign changes between from and to: twice the frequency times the duration of a tone.
inline int crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

// What a mono Ogg Vorbis file decodes to, as every player of it gets it.
inline std::vector<std::int16_t> decodedMono(const std::string& path) {
    std::vector<std::int16_t> all;
    auto file = platform::media::vorbis::VorbisFile::fromFile(path);
    if (!file || file->channels() != 1) return all;
    std::vector<std::int16_t> chunk(4096);
    for (long got; (got = file->read(chunk.data(), 4096)) > 0;)
        all.insert(all.end(), chunk.begin(), chunk.begin() + got);
    return all;
}

// What a loop plays: from `start` to `end`, then `repeats` times from `loop` to `end`.
inline std::vector<std::int16_t> looped(const std::vector<std::int16_t>& sound, std::size_t start, std::size_t loop,
                                        std::size_t end, int repeats) {
    std::vector<std::int16_t> out(sound.begin() + static_cast<std::ptrdiff_t>(start),
                                  sound.begin() + static_cast<std::ptrdiff_t>(end));
    for (int i = 0; i < repeats; ++i)
        out.insert(out.end(), sound.begin() + static_cast<std::ptrdiff_t>(loop),
                   sound.begin() + static_cast<std::ptrdiff_t>(end));
    return out;
}

// The mixer plays a centred mono sound as gain × sample / 32768 on each side, to within a float's
// rounding: the gain, fitted to the mix of `samples` from frame `at`.
inline double mixGain(const std::vector<float>& mix, std::size_t at, const std::vector<std::int16_t>& samples) {
    double me = 0, ee = 0;
    for (std::size_t i = 0; i < samples.size() && at + i < mix.size() && i < 8192; ++i) {
        const double e = samples[i] / 32768.0;
        me += mix[at + i] * e;
        ee += e * e;
    }
    return ee > 0 ? me / ee : 0;
}

// The first of `samples` that the mix from frame `at` does not play (off by more than half a 16-bit
// step); samples.size() when it plays them all, sample for sample.
inline std::size_t firstMismatch(const std::vector<float>& mix, std::size_t at,
                                 const std::vector<std::int16_t>& samples, double gain) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (at + i >= mix.size()) return i;
        if (std::abs(mix[at + i] - gain * samples[i] / 32768.0) > gain * 0.5 / 32768.0 + 1e-7) return i;
    }
    return samples.size();
}

}  // namespace testsupport
