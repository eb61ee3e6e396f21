/*
 * Turns Ogg Vorbis bytes or a file into one block of interleaved 16-bit samples. Both factories
 * hand decodeGuarded a function that opens the stream; it runs that and the decoding loop inside
 * one try block, so failures of either come back as null plus a message. The constructor checks
 * the format once more, since it can also be called directly with samples made elsewhere. On
 * success the caller's error string is left untouched.
 */
#include "platform/media/AudioBuffer.h"

#include <algorithm>
#include <functional>

#include "platform/media/vorbis/VorbisFile.h"
#include "runtime/Error.h"

namespace platform::media {

namespace {

std::shared_ptr<AudioBuffer> decodeAll(const std::shared_ptr<vorbis::VorbisFile>& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioBuffer> {
        if (error) *error = why;
        return nullptr;
    };
    if (!file) return fail("not an Ogg Vorbis sound");
    if (file->channels() > 2)
        return fail("only mono and stereo sounds can be played, this one has " +
                    std::to_string(file->channels()) + " channels");
    const int channels = file->channels();
    std::vector<std::int16_t> samples;
    // The claimed length only sizes a first reservation; the buffer grows with what really decodes.
    constexpr long long kFirstReserve = 1 << 22;
    // Counted in frames, so a stereo stream claiming 10,000,000 frames reserves 4,194,304 * 2
    // samples at first.
    if (file->frames() > 0)
        samples.reserve(static_cast<std::size_t>(std::min(file->frames(), kFirstReserve)) * channels);
    const long long limit = file->maxFrames();
    long long frames = 0;
    std::vector<std::int16_t> chunk(4096 * static_cast<std::size_t>(channels));
    for (;;) {
        long got = file->read(chunk.data(), 4096);
        if (got < 0) {
            // Damage before the first sample fails the whole sound; after it, the loop ends and
            // what was decoded is kept.
            if (samples.empty()) return fail("the Ogg Vorbis data is damaged");
            break;
        }
        if (got == 0) break;
        frames += got;
        // Unlike damage, passing the limit discards everything decoded so far; a negative limit
        // turns the check off.
        if (limit >= 0 && frames > limit) return fail("the Ogg Vorbis data decodes to more than its size allows");
        // read counts frames, not samples: 4096 stereo frames fill 8192 entries of chunk.
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * channels);
    }
    return std::make_shared<AudioBuffer>(channels, file->sampleRate(), std::move(samples), file->comments());
}

// Decoding never lets an exception out: a sound that cannot be held is no sound.
std::shared_ptr<AudioBuffer> decodeGuarded(const std::function<std::shared_ptr<vorbis::VorbisFile>()>& open,
                                           std::string* error) {
    try {
        return decodeAll(open(), error);
    } catch (const std::exception& e) {
        if (error) *error = std::string("the sound cannot be decoded: ") + e.what();
        return nullptr;
    }
}

}  // namespace

AudioBuffer::AudioBuffer(int channels, int sampleRate, std::vector<std::int16_t> samples,
                         std::vector<std::pair<std::string, std::string>> comments)
    : channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      comments_(std::move(comments)) {
    // Must come before the trimming below, which divides by the channel count.
    if (channels_ < 1 || channels_ > 2)
        throw runtime::Error("A sound has one or two channels, not " + std::to_string(channels));
    if (sampleRate_ < 1) throw runtime::Error("A sound's sample rate must be above 0");
    // Seven stereo samples become six, so that frames() * channels_ equals the sample count.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioBuffer> AudioBuffer::fromVorbisBytes(const unsigned char* data, std::size_t size,
                                                          std::string* error) {
    return decodeGuarded([&] { return vorbis::VorbisFile::fromBytes(data, size); }, error);
}

std::shared_ptr<AudioBuffer> AudioBuffer::fromVorbisFile(const std::string& path, std::string* error) {
    bool missing = false;
    auto buffer = decodeGuarded(
        [&] {
            auto file = vorbis::VorbisFile::fromFile(path);
            // Stays false when opening throws, so the exception's message is not replaced below.
            missing = !file;
            return file;
        },
        error);
    if (missing && error) *error = "\"" + path + "\" is missing or not an Ogg Vorbis sound";
    return buffer;
}

}  // namespace platform::media
