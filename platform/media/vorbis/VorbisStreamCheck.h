#pragma once

#include <cstddef>
#include <memory>

namespace platform::media::vorbis {

/// Reads the headers of every Vorbis stream in an Ogg file, fed in pieces, before the decoder sees
/// any of them. The decoder library trusts a few setup values that it later divides by or loops
/// over: a codebook of no dimensions as a residue's classifier or stage book or a floor 0 book, a
/// vector book with no values behind it, a classifier book too small for its partition map, and a
/// floor 1 position list with a repeated position. A file holding any of these, a Vorbis stream
/// whose three headers do not all arrive whole, or a stream beginning in the middle of a link (before
/// the link's other streams have ended) or a link without a Vorbis stream, is refused. It never decodes audio.
class VorbisStreamCheck {
public:
    VorbisStreamCheck();
    ~VorbisStreamCheck();
    VorbisStreamCheck(const VorbisStreamCheck&) = delete;
    VorbisStreamCheck& operator=(const VorbisStreamCheck&) = delete;

    /// Takes the next bytes of the file; false once the file is known to be refused.
    bool feed(const unsigned char* data, std::size_t size);
    /// After the last bytes: whether the file may go to the decoder.
    bool finish();

    /// One setup header packet ("\x05vorbis" and the rest), for a stream of that many channels.
    static bool setupIsSafe(const unsigned char* packet, std::size_t size, int channels);

private:
    struct Streams;
    bool takePages();

    std::unique_ptr<Streams> streams_;
    bool refused_ = false;
};

}  // namespace platform::media::vorbis
