// A looping sound against the clock. Two figures, over 12 loops of a 16 s song and of a 2 s loop of
// our own making (generated here and encoded as Ogg Vorbis):
//
//  - BM_SongClock: in real time on the audio library's null device, a 60 Hz game loop reads the
//    sound's time + loopCount × length after each update and sets it against the steady clock
//    since play(): `end_ms` at the last frame and `worst_ms` the furthest it strayed either way,
//    both within one mixing step of the device (`step_ms`, the spread over the first second: the
//    position moves in the device's steps); `drift_ms`, what the clock lost over the run free of
//    those steps: its highest over the last second less its highest over the first. Once more
//    for the short loop with a game that spends 12 ms of every frame working. `clock_spread_ms`:
//    how far the music clock page's steady clock drawn towards the song (its very code, from
//    tests/install/calls) wanders against the steady clock after its first second, highest less
//    lowest: beside `step_ms`, what it smooths away.
//  - BM_LoopSeam: on the loopback device, the mixed output at every seam set against the decoded
//    file's tail and head: `mismatched` samples (beyond half of one 16-bit step) in the 4096
//    frames either side of each seam, and `gap_frames`, the frames lost (or, below 0, doubled)
//    at the seams in all.
//
// Run with the null device (the program asks for it unless ALSOFT_DRIVERS is set): a real card's
// clock runs a few parts in a million off the steady clock, which would show as drift too.
#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kit/media/Sound.h"
#include "kit/media/SoundMixer.h"
#include "platform/media/AudioManager.h"
#include "platform/media/vorbis/VorbisFile.h"
#include "quorvane/QvG.h"
#include "quorvane/sound/QvSound.h"
#include "quorvane/system/QvSoundAsset.h"
#include "quorvane/system/frontEnds/SoundFrontEnd.h"
// The reference's music clock, as the page shows it.
#include "tests/install/calls/SoundClockCalls.cpp"

namespace {

using platform::media::AudioManager;
using quorvane::QvG;
using quorvane::sound::QvSound;

constexpr int kRate = 44100;
constexpr int kLoops = 12;

const bool kNullDevice = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

// A tone that glides up and down over the loop, a click on every beat and a little noise: every
// frame differs from its neighbours, so a sample lost or doubled at a seam shows.
std::vector<std::int16_t> makeSong(int seconds) {
    const long frames = static_cast<long>(seconds) * kRate;
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames));
    std::uint32_t noise = 12345;
    double phase = 0;
    for (long i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const double hz = 330 + 110 * std::sin(2 * std::numbers::pi * t / seconds);
        phase += 2 * std::numbers::pi * hz / kRate;
        const double beat = std::fmod(t, 0.5);
        const double click = beat < 0.01 ? 0.3 * (1 - beat / 0.01) : 0;
        noise = noise * 1664525u + 1013904223u;
        const double hiss = (double(noise >> 8) / double(1u << 24) - 0.5) * 0.1;
        pcm[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(32767 * (0.4 * std::sin(phase) + click + hiss)));
    }
    return pcm;
}

std::string encodeVorbis(const std::vector<std::int16_t>& pcm) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, 0.3f) != 0) throw std::runtime_error("no Vorbis encoder");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::string out;
    ogg_page page;
    auto append = [&] {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page)) append();
    std::size_t done = 0;
    for (;;) {
        const long n = static_cast<long>(std::min<std::size_t>(4096, pcm.size() - done));
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long i = 0; i < n; ++i) buffer[0][i] = pcm[done + static_cast<std::size_t>(i)] / 32768.0f;
            done += static_cast<std::size_t>(n);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) append();
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) append();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// The song as a file, and the samples every reader of the file decodes from it.
struct Song {
    std::string path;
    std::vector<std::int16_t> decoded;
};

