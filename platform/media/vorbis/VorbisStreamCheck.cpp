#include "platform/media/vorbis/VorbisStreamCheck.h"

#include <ogg/ogg.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace platform::media::vorbis {

namespace {

// Bits from the first byte's lowest bit up, as the Vorbis packets pack them.
class Bits {
public:
    Bits(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    // Up to 32 bits; running past the packet's end marks the reader as broken.
    std::uint32_t read(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (bit_ >= size_ * 8) {
                broken = true;
                return 0;
            }
            if (data_[bit_ >> 3] >> (bit_ & 7) & 1) value |= std::uint32_t{1} << i;
            ++bit_;
        }
        return value;
    }
    // Passes over many bits at once (a codebook's value table).
    void skip(std::uint64_t count) {
        if (count > size_ * 8 - bit_) {
            broken = true;
            bit_ = size_ * 8;
            return;
        }
        bit_ += count;
    }
    std::uint64_t left() const { return size_ * 8 - bit_; }

    bool broken = false;

private:
    const unsigned char* data_;
    std::size_t size_;
    std::uint64_t bit_ = 0;
};

int ilog(std::uint32_t v) {
    int bits = 0;
    while (v) ++bits, v >>= 1;
    return bits;
}

// The greatest r with r^dimensions <= entries (dimensions >= 1).
std::uint64_t lookup1Values(std::uint64_t entries, std::uint64_t dimensions) {
    auto fits = [&](std::uint64_t r) {
        std::uint64_t acc = 1;
        for (std::uint64_t i = 0; i < dimensions; ++i) {
            if (acc > entries / r) return false;
            acc *= r;
        }
        return acc <= entries;
    };
    std::uint64_t r =
        static_cast<std::uint64_t>(std::floor(std::pow(double(entries), 1.0 / double(dimensions))));
    if (r < 1) r = 1;
    while (r > 1 && !fits(r)) --r;
    while (fits(r + 1)) ++r;
    return r;
}

struct Book {
    std::uint32_t dimensions = 0;
    std::uint32_t entries = 0;
    bool hasValues = false;
};

// The codeword lengths must make a whole prefix code: the decoder cannot build a tree that is over-
// or underfull, and a decoder left with an unbuilt book later divides by its zero dimensions. One
// codeword of length 1 is the allowed exception.
class CodeSpace {
public:
    // `count` codewords of one length (up to 2^24, so the sum stays far inside 64 bits).
    bool take(std::uint32_t length, std::uint64_t count = 1) {
        if (count == 0) return true;
        if (length < 1 || length > 32) return false;
        used_ += count << (32 - length);
        codewords_ += count;
        lastLength_ = length;
        return used_ <= FULL;
    }
    bool whole() const { return codewords_ == 0 || used_ == FULL || (codewords_ == 1 && lastLength_ == 1); }

private:
    static constexpr std::uint64_t FULL = std::uint64_t{1} << 32;
    std::uint64_t used_ = 0;
    std::uint64_t codewords_ = 0;
    std::uint32_t lastLength_ = 0;
};

bool readBook(Bits& in, Book& book) {
    if (in.read(24) != 0x564342) return false;
    book.dimensions = in.read(16);
    book.entries = in.read(24);
    CodeSpace code;
    if (in.read(1)) {  // ordered lengths
        std::uint32_t entry = 0, length = in.read(5) + 1;
        while (entry < book.entries && !in.broken) {
            const std::uint32_t count = in.read(ilog(book.entries - entry));
            if (count > book.entries - entry) return false;
            if (!code.take(length, count)) return false;
            entry += count;
            ++length;
        }
    } else {
        const bool sparse = in.read(1) != 0;
        // Each length takes at least a bit; a count beyond the packet is damage, not a loop to run.
        if (book.entries > in.left()) return false;
        for (std::uint32_t i = 0; i < book.entries && !in.broken; ++i)
            if ((!sparse || in.read(1)) && !code.take(in.read(5) + 1)) return false;
    }
    if (in.broken || !code.whole()) return false;
    const std::uint32_t lookup = in.read(4);
    if (lookup == 1 || lookup == 2) {
        in.read(32);
        in.read(32);
        const std::uint32_t valueBits = in.read(4) + 1;
        in.read(1);
        std::uint64_t values;
        if (lookup == 1) {
            // No whole number of values spans no dimensions: the decoder would search for ever.
            if (book.dimensions == 0) return false;
            values = book.entries == 0 ? 0 : lookup1Values(book.entries, book.dimensions);
        } else {
            values = std::uint64_t{book.entries} * book.dimensions;
        }
        in.skip(values * valueBits);
        book.hasValues = true;
    } else if (lookup != 0) {
        return false;
    }
    return !in.broken;
}

// A book that decodes vectors: it must span dimensions and have values behind its entries.
bool vectorBook(const std::vector<Book>& books, std::uint32_t index) {
    return index < books.size() && books[index].dimensions >= 1 && books[index].hasValues;
}

bool readFloor(Bits& in, const std::vector<Book>& books) {
    const std::uint32_t type = in.read(16);
    if (type == 0) {
        for (int bits : {8, 16, 16, 6, 8}) in.read(bits);
        const std::uint32_t count = in.read(4) + 1;
        for (std::uint32_t i = 0; i < count; ++i)
            if (!vectorBook(books, in.read(8))) return false;
        return !in.broken;
    }
    if (type != 1) return false;
    const std::uint32_t partitions = in.read(5);
    std::vector<std::uint32_t> classOf(partitions);
    std::uint32_t classes = 0;
    for (auto& c : classOf) {
        c = in.read(4);
        if (c + 1 > classes) classes = c + 1;
    }
    std::vector<std::uint32_t> dimensions(classes);
    for (std::uint32_t c = 0; c < classes; ++c) {
        dimensions[c] = in.read(3) + 1;
        const std::uint32_t subclasses = in.read(2);
        if (subclasses && in.read(8) >= books.size()) return false;
        for (std::uint32_t s = 0; s < (1u << subclasses); ++s) {
            const std::uint32_t book = in.read(8);
            if (book != 0 && book - 1 >= books.size()) return false;
        }
    }
    in.read(2);
    const int rangeBits = static_cast<int>(in.read(4));
    // Two neighbouring positions that coincide make a line of no width, which the decoder divides by.
    std::vector<std::uint32_t> positions{0, 1u << rangeBits};
    for (std::uint32_t p = 0; p < partitions; ++p)
        for (std::uint32_t d = 0; d < dimensions[classOf[p]]; ++d) positions.push_back(in.read(rangeBits));
    if (in.broken || positions.size() > 65) return false;
    std::vector<bool> seen((std::size_t{1} << rangeBits) + 1, false);
    for (std::uint32_t x : positions) {
        if (seen[x]) return false;
        seen[x] = true;
    }
    return true;
}

bool readResidue(Bits& in, const std::vector<Book>& books) {
    if (in.read(16) > 2) return false;
    for (int i = 0; i < 3; ++i) in.read(24);
    const std::uint32_t classifications = in.read(6) + 1;
    const std::uint32_t classBook = in.read(8);
    if (classBook >= books.size()) return false;
    // The classifier decodes one partition class per dimension: it needs at least one, and an entry
    // for every combination, or the partition map the decoder builds overflows.
    const Book& classifier = books[classBook];
    if (classifier.dimensions < 1) return false;
    std::uint64_t combinations = 1;
    for (std::uint32_t d = 0; d < classifier.dimensions; ++d) {
        combinations *= classifications;
        if (combinations > classifier.entries) return false;
    }
    std::vector<std::uint32_t> cascade(classifications);
    for (auto& c : cascade) {
        const std::uint32_t low = in.read(3);
        c = in.read(1) ? in.read(5) << 3 | low : low;
    }
    for (std::uint32_t c : cascade)
        for (int stage = 0; stage < 8; ++stage)
            if (c >> stage & 1 && !vectorBook(books, in.read(8))) return false;
    return !in.broken;
}

bool readMapping(Bits& in, int channels, std::uint32_t floors, std::uint32_t residues) {
    if (in.read(16) != 0) return false;
    const std::uint32_t submaps = in.read(1) ? in.read(4) + 1 : 1;
    if (in.read(1)) {
        const std::uint32_t steps = in.read(8) + 1;
        const int bits = ilog(static_cast<std::uint32_t>(channels - 1));
        for (std::uint32_t s = 0; s < steps; ++s) {
            const std::uint32_t magnitude = in.read(bits), angle = in.read(bits);
            if (magnitude == angle || magnitude >= std::uint32_t(channels) ||
                angle >= std::uint32_t(channels))
                return false;
        }
    }
    if (in.read(2) != 0) return false;
    if (submaps > 1)
        for (int c = 0; c < channels; ++c)
            if (in.read(4) >= submaps) return false;
    for (std::uint32_t s = 0; s < submaps; ++s) {
        in.read(8);
        if (in.read(8) >= floors || in.read(8) >= residues) return false;
    }
    return !in.broken;
}

}  // namespace

