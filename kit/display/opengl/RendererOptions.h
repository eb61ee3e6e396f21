#pragma once

#include <array>

namespace platform::system {
struct Switch;
}

namespace kit::display::opengl {

/// The renderer's switches: each cache and fast path of GLRenderer with the way to turn it off. A
/// renderer starts from fromEnvironment() when it is made; GLRenderer::setOptions changes them
/// after. docs/renderer.md says what each one keeps and names its variable.
struct RendererOptions {
    /// Every frame drawn at the window's size, never a pixel-art stage's small picture enlarged.
    bool drawFullSize = false;
    /// Only what differs from what was last sent goes to the context, vertices into one buffer made
    /// once.
    bool stateCache = true;
    /// A target's clear made at its first draw or read, not when it is bound.
    bool deferClears = true;
    /// A layer's or small picture's first draws given back from an earlier frame's picture.
    bool reuseDraws = true;
    /// With the reuse on, each picture given back checked against its draws drawn as they come,
    /// throwing at the first pixel that differs.
    bool reuseCheck = false;
    /// A long run's flushed pieces kept at most two behind the driver.
    bool boundPieces = true;
    /// After each frame, once a second at most, the heap's free pages given back to the system
    /// when it has grown or freed enough (docs/renderer.md, "The heap given back").
    bool trimHeap = true;
    /// A pixel-art stage's last filter drawn with the enlargement when it is all the small picture
    /// holds.
    bool filterInEnlargement = true;
    /// A bitmap drawn at full alpha with no colour transform written as its texels are, without the
    /// alpha's interpolation and product, which change no bit of it.
    bool texelProgram = true;
    /// A target's stencil made late: an offscreen target given its depth-stencil buffer at its first
    /// turned clip, and a target's clear leaving its stencil to be cleared there.
    bool lateStencil = true;

    /// The switches as the environment sets them now, each read through its row of
    /// platform::system::Switch.
    static RendererOptions fromEnvironment();

    /// One switch and the variable that sets it.
    struct Variable {
        const platform::system::Switch* variable;  ///< Its row in the table of switches.
        bool RendererOptions::*option;            ///< The switch it sets.
    };
    /// Every variable the renderer reads, in the table's order (the reuse's check is
    /// KIT_REUSE_DRAWS=check).
    static const std::array<Variable, 9>& variables();

    /// Every switch the same.
    bool operator==(const RendererOptions&) const = default;
};

}  // namespace kit::display::opengl
