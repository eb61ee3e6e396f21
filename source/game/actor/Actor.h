#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quorvane::graphics {
class QvGraphic;
}

namespace game::actor {

// One character of the town, from the character table. x and y are not read from the table: the
// character markers place the character at its place plus its offset. They are the top-left corner
// of the character's picture; reach is measured to the picture's centre, where the player sees the
// character.
class Actor {
public:
    // Also the speaker id of dialogue lines.
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> description;
    // The sprite in the town and the dialogue portrait; persistent graphics.
    std::shared_ptr<quorvane::graphics::QvGraphic> image;
    std::shared_ptr<quorvane::graphics::QvGraphic> imageProfile;
    // None for a character who stands nowhere.
    std::optional<std::string> locationId;
    double voicePitch = 0;
    std::optional<std::string> defaultLine;
    double offsetX = 0;
    double offsetY = 0;
    double x = 0;
    double y = 0;

    Actor() = default;

    // The centre of the picture at (x, y); the point itself for a character without a picture.
    double centreX() const;
    double centreY() const;
};

}  // namespace game::actor
