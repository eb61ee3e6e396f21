#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/media/AudioManager.h"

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

}  // namespace testsupport
