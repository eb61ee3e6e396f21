#pragma once

namespace kit::media {

/// Volume and pan handed to a sound channel. A plain value: channels copy it, they keep no link.
class SoundTransform {
public:
    /// 0 is silent, 1 the sound as recorded.
    double volume = 1;
    /// -1 left, 0 centre, 1 right.
    double pan = 0;

    SoundTransform() = default;
    /// The transform of that volume and pan.
    explicit SoundTransform(double volume, double pan = 0) : volume(volume), pan(pan) {}
};

}  // namespace kit::media
