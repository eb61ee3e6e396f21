#include "platform/media/AudioSource.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/media/AudioBuffer.h"
#include "platform/media/AudioManager.h"
#include "platform/media/vorbis/VorbisFile.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace platform::media {

namespace {

// About 0.19 s a chunk at 44.1 kHz, four queued: enough to ride out a slow frame or two.
constexpr long kChunkFrames = 8192;
constexpr std::size_t kQueueChunks = 4;
constexpr long kPeakWindow = 1024;
constexpr double kMaxPitch = 16;

double appliedPitch(double p) {
    if (std::isnan(p)) return 1;
    return std::clamp(p, 0.0, kMaxPitch);
}

long long msToFrames(double ms, int rate) {
    if (!(ms > 0)) return 0;
    double f = std::floor(ms * rate / 1000.0 + 0.5);
    return f > 9.0e15 ? static_cast<long long>(9.0e15) : static_cast<long long>(f);
}

}  // namespace

AudioSource::AudioSource(std::shared_ptr<AudioBuffer> buffer, double offsetMs, std::optional<double> lengthMs,
                         int loops)
    : buffer_(std::move(buffer)) {
    if (!buffer_) throw runtime::Error("An audio source needs a sound");
    init(offsetMs, lengthMs, loops);
}

AudioSource::AudioSource(std::shared_ptr<vorbis::VorbisFile> stream, double offsetMs,
                         std::optional<double> lengthMs, int loops)
    : stream_(std::move(stream)) {
    if (!stream_ || !stream_->isOpen()) throw runtime::Error("An audio source needs an open sound stream");
    if (stream_->channels() > 2)
        throw runtime::Error("Only mono and stereo sounds can be played, this one has " +
                             std::to_string(stream_->channels()) + " channels");
    init(offsetMs, lengthMs, loops);
}

void AudioSource::init(double offsetMs, std::optional<double> lengthMs, int loops) {
    startFrame_ = msToFrames(offsetMs, sampleRate());
    loopFrame_ = startFrame_;
    endFrame_ = lengthMs ? startFrame_ + msToFrames(*lengthMs, sampleRate()) : -1;
    dataEnd_ = totalFrames();
    loops_ = std::max(0, loops);
    heard_ = {startFrame_, 0};
    AudioManager::add(this);
}

AudioSource::~AudioSource() {
    releaseVoice();
    AudioManager::removeSource(this);
}

int AudioSource::channels() const { return buffer_ ? buffer_->channels() : stream_->channels(); }

int AudioSource::sampleRate() const { return buffer_ ? buffer_->sampleRate() : stream_->sampleRate(); }

long long AudioSource::totalFrames() const { return buffer_ ? buffer_->frames() : stream_->frames(); }

long AudioSource::readFrames(std::int16_t* out, long maxFrames) {
    if (stream_) return stream_->read(out, maxFrames);
    long long left = buffer_->frames() - readPos_;
    if (left <= 0) return 0;
    long n = static_cast<long>(std::min<long long>(left, maxFrames));
    const int ch = buffer_->channels();
    std::memcpy(out, buffer_->samples().data() + readPos_ * ch,
                static_cast<std::size_t>(n) * ch * sizeof(std::int16_t));
    return n;
}

bool AudioSource::seekFrame(long long frame) {
    if (stream_) return stream_->seek(frame);
    return frame >= 0;
}

long long AudioSource::endOf() const {
    if (dataEnd_ >= 0 && (endFrame_ < 0 || endFrame_ > dataEnd_)) return dataEnd_;
    return endFrame_;
}

bool AudioSource::acquireVoice() {
    if (source_) return true;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || s == 0) {
        // Voices still fading out hold on to theirs a step longer; a new sound comes first.
        AudioManager::releaseFaded(true);
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR || s == 0) return false;
    }
    source_ = s;
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    applyGain();
    applyPan();
    applyPitch();
    return true;
}

void AudioSource::clearQueue() {
    if (source_) {
        // Rewound, not stopped: a stopped voice reads as one that ran to the end of its queue, and
        // a paused one queued afresh must read as standing at the start of the new queue.
        alSourceRewind(source_);
        alSourcei(source_, AL_BUFFER, 0);
    }
    for (Chunk& c : queue_)
        if (c.buffer) spareBuffers_.push_back(c.buffer);
    queue_.clear();
    silentOffset_ = 0;
}

