#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/events/EventDispatcher.h"
#include "kit/media/ID3Info.h"
#include "kit/media/SoundTransform.h"

namespace platform::media {
class AudioBuffer;
}
namespace kit::net {
class URLRequest;
}
namespace kit::utils {
class ByteArray;
}

namespace kit::media {

class SoundChannel;

/// A sound that can be played any number of times at once: Ogg Vorbis data decoded into memory, or a
/// file streamed from disk as it plays (music). A new sound is empty until data is loaded into it;
/// its channels wait in silence until then.
///
/// Events, delivered on the main thread between frames: "id3" once the tags of newly loaded data are
/// known (`id3`), "complete" when a load() has finished. Data that cannot be loaded leaves the sound
/// as it was and says why in a trace line.
///
/// Held in std::shared_ptr. Subclasses may load an embedded resource in their constructor
/// (`__loadResource`), so that the class itself stands for the sound.
class Sound : public events::EventDispatcher, public std::enable_shared_from_this<Sound> {
public:
    Sound();
    ~Sound() override;

    /// Decodes Ogg Vorbis bytes or a file; null when they are not Ogg Vorbis (error then says why).
    static std::shared_ptr<Sound> fromBytes(std::span<const unsigned char> bytes,
                                            std::string* error = nullptr);
    /// The same for a file, decoded whole; null when it cannot be read or is not Ogg Vorbis.
    static std::shared_ptr<Sound> fromFile(const std::string& path, std::string* error = nullptr);
    /// A sound that decodes the file as it plays, each channel reading it afresh. Null when the file
    /// does not open as Ogg Vorbis.
    static std::shared_ptr<Sound> streamFile(const std::string& path, std::string* error = nullptr);

    /// Decodes the first `length` bytes (all when fewer) as Ogg Vorbis data and makes them this
    /// sound's data.
    void loadCompressedDataFromByteArray(std::span<const unsigned char> bytes, std::size_t length);
    /// The same with `length` bytes from the array's position (fewer when the array ends first); the
    /// position stays.
    void loadCompressedDataFromByteArray(const utils::ByteArray& bytes, std::size_t length);

    /// Loads a local Ogg Vorbis file, given as a path or a "file:" URL, and dispatches "complete".
    /// Other addresses, and files that are missing or not Ogg Vorbis, leave the sound as it was.
    void load(const net::URLRequest& stream);

    /// Length of the data in whole milliseconds; 0 while empty.
    double get_length() const { return length_; }
    /// The tags of the data; every tag none while empty.
    const ID3Info& get_id3() const { return id3_; }

    /// Plays from startTime (ms) through to the end, loops more times after the first, with the
    /// transform's volume and pan (none: volume 1, pan 0). Null when no channel is free or a
    /// streamed file can no longer be opened. Given fadeInMs, it rises from silence over that much
    /// of the sound (a start in the middle of a sound without a step).
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0,
                                       const SoundTransform* sndTransform = nullptr, double fadeInMs = 0);
    /// The same with a transform given by reference.
    std::shared_ptr<SoundChannel> play(double startTime, int loops, const SoundTransform& sndTransform,
                                       double fadeInMs = 0) {
        return play(startTime, loops, &sndTransform, fadeInMs);
    }

protected:
    /// Replaces the data with the Ogg Vorbis sound held by the embedded resource of that name; a
    /// missing or undecodable resource is a runtime::Error naming it.
    void __loadResource(std::string_view resourceName);

    std::shared_ptr<const void> __lifeline() const override { return weak_from_this().lock(); }

private:
    void setBuffer(std::shared_ptr<platform::media::AudioBuffer> buffer);
    void setStream(std::string path, long long frames, int sampleRate,
                   const std::vector<std::pair<std::string, std::string>>& comments);
    void dataArrived(const std::vector<std::pair<std::string, std::string>>& comments);
    bool startChannel(SoundChannel& channel);

    std::shared_ptr<platform::media::AudioBuffer> buffer_;
    std::string streamPath_;
    double length_ = 0;
    ID3Info id3_;
    std::vector<std::weak_ptr<SoundChannel>> waiting_;
    /// Expires with the sound, so queued events for it are dropped.
    std::shared_ptr<const void> alive_;
};

}  // namespace kit::media
