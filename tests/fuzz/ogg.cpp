// Ogg Vorbis bytes: decoding whole, and streaming with seeks driven by the input's last bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/media/AudioBuffer.h"
#include "platform/media/vorbis/VorbisFile.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(ogg) {
    using platform::media::vorbis::VorbisFile;
    std::string error;
    (void)platform::media::AudioBuffer::fromVorbisBytes(data, size, &error);
    auto file = VorbisFile::fromBytes(data, size);
    if (!file) return 0;
    // Room for 1024 samples in each channel, matching the count passed to read below.
    std::vector<std::int16_t> out(1024 * static_cast<std::size_t>(file->channels()));
    for (std::size_t i = 0; i < 8 && i < size; ++i) {
        // Targets run from -100 to 24635, last byte first: 0 gives -100, 1 gives -3 and 2 gives
        // 94, so seeks before the start are tried too.
        const long long frame = static_cast<long long>(data[size - 1 - i]) * 97 - 100;
        file->seek(frame);
        file->read(out.data(), 1024);
        (void)file->tell();
    }
    return 0;
}