void AudioSource::releaseVoice() {
    clearQueue();
    if (!spareBuffers_.empty() && AudioManager::available())
        alDeleteBuffers(static_cast<ALsizei>(spareBuffers_.size()), spareBuffers_.data());
    spareBuffers_.clear();
    if (source_ && AudioManager::available()) alDeleteSources(1, &source_);
    source_ = 0;
}

void AudioSource::startFrom(long long frame, int pass) {
    clearQueue();
    readPos_ = std::max(0LL, frame);
    readPass_ = pass;
    heard_ = {readPos_, pass};
    // Past the data's end there is nothing to read before the seam: a stream sought there would
    // end for good, and no loop change could bring it back.
    broken_ = exhausted_ = !seekFrame(dataEnd_ >= 0 ? std::min(readPos_, dataEnd_) : readPos_);
    lastTick_ = std::chrono::steady_clock::now();
    queueMore();
    goOn();
}

void AudioSource::goOn() {
    if (state_ != State::Playing || suspended_ || !source_ || queue_.empty()) return;
    // A voice that ran dry is left to the next update, which takes off what it played before it
    // starts it again: started now it would play its whole queue again.
    ALint st = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &st);
    if (st == AL_PAUSED || st == AL_INITIAL) alSourcePlay(source_);
}

bool AudioSource::fillChunk(Chunk& chunk) {
    const int ch = channels();
    chunk.pcm.resize(static_cast<std::size_t>(kChunkFrames) * ch);
    chunk.frames = 0;
    chunk.segments.clear();
    bool readSinceSeam = true;
    while (chunk.frames < kChunkFrames && !exhausted_) {
        const long long room = kChunkFrames - chunk.frames;
        const long long end = endOf();
        const long long limit = end >= 0 ? end - readPos_ : room;
        if (limit <= 0) {
            // The end of the stretch: go round again, unless a whole pass gave nothing.
            if (passAllowed(readPass_ + 1) && readSinceSeam && end > loopFrame_) {
                ++readPass_;
                readPos_ = loopFrame_;
                readSinceSeam = false;
                if (!seekFrame(readPos_)) broken_ = exhausted_ = true;
                continue;
            }
            exhausted_ = true;
            break;
        }
        const long want = static_cast<long>(std::min(room, limit));
        const long got = readFrames(chunk.pcm.data() + chunk.frames * ch, want);
        if (got < 0) {
            QV_TRACE("A sound stopped early: its Ogg Vorbis data is damaged");
            broken_ = exhausted_ = true;
            break;
        }
        if (got == 0) {
            // The data ends before the stretch does: the stretch ends here.
            dataEnd_ = readPos_;
            continue;
        }
        Segment* last = chunk.segments.empty() ? nullptr : &chunk.segments.back();
        if (last && last->pass == readPass_ && last->soundFrame + last->frames == readPos_)
            last->frames += got;
        else
            chunk.segments.push_back({chunk.frames, readPos_, got, readPass_});
        chunk.frames += got;
        readPos_ += got;
        readSinceSeam = true;
    }
    chunk.pcm.resize(static_cast<std::size_t>(chunk.frames) * ch);
    return chunk.frames > 0;
}

void AudioSource::queueMore() {
    while (queue_.size() < kQueueChunks && !exhausted_) {
        Chunk chunk;
        if (!fillChunk(chunk)) break;
        if (source_) {
            ALuint b = 0;
            if (!spareBuffers_.empty()) {
                b = spareBuffers_.back();
                spareBuffers_.pop_back();
            } else {
                alGenBuffers(1, &b);
            }
            std::vector<std::int16_t> scratch;
            alBufferData(b, channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, risen(chunk, scratch),
                         static_cast<ALsizei>(chunk.pcm.size() * sizeof(std::int16_t)), sampleRate());
            alSourceQueueBuffers(source_, 1, &b);
            chunk.buffer = b;
        }
        queue_.push_back(std::move(chunk));
    }
}

