#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/media/AudioBuffer.h"
#include "platform/media/vorbis/VorbisFile.h"

namespace {

using platform::media::AudioBuffer;
using platform::media::vorbis::VorbisFile;

const std::string kTone = std::string(QV_TEST_DATA) + "/platform/tone.ogg";

std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Page checksums of the container: CRC-32, polynomial 0x04C11DB7, not reflected, over the page with
// its checksum field zeroed.
void fixPageChecksum(std::vector<unsigned char>& bytes, std::size_t page) {
    const std::size_t segments = bytes[page + 26];
    std::size_t size = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i) size += bytes[page + 27 + i];
    for (int i = 22; i < 26; ++i) bytes[page + i] = 0;
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= std::uint32_t(bytes[page + i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) bytes[page + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
}

// The stream's sample rate, in the identification packet that opens the first page.
std::vector<unsigned char> withRate(std::vector<unsigned char> bytes, std::uint32_t rate) {
    const std::size_t packet = 27 + bytes[26];
    for (int i = 0; i < 4; ++i) bytes[packet + 12 + i] = static_cast<unsigned char>(rate >> (8 * i));
    fixPageChecksum(bytes, 0);
    return bytes;
}

TEST(VorbisFile, ProbesAndReadsAnOggFile) {
    auto file = VorbisFile::fromFile(kTone);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->channels(), 1);
    EXPECT_EQ(file->sampleRate(), 22050);
    EXPECT_EQ(file->frames(), 11025);
    EXPECT_DOUBLE_EQ(file->durationMs(), 500.0);
    const std::vector<std::pair<std::string, std::string>> comments = {{"TITLE", "Tone"},
                                                                       {"ARTIST", "Pawrindle tests"}};
    EXPECT_EQ(file->comments(), comments);

    std::vector<std::int16_t> pcm(20000);
    long total = 0;
    for (long got; (got = file->read(pcm.data() + total, 1000)) > 0;) total += got;
    EXPECT_EQ(total, 11025);
    ASSERT_TRUE(file->seek(5000));
    EXPECT_EQ(file->tell(), 5000);

    file->clear();
    EXPECT_FALSE(file->isOpen());
    EXPECT_EQ(file->read(pcm.data(), 100), 0);
    file->clear();
}

TEST(VorbisFile, AnythingElseIsNull) {
    EXPECT_EQ(VorbisFile::fromFile(kTone + ".missing"), nullptr);
    EXPECT_EQ(VorbisFile::fromFile(std::string(QV_TEST_DATA) + "/platform/make-tone.sh"), nullptr);
    EXPECT_EQ(VorbisFile::fromFile(std::string(QV_TEST_DATA)), nullptr);  // a folder
    auto bytes = bytesOf(kTone);
    EXPECT_EQ(VorbisFile::fromBytes(bytes.data(), 40), nullptr);  // cut inside the headers
    EXPECT_EQ(VorbisFile::fromBytes(nullptr, 0), nullptr);
}

TEST(AudioBuffer, DecodesOggBytesInMemory) {
    auto bytes = bytesOf(kTone);
    std::string error;
    auto buffer = AudioBuffer::fromVorbisBytes(bytes.data(), bytes.size(), &error);
    ASSERT_NE(buffer, nullptr) << error;
    EXPECT_EQ(buffer->channels(), 1);
    EXPECT_EQ(buffer->frames(), 11025);
    EXPECT_EQ(buffer->comments().at(0).second, "Tone");
    int peak = 0;
    for (auto s : buffer->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak, 16383, 1200);

    // Cut after the headers: what arrived before the cut plays, nothing more.
    auto cut = AudioBuffer::fromVorbisBytes(bytes.data(), bytes.size() - 300, &error);
    ASSERT_NE(cut, nullptr) << error;
    EXPECT_LT(cut->frames(), 11025);

    const std::string text = "not a sound at all";
    EXPECT_EQ(AudioBuffer::fromVorbisBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                           &error),
              nullptr);
    EXPECT_EQ(error, "not an Ogg Vorbis sound");
    EXPECT_EQ(AudioBuffer::fromVorbisFile("/no/such/file.ogg", &error), nullptr);
    EXPECT_EQ(error, "\"/no/such/file.ogg\" is missing or not an Ogg Vorbis sound");
}

