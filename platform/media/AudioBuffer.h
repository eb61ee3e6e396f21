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
    /// Takes interleaved samples (a trailing partial frame is dropped) and the stream's comments. Throws
    /// runtime::Error for other than one or two channels or a rate below 1.
    AudioBuffer(int channels, int sampleRate, std::vector<std::int16_t> samples,
                std::vector<std::pair<std::string, std::string>> comments = {});

    /// Decodes Ogg Vorbis bytes or a file. Null when they are not Ogg Vorbis or hold more than two
    /// channels; error (when given) then says why. A stream damaged part way keeps what came before.
    static std::shared_ptr<AudioBuffer> fromVorbisBytes(const unsigned char* data, std::size_t size,
                                                        std::string* error = nullptr);
    /// The same for a file; a file that cannot be read gives null too.
    static std::shared_ptr<AudioBuffer> fromVorbisFile(const std::string& path, std::string* error = nullptr);

    /// 1 for mono, 2 for stereo (left first in each frame).
    int channels() const { return channels_; }
    /// Frames per second.
    int sampleRate() const { return sampleRate_; }
    /// Length in frames: one sample per channel each.
    long long frames() const { return static_cast<long long>(samples_.size()) / channels_; }
    /// Length in milliseconds.
    double durationMs() const { return static_cast<double>(frames()) * 1000.0 / sampleRate_; }
    /// Every sample, interleaved by channel.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    /// The stream's comments ("TITLE", "ARTIST", ...), keys in upper case, in stream order; empty for a sound
    /// made in memory.
    const std::vector<std::pair<std::string, std::string>>& comments() const { return comments_; }

private:
    int channels_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
    std::vector<std::pair<std::string, std::string>> comments_;
};

}  // namespace platform::media
