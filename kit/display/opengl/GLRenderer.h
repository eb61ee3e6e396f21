#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/display/opengl/RendererOptions.h"
#include "kit/geom/Matrix.h"

namespace kit::display {
class BitmapData;
class DisplayObject;
class Shader;
class Stage;
}  // namespace kit::display

namespace kit::display::opengl {

/// Draws display trees with OpenGL 2.1 into the framebuffer of the context current on the thread.
///
/// Transforms, alpha and colour transforms (multiplied down the tree into each object; a container
/// with BlendMode.LAYER is drawn into an offscreen target and faded as one), visibility, scroll
/// rectangles (scissor when upright, stencil when turned), blend modes (the ones a GL blend function
/// cannot express are composited in a shader against a copy of what lies below), Bitmaps, text fields
/// (laid out at their own size, glyphs rasterised with Cairo at the scale they are shown at), every
/// Graphics record, shader fills with the values recorded at each call, and ShaderFilters through
/// offscreen targets; other display objects through Cairo. SoftwareRenderer follows the same rules,
/// so BitmapData::draw of a tree gives the same picture. Vector paths and lines, like text, are
/// rasterised with Cairo (kept while the drawing and its on-screen scale stay the same); filled
/// upright rectangles, triangles and quads go to the GPU directly. A BitmapData becomes a
/// premultiplied texture, uploaded again only when its version changes.
///
/// Problems never stop the program: without a context nothing is drawn, a shader that does not
/// compile is reported once (as a trace line) and what it would draw is left out, and a bitmap larger
/// than the largest texture is reported once and left out. A lost context is not detected (the
/// context is made without reset notification): a driver reset ends the run as the driver does.
///
/// One renderer serves one GL context; make, use and destroy it with that context current.
class GLRenderer {
public:
    GLRenderer();
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    /// Clears the current framebuffer (drawable pixels) to the stage colour, unless background is
    /// false, and draws the stage's children; pixelRatio is drawable pixels per stage pixel.
    void renderStage(const Stage& stage, int drawableWidth, int drawableHeight, double pixelRatio = 1,
                     bool background = true);

    /// Draws `root` and what lies below it into a new transparent bitmap of the size, through
    /// `matrix` instead of the root's own placement (the root's alpha, colour transform and filters
    /// still apply, as they do on screen). With a background colour (0xRRGGBB) the bitmap starts
    /// opaque in that colour. Null when nothing can be drawn (no context, bad size).
    std::shared_ptr<BitmapData> renderToBitmapData(const DisplayObject& root, int width, int height,
                                                   const geom::Matrix& matrix = geom::Matrix(),
                                                   std::optional<std::uint32_t> background = std::nullopt);