bool VorbisStreamCheck::setupIsSafe(const unsigned char* packet, std::size_t size, int channels) {
    if (channels < 1 || size < 7 || packet[0] != 5 || std::memcmp(packet + 1, "vorbis", 6) != 0) return false;
    Bits in(packet + 7, size - 7);
    std::vector<Book> books(in.read(8) + 1);
    for (Book& book : books)
        if (!readBook(in, book)) return false;
    const std::uint32_t transforms = in.read(6) + 1;
    for (std::uint32_t i = 0; i < transforms; ++i)
        if (in.read(16) != 0) return false;
    const std::uint32_t floors = in.read(6) + 1;
    for (std::uint32_t i = 0; i < floors; ++i)
        if (!readFloor(in, books)) return false;
    const std::uint32_t residues = in.read(6) + 1;
    for (std::uint32_t i = 0; i < residues; ++i)
        if (!readResidue(in, books)) return false;
    const std::uint32_t mappings = in.read(6) + 1;
    for (std::uint32_t i = 0; i < mappings; ++i)
        if (!readMapping(in, channels, floors, residues)) return false;
    const std::uint32_t modes = in.read(6) + 1;
    for (std::uint32_t i = 0; i < modes; ++i) {
        in.read(1);
        if (in.read(16) != 0 || in.read(16) != 0 || in.read(8) >= mappings) return false;
    }
    return in.read(1) == 1 && !in.broken;
}

