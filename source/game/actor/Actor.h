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
// of the character's picture; reach is measured to the nearest point of the picture, so a cat
// standing against the character reaches it from every side.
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

    // The point of the picture at (x, y) nearest to the given one: the point itself when it lies
    // on the picture; (x, y) for a character without a picture.
    double nearestX(double px) const;
    double nearestY(double py) const;
    double distanceSqFrom(double px, double py) const;
};

}  // namespace game::actor
