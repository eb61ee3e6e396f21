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

/// What one renderStage or renderToBitmapData of a GLRenderer did.
struct FrameStats {
    /// Triangle draws (a long run handed over in pieces counts once).
    int drawCalls = 0;
    /// Texture uploads.
    int textureUploads = 0;
    /// Device pixels per picture pixel: above 1 when the stage kept its promise of a pixel-art
    /// picture (Stage::__pictureScale) and was drawn that much smaller, then enlarged with nearest
    /// sampling into the framebuffer.
    int drawScale = 1;
    /// Pieces of long runs handed over behind a wait for the one two before (RendererOptions::boundPieces).
    int piecesBounded = 0;
    /// Draws given back from an earlier frame's picture (RendererOptions::reuseDraws).
    int drawsReused = 0;
    /// Filters drawn with the enlargement, 0 or 1 (RendererOptions::filterInEnlargement).
    int filtersEnlarged = 0;
    /// Draws written as their texels are (RendererOptions::texelProgram).
    int texelDraws = 0;
    /// Clears that reached a stencil (RendererOptions::lateStencil keeps them few).
    int stencilClears = 0;
    /// Whether the heap was given back after it, 0 or 1 (RendererOptions::trimHeap).
    int heapTrims = 0;
};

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
    /// Its switches as they are now: RendererOptions::fromEnvironment() when it was made, unless
    /// setOptions changed them (docs/renderer.md lists what each one keeps).
    const RendererOptions& options() const;
    /// Turns its caches and fast paths on or off from the next draw on: each is the same picture
    /// either way, and off is the plain path to compare with or to rule a fault out.
    void setOptions(const RendererOptions& options);
    /// What the last renderStage or renderToBitmapData did (the counts of a frame, for tests and
    /// benchmarks).
    const FrameStats& frameStats() const;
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