// One logical stream: its packets until its three headers are in.
struct VorbisStreamCheck::Streams {
    struct Stream {
        ogg_stream_state state;
        int headers = 0;  // 0 to 3; -1 for a stream that is no Vorbis
        int channels = 0;
        explicit Stream(int serial) { ogg_stream_init(&state, serial); }
        ~Stream() { ogg_stream_clear(&state); }
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        bool reading() const { return headers >= 0 && headers < 3; }
    };
    // Far more streams than any real file starts at once; each being read holds buffers.
    static constexpr int MAX_READING = 64;
    ogg_sync_state sync;
    std::map<int, std::unique_ptr<Stream>> bySerial;
    int reading = 0;
    // The current link: its streams not yet ended, and whether a page past its beginnings came.
    std::set<int> unended;
    bool linkStarted = false;
    std::vector<int> link;

    // The decoder takes every link for one with a Vorbis stream, and leaks on one without.
    bool linkHasVorbis() const {
        for (int serial : link) {
            const auto found = bySerial.find(serial);
            if (found != bySerial.end() && found->second && found->second->headers > 0) return true;
        }
        return false;
    }

    Streams() { ogg_sync_init(&sync); }
    ~Streams() { ogg_sync_clear(&sync); }
};

VorbisStreamCheck::VorbisStreamCheck() : streams_(std::make_unique<Streams>()) {}
VorbisStreamCheck::~VorbisStreamCheck() = default;