TEST(VorbisFile, SampleRatesOutsideTheRangeAreRefused) {
    const auto bytes = bytesOf(kTone);
    // 2^31 and more would turn negative as an int rate.
    for (std::uint32_t rate : {0u, 384001u, 0x80000000u, 0xFFFFFFFFu}) {
        const auto patched = withRate(bytes, rate);
        EXPECT_EQ(VorbisFile::fromBytes(patched.data(), patched.size()), nullptr) << rate;
    }
    const auto highest = withRate(bytes, 384000);
    auto file = VorbisFile::fromBytes(highest.data(), highest.size());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->sampleRate(), 384000);
}

TEST(VorbisFile, AFailedSeekEndsTheStream) {
    auto file = VorbisFile::fromFile(kTone);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->seek(1000000000000LL));
    std::vector<std::int16_t> pcm(100);
    EXPECT_EQ(file->read(pcm.data(), 100), 0);
    EXPECT_FALSE(file->seek(0));
    EXPECT_EQ(file->tell(), 0);
}

// Files that once killed the process inside the decoder library (a division by zero on reading or
// seeking) or leaked in it on a failed open (one where a second stream begins after the first's
// headers, without the first having ended): refused before the library sees their headers.
TEST(VorbisFile, CraftedSetupHeadersAreRefused) {
    for (const char* name : {"vorbis_fpe.ogg", "vorbis_fpe_on_read.ogg", "vorbis_open_leak.ogg",
                             "vorbis_bos_page_after_headers_leak.ogg"}) {
        const std::string path = std::string(QV_TEST_DATA) + "/platform/fuzz-found/" + name;
        const auto bytes = bytesOf(path);
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(VorbisFile::fromBytes(bytes.data(), bytes.size()), nullptr) << name;
        EXPECT_EQ(VorbisFile::fromFile(path), nullptr) << name;
        std::string error;
        EXPECT_EQ(AudioBuffer::fromVorbisBytes(bytes.data(), bytes.size(), &error), nullptr) << name;
        EXPECT_EQ(error, "not an Ogg Vorbis sound") << name;
    }
}

// Two whole streams one after the other (a chained file, the second under a serial number of its
// own): both links' headers pass, and the decoder sees the whole length.
TEST(VorbisFile, ChainedStreamsAreRead) {
    auto bytes = bytesOf(kTone);
    auto second = bytesOf(kTone);
    for (std::size_t page = 0; page < second.size();) {
        const std::size_t segments = second[page + 26];
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) size += second[page + 27 + i];
        second[page + 14] = 7;
        fixPageChecksum(second, page);
        page += size;
    }
    bytes.insert(bytes.end(), second.begin(), second.end());
    auto file = VorbisFile::fromBytes(bytes.data(), bytes.size());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->frames(), 22050);
    std::vector<std::int16_t> pcm(1000);
    EXPECT_EQ(file->read(pcm.data(), 1000), 1000);
}

// Where another stream's first page may stand: with the tone's first page (a link of two streams),
// or after the tone's last page (a second link, one without Vorbis, which the decoder leaks on).
TEST(VorbisFile, AnotherStreamOnlyBeginsWhereALinkBegins) {
    const auto found =
        bytesOf(std::string(QV_TEST_DATA) + "/platform/fuzz-found/vorbis_bos_page_after_headers_leak.ogg");
    const std::vector<unsigned char> other(found.begin() + 3428, found.end());  // its third page
    ASSERT_EQ(other[5], 2) << "a first page";
    const auto tone = bytesOf(kTone);
    std::vector<unsigned char> together = tone;
    together.insert(together.begin() + 58, other.begin(), other.end());  // after the first page
    std::vector<unsigned char> after = tone;
    after.insert(after.end(), other.begin(), other.end());
    ASSERT_NE(VorbisFile::fromBytes(together.data(), together.size()), nullptr);
    EXPECT_EQ(VorbisFile::fromBytes(after.data(), after.size()), nullptr);
}

}  // namespace
