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

}  // namespace
