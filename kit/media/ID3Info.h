#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit::media {

/// The descriptive tags of a sound, read from the comments of its Ogg Vorbis stream. A tag the
/// stream does not carry is none.
class ID3Info {
public:
    std::optional<std::string> songName;
    std::optional<std::string> artist;
    std::optional<std::string> album;
    std::optional<std::string> comment;
    std::optional<std::string> genre;
    std::optional<std::string> track;
    std::optional<std::string> year;

    /// Keys in upper case, in stream order; the first of a repeated key counts.
    static ID3Info fromComments(const std::vector<std::pair<std::string, std::string>>& comments);
};

}  // namespace kit::media
