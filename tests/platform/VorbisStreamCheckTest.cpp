/*
 * Checks which Vorbis setup headers VorbisStreamCheck accepts, using packets built bit by bit
 * instead of sound files. SetupPacket holds the values the cases vary, and its packet() writes
 * them through BitWriter in the order a decoder parses them, so field widths and order must follow
 * the format. A table pairs each variant with the verdict expected from setupIsSafe. A second test
 * goes through the streaming calls, feed and then finish.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/vorbis/VorbisStreamCheck.h"

namespace {

using platform::media::vorbis::VorbisStreamCheck;

// Packs values from the lowest bit up, as Vorbis packets do.
class BitWriter {
public:
    // At most 32 bits a call, the width of the value. Fields run on across bytes without padding:
    // put(5, 3) then put(1, 2) leaves one byte, 13.
    BitWriter& put(std::uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i, ++bit_) {
            if (bit_ % 8 == 0) bytes.push_back(0);
            if (value >> i & 1) bytes.back() |= static_cast<unsigned char>(1 << (bit_ % 8));
        }
        return *this;
    }
    std::vector<unsigned char> bytes;

private:
    std::size_t bit_ = 0;
};

struct Book {
    int dimensions = 1;
    std::vector<int> lengths{1, 1};
    int lookup = 0;  // 0 none, 1 or 2 with one-bit values
};

// The smallest whole setup of one stream: book 0 classifies and book 1 holds vectors, one floor 1,
// one residue, one mapping, one mode. Each case changes one thing.
struct SetupPacket {
    Book classifier;
    Book vectors{1, {1, 1}, 1};
    int classifications = 1;
    // Index of a book: 0 points the stage at the classifier, which has no lookup values.
    int stageBook = 1;
    int floorPosition = 8;
    bool cut = false;

    std::vector<unsigned char> packet() const {
        BitWriter w;
        for (char c : std::string("\x05vorbis")) w.put(static_cast<unsigned char>(c), 8);
        w.put(1, 8);  // two books
        for (const Book& b : {classifier, vectors}) {
            w.put(0x564342, 24).put(b.dimensions, 16).put(static_cast<std::uint32_t>(b.lengths.size()), 24);
            w.put(0, 1).put(0, 1);  // unordered, not sparse
            for (int length : b.lengths) w.put(length - 1, 5);
            w.put(b.lookup, 4);
            if (b.lookup) {
                w.put(0, 32).put(0, 32).put(0, 4).put(0, 1);
                // At one bit a value, this count is also the width passed to put, so it must stay
                // within 32. Lookup 2 with two entries of no dimensions gives 2 * 0 = 0 bits.
                const std::size_t values = b.lookup == 1 ? b.lengths.size() : b.lengths.size() * b.dimensions;
                w.put(0, static_cast<int>(values));
            }
        }
        w.put(0, 6).put(0, 16);                                    // one time transform
        w.put(0, 6).put(1, 16).put(1, 5).put(0, 4);                // floor 1, one partition of class 0
        w.put(0, 3).put(0, 2).put(0, 8);                           // class 0: one dimension, no book
        w.put(0, 2).put(4, 4).put(floorPosition, 4);               // range 16: positions 0, 16 and this
        w.put(0, 6).put(0, 16).put(0, 24).put(0, 24).put(0, 24);  // residue 0
        w.put(classifications - 1, 6).put(0, 8);
        for (int c = 0; c < classifications; ++c) w.put(1, 3).put(0, 1);  // stage 0 only
        for (int c = 0; c < classifications; ++c) w.put(stageBook, 8);
        w.put(0, 6).put(0, 16).put(0, 1).put(0, 1).put(0, 2).put(0, 8).put(0, 8).put(0, 8);  // mapping
        w.put(0, 6).put(0, 1).put(0, 16).put(0, 16).put(0, 8);                               // mode
        w.put(1, 1);
        auto bytes = w.bytes;
        // The default packet is 589 bits in 74 bytes. The last byte holds four bits of the mode's
        // mapping number and the framing bit, so the packet then ends inside the mode.
        if (cut) bytes.pop_back();
        return bytes;
    }
};

TEST(VorbisStreamCheck, SetupValuesTheDecoderCannotTake) {
    struct Case {
        const char* name;
        SetupPacket setup;
        bool safe;
    };
    SetupPacket classifierOfNoDimensions;
    classifierOfNoDimensions.classifier.dimensions = 0;
    SetupPacket stageWithoutValues;
    stageWithoutValues.stageBook = 0;
    SetupPacket stageOfNoDimensions;
    stageOfNoDimensions.vectors = {0, {1, 1}, 2};
    SetupPacket lookupOfNoDimensions;
    lookupOfNoDimensions.vectors = {0, {1, 1}, 1};
    // A prefix code is full when its 2^-length terms sum to 1: {1, 1, 1} gives 1.5 and {1, 2}
    // gives 0.75. A lone codeword of length 1 gives 0.5 yet is accepted.
    SetupPacket overfull;
    overfull.classifier.lengths = {1, 1, 1};
    SetupPacket underfull;
    underfull.classifier.lengths = {1, 2};
    SetupPacket oneCodeword;
    oneCodeword.classifier.lengths = {1};
    SetupPacket oneLongCodeword;
    oneLongCodeword.classifier.lengths = {2};
    // Positions 0 and 16 are implied by the floor's range, so writing 0 repeats one.
    SetupPacket positionAtTheStart;
    positionAtTheStart.floorPosition = 0;
    // The classifier's two entries of one dimension can tell two classes apart: 3^1 exceeds 2,
    // while 2^1 just fits.
    SetupPacket tooManyClasses;
    tooManyClasses.classifications = 3;
    SetupPacket enoughClasses;
    enoughClasses.classifications = 2;
    SetupPacket cut;
    cut.cut = true;
    const Case cases[] = {
        {"whole", SetupPacket{}, true},
        {"classifier of no dimensions", classifierOfNoDimensions, false},
        {"stage book without values", stageWithoutValues, false},
        {"stage book of no dimensions", stageOfNoDimensions, false},
        {"lookup 1 of no dimensions", lookupOfNoDimensions, false},
        {"overfull code", overfull, false},
        {"underfull code", underfull, false},
        {"one codeword of length 1", oneCodeword, true},
        {"one codeword of length 2", oneLongCodeword, false},
        {"floor position repeated", positionAtTheStart, false},
        {"more classes than the classifier holds", tooManyClasses, false},
        {"as many classes as it holds", enoughClasses, true},
        {"cut short", cut, false},
    };
    for (const Case& c : cases) {
        const auto packet = c.setup.packet();
        EXPECT_EQ(VorbisStreamCheck::setupIsSafe(packet.data(), packet.size(), 1), c.safe) << c.name;
    }
    const auto whole = SetupPacket{}.packet();
    EXPECT_FALSE(VorbisStreamCheck::setupIsSafe(whole.data(), whole.size(), 0)) << "no channels";
}

TEST(VorbisStreamCheck, BytesWithoutAVorbisStreamAreRefused) {
    const std::string text = "OggS and nothing more";
    VorbisStreamCheck check;
    // Taking the bytes is no verdict: these 21 are shorter than a 27-byte page header, and the
    // refusal comes from finish.
    EXPECT_TRUE(check.feed(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    EXPECT_FALSE(check.finish());
}

}  // namespace
