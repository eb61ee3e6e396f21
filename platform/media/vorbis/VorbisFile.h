#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::media::vorbis {

/// An open Ogg Vorbis stream, from a file or from bytes in memory, decoded on demand to 16-bit
/// interleaved samples. One decoder: a stream played twice at once needs two VorbisFiles.
class VorbisFile {
public:
    /// Null when the file cannot be read or is not Ogg Vorbis.
    static std::shared_ptr<VorbisFile> fromFile(const std::string& path);
    /// Null when the bytes are not Ogg Vorbis. The bytes are copied.
    static std::shared_ptr<VorbisFile> fromBytes(const unsigned char* data, std::size_t size);

    ~VorbisFile();
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    /// Releases the decoder and the file; afterwards the stream reads as empty.
    void clear();
    /// True while the decoder is open: false after clear() or a failed open.
    bool isOpen() const;

    /// 1 for mono, 2 for stereo.
    int channels() const { return channels_; }
    /// Frames per second.
    int sampleRate() const { return sampleRate_; }
    /// Sample frames in the whole stream; -1 when the stream cannot tell or claims more than its
    /// bytes could hold.
    long long frames() const { return frames_; }
    /// The most frames the source's bytes could decode to (MAX_FRAMES_PER_BYTE each); -1 unknown.
    long long maxFrames() const { return maxFrames_; }
    /// Length in milliseconds; -1 when unknown.
    double durationMs() const;
    /// The stream's comments ("TITLE", "ARTIST", ...), keys in upper case, in stream order.
    const std::vector<std::pair<std::string, std::string>>& comments() const { return comments_; }

    /// Decodes up to maxFrames frames (channels() samples each) into out. Answers the frames
    /// decoded, 0 at the end of the stream, -1 when the stream is damaged beyond repair.
    long read(std::int16_t* out, long maxFrames);
    /// Moves to a frame; false when the stream cannot seek there. After a failed seek the stream
    /// reads as ended.
    bool seek(long long frame);
    /// The next frame read will decode, from the stream's start; 0 when closed or ended.
    long long tell() const;

    /// Sample rates accepted; anything else is damage (and would overflow the int rates use).
    ///@{
    static constexpr long MIN_RATE = 1;
    static constexpr long MAX_RATE = 384000;
    ///@}
    /// Far above what the sparsest real stream (digital silence) decodes to per byte.
    static constexpr long long MAX_FRAMES_PER_BYTE = 4096;

private:
    struct Impl;
    explicit VorbisFile(std::unique_ptr<Impl> impl);
    bool open();

    std::unique_ptr<Impl> impl_;
    int channels_ = 0;
    int sampleRate_ = 0;
    long long frames_ = -1;
    long long maxFrames_ = -1;
    bool ended_ = false;
    std::vector<std::pair<std::string, std::string>> comments_;
};

}  // namespace platform::media::vorbis
