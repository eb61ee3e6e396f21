#pragma once

// The inside of GLRenderer, shared by the files that implement it, one concern each:
// GLRenderer.cpp walks the display tree; GLRendererState.cpp sets GL up and holds programs, GL state
// and vertex arrays; GLRendererTargets.cpp the render targets and clips; GLRendererTextures.cpp
// texture uploads and Cairo rasters; GLRendererBatches.cpp turns Graphics records into draws;
// GLRendererBlend.cpp composites blend modes against the backdrop; GLRendererReuse.cpp gives a
// layer's draws back from an earlier frame's picture, as ReuseDecisions.h decides, describing them
// by the steps GLRendererSteps.h walks for the drawing too. Included by those files only.

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/display/BlendMode.h"
#include "kit/display/GraphicsCommand.h"
#include "kit/display/ShaderSnapshot.h"
#include "kit/display/opengl/GLProgram.h"
#include "kit/display/opengl/GLRenderer.h"
#include "kit/display/opengl/GLStateCache.h"
#include "kit/display/opengl/RenderTarget.h"
#include "kit/display/opengl/RendererOptions.h"
#include "kit/display/opengl/ReuseDecisions.h"
#include "kit/geom/ColorTransform.h"
#include "kit/geom/Matrix.h"
#include "kit/geom/Rectangle.h"
#include "platform/graphics/opengl/GLCalls.h"

namespace kit::display {
class Bitmap;
class Graphics;
}  // namespace kit::display

namespace kit::text {
class TextField;
}

namespace kit::display::opengl {

namespace gl = platform::graphics::opengl::gl;

constexpr std::size_t npos = static_cast<std::size_t>(-1);
// Rasters of vector drawing larger than this on a side are cut to the visible area.
constexpr int kRasterLimit = 4096;

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const IntRect&) const = default;
};