bool VorbisStreamCheck::feed(const unsigned char* data, std::size_t size) {
    while (!refused_ && size > 0) {
        const std::size_t piece = std::min<std::size_t>(size, 1 << 16);
        char* buffer = ogg_sync_buffer(&streams_->sync, static_cast<long>(piece));
        if (!buffer) return !(refused_ = true);
        std::memcpy(buffer, data, piece);
        ogg_sync_wrote(&streams_->sync, static_cast<long>(piece));
        data += piece;
        size -= piece;
        if (!takePages()) refused_ = true;
    }
    return !refused_;
}

bool VorbisStreamCheck::takePages() {
    ogg_page page;
    for (;;) {
        const int got = ogg_sync_pageout(&streams_->sync, &page);
        if (got == 0) return true;
        if (got < 0) continue;  // bytes skipped to the next page
        const int serial = ogg_page_serialno(&page);
        // A link's streams all begin before any other page of it, and a new link begins once they
        // have all ended; a stream beginning inside a link leaks in the decoder's open.
        if (ogg_page_bos(&page)) {
            if (streams_->linkStarted) {
                if (!streams_->unended.empty() || !streams_->linkHasVorbis()) return false;
                streams_->linkStarted = false;
                streams_->link.clear();
            }
            streams_->unended.insert(serial);
            streams_->link.push_back(serial);
        } else {
            streams_->linkStarted = true;
        }
        if (ogg_page_eos(&page)) streams_->unended.erase(serial);
        auto& slot = streams_->bySerial[serial];
        // A new beginning of a serial (a chained stream may reuse it) starts its headers again.
        if (ogg_page_bos(&page)) {
            if (slot && slot->reading()) {
                if (slot->headers > 0) return false;
                --streams_->reading;
            }
            if (++streams_->reading > Streams::MAX_READING) return false;
            slot = std::make_unique<Streams::Stream>(serial);
        }
        if (!slot) {
            streams_->bySerial.erase(serial);
            continue;
        }
        Streams::Stream& stream = *slot;
        if (!stream.reading()) continue;
        if (ogg_stream_pagein(&stream.state, &page) != 0) continue;
        ogg_packet packet;
        while (stream.reading()) {
            const int out = ogg_stream_packetout(&stream.state, &packet);
            if (out == 0) break;
            if (out < 0) return false;  // a gap inside the headers
            const unsigned char* p = packet.packet;
            const long n = packet.bytes;
            const bool vorbis = n >= 7 && std::memcmp(p + 1, "vorbis", 6) == 0;
            if (stream.headers == 0) {
                if (!vorbis || p[0] != 1) {
                    stream.headers = -1;
                    break;
                }
                stream.channels = n > 11 ? p[11] : 0;
                if (stream.channels < 1) return false;
            } else if (stream.headers == 1) {
                if (!vorbis || p[0] != 3) return false;
            } else if (!setupIsSafe(p, static_cast<std::size_t>(n), stream.channels)) {
                return false;
            }
            ++stream.headers;
        }
        // Done with: its buffers go, its outcome stays.
        if (!stream.reading()) {
            ogg_stream_clear(&stream.state);
            --streams_->reading;
        }
    }
}

bool VorbisStreamCheck::finish() {
    if (refused_ || !streams_->linkHasVorbis()) return false;
    bool any = false;
    for (const auto& [serial, stream] : streams_->bySerial) {
        if (!stream || stream->headers < 0) continue;
        if (stream->headers != 3) return false;
        any = true;
    }
    return any;
}

}  // namespace platform::media::vorbis
