#pragma once

#include <functional>
#include <string>

namespace kit::display {
class DisplayObject;
}

namespace kit::display::opengl {

/// The line a run with --debug prints when a pixel-art stage is drawn at full size: the object that
/// kept it there, named as the game knows it, and what to change. The kit names an object by its
/// class, the name it was given (not the automatic "instanceN"), the asset its bitmap was read from
/// and its place on the stage; the layer above, which made the object, may name it better through
/// the namer. Never a source position: the line is for the game's maker.
class FullSizeNote {
public:
    /// Answers how the game knows the object and what to change about it, or "" when it is not one
    /// of the layer's own.
    using Namer = std::function<std::string(const DisplayObject& object, const std::string& reason)>;

    /// The namer asked first for each object named; null asks none.
    static void setNamer(Namer namer);
    /// The line for the object (null: the reason concerns the whole frame) and the reason, such as
    /// "a bitmap off the grid".
    static std::string text(const DisplayObject* object, const std::string& reason);
    /// Prints the line on standard output.
    static void tell(const std::string& text);
};

}  // namespace kit::display::opengl
