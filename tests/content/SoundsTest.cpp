/*
 * Decodes the Ogg Vorbis files with vorbisfile and checks their format, loudness, length and loop
 * seams. decode() collects a whole file as 16-bit samples, and seconds() and peak() measure the
 * result. Limits on length depend on the folder in an asset's path.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Content.h"

namespace {

// ok is set only after the whole file has been read; samples holds the channels interleaved.
struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<short> samples;
};

Decoded decode(const std::string& rel) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen((content::root() / rel).c_str(), &vf) != 0) {
        return d;
    }
    // info belongs to the open file, so its values are copied before ov_clear.
    const vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    char buf[8192];
    int section = 0;
    for (;;) {
        // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples. got counts bytes,
        // hence got / 2 below; zero is the end and a negative value an error.
        const long got = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
        if (got < 0) {
            ov_clear(&vf);
            return d;
        }
        if (got == 0) {
            break;
        }
        const auto* s = reinterpret_cast<const short*>(buf);
        d.samples.insert(d.samples.end(), s, s + got / 2);
    }
    ov_clear(&vf);
    d.ok = true;
    return d;
}

// Needs a successful decode, since channels and rate are divisors. 11025 mono samples at 22050
// last half a second.
double seconds(const Decoded& d) { return double(d.samples.size()) / d.channels / d.rate; }

int peak(const Decoded& d) {
    int m = 0;
    for (short s : d.samples) {
        // Widening to int first lets -32768 become 32768, which a short cannot hold.
        m = std::max(m, std::abs(int(s)));
    }
    return m;
}

}  // namespace

TEST(Sounds, EveryOggDecodes) {
    for (const auto& p : content::assetPaths()) {
        if (p.size() < 4 || p.compare(p.size() - 4, 4, ".ogg") != 0) {
            continue;
        }
        SCOPED_TRACE(p);
        const auto d = decode(p);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.channels, 1);
        EXPECT_EQ(d.rate, 22050);
        EXPECT_GT(peak(d), 3000) << "nearly silent";
        const double len = seconds(d);
        if (p.find("/speech/") != std::string::npos) {
            EXPECT_LT(len, 0.15);  // one blip a letter: a new one may start two frames later
        } else if (p.find("/sfx/") != std::string::npos) {
            EXPECT_LT(len, 1.5);
        } else if (p.find("/music/") != std::string::npos) {
            EXPECT_GT(len, 8.0);
        } else {
            EXPECT_GT(len, 3.0);
        }
    }
}

TEST(Sounds, LoopsJoinWithoutAClick) {
    // A loop's end runs into its start: the step from the last sample to the first must look like
    // any other step of the sound, not like a jump.
    for (const auto& p : content::assetPaths()) {
        if (p.find("/ambience/") == std::string::npos && p.find("/music/") == std::string::npos) {
            continue;
        }
        SCOPED_TRACE(p);
        const auto d = decode(p);
        ASSERT_TRUE(d.ok);
        ASSERT_GT(d.samples.size(), 1000u);
        double sum = 0.0;
        for (size_t i = 1; i < d.samples.size(); ++i) {
            const double step = d.samples[i] - d.samples[i - 1];
            sum += step * step;
        }
        // The root mean square gives the typical step between neighbours. If it is 100, a seam of
        // up to 200 passes.
        const double rmsStep = std::sqrt(sum / double(d.samples.size() - 1));
        const double seam = std::abs(d.samples.front() - d.samples.back());
        EXPECT_LE(seam, 2.0 * rmsStep);
    }
}

TEST(Sounds, EngineSoundsDecodeFromTheirFiles) {
    for (const char* name :
         {"resources/quorvane/sounds/beep.ogg", "resources/quorvane/sounds/quorvane.ogg"}) {
        const auto d = decode(name);
        ASSERT_TRUE(d.ok) << name;
        EXPECT_GT(peak(d), 3000) << name;
        EXPECT_LT(seconds(d), 3.0) << name;
    }
}