    /// Whether a context is current.
    bool usable();
    /// Why a shader could not be used, once the renderer has tried it; none when it compiled or was
    /// not tried yet.
    std::optional<std::string> shaderError(const Shader& shader) const;
    /// GL_MAX_TEXTURE_SIZE of the context (0 before the first drawing).
    int maxTextureSize() const;
    /// Draw calls (triangle draws) of the last renderStage or renderToBitmapData.
    int drawCalls() const;
    /// Texture uploads of the last renderStage or renderToBitmapData.
    int textureUploads() const;
    /// Device pixels per picture pixel of the last renderStage: above 1 when the stage kept its
    /// promise of a pixel-art picture (Stage::__pictureScale) and was drawn that much smaller, then
    /// enlarged with nearest sampling into the framebuffer.
    int lastDrawScale() const;
    /// The switches below as they are now (a renderer starts from RendererOptions::fromEnvironment();
    /// docs/renderer.md lists what each one keeps).
    const RendererOptions& options() const;
    /// Keeps every frame at full size (a renderer starts with it on when the environment variable
    /// KIT_DRAW_FULL_SIZE is set and not "0").
    void setDrawFullSize(bool on);
    /// Whether every frame is kept at full size.
    bool drawFullSize() const;
    /// Sends the context only what differs from what the renderer last set, and fills one vertex
    /// buffer made once (a renderer starts with it off when KIT_GL_STATE_CACHE is "0"). Off, every
    /// draw sends its whole state and vertices in fresh storage.
    void setStateCache(bool on);
    /// Whether the state cache is on.
    bool stateCache() const;
    /// Makes each target's clear just before the first draw into it or read of it, so that a target
    /// covered by a layer before anything is drawn into it costs no pass of its own (a renderer
    /// starts with it off when KIT_DEFER_CLEARS is "0"). Off, each clear is made when asked.
    void setDeferredClears(bool on);
    /// Whether clears are deferred.
    bool deferredClears() const;
    /// Starts the layer of a filtered or blended container, or the small picture of a pixel-art
    /// stage, from the picture its first draws made in an earlier frame when those draws are the
    /// same to the byte (textures, values, vertices): one quad instead of, say, a map's every tile,
    /// and nothing at all when every draw is (a renderer starts with it off when KIT_REUSE_DRAWS is
    /// "0").
    void setDrawReuse(bool on);
    /// Whether draws are given back.
    bool drawReuse() const;
    /// With the reuse on, draws every layer it gives back as it comes too, into a target of its
    /// own, and throws (a runtime::Error naming the layer, the frame, the pixel and both colours) at
    /// the first pixel where the picture given back differs (a renderer starts with it on when
    /// KIT_REUSE_DRAWS is "check"). For tests and for ruling the reuse in or out; it reads back
    /// every picture it checks.
    void setDrawReuseCheck(bool on);
    /// Whether pictures given back are checked.
    bool drawReuseCheck() const;
    /// Hands a long run of quads to the driver in flushed pieces of which at most two are still
    /// being drawn when the next is handed over, where the context has fences: a software driver's
    /// memory for them then stays bounded (a renderer starts with it off when KIT_BOUND_PIECES is
    /// "0"). Off, each piece is flushed and the driver takes as much as it falls behind.
    void setBoundedPieces(bool on);
    /// Whether long runs' pieces are bounded.
    bool boundedPieces() const;
    /// Pieces of the last renderStage or renderToBitmapData handed over behind such a wait.
    int piecesBounded() const;
    /// Draws of the last renderStage or renderToBitmapData given back from an earlier picture.
    int drawsReused() const;
    /// After a renderStage, at most once a second, gives the heap's free pages back to the system
    /// when the process's resident memory has grown by 8 MB since the last time, or the heap's bytes
    /// in use have fallen by 8 MB from the most they held since then (KIT_TRIM_HEAP=0 turns it off). The renderer keeps the allocator from doing so itself, for the frames' scratch;
    /// without this, memory freed once stays the process's.
    void setHeapTrim(bool on);
    /// Whether this renderer gives the heap back after its frames.
    bool heapTrim() const;
    /// Trims made so far in the process, by every renderer.
    static int heapTrims();
    /// Draws a pixel-art stage's last filter straight into the window as it enlarges the small
    /// picture, when that filter's pass is all the small picture would hold over its black clear:
    /// one pass of the driver fewer, the same picture (a renderer starts with it off when
    /// KIT_FILTER_IN_ENLARGEMENT is "0").
    void setFilterInEnlargement(bool on);
    /// Whether a small picture's last filter may be drawn with its enlargement.
    bool filterInEnlargement() const;
    /// Filters of the last renderStage drawn with the enlargement (0 or 1).
    int filtersEnlarged() const;
    /// Turns on or off writing a bitmap drawn at full alpha with no colour transform as its texels
    /// are, through a program without the alpha's interpolation and product: the same picture, less
    /// work a pixel for a software driver (a renderer starts with it off when KIT_TEXEL_PROGRAM is
    /// "0"; a context without GLSL 1.30 draws them the other way).
    void setTexelProgram(bool on);
    /// Whether a bitmap drawn at full alpha may be written as its texels are.
    bool texelProgram() const;
    /// Draws of the last renderStage written as their texels are.
    int texelDraws() const;
    /// Turns on or off clearing a target's stencil only at its first turned clip after the target
    /// is cleared, instead of with its colour: the same picture without the stencil's clear in the
    /// frames that clip nothing turned (a renderer starts with it off when KIT_LATE_STENCIL_CLEAR is
    /// "0").
    void setLateStencilClear(bool on);
    /// Whether a target's stencil is cleared at its first turned clip.
    bool lateStencilClear() const;
    /// Clears of the last renderStage that reached a stencil.
    int stencilClears() const;
    /// Every renderer then traces what kept a pixel-art stage's frame at full size: the first object
    /// with a draw off the grid, and what it draws, once for each change of it (the engine turns it
    /// on with "--debug").
    static void setExplainFullSize(bool on);
    /// Makes every offscreen target fail from now on, as a driver out of memory would (for tests).
    void __refuseTargets(bool refuse);
    /// Builds each shader written for GLSL 1.30 from its 1.20 form from now on, as a driver without
    /// 1.30 does: its version line 1.20 and every varying declared "flat in", "noperspective out"
    /// and the like a plain varying (for tests).
    void __refuseGlsl130(bool refuse);
    /// The pooled offscreen targets that have a depth-stencil buffer (for tests).
    int __pooledStencils() const;
    /// Makes the next picture taken of a layer wrong by one pixel, as a fault of the reuse would
    /// (for tests of the check).
    void __spoilNextPicture();

    /// Drops every GL object. Call with the context still current, before the context goes.
    void releaseGL();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kit::display::opengl