const std::int16_t* AudioSource::risen(const Chunk& chunk, std::vector<std::int16_t>& scratch) const {
    if (!rise_) return chunk.pcm.data();
    const int ch = channels();
    const long long from = rise_->from.frame, to = from + rise_->frames;
    for (const Segment& seg : chunk.segments) {
        if (seg.pass != rise_->from.pass) continue;
        const long long first = std::max(from, seg.soundFrame), last = std::min(to, seg.soundFrame + seg.frames);
        if (first >= last) continue;
        if (scratch.empty()) scratch = chunk.pcm;
        for (long long f = first; f < last; ++f) {
            const double share = static_cast<double>(f - from) / static_cast<double>(rise_->frames);
            std::int16_t* frame = scratch.data() + (seg.chunkOffset + f - seg.soundFrame) * ch;
            for (int c = 0; c < ch; ++c) frame[c] = static_cast<std::int16_t>(std::lround(frame[c] * share));
        }
    }
    return scratch.empty() ? chunk.pcm.data() : scratch.data();
}

bool AudioSource::service() {
    if (state_ != State::Playing || suspended_) return false;
    Place at = heard_;
    ALint processed = 0;
    // A chunk played out: playback has reached its end.
    auto playedOut = [&at, this] {
        const Segment& last = queue_.front().segments.back();
        at = {last.soundFrame + last.frames, last.pass};
        queue_.pop_front();
    };
    if (source_) {
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed && !queue_.empty(); ++i) {
            ALuint b = 0;
            alSourceUnqueueBuffers(source_, 1, &b);
            spareBuffers_.push_back(b);
            playedOut();
        }
    } else {
        keepSilentTime();
        while (!queue_.empty() && silentOffset_ >= static_cast<double>(queue_.front().frames)) {
            silentOffset_ -= static_cast<double>(queue_.front().frames);
            playedOut();
        }
        if (queue_.empty()) silentOffset_ = 0;
    }
    // The chunk under way has been reached, a seam at its start too; one inside it only when the
    // play position says so (the one look at the offset this costs comes once a seam). Counted
    // before more is queued: the seam after a voice that ran dry has not been played yet.
    if (!queue_.empty()) {
        const auto& segments = queue_.front().segments;
        at = {segments.front().soundFrame, segments.front().pass};
        if (segments.back().pass > std::max(at.pass, heard_.pass)) at = placeAt(queueOffset());
    }
    // Played past the rise, a queue made again (a loop changed) starts at full gain.
    if (rise_ && (at.pass > rise_->from.pass || at.frame >= rise_->from.frame + rise_->frames)) rise_.reset();
    queueMore();
    if (reached(at)) return true;
    // Also restarts a voice that ran dry because the loop was late. A voice runs dry only after its
    // last buffer was played, so with none played since the last look it is still going.
    if (source_ && (processed > 0 || !AudioManager::leanQueries())) {
        ALint st = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &st);
        if (st != AL_PLAYING) alSourcePlay(source_);
    }
    return false;
}

bool AudioSource::reached(Place at) {
    heard_ = {at.frame, std::max(heard_.pass, at.pass)};
    if (!queue_.empty() || !exhausted_) return false;
    releaseVoice();
    state_ = State::Stopped;
    return true;
}

void AudioSource::keepSilentTime() {
    const auto now = std::chrono::steady_clock::now();
    if (state_ == State::Playing && !suspended_ && !source_) {
        const std::chrono::duration<double> dt = now - lastTick_;
        silentOffset_ += dt.count() * sampleRate() * appliedPitch(pitch_);
    }
    lastTick_ = now;
}

bool AudioSource::play(double fadeInMs) {
    if (state_ == State::Playing) return true;
    if (state_ == State::Paused) {
        state_ = State::Playing;
        lastTick_ = std::chrono::steady_clock::now();
        goOn();
        return true;
    }
    if (AudioManager::ensureDevice() && !acquireVoice()) return false;
    const long long from = positionSet_ ? heard_.frame : startFrame_;
    positionSet_ = false;
    state_ = State::Playing;
    suspended_ = AudioManager::suspended();
    told_ = 0;
    rise_.reset();
    if (fadeInMs > 0) rise_ = Rise{{std::max(0LL, from), 0}, std::max(1LL, msToFrames(fadeInMs, sampleRate()))};
    startFrom(from, 0);
    return true;
}

void AudioSource::pause() {
    if (state_ != State::Playing) return;
    keepSilentTime();
    if (source_) alSourcePause(source_);
    state_ = State::Paused;
}

