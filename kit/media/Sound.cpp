/*
 * Holds a sound's data in one of two forms, a buffer decoded whole or the path of a file that each
 * channel opens again, and starts channels on it. The loaders decode or open first and replace the
 * old data only on success. setBuffer and setStream then switch to one form, drop the other and
 * end in dataArrived, which reads the tags, queues "id3" and starts the channels that were
 * waiting. play() goes straight to startChannel when there is data and otherwise parks the channel
 * in waiting_.
 */
#include "kit/media/Sound.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "kit/events/Event.h"
#include "kit/media/SoundChannel.h"
#include "kit/media/SoundMixer.h"
#include "kit/net/URLRequest.h"
#include "kit/utils/ByteArray.h"
#include "platform/media/AudioBuffer.h"
#include "platform/media/AudioSource.h"
#include "platform/media/vorbis/VorbisFile.h"
#include "runtime/Error.h"
#include "runtime/Resources.h"
#include "runtime/Trace.h"

namespace kit::media {

namespace {

// Multiplies before the integer division so that part seconds survive: 66150 frames at 44100 Hz
// give 66150000 / 44100 = 1500, where dividing first would give 1000. Fractions of a millisecond
// are cut off.
double wholeMs(long long frames, int sampleRate) {
    if (frames <= 0 || sampleRate <= 0) return 0;
    return static_cast<double>(frames * 1000 / sampleRate);
}

// Answers -1 for anything but a hex digit; 0 is a valid digit, so callers test for >= 0.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The file a URL names: a plain path as it is, a "file:" URL with its escapes decoded. None for
// any other scheme, and for an escaped NUL, which would cut the path short.
std::optional<std::string> localPath(const std::string& url) {
    const auto colon = url.find(':');
    const auto slash = url.find('/');
    // A colon marks a scheme only when it comes before the first slash and is not the first
    // character, so "music/a:b.ogg" stays a plain path.
    const bool hasScheme =
        colon != std::string::npos && colon > 0 && (slash == std::string::npos || colon < slash);
    if (!hasScheme) return url;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "file") return std::nullopt;
    std::string rest = url.substr(colon + 1);
    if (rest.rfind("//", 0) == 0) {
        rest.erase(0, 2);
        // Erases "localhost" but keeps the slash after it: "//localhost/a.ogg" and "///a.ogg" both
        // end as "/a.ogg".
        if (rest.rfind("localhost/", 0) == 0) rest.erase(0, 9);
        if (rest.empty() || rest[0] != '/') return std::nullopt;  // a file on another host
    }
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // Only a "%" followed by two hex digits is an escape: "%20" gives 2 * 16 + 0 = 32, a
        // space. Any other "%" is copied as it stands, as in "50%.ogg".
        if (rest[i] == '%' && i + 2 < rest.size() && hexDigit(rest[i + 1]) >= 0 &&
            hexDigit(rest[i + 2]) >= 0) {
            const char c = static_cast<char>(hexDigit(rest[i + 1]) * 16 + hexDigit(rest[i + 2]));
            if (c == '\0') return std::nullopt;
            path += c;
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

}  // namespace

// The token is an allocation of its own because weak_from_this() is still empty during
// construction, when a subclass may already load a resource and so queue "id3".
Sound::Sound() : alive_(std::make_shared<char>(0)) {}

Sound::~Sound() {
    // Channels still waiting for data that will never come.
    for (auto& w : waiting_)
        if (auto channel = w.lock()) channel->stop();
}

// The "id3" event is queued rather than dispatched here, so the caller can still add its listener
// to the sound returned.
std::shared_ptr<Sound> Sound::fromBytes(std::span<const unsigned char> bytes, std::string* error) {
    auto buffer = platform::media::AudioBuffer::fromVorbisBytes(bytes.data(), bytes.size(), error);
    if (!buffer) return nullptr;
    auto sound = std::make_shared<Sound>();
    sound->setBuffer(std::move(buffer));
    return sound;
}

std::shared_ptr<Sound> Sound::fromFile(const std::string& path, std::string* error) {
    auto buffer = platform::media::AudioBuffer::fromVorbisFile(path, error);
    if (!buffer) return nullptr;
    auto sound = std::make_shared<Sound>();
    sound->setBuffer(std::move(buffer));
    return sound;
}

// Opens the file only to check it and to read its length, rate and tags; this reader is dropped on
// return and startChannel opens a new one for each channel.
std::shared_ptr<Sound> Sound::streamFile(const std::string& path, std::string* error) {
    auto file = platform::media::vorbis::VorbisFile::fromFile(path);
    if (!file) {
        if (error) *error = "\"" + path + "\" is missing or not an Ogg Vorbis sound";
        return nullptr;
    }
    if (file->channels() > 2) {
        if (error)
            *error = "only mono and stereo sounds can be played, \"" + path + "\" has " +
                     std::to_string(file->channels()) + " channels";
        return nullptr;
    }
    auto sound = std::make_shared<Sound>();
    sound->setStream(path, file->frames(), file->sampleRate(), file->comments());
    return sound;
}

void Sound::loadCompressedDataFromByteArray(std::span<const unsigned char> bytes, std::size_t length) {
    std::string error;
    auto buffer =
        platform::media::AudioBuffer::fromVorbisBytes(bytes.data(), std::min(length, bytes.size()), &error);
    if (!buffer) {
        QV_TRACE("Cannot load the sound data: " + error);
        return;
    }
    setBuffer(std::move(buffer));
}

void Sound::loadCompressedDataFromByteArray(const utils::ByteArray& bytes, std::size_t length) {
    const auto data = bytes.data();
    // Clamped because subspan must not start past the end: position 10 in an array of 4 bytes
    // gives an empty span.
    const std::size_t from = std::min<std::size_t>(bytes.get_position(), data.size());
    loadCompressedDataFromByteArray(data.subspan(from), length);
}

void Sound::load(const net::URLRequest& stream) {
    const auto path = localPath(stream.url);
    if (!path) {
        QV_TRACE("Cannot load the sound \"" + stream.url + "\": only local files can be loaded");
        return;
    }
    std::string error;
    auto buffer = platform::media::AudioBuffer::fromVorbisFile(*path, &error);
    if (!buffer) {
        QV_TRACE("Cannot load the sound \"" + stream.url + "\": " + error);
        return;
    }
    setBuffer(std::move(buffer));
    // Posted after setBuffer, which queues any "id3" first, so listeners have the tags before
    // "complete".
    SoundMixer::__post(this, alive_, events::Event::COMPLETE);
}

void Sound::__loadResource(std::string_view resourceName) {
    auto bytes = runtime::Resources::find(resourceName);
    if (!bytes) throw runtime::Error("No embedded resource \"" + std::string(resourceName) + "\"");
    std::string error;
    auto buffer = platform::media::AudioBuffer::fromVorbisBytes(bytes->data(), bytes->size(), &error);
    if (!buffer)
        throw runtime::Error("The embedded resource \"" + std::string(resourceName) +
                             "\" is not a sound: " + error);
    setBuffer(std::move(buffer));
}

// The buffer must not be null, as it is read at once. Both fields are settled before dataArrived,
// which may start channels from them.
void Sound::setBuffer(std::shared_ptr<platform::media::AudioBuffer> buffer) {
    buffer_ = std::move(buffer);
    streamPath_.clear();
    length_ = wholeMs(buffer_->frames(), buffer_->sampleRate());
    dataArrived(buffer_->comments());
}

void Sound::setStream(std::string path, long long frames, int sampleRate,
                      const std::vector<std::pair<std::string, std::string>>& comments) {
    // startChannel prefers buffer_ over the path, so a buffer left here would go on being played
    // in place of the file.
    buffer_.reset();
    streamPath_ = std::move(path);
    length_ = wholeMs(frames, sampleRate);
    dataArrived(comments);
}

// Runs after either form of data is in place. The tags are replaced even when there are no
// comments, which clears those of the former data, but "id3" is queued only when there are some.
void Sound::dataArrived(const std::vector<std::pair<std::string, std::string>>& comments) {
    id3_ = ID3Info::fromComments(comments);
    if (!comments.empty()) SoundMixer::__post(this, alive_, events::Event::ID3);
    // Taken out first, so the loop runs over a list that nothing else can change and no channel is
    // started twice by a later load.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& w : waiting)
        if (auto channel = w.lock(); channel && channel->waiting_ && !channel->stopped_)
            if (!startChannel(*channel)) channel->stop();
}

// Builds a source from the channel's start time and loop count and hands it over. False means the
// channel does not play: the file no longer opens, building the source threw, or the channel could
// not start it.
bool Sound::startChannel(SoundChannel& channel) {
    std::shared_ptr<platform::media::AudioSource> source;
    try {
        if (buffer_) {
            source = std::make_shared<platform::media::AudioSource>(buffer_, channel.startTime_, std::nullopt,
                                                                    channel.loops_);
        } else {
            // A reader per channel, so that several channels can be at different places in the
            // same file.
            auto file = platform::media::vorbis::VorbisFile::fromFile(streamPath_);
            if (!file) {
                QV_TRACE("Cannot stream the sound \"" + streamPath_ + "\": it is missing or not Ogg Vorbis");
                return false;
            }
            source = std::make_shared<platform::media::AudioSource>(std::move(file), channel.startTime_,
                                                                    std::nullopt, channel.loops_);
        }
    } catch (const runtime::Error& e) {
        QV_TRACE("Cannot play the sound: " + e.message());
        return false;
    }
    return channel.start(std::move(source));
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform* sndTransform,
                                          double fadeInMs) {
    // Made with new because the constructor is private: Sound is a friend, std::make_shared is
    // not.
    std::shared_ptr<SoundChannel> channel(
        new SoundChannel(startTime, loops, sndTransform ? *sndTransform : SoundTransform()));
    // Set before startChannel, since SoundChannel::start passes it on when it starts the source.
    channel->fadeInMs_ = fadeInMs;
    if (buffer_ || !streamPath_.empty()) {
        if (!startChannel(*channel)) return nullptr;
    } else {
        // Held weakly here; the mixer's reference, taken below, keeps a waiting channel alive even
        // when the caller drops it.
        waiting_.push_back(channel);
    }
    SoundMixer::__retain(channel);
    return channel;
}

}  // namespace kit::media