const Song& song(int seconds) {
    static std::map<int, Song> made;
    auto it = made.find(seconds);
    if (it != made.end()) return it->second;
    static const std::string dir = [] {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/sound_loop.XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        return pattern;
    }();
    Song s;
    s.path = dir + "/song" + std::to_string(seconds) + ".ogg";
    const std::string bytes = encodeVorbis(makeSong(seconds));
    std::ofstream(s.path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    auto file = platform::media::vorbis::VorbisFile::fromFile(s.path);
    if (!file) throw std::runtime_error("the song does not decode");
    std::vector<std::int16_t> chunk(4096);
    for (long got; (got = file->read(chunk.data(), 4096)) > 0;)
        s.decoded.insert(s.decoded.end(), chunk.begin(), chunk.begin() + got);
    return made.emplace(seconds, std::move(s)).first->second;
}

std::shared_ptr<QvSound> loopingSound(const Song& s, bool streamed) {
    auto data = streamed ? kit::media::Sound::streamFile(s.path) : kit::media::Sound::fromFile(s.path);
    if (!data) throw std::runtime_error("the song does not load");
    auto sound = QvSound::make()->loadEmbedded(quorvane::system::QvSoundAsset(data), true);
    sound->play();
    return sound;
}

// What the game's loop does for sound between two frames: the audio service, the kit's waiting
// events, then the sound's update.
void frame(QvSound& sound) {
    AudioManager::update();
    kit::media::SoundMixer::__dispatchPending();
    sound.update(1.0 / 60);
}

void BM_SongClock(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    const bool streamed = state.range(1) != 0;
    const auto busy = std::chrono::milliseconds(state.range(2));
    const Song& s = song(seconds);
    for (auto _ : state) {
        if (!AudioManager::init()) {
            state.SkipWithError(("no audio device: " + AudioManager::failure()).c_str());
            return;
        }
        QvG::sound = std::make_shared<quorvane::system::frontEnds::SoundFrontEnd>();
        auto sound = loopingSound(s, streamed);
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const auto period = std::chrono::nanoseconds(1000000000 / 60);
        auto next = start;
        double end = 0, worst = 0, clockHigh = -1e300, clockLow = 1e300;
        SongClock songClock;
        double firstHigh = -1e300, firstLow = 1e300, lastHigh = -1e300;
        // A second past the twelfth seam, so that it is counted and the last second follows it.
        const double total = kLoops * 1000.0 * seconds + 1000;
        for (;;) {
            next += period;
            std::this_thread::sleep_until(next);
            frame(*sound);
            const double steady = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const double clock = sound->get_time() + sound->loopCount * sound->get_length();
            const double off = clock - steady;
            const double smooth = songClock.now(*sound) - steady;
            if (steady >= 1000) {
                clockHigh = std::max(clockHigh, smooth);
                clockLow = std::min(clockLow, smooth);
            }
            end = off;
            if (std::abs(off) > std::abs(worst)) worst = off;
            if (steady < 1000) {
                firstHigh = std::max(firstHigh, off);
                firstLow = std::min(firstLow, off);
            }
            if (steady >= total - 1000) lastHigh = std::max(lastHigh, off);
            if (steady >= total) break;
            // A game that spends most of its frame working.
            const auto until = Clock::now() + busy;
            while (Clock::now() < until) {
            }
        }
        state.counters["end_ms"] = end;
        state.counters["worst_ms"] = worst;
        state.counters["step_ms"] = firstHigh - firstLow;
        state.counters["clock_spread_ms"] = clockHigh - clockLow;
        state.counters["drift_ms"] = lastHigh - firstHigh;
        state.counters["loops"] = sound->loopCount;
        sound->destroy();
        QvG::sound = nullptr;
        AudioManager::shutdown();
    }
}
// Arguments: the song's seconds, streamed (1) or decoded whole (0), milliseconds of work a frame.
BENCHMARK(BM_SongClock)
    ->Args({16, 1, 0})
    ->Args({2, 0, 0})
    ->Args({2, 0, 12})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Does the mix from `at` on match k × the song from frame `from`, over `count` frames?
long mismatches(const std::vector<float>& mix, long at, const std::vector<std::int16_t>& decoded, long from,
                long count, double k) {
    const long length = static_cast<long>(decoded.size());
    long bad = 0;
    for (long i = 0; i < count; ++i) {
        const long m = at + i;
        if (m < 0 || m >= static_cast<long>(mix.size())) {
            ++bad;
            continue;
        }
        const long f = ((from + i) % length + length) % length;
        const double want = k * decoded[static_cast<std::size_t>(f)] / 32768.0;
        if (std::abs(mix[static_cast<std::size_t>(m)] - want) > k * 0.5 / 32768.0 + 1e-7) ++bad;
    }
    return bad;
}

void BM_LoopSeam(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    const bool streamed = state.range(1) != 0;
    const Song& s = song(seconds);
    const long length = static_cast<long>(s.decoded.size());
    for (auto _ : state) {
        if (!AudioManager::initLoopback(kRate)) {
            state.SkipWithError(("no loopback device: " + AudioManager::failure()).c_str());
            return;
        }
        QvG::sound = std::make_shared<quorvane::system::frontEnds::SoundFrontEnd>();
        auto sound = loopingSound(s, streamed);
        // A frame's worth of mixing at a time, the game's update between: 1024 frames, so that the
        // seams fall inside blocks.
        constexpr long kBlock = 1024;
        std::vector<float> left;
        std::vector<float> block(2 * kBlock);
        const long total = (kLoops + 1) * length;
        left.reserve(static_cast<std::size_t>(total + kBlock));
        while (static_cast<long>(left.size()) < total) {
            frame(*sound);
            AudioManager::renderLoopback(block.data(), static_cast<int>(kBlock));
            for (long i = 0; i < kBlock; ++i) left.push_back(block[static_cast<std::size_t>(2 * i)]);
        }
        // The mixer's gain for a centred mono sound and where the sound starts in the mix, from the
        // first half second: the loudest sample fixes the gain, the first sound the start.
        long start = 0;
        while (start < kRate && left[static_cast<std::size_t>(start)] == 0.0f) ++start;
        std::size_t loudest = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(kRate / 2); ++i)
            if (std::abs(s.decoded[i]) > std::abs(s.decoded[loudest])) loudest = i;
        // The first nonzero output is the first nonzero sample of the song.
        long firstSound = 0;
        while (firstSound < length && s.decoded[static_cast<std::size_t>(firstSound)] == 0) ++firstSound;
        start -= firstSound;
        const double k =
            left[static_cast<std::size_t>(start) + loudest] / (s.decoded[loudest] / 32768.0);
        long bad = 0, gap = 0;
        constexpr long kWindow = 4096;
        long head = start;
        for (int seam = 1; seam <= kLoops; ++seam) {
            const long due = head + length;
            // Where the head really comes back: the first place near the seam where 256 frames of it match.
            long found = due;
            for (long d = -kWindow; d < 4 * kRate; ++d)
                if (mismatches(left, due + d, s.decoded, 0, 256, k) == 0) {
                    found = due + d;
                    break;
                }
            gap += found - due;
            bad += mismatches(left, due - kWindow, s.decoded, length - kWindow, 2 * kWindow, k);
            head = found;
        }
        state.counters["mismatched"] = static_cast<double>(bad);
        state.counters["gap_frames"] = static_cast<double>(gap);
        sound->destroy();
        QvG::sound = nullptr;
        AudioManager::shutdown();
    }
}
BENCHMARK(BM_LoopSeam)->Args({16, 1})->Args({16, 0})->Args({2, 1})->Args({2, 0})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
