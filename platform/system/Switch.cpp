#include "platform/system/Switch.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace platform::system {

namespace {

using Read = Switch::Read;
constexpr std::string_view kEachRenderer = "as each renderer is made";
constexpr std::string_view kOnce = "once, at its first use";

// The table. tools/gen reads it as it is written to make the documents (each row's fields in this
// order, each a string literal, several in a row joined, or a word), so keep to that form.
constinit Switch kTable[] = {
    {"KIT_DRAW_FULL_SIZE",
     "renderer",
     false,
     "off: a pixel-art stage is drawn small and enlarged",
     Read::EachUse,
     kEachRenderer,
     {{{"1", "Draw every frame at the window's size, never the game's small picture enlarged."}, {}}},
     "kit_tests.renderer_switches_off"},
    {"KIT_GL_STATE_CACHE",
     "renderer",
     true,
     "on",
     Read::EachUse,
     kEachRenderer,
     {{{"0",
        "Send the drawing context its whole state at every draw, each draw's vertices in fresh "
        "storage."},
       {}}},
     "kit_tests.renderer_switches_off"},
    {"KIT_DEFER_CLEARS",
     "renderer",
     true,
     "on",
     Read::EachUse,
     kEachRenderer,
     {{{"0", "Clear each picture when it is bound, not at its first use."}, {}}},
     "kit_tests.renderer_switches_off"},
    {"KIT_REUSE_DRAWS",
     "renderer",
     true,
     "on",
     Read::EachUse,
     kEachRenderer,
     {{{"0", "Draw every layer as it comes, never given back from an earlier frame's picture."},
       {"check",
        "Give layers back, and draw each one given back as it comes too: the first pixel "
        "that differs ends the program with a message naming the layer, the frame and the "
        "pixel."}}},
     "kit_tests.renderer_switches_off"},
    {"KIT_BOUND_PIECES",
     "renderer",
     true,
     "on",
     Read::EachUse,
     kEachRenderer,
     {{{"0",
        "Only flush the pieces of a long run of quads, without waiting for the driver to draw "
        "the one two before."},
       {}}},
     "kit_tests.renderer_switches_off"},
    {"KIT_TRIM_HEAP",
     "renderer",
     true,
     "on",
     Read::EachUse,
     kEachRenderer,
     {{{"0",
        "Leave the heap as the allocator keeps it, never giving its free pages back after a "
        "frame."},
       {}}},
     "kit_tests.renderer_switches_off"},
    {"KIT_FILTER_IN_ENLARGEMENT",
     "renderer",
     true,
     "on",
     Read::EachUse,
     kEachRenderer,
     {{{"0",
        "Draw a last filter over the whole game (the day's tint) into the small picture and "
        "enlarge that, never drawing the filter with the enlargement."},
       {}}},
     "kit_tests.renderer_switches_off"},
    {"KIT_TEXEL_PROGRAM",
     "renderer",
     true,
     "on",
     Read::EachUse,
     kEachRenderer,
     {{{"0",
        "Draw every bitmap through the program that multiplies it by its alpha, also at full "
        "alpha."},
       {}}},
     "kit_tests.renderer_switches_off"},
    {"KIT_LATE_STENCIL",
     "renderer",
     true,
     "on",
     Read::EachUse,
     kEachRenderer,
     {{{"0",
        "Give each offscreen picture its stencil as it is made, and clear a picture's stencil "
        "with its every clear, not only at its next turned clip."},
       {}}},
     "kit_tests.renderer_switches_off"},
    {"QV_TILE_PICTURES",
     "engine",
     true,
     "on",
     Read::Once,
     kOnce,
     {{{"0",
        "Draw each tile map a quad a cell, never from its picture of the cells the camera "
        "shows."},
       {}}},
     "quorvane_tests.tile_pictures_off"},
    {"QV_SPRITE_SHORTCUTS",
     "engine",
     true,
     "on",
     Read::Once,
     kOnce,
     {{{"0",
        "Step and draw every sprite its whole way, also one that nothing wrote, turns, scales "
        "or animates."},
       {}}},
     "quorvane_tests.sprite_shortcuts_off"},
    {"QV_GL_THREAD",
     "platform",
     true,
     "on under X11, off under other video drivers",
     Read::EachUse,
     "as each window opens",
     {{{"0", "Make every drawing call on the game's thread."},
       {"1", "Make the drawing calls on a drawing thread also where the video driver is not X11."}}},
     "kit_tests.drawing_thread"},
    {"QV_EVENT_WAIT",
     "platform",
     false,
     "off: the loop sleeps to the next frame",
     Read::EachUse,
     "as each loop starts",
     {{{"1",
        "Between frames, wait on the event queue and handle each event as it comes, instead "
        "of sleeping to the next frame and handling what came then."},
       {}}},
     "platform_tests.loop_switches_off"},
    {"QV_SOUND_LEAN",
     "platform",
     true,
     "on",
     Read::Once,
     kOnce,
     {{{"0",
        "Ask the audio library every query each frame, also those whose answer a sound can "
        "tell."},
       {}}},
     "platform_tests.loop_switches_off"},
    {"PAWRINDLE_VERTEX_TINT",
     "game",
     true,
     "on",
     Read::Once,
     kOnce,
     {{{"0", "Work the day's tint out at every pixel, not once at each corner of the picture."}, {}}},
     "game_tests.vertex_tint_off"},
};
constexpr std::size_t kCount = std::size(kTable);

std::atomic<bool> reported[kCount] = {};  // a value not accepted, said once a switch

}  // namespace

std::span<const Switch> Switch::all() { return kTable; }

const Switch& Switch::named(std::string_view name) {
    for (const Switch& s : kTable)
        if (s.name == name) return s;
    throw runtime::Error("No switch is named \"" + std::string(name) + "\"");
}

int Switch::parse(const char* value) const {
    if (!value || !*value) return -1;
    const std::string_view v = value;
    if (v == "0") return 0;
    if (v == "1") return 1;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (v == values[i].value) return 2 + int(i);
    if (!reported[std::size_t(this - kTable)].exchange(true)) {
        std::string accepted = "\"0\", \"1\"";
        for (const Value& m : values)
            if (!m.value.empty() && m.value != "0" && m.value != "1")
                accepted += ", \"" + std::string(m.value) + "\"";
        QV_TRACE(std::string(name) + "=\"" + std::string(v) + "\" is none of " + accepted +
                 " or unset: read as unset (" + std::string(defaultText) + ")");
    }
    return -1;
}

int Switch::code() const {
    if (state != 0) return state + kFromEnvironment;
    const int c = parse(std::getenv(name.data()));  // the names are literals, ended by a NUL
    if (read == Read::Once) {
        state = c - kFromEnvironment;
        onNow = fromCode(c);
    }
    return c;
}

const bool& Switch::flag() const {
    if (read != Read::Once)
        throw runtime::Error(std::string(name) + " is read at each use: it keeps no flag");
    onNow = on();
    return onNow;
}

std::optional<bool> Switch::setting() const {
    const int c = code();
    if (c == 0 || c == 1) return c == 1;
    return std::nullopt;
}

bool Switch::is(std::string_view mode) const {
    const int c = code();
    return c >= 2 && values[std::size_t(c - 2)].value == mode;
}

int Switch::__set(int c) const {
    const int was = state + kFromEnvironment;
    state = c - kFromEnvironment;
    if (read == Read::Once) onNow = on();  // a switch read once is read again at once
    return was;
}

}  // namespace platform::system
