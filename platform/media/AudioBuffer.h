#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::media {

/// A whole sound decoded into memory: 16-bit samples, interleaved, mono or stereo. Shared by every
/// source that plays it.
class AudioBuffer {
public:
    AudioBuffer(int channels, int sampleRate, std::vector<std::int16_t> samples,
                std::vector<std::pair<std::string, std::string>> comments = {});

    /// Decodes Ogg Vorbis bytes or a file. Null when they are not Ogg Vorbis or hold more than two
    /// channels; error (when given) then says why. A stream damaged part way keeps what came before.
    static std::shared_ptr<AudioBuffer> fromVorbisBytes(const unsigned char* data, std::size_t size,
                                                        std::string* error = nullptr);
    static std::shared_ptr<AudioBuffer> fromVorbisFile(const std::string& path, std::string* error = nullptr);

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    long long frames() const { return static_cast<long long>(samples_.size()) / channels_; }
    double durationMs() const { return static_cast<double>(frames()) * 1000.0 / sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    const std::vector<std::pair<std::string, std::string>>& comments() const { return comments_; }

private:
    int channels_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
    std::vector<std::pair<std::string, std::string>> comments_;
};

}  // namespace platform::media
