#pragma once

#include <array>

namespace kit::display::opengl {

/// The renderer's switches: each cache and fast path of GLRenderer with the way to turn it off. A
/// renderer reads them from the environment once, when it is made; its setters change them after.
/// docs/renderer.md says what each one keeps.
struct RendererOptions {
    /// Every frame drawn at the window's size, never a pixel-art stage's small picture enlarged
    /// (KIT_DRAW_FULL_SIZE set and not "0"; GLRenderer::setDrawFullSize).
    bool drawFullSize = false;
    /// Only what differs from what was last sent goes to the context, vertices into one buffer made
    /// once (off with KIT_GL_STATE_CACHE=0; GLRenderer::setStateCache).
    bool stateCache = true;
    /// A target's clear made at its first draw or read, not when it is bound (off with
    /// KIT_DEFER_CLEARS=0; GLRenderer::setDeferredClears).
    bool deferClears = true;
    /// A layer's or small picture's first draws given back from an earlier frame's picture (off with
    /// KIT_REUSE_DRAWS=0; GLRenderer::setDrawReuse).
    bool reuseDraws = true;
    /// With the reuse on, each picture given back checked against its draws drawn as they come,
    /// throwing at the first pixel that differs (KIT_REUSE_DRAWS=check; GLRenderer::setDrawReuseCheck).
    bool reuseCheck = false;
    /// A long run's flushed pieces kept at most two behind the driver (off with KIT_BOUND_PIECES=0;
    /// GLRenderer::setBoundedPieces).
    bool boundPieces = true;
    /// After each frame, once a second at most, the heap's free pages given back to the system when
    /// the process's resident memory has grown by 8 MB or the heap in use fell by 8 MB (off with KIT_TRIM_HEAP=0;
    /// GLRenderer::setHeapTrim).
    bool trimHeap = true;
    /// A pixel-art stage's last filter drawn with the enlargement when it is all the small picture
    /// holds (off with KIT_FILTER_IN_ENLARGEMENT=0; GLRenderer::setFilterInEnlargement).
    bool filterInEnlargement = true;
    /// A bitmap drawn at full alpha with no colour transform written as its texels are, without the
    /// alpha's interpolation and product, which change no bit of it (off with
    /// KIT_TEXEL_PROGRAM=0; GLRenderer::setTexelProgram).
    bool texelProgram = true;
    /// A target's stencil cleared at its first turned clip after the target's clear, not with every
    /// clear: a software driver clears the stencil of a packed depth-stencil buffer alone pixel by
    /// pixel, keeping the depth (off with KIT_LATE_STENCIL_CLEAR=0; GLRenderer::setLateStencilClear).
    bool lateStencilClear = true;

    /// The switches as the environment sets them now.
    static RendererOptions fromEnvironment();

    /// One environment variable the renderer reads.
    struct Variable {
        const char* name;                ///< The variable's name.
        bool RendererOptions::*option;  ///< The switch it sets.
    };
    /// Every variable the renderer reads, in the order docs/renderer.md lists them.
    static const std::array<Variable, 9>& variables();

    /// Every switch the same.
    bool operator==(const RendererOptions&) const = default;
};

}  // namespace kit::display::opengl
