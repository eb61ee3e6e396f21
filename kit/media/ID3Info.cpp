/*
 * Builds tag info from key and value pairs, using a table that maps key names to member pointers.
 */
#include "kit/media/ID3Info.h"

namespace kit::media {

ID3Info ID3Info::fromComments(const std::vector<std::pair<std::string, std::string>>& comments) {
    ID3Info info;
    struct Key {
        const char* name;
        std::optional<std::string> ID3Info::*field;
    };
    static const Key keys[] = {
        {"TITLE", &ID3Info::songName},    {"ARTIST", &ID3Info::artist},       {"ALBUM", &ID3Info::album},
        {"COMMENT", &ID3Info::comment},   {"DESCRIPTION", &ID3Info::comment}, {"GENRE", &ID3Info::genre},
        {"TRACKNUMBER", &ID3Info::track}, {"DATE", &ID3Info::year},           {"YEAR", &ID3Info::year}};
    for (const auto& [key, value] : comments) {
        for (const Key& k : keys) {
            // The match is exact, case included.
            if (key != k.name) continue;
            auto& field = info.*k.field;
            // The first value wins: DATE followed by YEAR keeps the DATE text, as both fill year.
            if (!field) field = value;
        }
    }
    return info;
}

}  // namespace kit::media