void AudioSource::stop(bool fadeOut) {
    if (state_ == State::Stopped) return;
    heard_ = placeAt(queueOffset());
    told_ = heard_.pass;  // stopped, it tells no more seams
    if (fadeOut && source_ && state_ == State::Playing && !suspended_) {
        // The voice plays on, faded, in the manager's hands; the source goes on without it.
        std::vector<unsigned> buffers;
        for (Chunk& c : queue_) {
            if (c.buffer) buffers.push_back(c.buffer);
            c.buffer = 0;
        }
        AudioManager::fadeOut(source_, std::move(buffers));
        source_ = 0;
    }
    rise_.reset();
    releaseVoice();
    state_ = State::Stopped;
    positionSet_ = false;
}

void AudioSource::suspend() {
    if (suspended_) return;
    keepSilentTime();
    suspended_ = true;
    if (state_ == State::Playing && source_) alSourcePause(source_);
}

void AudioSource::resume() {
    if (!suspended_) return;
    suspended_ = false;
    lastTick_ = std::chrono::steady_clock::now();
    goOn();
}

void AudioSource::set_gain(double value) {
    // Set again every frame by the engine's sounds, mostly to what it was.
    if (value == gain_ && AudioManager::leanQueries()) return;
    gain_ = value;
    applyGain();
}

void AudioSource::set_pan(double value) {
    if (value == pan_ && AudioManager::leanQueries()) return;
    pan_ = value;
    applyPan();
}

void AudioSource::set_pitch(double value) {
    keepSilentTime();  // time played so far counts at the old speed
    pitch_ = value;
    applyPitch();
}

void AudioSource::set_loops(int value) {
    const int loops = value < 0 ? -1 : value;
    if (loops == loops_) return;
    loops_ = loops;
    refit();
}

void AudioSource::setLoop(double startMs, std::optional<double> endMs, int loops) {
    const long long loopFrame = msToFrames(startMs, sampleRate());
    const long long endFrame = endMs ? msToFrames(*endMs, sampleRate()) : -1;
    if (loops < 0) loops = -1;
    // Set again every update by the engine's sounds, mostly to what it was.
    if (loopFrame == loopFrame_ && endFrame == endFrame_ && loops == loops_) return;
    loopFrame_ = loopFrame;
    endFrame_ = endFrame;
    loops_ = loops;
    refit();
}

bool AudioSource::queuedFits() const {
    // The pass read last is the furthest queued.
    if (!passAllowed(readPass_)) return false;
    const long long end = endOf();
    const Segment* previous = nullptr;
    for (const Chunk& c : queue_) {
        for (const Segment& seg : c.segments) {
            if (end >= 0 && seg.soundFrame + seg.frames > end) return false;
            // A seam goes from the end to the loop's start.
            if (previous && seg.pass != previous->pass &&
                ((end >= 0 && previous->soundFrame + previous->frames != end) || seg.soundFrame != loopFrame_))
                return false;
            previous = &seg;
        }
    }
    return true;
}

void AudioSource::refit() {
    if (state_ == State::Stopped) return;
    const bool fits = queuedFits();
    if (fits && !(exhausted_ && !broken_)) return;
    if (fits && canAppend()) {
        // The end was queued; the loop now goes on from there. Played from the end of its
        // stretch, the voice had nothing to start with: it starts now.
        exhausted_ = false;
        queueMore();
        goOn();
        return;
    }
    const Place at = placeAt(queueOffset());
    startFrom(at.frame, at.pass);
}

bool AudioSource::canAppend() const {
    if (!source_) return true;
    ALint st = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &st);
    // Held or not started yet, it plays its whole queue.
    if (st == AL_PAUSED || st == AL_INITIAL) return true;
    if (st != AL_PLAYING) return false;
    // Buffers added to a voice that ran dry meanwhile would count as played: only with a chunk
    // still to play, which takes longer than this call.
    long long queued = 0;
    for (const Chunk& c : queue_) queued += c.frames;
    return queued - queueOffset() >= kChunkFrames;
}

void AudioSource::applyGain() {
    if (!source_) return;
    double g = std::isnan(gain_) ? 0.0 : std::max(0.0, gain_);
    alSourcef(source_, AL_GAIN, static_cast<float>(std::min(g, 1.0e6)));
}

