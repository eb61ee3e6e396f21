/*
 * Turns a recorded drawing into one line of text, so tests can compare a whole picture with a
 * single string. Commands keep their recorded order.
 */
#pragma once

#include <cstdio>
#include <string>
#include <variant>

#include "kit/display/Graphics.h"
#include "kit/display/GraphicsCommand.h"
#include "runtime/Std.h"

// The fills and paths a Graphics recorded, as one line of text: "fill ffffff 0.65 | move 1 2 | ...".
inline std::string graphicsText(const kit::display::Graphics& graphics) {
    using namespace kit::display;
    // Whole numbers come out without a decimal part, as in "960", and others as in "0.5".
    auto num = [](double v) { return runtime::Std::floatText(v); };
    std::string out;
    for (const GraphicsCommand& command : graphics.__commands()) {
        if (!out.empty()) out += " | ";
        if (const auto* fill = std::get_if<GraphicsBeginFill>(&command)) {
            char color[16];
            // Six padded hex digits keep black readable as 000000; the buffer also has room for a
            // full 32-bit value.
            std::snprintf(color, sizeof color, "%06x", fill->color);
            out += std::string("fill ") + color + " " + num(fill->alpha);
        } else if (const auto* rect = std::get_if<GraphicsDrawRect>(&command)) {
            out += "rect " + num(rect->x) + " " + num(rect->y) + " " + num(rect->width) + " " +
                   num(rect->height);
        } else if (const auto* move = std::get_if<GraphicsMoveTo>(&command)) {
            out += "move " + num(move->x) + " " + num(move->y);
        } else if (const auto* line = std::get_if<GraphicsLineTo>(&command)) {
            out += "line " + num(line->x) + " " + num(line->y);
        } else if (std::holds_alternative<GraphicsEndFill>(command)) {
            out += "end";
        } else {
            // Unlisted commands still leave a mark, so an unexpected one makes the comparison fail
            // instead of vanishing.
            out += "other";
        }
    }
    return out;
}
