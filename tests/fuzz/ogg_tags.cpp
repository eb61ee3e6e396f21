// The tags of an Ogg Vorbis stream: its comments, keys in upper case, and the sound's tags made
// from them, each the first comment of its key.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kit/media/ID3Info.h"
#include "platform/media/vorbis/VorbisFile.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(ogg_tags) {
    auto file = platform::media::vorbis::VorbisFile::fromBytes(data, size);
    if (!file) return 0;
    const auto& comments = file->comments();
    for (const auto& [key, value] : comments)
        for (char c : key)
            if (std::islower(static_cast<unsigned char>(c))) std::abort();
    const kit::media::ID3Info tags = kit::media::ID3Info::fromComments(comments);
    for (const auto& [key, value] : comments) {
        if (key == "TITLE") {
            if (tags.songName != value) std::abort();
            break;
        }
    }
    return 0;
}
