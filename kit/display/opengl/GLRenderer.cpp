/*
 * Draws a tree of display objects with OpenGL, into the framebuffer the caller has bound or into a
 * bitmap. Both ways set up one target, empty the clips, queue a clear and walk the tree:
 * renderObject places an object, picks a route for its filters and blend mode, and reaches the
 * objects below through renderPlain and renderChildren. The pass's state lives in the one Impl, so
 * two passes on a renderer must not overlap. Clears and plain bitmaps are held back, so a target
 * must be finished or prepared before its pixels are used.
 */
#include "kit/display/opengl/GLRenderer.h"

#include <algorithm>
#include <cmath>

#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/PixelOps.h"
#include "kit/display/Shader.h"
#include "kit/display/Stage.h"
#include "kit/display/opengl/GLRendererImpl.h"
#include "kit/display/opengl/HeapTrim.h"
#include "kit/filters/ShaderFilter.h"
#include "kit/text/TextField.h"
#include "platform/graphics/opengl/GL.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace kit::display::opengl {

// The pixels of the current target that the object can touch under m. Empty when it has no bounds
// or lies outside, and renderFiltered then skips its layer altogether.
IntRect GLRenderer::Impl::regionOf(const DisplayObject& o, const geom::Matrix& m) const {
    auto bounds = o.__boundsIn(m);
    if (!bounds) return {};
    return intersect(touchedBy(*bounds), drawable());
}

// Works out the matrix and colour an object is drawn with, and answers false when it and all below
// it can be skipped. With a rootMatrix that matrix replaces the object's own and its parent's, and
// an invisible object is drawn all the same. The results in m and ct count only when the answer is
// true.
bool GLRenderer::Impl::place(const DisplayObject& o, const geom::Matrix& parent,
                             const geom::ColorTransform& parentCT, const geom::Matrix* rootMatrix,
                             geom::Matrix& m, geom::ColorTransform& ct) {
    if (!rootMatrix && !o.get_visible()) return false;
    if (rootMatrix) {
        m = *rootMatrix;
    } else {
        m = o.__toParent();
        // The order matters: the object's own matrix applies first, then its parent's.
        m.concat(parent);
    }
    if (!finiteMatrix(m)) return false;
    ct = o.get_colorTransform();
    ct.concat(parentCT);
    // An offset can make a fully faded object visible again, so a multiplier of 0 with an offset
    // of 50 is still drawn; 0 with 0 is not.
    return ct.alphaMultiplier > 0 || ct.alphaOffset > 0;
}

// The order of the tests decides for an object that passes several, and drawContent's static casts
// rely on the two dynamic casts made here.
GLRenderer::Impl::Content GLRenderer::Impl::contentOf(const DisplayObject& o) {
    if (dynamic_cast<const Bitmap*>(&o)) return Content::Bitmap;
    if (o.__graphics()) return Content::Graphics;
    if (dynamic_cast<const text::TextField*>(&o)) return Content::Text;
    // A kind of display object the renderer has no path for: drawn through Cairo.
    if (o.__contentBounds()) return Content::Cairo;
    return Content::None;
}

// Null stands for a bitmap with nothing to draw: no data, disposed data or a side of 0.
const std::shared_ptr<BitmapData>* GLRenderer::Impl::drawnBitmap(const Bitmap& b) {
    const auto& data = b.get_bitmapData();
    if (!data || data->isDisposed() || data->get_width() <= 0 || data->get_height() <= 0) return nullptr;
    return &data;
}