void AudioSource::applyPan() {
    if (!source_) return;
    double p = std::isnan(pan_) ? 0.0 : std::clamp(pan_, -1.0, 1.0);
    if (channels() == 1) {
        // On the unit circle in front of the listener: constant distance, so only the direction changes.
        alSource3f(source_, AL_POSITION, static_cast<float>(p), 0.0f,
                   static_cast<float>(-std::sqrt(1.0 - p * p)));
    } else if (AudioManager::hasStereoAngles()) {
        // Angles run counter-clockwise from straight ahead; the channels sit at ±30° and swing together.
        const double half = std::numbers::pi / 2;
        double left = std::clamp(std::numbers::pi / 6 - p * 2 * std::numbers::pi / 3, -half, half);
        double right = std::clamp(-std::numbers::pi / 6 - p * 2 * std::numbers::pi / 3, -half, half);
        const ALfloat angles[2] = {static_cast<ALfloat>(left), static_cast<ALfloat>(right)};
        alSourcefv(source_, AL_STEREO_ANGLES, angles);
    }
}

void AudioSource::applyPitch() {
    if (source_) alSourcef(source_, AL_PITCH, static_cast<float>(appliedPitch(pitch_)));
}

long long AudioSource::queueOffset() const {
    if (source_) {
        // A voice that ran to the end of what is queued (an ended sound the next update will
        // notice, or a late one) reports no offset, like one at the start of its queue: only then
        // is its state needed (no other voice is stopped: a new queue rewinds it). Asked in this
        // order, a voice ending in between reads as ended, not as restarted.
        ALint offset = 0;
        const bool lean = AudioManager::leanQueries();
        if (lean) alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        if (!lean || offset == 0) {
            ALint st = 0;
            alGetSourcei(source_, AL_SOURCE_STATE, &st);
            if (st == AL_STOPPED) {
                long long all = 0;
                for (const Chunk& c : queue_) all += c.frames;
                return all;
            }
            if (!lean) alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        }
        return offset;
    }
    double offset = silentOffset_;
    if (state_ == State::Playing && !suspended_) {
        std::chrono::duration<double> dt = std::chrono::steady_clock::now() - lastTick_;
        offset += dt.count() * sampleRate() * appliedPitch(pitch_);
    }
    return static_cast<long long>(offset);
}

AudioSource::Place AudioSource::placeAt(long long offset) const {
    const Segment* last = nullptr;
    for (const Chunk& c : queue_) {
        if (offset < c.frames) {
            for (const Segment& seg : c.segments)
                if (offset < seg.chunkOffset + seg.frames)
                    return {seg.soundFrame + (offset - seg.chunkOffset), seg.pass};
        }
        offset -= c.frames;
        if (!c.segments.empty()) last = &c.segments.back();
    }
    if (last) return {last->soundFrame + last->frames, last->pass};
    return heard_;
}

AudioSource::Playhead AudioSource::get_playhead() const {
    const Place at = state_ == State::Stopped ? heard_ : placeAt(queueOffset());
    return {static_cast<double>(at.frame) * 1000.0 / sampleRate(), at.pass};
}

double AudioSource::get_position() const { return get_playhead().position; }

void AudioSource::set_position(double ms) {
    rise_.reset();
    const long long frame = msToFrames(ms, sampleRate());
    if (state_ == State::Stopped) {
        heard_.frame = frame;
        positionSet_ = true;
        return;
    }
    startFrom(frame, placeAt(queueOffset()).pass);
}

double AudioSource::get_length() const {
    const long long end = endOf();
    if (end < 0) return -1;
    return static_cast<double>(std::max(0LL, end - loopFrame_)) * 1000.0 / sampleRate();
}

double AudioSource::peak(int channel) const {
    if (state_ == State::Stopped || queue_.empty()) return 0;
    const int ch = channels();
    const int c = ch == 1 ? 0 : channel;
    long long offset = queueOffset();
    long left = kPeakWindow;
    int best = 0;
    for (const Chunk& chunk : queue_) {
        if (offset >= chunk.frames) {
            offset -= chunk.frames;
            continue;
        }
        // Read for every playing sound each frame: a plain pointer walk.
        const long long count = std::min<long long>(chunk.frames - offset, left);
        const std::int16_t* sample = chunk.pcm.data() + offset * ch + c;
        for (long long i = 0; i < count; ++i, sample += ch) {
            const int magnitude = *sample < 0 ? -int(*sample) : int(*sample);
            if (magnitude > best) best = magnitude;
        }
        left -= long(count);
        offset = 0;
        if (left <= 0) break;
    }
    return std::min(1.0, best / 32767.0);
}

double AudioSource::leftPeak() const { return peak(0); }

double AudioSource::rightPeak() const { return peak(1); }

}  // namespace platform::media