inline IntRect intersect(const IntRect& a, const IntRect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A coordinate as a whole number a renderer can use (far outside any target, but never overflowing).
inline int clampInt(double v) {
    if (!(v > -1e8)) return -100000000;  // NaN too
    if (v > 1e8) return 100000000;
    return static_cast<int>(v);
}

// Pixels whose centres lie in the box: the rule the CPU clip uses too.
inline IntRect centresIn(double x0, double y0, double x1, double y1) {
    int l = clampInt(std::ceil(x0 - 0.5)), t = clampInt(std::ceil(y0 - 0.5));
    int r = clampInt(std::ceil(x1 - 0.5)), b = clampInt(std::ceil(y1 - 0.5));
    return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

// Every pixel the box touches.
inline IntRect touchedBy(const geom::Rectangle& r) {
    int l = clampInt(std::floor(r.x)), t = clampInt(std::floor(r.y));
    int rr = clampInt(std::ceil(r.x + r.width)), b = clampInt(std::ceil(r.y + r.height));
    return {l, t, std::max(0, rr - l), std::max(0, b - t)};
}

inline bool finiteMatrix(const geom::Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

inline double clamp01(double v) {
    if (!(v > 0)) return 0;
    return v > 1 ? 1 : v;
}

inline bool isPlainBlend(std::optional<BlendMode> mode) {
    if (!mode) return true;
    return *mode == BlendMode::NORMAL || *mode == BlendMode::LAYER || *mode == BlendMode::SHADER;
}

// Modes no GL blend function expresses: drawn into a layer and mixed with a copy of the backdrop.
inline bool needsBackdrop(std::optional<BlendMode> mode) {
    if (!mode) return false;
    return *mode == BlendMode::OVERLAY || *mode == BlendMode::HARDLIGHT || *mode == BlendMode::DIFFERENCE ||
           *mode == BlendMode::INVERT;
}

inline bool colourChanged(const geom::ColorTransform& ct) {
    return ct.redMultiplier != 1 || ct.greenMultiplier != 1 || ct.blueMultiplier != 1 || ct.redOffset != 0 ||
           ct.greenOffset != 0 || ct.blueOffset != 0 || ct.alphaOffset != 0;
}

inline GLint glFilter(display3D::Context3DTextureFilter f) {
    return f == display3D::Context3DTextureFilter::LINEAR ? GL_LINEAR : GL_NEAREST;
}

inline void glWrap(display3D::Context3DWrapMode w, GLint& s, GLint& t) {
    using display3D::Context3DWrapMode;
    s = (w == Context3DWrapMode::REPEAT || w == Context3DWrapMode::REPEAT_U_CLAMP_V) ? GL_REPEAT
                                                                                     : GL_CLAMP_TO_EDGE;
    t = (w == Context3DWrapMode::REPEAT || w == Context3DWrapMode::CLAMP_U_REPEAT_V) ? GL_REPEAT
                                                                                     : GL_CLAMP_TO_EDGE;
}

struct GLRenderer::Impl {
    // ---- what the renderer keeps between frames
    struct ProgramEntry {
        std::weak_ptr<const Shader> owner;
        std::string vertex, fragment;
        std::unique_ptr<GLProgram> program;
        std::string error;
        std::uint64_t lastUsed = 0;
        // The program as a small picture's last filter pass drawn into the window needs it (see
        // enlargingProgramFor), made at its first such pass; null when it cannot be made.
        std::unique_ptr<GLProgram> enlarging;
        bool enlargingTried = false;
        // The texts built: the shader's own, or their GLSL 1.20 form (see olderForm) where those
        // did not build.
        std::string builtVertex, builtFragment;
    };
    struct TextureEntry {
        std::weak_ptr<const BitmapData> owner;
        GLuint tex = 0;
        std::uint64_t version = 0;
        int w = 0, h = 0;
        GLint filter = -1, wrapS = -1, wrapT = -1;
        std::uint64_t lastUsed = 0;
        // Changes with each upload, never the same for two pictures (see DrawList).
        std::uint64_t serial = 0;
        bool reported = false;
    };
    struct Raster {
        GLuint tex = 0;
        bool made = false;
        // What the picture was made for.
        double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0, tx = 0, ty = 0;
        bool bound = false;  // cut to the visible area, so tied to the position and the target
        IntRect target;
        // Where it goes, relative to (floor(tx), floor(ty)).
        int dx = 0, dy = 0, w = 0, h = 0;
    };
    struct PlanItem {
        enum class Kind { Vector, SolidRect, Quads, Triangles, Blend };
        Kind kind = Kind::Vector;
        std::size_t begin = 0, end = 0;  // Vector: records [begin, end); otherwise the record at begin
        std::size_t fill = npos;         // the fill in effect
        std::size_t lineStyle = npos;    // Vector: the line style in effect at its start
        bool hasPen = false;
        double penX = 0, penY = 0;
        std::optional<BlendMode> blend;
    };
    struct GraphicsEntry {
        std::weak_ptr<const DisplayObject> owner;
        std::uint64_t version = 0;
        bool planned = false;
        std::vector<PlanItem> plan;
        std::vector<Raster> rasters;
        std::uint64_t lastUsed = 0;
    };
    // A text field's glyphs rasterised at the scale it is shown at, kept while its look and that scale
    // stay the same.
    struct TextEntry {
        std::weak_ptr<const DisplayObject> owner;
        std::uint64_t version = 0;
        Raster raster;
        std::uint64_t lastUsed = 0;
    };
    struct Reuse;
    struct Target {
        RenderTarget* rt = nullptr;  // null: the framebuffer that was bound when drawing began
        GLuint framebuffer = 0;
        int width = 0, height = 0;
        int originX = 0, originY = 0;  // device position of the target's first pixel
        bool yDown = false;            // rows top to bottom (offscreen targets)
        std::optional<IntRect> scissor;
        int stencilDepth = 0;
        std::size_t clipBase = 0;
        // A clear asked for and not made yet (see clearLater).
        struct Clear {
            std::optional<std::uint32_t> colour;
            float alpha = 1.0f;
            // A box's clear folded in: its channels as the box would have cleared them, alpha 1.
            std::optional<std::array<float, 3>> exact;
        };
        std::optional<Clear> pendingClear;
        Reuse* reuse = nullptr;  // a layer whose first draws may be given back
        IntRect rect() const { return {originX, originY, width, height}; }
    };
    struct Clip {
        bool stencil = false;
        std::optional<IntRect> previous;
        float quad[8] = {};
    };
    // A texture for one draw: a BitmapData (uploaded as needed) or a GL texture of the renderer's.
    struct TextureSource {
        const std::shared_ptr<BitmapData>* bitmap = nullptr;
        GLuint tex = 0;
        int w = 0, h = 0;
        GLint filter = GL_NEAREST, wrapS = GL_CLAMP_TO_EDGE, wrapT = GL_CLAMP_TO_EDGE;
    };

    bool initialised = false;
    bool noContextReported = false;
    bool noLayersReported = false;
    bool framebuffers = false;
    int maxTexture = 0;
    FrameStats stats;  // of the last renderStage or renderToBitmapData
    std::uint64_t frame = 0;
    bool allowSmoothing = true;
    // Every switch, read from the environment when the renderer is made; setOptions changes it. The
    // state cache keeps its own copy of its switch.
    RendererOptions options = RendererOptions::fromEnvironment();
    // Made to fail (for tests) by refusing every new target.
    bool refuseTargets = false;
    // Builds a GLSL 1.30 shader in its 1.20 form at once, as a driver without 1.30 would (for tests).
    bool refuseGlsl130 = false;
    bool smallTargetReported = false;

    // What was last sent the context; off (every call sent, each draw's vertices in a buffer of
    // their own) with options.stateCache.
    GLStateCache state{options.stateCache};
    GLuint vbo = 0, quadIbo = 0;
    // Vertex buffers made once and grown, one for each pass of the last few: a pass fills the one
    // the GPU finished with longest ago from its start, each draw's vertices after the last draw's
    // with sub-data, and gets fresh storage (the driver keeps the old for draws in flight) only
    // when it outgrows it. The driver then never makes storage again in a warm frame, and a real
    // GPU is not made to wait for vertices it may still be reading.
    static constexpr int kVertexBuffers = 3;
    GLuint vbos[kVertexBuffers] = {};
    std::size_t vboCapacities[kVertexBuffers] = {};
    int vboTurn = 0;
    std::size_t vboCapacity = 0, vboUsed = 0;  // of the one in use
    // Vertex attribute arrays left enabled, one bit a location (locations stay under
    // GL_MAX_VERTEX_ATTRIBS, 16 to 32 on every driver we know).
    std::uint64_t enabledArrays = 0;
    std::size_t quadCapacity = 0;
    // A long run's flushed pieces kept at most PieceFences::kDepth behind the driver with fences,
    // where the context has them; off (each piece only flushed) with options.boundPieces. The
    // fences stay from one run to the next until release.
    bool fences = false;
    bool pieceFencesMade = false;
    gl::PieceFences pieceFences;
    GLuint emptyTex = 0;
    GLuint backdropTex = 0;
    int backdropW = 0, backdropH = 0;
    std::unique_ptr<GLProgram> solid, composite;
    // The default program without the colour transform branches, for draws that have none.
    std::unique_ptr<GLProgram> plain;
    // The plain program's draws at full alpha, where the context has GLSL 1.30; off with
    // options.texelProgram.
    std::unique_ptr<GLProgram> texel;
    // The framebuffer drawing began on (no RenderTarget of ours) whose stencil has a clear owed
    // (options.lateStencil), or kNoStencilOwed.
    static constexpr GLuint kNoStencilOwed = ~GLuint(0);
    GLuint baseStencilOwed = kNoStencilOwed;
    std::shared_ptr<Shader> defaultShader;

    std::unordered_map<const Shader*, ProgramEntry> programs;
    std::unordered_map<const BitmapData*, TextureEntry> textures;
    std::unordered_map<const Graphics*, GraphicsEntry> graphics;
    std::unordered_map<const text::TextField*, TextEntry> texts;
    Raster scratch;  // for display objects drawn only through Cairo, made again on each draw

    std::vector<Target> targets;
    std::vector<Clip> clips;
    std::vector<std::unique_ptr<RenderTarget>> pool;
    std::vector<float> staging;
    std::vector<std::uint8_t> readback;
    // Consecutive bitmaps that share texture, smoothing, blend mode and alpha and have no colour
    // transform, waiting to be drawn as one quad batch (corners placed on the CPU, in device space).
    // Anything else that touches GL state or the target draws them first.
    struct BitmapRun {
        std::shared_ptr<BitmapData> bitmap;
        GLint filter = GL_NEAREST;
        std::optional<BlendMode> blend;
        double alpha = 1;
        std::vector<float> vertices;  // x, y, u, v each, 4 a bitmap
        bool drawing = false;          // being drawn: what the draw prepares leaves it alone
    };
    BitmapRun run;
    // Kept across draws and frames so that drawing allocates nothing once warm.
    struct Array {
        GLint location;
        int components;
        std::size_t offset;
    };
    std::vector<Array> arrays;
    std::vector<double> valueScratch;
    std::vector<float> uniformFloats;
    std::vector<GLint> uniformInts;
    // The children being walked at each depth of the tree (a deque: deeper levels must not move
    // the lists of the levels above).
    std::deque<std::vector<std::shared_ptr<DisplayObject>>> childLists;
    std::size_t childDepth = 0;

    struct Draw {
        GLProgram* program = nullptr;
        const ShaderSnapshot* params = nullptr;  // values of the shader's own variables
        std::optional<TextureSource> bitmap;     // overrides the "bitmap" input
        geom::Matrix matrix;                     // vertex space to device
        geom::ColorTransform ct;
        std::optional<BlendMode> blend;
        std::size_t vertices = 0;  // in staging: x, y, u, v each
        bool quads = false;        // four vertices a quad, drawn through the quad indices
        bool replace = false;      // the pixels replace the target's, blending off
    };

    // Draws described byte for byte (ReuseDecisions.h).
    using DrawList = opengl::DrawList;
    // A draw held back: through a program (issueDraw), of one colour (issueSolid) or a box cleared
    // to a colour (clearNow); or the target's own clear, which starts every run (made as the target
    // makes it, so nothing to draw).
    struct HeldDraw {
        enum class Kind { Draw, Solid, Clear, Start } kind = Kind::Draw;
        Draw draw;
        std::shared_ptr<BitmapData> bitmap;  // the override's, kept: it may point into a run since cleared
        std::size_t begin = 0, end = 0;      // its vertices in Reuse::heldVertices
        geom::Matrix matrix;                 // Solid
        float rgba[4] = {};
        std::optional<BlendMode> blend;
        bool quads = false;
        IntRect box;  // Clear
    };
    // What a layer of one object was drawn with, frame to frame: its owner and region, what its
    // reuse decides (ReuseDecisions), and the draws held back in this frame's run.
    using Decisions = ReuseDecisions<RenderTarget>;
    using Level = Decisions::Level;
    struct Reuse {
        std::weak_ptr<const DisplayObject> owner;
        IntRect region;
        std::uint64_t lastUsed = 0;
        Target::Clear clear;  // the target's, which starts the run
        Decisions decisions;
        std::vector<HeldDraw> held;
        std::vector<float> heldVertices;
    };

    // What the decisions of one layer's reuse do to it (GLRendererReuse.cpp).
    struct ReuseLayer;
    bool spoilNextPicture = false;  // for tests: the next picture taken has one pixel wrong
    // A layer's first draws given back from an earlier frame's picture: off with options.reuseDraws.
    std::unordered_map<const DisplayObject*, Reuse> reuses;
    bool reuseBusy = false;  // drawing for the run itself: the run stays open
    // Marks what is drawn while it lives as drawn for the open run itself.
    struct ForTheRun {
        Impl& impl;
        bool was;
        explicit ForTheRun(Impl& i) : impl(i), was(i.reuseBusy) { i.reuseBusy = true; }
        ~ForTheRun() { impl.reuseBusy = was; }
        ForTheRun(const ForTheRun&) = delete;
        ForTheRun& operator=(const ForTheRun&) = delete;
    };
    // Set by endLayer: the picture a layer given back whole is read in its place (null: the layer).
    const RenderTarget* layerShown = nullptr;
    std::uint64_t textureSerial = 0;
    std::vector<float> stagingAside;

    // ---- set-up, programs, GL state and vertex arrays (GLRendererState.cpp)
    bool begin();
    void init();
    // Forgets every GL name without deleting: the context that owned them is gone.
    void abandon();
    void release();
    void dropRasters(GraphicsEntry& g);
    // Lets go of what has not been drawn for a while or whose owner is gone.
    void collect();
    GLProgram* programFor(const std::shared_ptr<Shader>& shader);
    // A shader text of GLSL 1.30 as GLSL 1.20: its version line 1.20 and each varying declared
    // "flat in", "flat out", "noperspective in"... a plain varying. Nothing when it is not 1.30.
    static std::optional<std::string> olderForm(const std::string& text);
    GLProgram* shaderFillProgram(const std::shared_ptr<Shader>& shader, const ShaderSnapshot& params,
                                 const geom::ColorTransform& ct);
    // The matrix from vertex space to the current target's clip space, as the programs take it.
    void deviceMatrix(const geom::Matrix& m, float out[16]) const;
    void setMatrix(GLint location, const geom::Matrix& m) const;
    void setBlend(std::optional<BlendMode> mode);
    // Puts the bytes into the vertex buffer, bound; answers their offset in it.
    std::size_t streamVertices(const void* data, std::size_t bytes);
    void ensureQuadIndices(std::size_t quads);
    // Leaves exactly the arrays in `wanted` enabled, changing only the difference: disabling and
    // enabling every array around each draw makes some drivers copy their whole vertex state.
    void useArrays(std::uint64_t wanted);
    static std::uint64_t arrayBit(GLint location) {
        return location >= 0 && location < 64 ? std::uint64_t(1) << location : 0;
    }
    // A software driver rasterises what it was handed only at a flush: a large run of quads goes in
    // pieces, each flushed, so the first are drawn while the driver prepares the rest. A flush
    // costs the thread that makes the calls (it sets triangles up more slowly while the driver's
    // threads draw beside it): the first piece is small, for the drawing to start soon, and each
    // after it twice the one before, up to the largest. Larger pieces cost that thread less, but
    // pieces of 16,384 made the driver fault fresh pages in for each now and then (over a thousand
    // a frame), and of 32,768 always.
    static constexpr std::size_t kFirstPiece = 2048, kLargestPiece = 8192;
    // One draw (counted once), however many pieces it takes.
    void drawArrays(std::size_t vertices, bool quads);
    // With GL calls checked (--debug, the sanitizer builds): throws when one of the first `units`
    // texture units, which the draw samples, holds the texture of the target drawn into, a read of
    // what the draw writes that no GPU defines.
    void checkNoFeedback(int units) const;
    void flushPiece();
    // Vertices in `staging` as x, y pairs, in the space `m` maps to the device.
    void drawSolid(std::size_t vertices, bool quads, const geom::Matrix& m, const float* rgba,
                   std::optional<BlendMode> blend, bool count = true);
    void issueSolid(std::size_t vertices, bool quads, const geom::Matrix& m, const float* rgba,
                    std::optional<BlendMode> blend, bool count);
    // The steps of such a fill, as drawSteps below.
    template <class Sink>
    bool solidSteps(std::size_t vertices, bool quads, const geom::Matrix& m, const float* rgba,
                    std::optional<BlendMode> blend, Sink& s);
    // A fill colour through the colour transform, premultiplied.
    static void fillColour(std::uint32_t rgb, double alpha, const geom::ColorTransform& ct, float out[4]);
    void uploadUniform(const GLProgram::Variable& u, const std::vector<double>& values);
    // A parameter's values as numbers: float values as they are, bools and ints converted into scratch.
    static const std::vector<double>* parameterValues(const ShaderSnapshot& s, const std::string& name,
                                                      std::vector<double>& scratch);
    // Draws the vertices in staging with a program of the GraphicsShader family (after the
    // pending bitmaps).
    void submit(const Draw& d);
    // Through the current layer's reuse when it has one open.
    void submitDraw(const Draw& d);
    // The texel program for the plain program's draws at full alpha, else the draw's.
    GLProgram& drawProgram(const Draw& d) const;
    // A draw's steps (GLRendererSteps.h), in the order they are taken, each value they take handed
    // to `s`: an Issue sends them to the context, a Describe appends them to the reuse's description.
    // False when nothing is drawn (the draw's own bitmap cannot be had) or the sink stopped.
    template <class Sink>
    bool drawSteps(const Draw& d, Sink& s);
    struct Issue;     // GLRendererState.cpp
    struct Describe;  // GLRendererReuse.cpp
    void issueDraw(const Draw& d);
    // Each sampler of the program, in its order: f(unit, uniform, source), the source the draw's
    // bitmap for "bitmap" when it has one, else the input's bitmap, else none.
    template <class F>
    void eachTexture(const GLProgram& p, const Draw& d, F&& f) const {
        int unit = 0;
        for (const auto& u : p.uniforms()) {
            if (u.type != GL_SAMPLER_2D) continue;
            const ShaderSnapshot::Input* in = d.params ? d.params->input(u.name) : nullptr;
            if (u.name == "bitmap" && d.bitmap) {
                f(unit, u, &*d.bitmap);
            } else if (in && in->bitmap) {
                const TextureSource source = sourceOf(*in);
                f(unit, u, &source);
            } else {
                f(unit, u, static_cast<const TextureSource*>(nullptr));
            }
            ++unit;
        }
    }
    void flushBitmaps();
    // A draw of `vertices` staged vertices through `program` (its inputs set by the caller).
    static Draw draw(GLProgram* program, const geom::Matrix& m, const geom::ColorTransform& ct,
                     std::optional<BlendMode> blend, std::size_t vertices, bool quads);
    Draw defaultDraw(TextureSource source, const geom::Matrix& m, const geom::ColorTransform& ct,
                     std::optional<BlendMode> blend, std::size_t vertices, bool quads);
    void putQuad(double x, double y, double w, double h, double u0, double v0, double u1, double v1);

    // ---- render targets and clips (GLRendererTargets.cpp)
    const Target& target() const;
    void applyClipState();
    bool clipCuts(const Target& t) const;
    // The part of the current target that drawing can reach.
    IntRect drawable() const;
    void bindTarget(const Target& t);
    // Clears the current target's stencil and, when `colour` is given, its colour to that opaque
    // (alpha 1) or clear (alpha 0) colour; the target must be bound. With options.lateStencil
    // and no turned clip pushed on it, the stencil's clear is owed instead, made by the target's
    // next turned clip (payStencilClear): nothing reads the stencil before one.
    void clearTarget(std::optional<std::uint32_t> colour, float alpha,
                     const std::array<float, 3>* exact = nullptr);
    // Makes the current target's owed stencil clear, if it has one; the target must be bound.
    void payStencilClear();
    // The same for the current target, made only before something is drawn into it or read from
    // it (prepareTarget): a software driver draws each bound target in a pass of its own, so a
    // target that a layer is pushed over before anything is drawn into it would cost a pass for
    // its clear.
    void clearLater(std::optional<std::uint32_t> colour, float alpha);
    // What a use of the current target needs first, each use taking the steps of the ones before
    // it: the bitmaps waiting to be batched drawn (Batch: before another draw, or a clip goes);
    // the open reuse run ended, its held draws drawn, unless the caller draws for the run itself
    // (Change: a clip that cuts more, or a layer pushed over the target); its pending clear made
    // (Draw: drawn into or read). Every place that draws into, reads, clips or leaves a target
    // calls it.
    enum class Use { Batch, Change, Draw };
    void prepareTarget(Use use);
    // The current target is done: prepared for its reader, its run ended. Answers the picture to
    // read in its place when it was given back whole (its pending clear then dropped), else null.
    const RenderTarget* finishTarget();
    // Makes the current target's pending clear; scissor and stencil are left as the clip has them.
    void makePendingClear();
    // Ends a pass over the targets: the state others sharing the context expect back.
    void endPass();
    // Restricts drawing to the quad (device space); answers false when nothing of it is visible.
    // Every push is matched by popClip, visible or not.
    bool pushClip(const geom::Matrix& m, const geom::Rectangle& r);
    void popClip();
    void stencilQuad(const float* quad, GLenum op);
    std::unique_ptr<RenderTarget> acquire(int w, int h, bool picture = false);
    void release(std::unique_ptr<RenderTarget> rt);
    // Starts drawing into a fresh transparent layer that covers the region (device space); a layer
    // of an owner may start from the picture of an earlier frame's.
    std::unique_ptr<RenderTarget> beginLayer(const IntRect& region, const DisplayObject* owner = nullptr);
    void endLayer();
    bool layersAvailable();

    // ---- texture upload and Cairo rasters (GLRendererTextures.cpp)
    // Uploads what changed, through `unit`.
    TextureEntry* textureFor(int unit, const std::shared_ptr<BitmapData>& bitmap);
    // Binds the source to the texture unit; answers false when there is nothing to bind.
    bool bindSource(int unit, const TextureSource& src, int& w, int& h);
    static TextureSource sourceOf(const ShaderSnapshot::Input& in);
    // Draws a texture of the renderer's over a device-space rectangle.
    void drawTexture(GLuint tex, int texW, int texH, const IntRect& r, double u1, double v1,
                     const geom::ColorTransform& ct, std::optional<BlendMode> blend);
    // Rasterises what `paint` draws (in the space m maps to the device) into r's texture, unless r
    // already holds that picture. Answers false when nothing is drawn.
    bool rasterise(const std::function<void(cairo_t*)>& paint, const geom::Matrix& m, Raster& r, bool reuse);
    void drawRaster(const Raster& r, const geom::ColorTransform& ct, std::optional<BlendMode> blend);
    void dropRaster(Raster& r);
    // Laid out at the field's own size, its glyphs rasterised through the whole matrix (so crisp at
    // any scale), placed on whole device pixels.
    void drawText(const text::TextField& field, const geom::Matrix& m, const geom::ColorTransform& ct,
                  std::optional<BlendMode> blend);

    // ---- Graphics records into GPU draws and rasters (GLRendererBatches.cpp)
    static bool draws(const GraphicsCommand& c);
    // Splits the records into runs Cairo rasterises and pieces the GPU draws itself, into `plan`
    // (its room kept: a Graphics drawn again each frame plans without allocating).
    static void buildPlan(const std::vector<GraphicsCommand>& cmds, std::vector<PlanItem>& plan);
    GraphicsEntry& entryFor(const DisplayObject& o, const Graphics& g);
    void playGraphics(const DisplayObject& o, const Graphics& g, const geom::Matrix& m,
                      const geom::ColorTransform& ct, std::optional<BlendMode> objectBlend);
    void drawSolidRect(const GraphicsDrawRect& r, const GraphicsBeginFill& f, const geom::Matrix& m,
                       const geom::ColorTransform& ct, std::optional<BlendMode> blend);
    // An opaque fill of an upright rectangle replaces the pixels whose centres it covers: a clear
    // of that box does it without a fragment per pixel. Answers false when the fill must be drawn.
    bool clearBox(const GraphicsDrawRect& r, const geom::Matrix& m, const float* rgba,
                  std::optional<BlendMode> blend);
    // Clears the box (device space, inside what can be drawn) to the opaque colour.
    void clearNow(const IntRect& box, const float* rgba);
    // Quads: 4 vertices each (top left, top right, bottom left, bottom right) with texture
    // coordinates over a texture of the size; a rectangle index outside the list makes an empty quad
    // so that per-vertex arrays stay in step.
    void buildQuads(const GraphicsDrawQuads& q, double texW, double texH, bool withUV);
    // Each quad of the record as buildQuads draws it: f(k, rect, local) with the rectangle's 4
    // values (null for an empty quad) and its placement; f answers false to stop.
    template <class F>
    static void eachQuad(const GraphicsDrawQuads& q, F&& f) {
        const auto& rects = q.rects;
        const std::size_t rectCount = rects.size() / 4;
        const std::size_t quads = q.indices ? q.indices->size() : rectCount;
        const std::vector<double>* t = q.transforms ? &*q.transforms : nullptr;
        const bool translateOnly = t && t->size() == quads * 2 && quads > 0;
        for (std::size_t k = 0; k < quads; ++k) {
            std::size_t r = k;
            if (q.indices) {
                const int idx = (*q.indices)[k];
                if (idx < 0 || std::size_t(idx) >= rectCount) {
                    if (!f(k, static_cast<const double*>(nullptr), geom::Matrix())) return;
                    continue;
                }
                r = std::size_t(idx);
            }
            geom::Matrix local;
            if (translateOnly) {
                local.tx = (*t)[k * 2], local.ty = (*t)[k * 2 + 1];
            } else if (t && (k + 1) * 6 <= t->size()) {
                const double* m = &(*t)[k * 6];
                local = geom::Matrix(m[0], m[1], m[2], m[3], m[4], m[5]);
            }
            if (!f(k, &rects[r * 4], local)) return;
        }
    }
    static std::size_t quadCount(const GraphicsDrawQuads& q) {
        return q.indices ? q.indices->size() : q.rects.size() / 4;
    }
    // Triangles drawn one vertex per index (so per-vertex arrays are read per index), culled ones made
    // empty. Answers the vertex count.
    std::size_t buildTriangles(const GraphicsDrawTriangles& t, const geom::Matrix& m);
    // Moves the x, y of each x, y, u, v vertex to the front, for the fill program.
    void positionsOnly(std::size_t n);
    TextureSource bitmapFillSource(const GraphicsBeginBitmapFill& f) const;
    void drawQuads(const GraphicsDrawQuads& q, const GraphicsCommand& fill, const geom::Matrix& m,
                   const geom::ColorTransform& ct, std::optional<BlendMode> blend);
    void drawTriangles(const GraphicsDrawTriangles& t, const GraphicsCommand& fill, const geom::Matrix& m,
                       const geom::ColorTransform& ct, std::optional<BlendMode> blend);

    // ---- blend modes composited against the backdrop (GLRendererBlend.cpp)
    static std::unique_ptr<GLProgram> buildCompositeProgram(std::string& error);
    // Puts a finished layer (top to bottom rows) back over the region with the blend mode.
    void compositeLayer(const RenderTarget& rt, const IntRect& region, std::optional<BlendMode> blend);
    // Draws through a layer so that a blend mode that needs the backdrop can be applied.
    void withBackdrop(const DisplayObject& o, const geom::Matrix& m, std::optional<BlendMode> blend,
                      const std::function<void(std::optional<BlendMode>)>& draw);
    // A container with its own blend mode: its children are drawn together, then blended as one. A
    // layer is also faded and coloured as one: inside it the colour transform is left out, and the
    // picture takes it.
    void renderLayered(const DisplayObject& o, const geom::Matrix& m, const geom::ColorTransform& ct,
                       std::optional<BlendMode> blend);

    // ---- a pixel-art stage drawn at its own size (GLRendererGrid.cpp)
    // Device pixels per picture pixel the stage can be drawn at and enlarged by with the same
    // result; 1 when it must be drawn at full size.
    int gridScale(const Stage& stage, int w, int h, double pixelRatio, bool background);
    // The first object of the tree with a draw off the grid, in the order it is drawn (`why` then
    // says what); null when every draw lands on it. `full` maps to device pixels, `small` to the
    // pixels of the small picture.
    const DisplayObject* offGrid(const DisplayObject& o, const geom::Matrix& full, const geom::Matrix& small,
                                 const geom::ColorTransform& parentCT, double n, const char*& why);
    const char* graphicsOffGrid(const DisplayObject& o, const Graphics& g, const geom::Matrix& full,
                                const geom::Matrix& small, double n);
    // Traces (with GLRenderer::setExplainFullSize) what kept the frame at full size, once a change.
    void explainFullSize(const DisplayObject* o, const char* why);
    static bool explainsFullSize();
    std::string lastFullSizeReason;
    // The small picture of the stage `owner`, which may start from an earlier frame's picture.
    std::unique_ptr<RenderTarget> beginSmall(int w, int h, int n, std::uint32_t colour,
                                             const DisplayObject& owner);
    void enlarge(const RenderTarget& picture, int n);
    RenderTarget* smallPicture = nullptr;  // of the renderStage under way
    // A filter's pass over the whole small picture while nothing else is in it yet but its black
    // clear, held (options.filterInEnlargement): when nothing is drawn into the small picture after
    // it, it is drawn straight into the window with the enlargement, and the driver has one pass
    // fewer (a shader that reads only its own pixel gives each window pixel what it gives the
    // small picture's pixel under it); anything else that uses the small picture draws it first.
    struct HeldFilter {
        Draw draw;
        ShaderSnapshot params;
        std::shared_ptr<Shader> shader;  // whose programs are kept while it lives
        GLProgram* enlarging = nullptr;  // the pass's program for the window
        std::vector<float> vertices;
        std::unique_ptr<RenderTarget> keep;  // the layer it reads, when the pass owned it
    };
    std::unique_ptr<HeldFilter> heldFilter;
    // Holds the pass (taking `picture` when it is the layer read) and answers true, or answers
    // false and the caller draws it.
    bool holdFilter(const Shader& shader, const std::shared_ptr<Shader>& owner, const RenderTarget& shown,
                    const IntRect& region, std::optional<BlendMode> blend, std::unique_ptr<RenderTarget>& picture);
    // The held pass drawn into the small picture after its clear, as it would have been.
    void drawHeldFilter();
    // The held pass drawn into the current target (the window) n times larger, for the enlargement.
    void enlargeHeldFilter(int n);
    void dropHeldFilter();
    // The shader's program with its main renamed and called by one that makes the pixel opaque, as
    // the black clear under it makes it; null when the shader discards pixels, reads where it is
    // drawn or samples more than its picture, or when the program cannot be built.
    GLProgram* enlargingProgramFor(const std::shared_ptr<Shader>& shader);
    static std::string enlargingFragment(const std::string& fragment);

    // ---- a layer's first draws given back (GLRendererReuse.cpp)
    // The target's clear is the run's first description: a look of another colour is another look.
    void openReuse(Target& t, const DisplayObject& owner, const Target::Clear& clear);
    // The current target's run, when one is open and the caller is not drawing for it.
    Reuse* openRun();
    // Each takes its draw into the open run (held, or given back with the others): true when the
    // caller must not draw it.
    bool reuseDraw(Reuse& r, const Draw& d);
    bool reuseSolid(Reuse& r, std::size_t vertices, bool quads, const geom::Matrix& m, const float* rgba,
                    std::optional<BlendMode> blend);
    bool reuseClear(Reuse& r, const IntRect& box, const float* rgba);
    // With the draw's description appended to the run's list: holds it, gives the kept ones back,
    // or draws what is held and learns.
    bool reuseTaken(Reuse& r, HeldDraw&& h, std::size_t floats);
    // Appends the draw's description; false (nothing appended) for a draw that cannot be told
    // apart from another by what it was given: a texture of the renderer's own, a value left as the
    // program had it.
    bool describe(const Draw& d, DrawList& list);
    // The clip in effect cuts nothing of the target.
    bool unclipped() const;
    // Before anything but a run's own draw touches the current target or its clip: draws what is
    // held and ends the run.
    void touch();
    // At the end of the layer an owed picture stays owed: the layer is read as that picture.
    void closeReuse(Reuse& r, bool layerEnds = false);
    // Ends the current target's run as the target ends (finishTarget).
    const RenderTarget* endReuse();
    // Held draws from the first'th on, drawn; the held list emptied.
    void replayHeld(Reuse& r, std::size_t first = 0);
    // Held draws [first, end) drawn into the current target; the held list kept.
    void replay(Reuse& r, std::size_t first, std::size_t end);
    // With the check on: the level's picture against its held draws drawn from the target's clear
    // into a target of their own; throws at the first pixel that differs.
    void checkLevel(Reuse& r, const Level& level);
    // The picture drawn over the whole layer, replacing what is there.
    void putBack(Reuse& r, const RenderTarget& picture);
    // A picture of the layer as it is now (into `spare` when given); null when none can be made.
    std::shared_ptr<RenderTarget> takePicture(Reuse& r, std::shared_ptr<RenderTarget> spare);
    void dropReuse(Reuse& r);
    void collectReuses();

    // ---- the display tree (GLRenderer.cpp)
    // The one walk of what is drawn, which the drawing and the pixel-art rule both follow.
    // Where an object is drawn: its matrix to the device and colour transform; false when the walk
    // leaves it out (invisible, a matrix that is not finite, fully transparent). The root of
    // renderToBitmapData is placed by `rootMatrix` and drawn even when invisible.
    static bool place(const DisplayObject& o, const geom::Matrix& parent, const geom::ColorTransform& parentCT,
                      const geom::Matrix* rootMatrix, geom::Matrix& m, geom::ColorTransform& ct);
    // The content an object draws, and how.
    enum class Content { None, Bitmap, Graphics, Text, Cairo };
    static Content contentOf(const DisplayObject& o);
    // The bitmap a Bitmap draws, or null when it draws nothing.
    static const std::shared_ptr<BitmapData>* drawnBitmap(const Bitmap& b);
    IntRect regionOf(const DisplayObject& o, const geom::Matrix& m) const;
    void drawBitmap(const Bitmap& b, geom::Matrix m, const geom::ColorTransform& ct,
                    std::optional<BlendMode> blend);
    void drawContent(const DisplayObject& o, const geom::Matrix& m, const geom::ColorTransform& ct,
                     std::optional<BlendMode> blend);
    static std::vector<std::shared_ptr<display::Shader>> shaderFilters(const DisplayObject& o);
    void renderObject(const DisplayObject& o, const geom::Matrix& parent,
                      const geom::ColorTransform& parentCT, const geom::Matrix* rootMatrix);
    // Walks copies of the links, so the walk is safe whatever a child does.
    void renderChildren(const std::vector<std::shared_ptr<DisplayObject>>& children, const geom::Matrix& m,
                        const geom::ColorTransform& ct);
    void renderPlain(const DisplayObject& o, const geom::Matrix& m, const geom::ColorTransform& ct,
                     std::optional<BlendMode> blend);
    void renderFiltered(const DisplayObject& o, const geom::Matrix& m, const geom::ColorTransform& ct,
                        std::optional<BlendMode> blend, const std::vector<std::shared_ptr<Shader>>& shaders);
    // Draws the picture over the region through the filter's shader (unchanged when the shader
    // cannot be used).
    void filterPass(const Shader& shader, const std::shared_ptr<Shader>& owner, const RenderTarget& picture,
                    const IntRect& region, std::optional<BlendMode> blend);
    // That pass's draw, its vertices staged, reading the shader's values from `params`.
    Draw filterDraw(const std::shared_ptr<Shader>& owner, const RenderTarget& picture, const IntRect& region,
                    std::optional<BlendMode> blend, const ShaderSnapshot& params);
};

}  // namespace kit::display::opengl