void GLRenderer::Impl::drawBitmap(const Bitmap& b, geom::Matrix m, const geom::ColorTransform& ct,
                                  std::optional<BlendMode> blend) {
    const auto* drawn = drawnBitmap(b);
    if (!drawn) return;
    const auto& data = *drawn;
    bool upright = m.b == 0 && m.c == 0;
    if (b.pixelSnapping == PixelSnapping::ALWAYS ||
        (b.pixelSnapping == PixelSnapping::AUTO && upright && m.a == 1 && m.d == 1)) {
        // Adding a half and rounding down sends halves the same way on both sides of zero: 2.5
        // becomes 3 and -2.5 becomes -2. Automatic snapping does this only at scale 1 without
        // rotation, where it cannot change the bitmap's size.
        m.tx = std::floor(m.tx + 0.5);
        m.ty = std::floor(m.ty + 0.5);
    }
    GLint filter = b.smoothing && allowSmoothing ? GL_LINEAR : GL_NEAREST;
    if (plain && !colourChanged(ct)) {
        double alpha = clamp01(ct.alphaMultiplier);
        // A run is drawn with one bitmap, filter, blend mode and alpha, so a bitmap that differs
        // in any of them has the target prepared first. The values are stored only on an empty
        // run, since they have to hold for all the vertices in it.
        if (!run.vertices.empty() &&
            (run.bitmap != data || run.filter != filter || run.blend != blend || run.alpha != alpha))
            prepareTarget(Use::Batch);
        if (run.vertices.empty()) {
            run.bitmap = data;
            run.filter = filter;
            run.blend = blend;
            run.alpha = alpha;
        }
        double w = data->get_width(), h = data->get_height();
        auto corner = [&](double x, double y, float u, float v) {
            run.vertices.insert(run.vertices.end(),
                                {float(m.a * x + m.c * y + m.tx), float(m.b * x + m.d * y + m.ty), u, v});
        };
        // Corners go top left, top right, bottom left, bottom right, already in target pixels. An
        // 8 × 8 bitmap at scale 2 with its origin at (10, 5) gives (10, 5), (26, 5), (10, 21),
        // (26, 21).
        corner(0, 0, 0, 0);
        corner(w, 0, 1, 0);
        corner(0, h, 0, 1);
        corner(w, h, 1, 1);
        return;
    }
    TextureSource s;
    s.bitmap = &data;
    s.filter = filter;
    Draw d = defaultDraw(s, m, ct, blend, 4, true);
    // Checked before putQuad, so that no vertices are put down for a draw that is not submitted.
    if (!d.program) return;
    putQuad(0, 0, data->get_width(), data->get_height(), 0, 0, 1, 1);
    submit(d);
}

void GLRenderer::Impl::drawContent(const DisplayObject& o, const geom::Matrix& m,
                                   const geom::ColorTransform& ct, std::optional<BlendMode> blend) {
    switch (contentOf(o)) {
        case Content::Bitmap:
            drawBitmap(static_cast<const Bitmap&>(o), m, ct, blend);
            break;
        case Content::Graphics:
            playGraphics(o, *o.__graphics(), m, ct, blend);
            break;
        case Content::Text:
            drawText(static_cast<const text::TextField&>(o), m, ct, blend);
            break;
        case Content::Cairo:
            // The matrix goes into the rasterising, so scratch is already at its size and place
            // and drawRaster takes no matrix. When nothing could be rasterised nothing is drawn.
            if (rasterise([&](cairo_t* cr) { o.__renderCairo(cr, false); }, m, scratch, false))
                drawRaster(scratch, ct, blend);
            break;
        case Content::None:
            break;
    }
}

// Filters of other kinds, and shader filters without a shader, are left out. If none remains,
// renderObject treats the object as unfiltered.
std::vector<std::shared_ptr<display::Shader>> GLRenderer::Impl::shaderFilters(const DisplayObject& o) {
    std::vector<std::shared_ptr<display::Shader>> out;
    const auto& list = o.get_filters();
    if (!list) return out;
    for (const auto& f : *list)
        if (auto* sf = dynamic_cast<const filters::ShaderFilter*>(f.get()); sf && sf->shader)
            out.push_back(sf->shader);
    return out;
}

// Draws one object with everything below it. Filters come first, then a layer for a container
// whose blend mode must apply to the finished group, then blend modes that read what lies behind,
// and last the direct way. When layers are not available the first two fall through to the others,
// so the object is still drawn, only without its filters or grouping.
void GLRenderer::Impl::renderObject(const DisplayObject& o, const geom::Matrix& parent,
                                    const geom::ColorTransform& parentCT, const geom::Matrix* rootMatrix) {
    geom::Matrix m;
    geom::ColorTransform ct;
    if (!place(o, parent, parentCT, rootMatrix, m, ct)) return;

    bool clipped = false;
    // A root drawn through rootMatrix is shown without its scroll rectangle.
    if (auto scroll = o.get_scrollRect(); scroll && !rootMatrix) {
        clipped = true;
        if (!pushClip(m, *scroll)) {
            // pushClip leaves its entry on the stack even when it answers that nothing is visible,
            // so this way out has to pop it as well.
            popClip();
            return;
        }
    }
    auto filterShaders = shaderFilters(o);
    std::optional<BlendMode> blend = o.get_blendMode();
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o);
    bool hasChildren = container && container->get_numChildren() > 0;
    if (!filterShaders.empty() && layersAvailable()) {
        renderFiltered(o, m, ct, blend, filterShaders);
    } else if (hasChildren && (!isPlainBlend(blend) || blend == BlendMode::LAYER) && layersAvailable()) {
        renderLayered(o, m, ct, blend);
    } else if (needsBackdrop(blend)) {
        // The object is drawn without a blend mode here, as withBackdrop is the one that gets the
        // mode.
        withBackdrop(o, m, blend, [&](std::optional<BlendMode>) { renderPlain(o, m, ct, std::nullopt); });
    } else {
        renderPlain(o, m, ct, blend);
    }
    if (clipped) popClip();
}

