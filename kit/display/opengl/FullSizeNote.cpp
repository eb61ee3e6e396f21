/*
 * Builds and prints the sentence that says which object kept the stage at full size and why. The
 * text comes from the installed namer if it has an answer, otherwise from the object's class, name
 * and place, followed by the advice for the reason. The namer is one value for the whole process.
 */
#include "kit/display/opengl/FullSizeNote.h"

#include <cstdio>
#include <utility>

#include "kit/display/DisplayObject.h"
#include "runtime/RegisteredClass.h"
#include "runtime/Std.h"

namespace kit::display::opengl {

namespace {

// A local static is made at first use, so setNamer also works from another file's static
// initialiser.
FullSizeNote::Namer& namer() {
    static FullSizeNote::Namer installed;
    return installed;
}

// What to change for each reason the renderer gives; "" where nothing is worth saying.
std::string advice(const std::string& reason) {
    // The reasons are matched word for word: one reworded in the renderer loses its advice here
    // without an error.
    static const std::pair<const char*, const char*> table[] = {
        {"a bitmap off the grid", "place it at whole pixels of the game's picture, scaled by whole numbers"},
        {"a smoothed bitmap", "turn its smoothing off"},
        {"smoothed quads", "turn the smoothing of what it draws off"},
        {"a quad off the grid", "place what it draws at whole pixels of the game's picture"},
        {"a quad of part of a texture pixel", "cut its frames at whole pixels of their texture"},
        {"a clip off the grid", "clip it at whole pixels of the game's picture"},
        {"a filled rectangle off the grid", "fill at whole pixels of the game's picture"},
        {"a filter whose shader is not declared pixel-local",
         "declare the shader pixelLocal if it reads only its own pixel"},
        {"quads through a shader not declared pixel-local",
         "declare the shader pixelLocal if it reads only its own pixel"},
        {"a text field, rasterised at the scale it is shown at", "show the text in a bitmap font"},
    };
    for (const auto& [said, change] : table)
        if (reason == said) return change;
    return "";
}

// The automatic name every display object starts with says nothing to the game's maker.
bool automaticName(const std::string& name) {
    // "instance" has 8 letters, and digits alone must follow: "instance12" is automatic, while
    // "instance" and "instanceA" count as given names.
    if (name.rfind("instance", 0) != 0 || name.size() == 8) return false;
    for (std::size_t i = 8; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

std::string kitName(const DisplayObject& o) {
    const std::string& full = o.getClass().name();
    // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string cls = full.substr(full.rfind('.') + 1);
    std::string text = (std::string("AEIOU").find(cls.empty() ? 'x' : cls[0]) != std::string::npos ? "an " : "a ") + cls;
    if (!o.name.empty() && !automaticName(o.name)) text += " called \"" + o.name + "\"";
    const geom::Point at = o.localToGlobal({0, 0});
    return text + " at (" + runtime::Std::floatText(at.x) + ", " + runtime::Std::floatText(at.y) + ") of the window";
}

}  // namespace

void FullSizeNote::setNamer(Namer namer_) { namer() = std::move(namer_); }

std::string FullSizeNote::text(const DisplayObject* object, const std::string& reason) {
    std::string line = "The stage is drawn at full size: ";
    if (!object) return line + reason;
    if (namer()) {
        // An empty answer means that the namer does not know the object, and the kit's own wording
        // follows.
        std::string named = namer()(*object, reason);
        if (!named.empty()) return line + named;
    }
    line += kitName(*object) + " has " + reason;
    const std::string change = advice(reason);
    return change.empty() ? line : line + ": " + change;
}

void FullSizeNote::tell(const std::string& text) {
    std::printf("%s\n", text.c_str());
    // Flushed at once, so the line shows up promptly even when the output goes to a pipe or a
    // file.
    std::fflush(stdout);
}

}  // namespace kit::display::opengl
