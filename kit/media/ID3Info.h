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
    /// The TITLE comment.
    std::optional<std::string> songName;
    /// The ARTIST comment.
    std::optional<std::string> artist;
    /// The ALBUM comment.
    std::optional<std::string> album;
    /// The COMMENT comment, or DESCRIPTION.
    std::optional<std::string> comment;
    /// The GENRE comment.
    std::optional<std::string> genre;
    /// The TRACKNUMBER comment, as written.
    std::optional<std::string> track;
    /// The DATE comment, or YEAR, as written.
    std::optional<std::string> year;

    /// Keys in upper case, in stream order; the first of a repeated key counts.
    static ID3Info fromComments(const std::vector<std::pair<std::string, std::string>>& comments);
};

}  // namespace kit::media