// The blend mode goes to the object's own content only; children are drawn with their own modes.
// That is why renderObject sends a container with a special mode through renderLayered instead.
void GLRenderer::Impl::renderPlain(const DisplayObject& o, const geom::Matrix& m,
                                   const geom::ColorTransform& ct, std::optional<BlendMode> blend) {
    drawContent(o, m, ct, blend);
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o))
        renderChildren(container->__children(), m, ct);
}

void GLRenderer::Impl::renderChildren(const std::vector<std::shared_ptr<DisplayObject>>& children,
                                      const geom::Matrix& m, const geom::ColorTransform& ct) {
    if (children.empty()) return;
    // One list is kept for each depth of the tree and reused from frame to frame. Outer levels
    // hold a reference to theirs while deeper ones add more, so childLists must not move its
    // elements as it grows.
    if (childDepth == childLists.size()) childLists.emplace_back();
    auto& list = childLists[childDepth];
    // The copy keeps the children alive and the loop steady even if the container's own list
    // changes while they are drawn.
    list.assign(children.begin(), children.end());
    struct Level {
        std::size_t& depth;
        std::vector<std::shared_ptr<DisplayObject>>& list;
        // Runs on an exception too, so the depth is right for the next pass and no child is kept
        // alive by a leftover list. Clearing keeps the list's memory.
        ~Level() {
            list.clear();
            --depth;
        }
    } level{++childDepth, list};
    for (const auto& child : list) renderObject(*child, m, ct, nullptr);
}

// Draws the object into a layer and sends that picture through its shaders in order. With two
// shaders and an ordinary blend mode, the first draws into a second layer and the last straight
// into the target, which saves a layer and a copy. A mode that needs the backdrop puts the last
// shader into a layer too, and compositeLayer blends the result.
void GLRenderer::Impl::renderFiltered(const DisplayObject& o, const geom::Matrix& m,
                                      const geom::ColorTransform& ct, std::optional<BlendMode> blend,
                                      const std::vector<std::shared_ptr<Shader>>& shaders) {
    IntRect region = regionOf(o, m);
    if (region.empty()) return;
    std::unique_ptr<RenderTarget> picture = beginLayer(region, &o);
    if (!picture) {
        // Without a layer the object is shown unfiltered rather than not at all.
        renderPlain(o, m, ct, blend);
        return;
    }
    renderPlain(o, m, ct, std::nullopt);
    endLayer();
    // layerShown, when set, is read in place of the picture just drawn. It stands in for the first
    // shader's input only.
    const RenderTarget* shown = layerShown ? layerShown : picture.get();
    for (std::size_t i = 0; i < shaders.size(); ++i) {
        bool last = i + 1 == shaders.size();
        if (last && !needsBackdrop(blend)) {
            // holdFilter may take the pass over to be drawn later; filterPass draws it now only
            // when it declines.
            if (!holdFilter(*shaders[i], shaders[i], *shown, region, blend, picture))
                filterPass(*shaders[i], shaders[i], *shown, region, blend);
            release(std::move(picture));
            return;
        }
        std::unique_ptr<RenderTarget> next = beginLayer(region);
        // With no further target to be had, the remaining shaders are skipped and the picture so
        // far is composited.
        if (!next) break;
        filterPass(*shaders[i], shaders[i], *shown, region, std::nullopt);
        endLayer();
        // The old picture is given back only after the pass that reads it has ended.
        release(std::move(picture));
        picture = std::move(next);
        shown = picture.get();
    }
    compositeLayer(*shown, region, blend);
    release(std::move(picture));
}

// Draws the picture over the region through the filter's shader (unchanged when the shader
// cannot be used).
void GLRenderer::Impl::filterPass(const Shader& shader, const std::shared_ptr<Shader>& owner,
                                  const RenderTarget& picture, const IntRect& region,
                                  std::optional<BlendMode> blend) {
    ShaderSnapshot params = shader.__snapshot();
    Draw d = filterDraw(owner, picture, region, blend, params);
    if (d.program) submit(d);
}

GLRenderer::Impl::Draw GLRenderer::Impl::filterDraw(const std::shared_ptr<Shader>& owner,
                                                    const RenderTarget& picture, const IntRect& region,
                                                    std::optional<BlendMode> blend, const ShaderSnapshot& params) {
    GLProgram* program = programFor(owner);
    TextureSource s;
    s.tex = picture.texture();
    s.w = picture.width();
    s.h = picture.height();
    if (const auto* in = params.input("bitmap")) {
        s.filter = glFilter(in->filter);
        glWrap(in->wrap, s.wrapS, s.wrapT);
    }
    Draw d;
    if (program) {
        d.program = program;
        // The draw keeps a pointer to the snapshot, so the caller's params must live until the
        // draw is submitted.
        d.params = &params;
        d.bitmap = s;
        // No transform is needed, as the region is already in target pixels.
        d.matrix = geom::Matrix();
        d.blend = blend;
        d.vertices = 4;
        d.quads = true;
    } else {
        d = defaultDraw(s, geom::Matrix(), geom::ColorTransform(), blend, 4, true);
        if (!d.program) return d;
    }
    putQuad(region.x, region.y, region.w, region.h, 0, 0, 1, 1);
    return d;
}

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}

GLRenderer::~GLRenderer() {
    // Deleting GL objects needs a context; when it has gone, the names are left alone.
    if (impl_->initialised && platform::graphics::opengl::GL::context.available())
        impl_->release();
}

// More than a question: the renderer is initialised here if a context is there and that has not
// been done yet.
bool GLRenderer::usable() {
    if (!platform::graphics::opengl::GL::context.available()) return false;
    if (!impl_->initialised) impl_->init();
    return true;
}

std::optional<std::string> GLRenderer::shaderError(const Shader& shader) const {
    auto it = impl_->programs.find(&shader);
    // A shader that has not been built yet also answers no error, just like one that built well.
    if (it == impl_->programs.end() || it->second.program) return std::nullopt;
    return it->second.error;
}

int GLRenderer::maxTextureSize() const { return impl_->maxTexture; }
const RendererOptions& GLRenderer::options() const { return impl_->options; }
void GLRenderer::setOptions(const RendererOptions& options) {
    Impl& r = *impl_;
    // Resetting the buffer sizes is needed only when the state cache is switched; other options
    // are simply stored.
    if (options.stateCache != r.options.stateCache) {
        r.state.setEnabled(options.stateCache);
        // Off, the buffers are made again at each draw's size: their room is not known any more.
        r.vboCapacity = r.vboUsed = 0;
        for (std::size_t& c : r.vboCapacities) c = 0;
    }
    r.options = options;
}
const FrameStats& GLRenderer::frameStats() const { return impl_->stats; }
void GLRenderer::__spoilNextPicture() { impl_->spoilNextPicture = true; }
void GLRenderer::__refuseTargets(bool refuse) { impl_->refuseTargets = refuse; }
void GLRenderer::__refuseGlsl130(bool refuse) { impl_->refuseGlsl130 = refuse; }
int GLRenderer::__pooledStencils() const {
    return int(std::count_if(impl_->pool.begin(), impl_->pool.end(), [](const auto& rt) { return rt->stencil(); }));
}

void GLRenderer::releaseGL() { impl_->release(); }

// Draws the stage into the framebuffer bound at the call. If the picture fits a coarser grid of n
// window pixels, it is drawn n times smaller and then enlarged; if no small target can be had, it
// is drawn at full size.
void GLRenderer::renderStage(const Stage& stage, int drawableWidth, int drawableHeight, double pixelRatio,
                             bool background) {
    if (drawableWidth <= 0 || drawableHeight <= 0 || !impl_->begin()) return;
    Impl& r = *impl_;
    r.allowSmoothing = stage.get_quality() != StageQuality::LOW;
    Impl::Target t;
    t.framebuffer = gl::BoundFramebuffer();
    t.width = drawableWidth;
    t.height = drawableHeight;
    // Starting from one target and no clips drops whatever a pass cut short by an error left
    // behind.
    r.targets.assign(1, t);
    r.clips.clear();
    std::uint32_t colour = stage.get_color();
    // The negated test also catches NaN, which no comparison lets through; infinity needs the
    // second one.
    if (!(pixelRatio > 0) || !std::isfinite(pixelRatio)) pixelRatio = 1;
    int n = r.gridScale(stage, drawableWidth, drawableHeight, pixelRatio, background);
    std::unique_ptr<RenderTarget> small;
    r.dropHeldFilter();  // a pass cut short holds nothing for this one
    if (n > 1) small = r.beginSmall(drawableWidth, drawableHeight, n, colour, stage);
    r.smallPicture = small.get();
    r.stats.drawScale = small ? n : 1;
    if (!small) {
        r.bindTarget(t);
        r.clearLater(background ? std::optional<std::uint32_t>(colour) : std::nullopt, 1.0f);
    }
    // Relies on drawScale being set above. With a pixel ratio of 2 and n of 4 the scale is 0.5:
    // 100 stage units take 50 small pixels, which enlarge to the 200 window pixels they should
    // cover.
    geom::Matrix base(pixelRatio / r.stats.drawScale, 0, 0, pixelRatio / r.stats.drawScale, 0, 0);
    r.renderChildren(stage.__children(), base, geom::ColorTransform());
    // The held filter's pass, still held, is all the small picture would hold: it goes straight
    // into the window, and the small picture is never drawn.
    const bool filterEnlarged = small && r.heldFilter && r.run.vertices.empty();
    const RenderTarget* shown = nullptr;
    if (filterEnlarged)
        r.targets.back().pendingClear.reset();
    else
        shown = r.finishTarget();  // a frame that draws nothing still clears
    r.smallPicture = nullptr;
    if (small) {
        // beginSmall put its own target on top, so removing it brings the window's back for the
        // enlarging.
        r.targets.pop_back();
        r.bindTarget(r.target());
        if (filterEnlarged)
            r.enlargeHeldFilter(n);
        else
            r.enlarge(shown ? *shown : *small, n);
        // Given back only now, because enlarging may read from it.
        r.release(std::move(small));
    }
    r.endPass();
    r.collect();
    if (r.options.trimHeap) r.stats.heapTrims = HeapTrim::process().check(HeapTrim::now()) ? 1 : 0;
}

// Draws the object into an offscreen target and reads it back. Null when a side is below 1 or over
// the bitmap's or the GL's limit, or when no context or target can be had. A stage contributes its
// children under the matrix; another root is drawn itself, with its own colour transform but
// whatever its visibility.
std::shared_ptr<BitmapData> GLRenderer::renderToBitmapData(const DisplayObject& root, int width, int height,
                                                           const geom::Matrix& matrix,
                                                           std::optional<std::uint32_t> background) {
    if (width <= 0 || height <= 0 || width > BitmapData::MAX_SIDE || height > BitmapData::MAX_SIDE)
        return nullptr;
    if (!impl_->begin()) return nullptr;
    Impl& r = *impl_;
    if (width > r.maxTexture || height > r.maxTexture || !r.layersAvailable()) return nullptr;
    // Both are remembered before the first bind and put back after the read, so the caller can go
    // on drawing where it was.
    const GLuint previousFramebuffer = gl::BoundFramebuffer();
    GLint viewport[4] = {0, 0, 0, 0};
    gl::GetIntegerv(GL_VIEWPORT, viewport);

    std::unique_ptr<RenderTarget> rt;
    try {
        rt = r.acquire(width, height);
    } catch (const runtime::Error& e) {
        QV_TRACE(e.message());
        return nullptr;
    }
    r.allowSmoothing = !root.get_stage() || root.get_stage()->get_quality() != StageQuality::LOW;
    Impl::Target t;
    t.rt = rt.get();
    t.framebuffer = rt->framebuffer();
    t.width = width;
    t.height = height;
    // ReadPixels starts with the framebuffer's lowest row and nothing below turns the rows over,
    // so the picture's top has to be drawn there.
    t.yDown = true;
    r.targets.assign(1, t);
    r.clips.clear();
    r.bindTarget(t);
    // Without a background the target starts fully transparent; with one it starts opaque.
    r.clearLater(background.value_or(0), background ? 1.0f : 0.0f);
    if (const auto* stage = dynamic_cast<const Stage*>(&root)) {
        r.renderChildren(stage->__children(), matrix, geom::ColorTransform());
    } else {
        r.renderObject(root, geom::Matrix(), geom::ColorTransform(), &matrix);
    }
    // The queued clear and any bitmaps still waiting in the run must reach the target before it is
    // read, even when the tree drew nothing.
    r.prepareTarget(Impl::Use::Draw);
    r.endPass();

    // Tests and tools read frame after frame: the target and the buffer are kept for the next read.
    r.readback.resize(std::size_t(width) * std::size_t(height) * 4);
    r.state.bindFramebuffer(rt->framebuffer());
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, r.readback.data());
    r.state.bindFramebuffer(previousFramebuffer);
    gl::Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // The pixels are in the readback buffer by now, so the target can be reused.
    r.release(std::move(rt));

    auto bitmap = std::make_shared<BitmapData>(width, height, true, 0);
    bitmap->__setPremultipliedRGBA(r.readback.data());
    return bitmap;
}

}  // namespace kit::display::opengl
