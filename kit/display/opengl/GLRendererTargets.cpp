#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/display/opengl/GLRendererImpl.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace kit::display::opengl {

namespace {
std::atomic<bool> stencilRefusedReported{false};  // said once for the process
}  // namespace

const GLRenderer::Impl::Target& GLRenderer::Impl::target() const { return targets.back(); }

// Whether the target's clip leaves out any of it: a clip of the whole target goes to the context as
// no scissor test at all (with the state cache on), so the test is not turned on and off around
// every whole-target clear.
bool GLRenderer::Impl::clipCuts(const Target& t) const {
    if (!t.scissor) return false;
    return !options.stateCache || intersect(*t.scissor, t.rect()) != t.rect();
}

void GLRenderer::Impl::applyClipState() {
    const Target& t = target();
    if (clipCuts(t)) {
        state.test(GL_SCISSOR_TEST, true);
        int x = t.scissor->x - t.originX, y = t.scissor->y - t.originY;
        if (!t.yDown) y = t.height - y - t.scissor->h;
        gl::Scissor(x, y, std::max(0, t.scissor->w), std::max(0, t.scissor->h));
    } else {
        state.test(GL_SCISSOR_TEST, false);
    }
    if (t.stencilDepth > 0) {
        state.test(GL_STENCIL_TEST, true);
        gl::StencilFunc(GL_EQUAL, t.stencilDepth, 0xFF);
        gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
        state.test(GL_STENCIL_TEST, false);
    }
}

// The part of the current target that drawing can reach.
IntRect GLRenderer::Impl::drawable() const {
    const Target& t = target();
    return t.scissor ? intersect(*t.scissor, t.rect()) : t.rect();
}

void GLRenderer::Impl::bindTarget(const Target& t) {
    state.bindFramebuffer(t.framebuffer);
    gl::Viewport(0, 0, t.width, t.height);
    applyClipState();
}

void GLRenderer::Impl::clearTarget(std::optional<std::uint32_t> colour, float alpha,
                                   const std::array<float, 3>* exact) {
    if (exact)
        gl::ClearColor((*exact)[0], (*exact)[1], (*exact)[2], 1.0f);
    else if (colour)
        gl::ClearColor(float((*colour >> 16) & 0xFF) / 255.0f, float((*colour >> 8) & 0xFF) / 255.0f,
                       float(*colour & 0xFF) / 255.0f, alpha);
    const Target& t = target();
    // A stencil under no turned clip is read by nothing before the next one is pushed.
    bool owe = options.lateStencil && t.stencilDepth == 0;
    if (owe && t.rt) {
        // Without a stencil yet, the one added at its first turned clip is cleared there.
        if (t.rt->stencil()) t.rt->setStencilOwed(true);
    } else if (owe) {
        // One owed clear is kept: another framebuffer's is made now.
        owe = baseStencilOwed == kNoStencilOwed || baseStencilOwed == t.framebuffer;
        if (owe) baseStencilOwed = t.framebuffer;
    }
    if (owe) {
        if (colour) gl::Clear(GL_COLOR_BUFFER_BIT);
        return;
    }
    gl::ClearStencil(0);
    gl::Clear((colour ? GL_COLOR_BUFFER_BIT : 0) | GL_STENCIL_BUFFER_BIT);
    ++stats.stencilClears;
    if (t.rt) t.rt->setStencilOwed(false);
    else if (baseStencilOwed == t.framebuffer) baseStencilOwed = kNoStencilOwed;
}

void GLRenderer::Impl::payStencilClear() {
    const Target& t = target();
    if (t.rt ? !t.rt->stencilOwed() : baseStencilOwed != t.framebuffer) return;
    // All of it, whatever the clip: the clear it stands for was of the whole target.
    state.test(GL_SCISSOR_TEST, false);
    gl::ClearStencil(0);
    gl::Clear(GL_STENCIL_BUFFER_BIT);
    ++stats.stencilClears;
    if (t.rt) t.rt->setStencilOwed(false);
    else baseStencilOwed = kNoStencilOwed;
    applyClipState();
}

void GLRenderer::Impl::clearLater(std::optional<std::uint32_t> colour, float alpha) {
    targets.back().pendingClear = Target::Clear{colour, alpha, std::nullopt};
    if (!options.deferClears) prepareTarget(Use::Draw);
}

void GLRenderer::Impl::prepareTarget(Use use) {
    if (targets.empty()) return;
    if (heldFilter && targets.back().rt == smallPicture) drawHeldFilter();  // it came first
    flushBitmaps();
    if (use == Use::Batch) return;
    if (!reuseBusy) touch();
    if (use == Use::Draw) makePendingClear();
}

const RenderTarget* GLRenderer::Impl::finishTarget() {
    prepareTarget(Use::Batch);
    const RenderTarget* shown = endReuse();
    prepareTarget(Use::Draw);  // an empty target is still read
    return shown;
}

void GLRenderer::Impl::makePendingClear() {
    if (targets.empty() || !targets.back().pendingClear) return;
    Target& t = targets.back();
    const Target::Clear c = *t.pendingClear;
    t.pendingClear.reset();
    // The clear is of the whole target, whatever clip was pushed since it was asked for.
    const bool cuts = clipCuts(t);
    if (cuts) state.test(GL_SCISSOR_TEST, false);
    clearTarget(c.colour, c.alpha, c.exact ? &*c.exact : nullptr);
    if (cuts) state.test(GL_SCISSOR_TEST, true);
}

void GLRenderer::Impl::endPass() {
    targets.clear();
    state.test(GL_SCISSOR_TEST, false);
    state.test(GL_STENCIL_TEST, false);
    useArrays(0);  // others sharing the context find the arrays as they left them
    state.useProgram(0);
    state.activeTexture(0);
    state.blendOn();
}

// Restricts drawing to the quad (device space); answers false when nothing of it is visible.
// Every push is matched by popClip, visible or not.
bool GLRenderer::Impl::pushClip(const geom::Matrix& m, const geom::Rectangle& r) {
    prepareTarget(Use::Batch);
    Target& t = targets.back();
    Clip clip;
    const double xs[4] = {r.x, r.x + r.width, r.x + r.width, r.x};
    const double ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
    for (int i = 0; i < 4; ++i) {
        clip.quad[2 * i] = float(m.a * xs[i] + m.c * ys[i] + m.tx);
        clip.quad[2 * i + 1] = float(m.b * xs[i] + m.d * ys[i] + m.ty);
    }
    if (m.b == 0 && m.c == 0) {
        double x0 = m.a * r.x + m.tx, x1 = m.a * (r.x + r.width) + m.tx;
        double y0 = m.d * r.y + m.ty, y1 = m.d * (r.y + r.height) + m.ty;
        IntRect box = centresIn(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
        const IntRect next = intersect(t.scissor ? *t.scissor : t.rect(), box);
        // A clip of the whole target (a camera's) changes no draw.
        if (next != t.rect()) prepareTarget(Use::Change);
        clip.previous = t.scissor;
        t.scissor = next;
        clips.push_back(clip);
        applyClipState();
        return !t.scissor->empty();
    }
    clip.stencil = true;
    clips.push_back(clip);
    stencilQuad(clip.quad, GL_INCR);
    ++t.stencilDepth;
    applyClipState();
    return !drawable().empty();
}

void GLRenderer::Impl::popClip() {
    prepareTarget(Use::Batch);
    Target& t = targets.back();
    Clip clip = clips.back();
    clips.pop_back();
    if (clip.stencil) {
        stencilQuad(clip.quad, GL_DECR);
        --t.stencilDepth;
    } else {
        t.scissor = clip.previous;
    }
    applyClipState();
}

void GLRenderer::Impl::stencilQuad(const float* quad, GLenum op) {
    if (!solid) return;
    prepareTarget(Use::Draw);  // the clear also clears the stencil, or owes its clear
    const Target& t = target();
    if (t.rt && !t.rt->stencil()) {
        // A target made late (RendererOptions::lateStencil) gets its depth-stencil buffer, under a
        // software driver as large as its colour, at its first turned clip: a stencil whose clear
        // is owed, paid below as any other.
        if (t.rt->addStencil())
            t.rt->setStencilOwed(true);
        else if (!stencilRefusedReported.exchange(true))
            QV_TRACE("An offscreen picture of " + std::to_string(t.width) + " by " + std::to_string(t.height) +
                     " pixels cannot have a stencil: turned clips in it cut nothing");
    }
    payStencilClear();
    state.test(GL_STENCIL_TEST, true);
    gl::StencilFunc(GL_EQUAL, t.stencilDepth, 0xFF);
    gl::StencilOp(GL_KEEP, GL_KEEP, op);
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    staging.assign({quad[0], quad[1], quad[2], quad[3], quad[6], quad[7], quad[4], quad[5]});
    const float none[4] = {0, 0, 0, 0};
    drawSolid(4, true, geom::Matrix(), none, std::nullopt, false);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

std::unique_ptr<RenderTarget> GLRenderer::Impl::acquire(int w, int h, bool picture) {
    if (refuseTargets)
        throw runtime::Error("Cannot make an offscreen picture of " + std::to_string(w) + " by " +
                             std::to_string(h) + " pixels");
    // A picture is only copied into and read: a new one, not out of the pool, whose targets the next
    // layers want, and without the depth-stencil buffer, which doubles its memory. A layer's target
    // has it from the start only with the stencil made at once (RendererOptions::lateStencil off).
    if (picture) return std::make_unique<RenderTarget>(w, h, state, false);
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (pool[i]->width() == w && pool[i]->height() == h) {
            std::unique_ptr<RenderTarget> rt = std::move(pool[i]);
            pool.erase(pool.begin() + std::ptrdiff_t(i));
            return rt;
        }
    }
    return std::make_unique<RenderTarget>(w, h, state, !options.lateStencil);
}

void GLRenderer::Impl::release(std::unique_ptr<RenderTarget> rt) {
    if (!rt) return;
    pool.push_back(std::move(rt));
    if (pool.size() > 4) pool.erase(pool.begin());
}

// Starts drawing into a fresh transparent layer that covers the region (device space).
std::unique_ptr<RenderTarget> GLRenderer::Impl::beginLayer(const IntRect& region,
                                                           const DisplayObject* owner) {
    prepareTarget(Use::Change);
    std::unique_ptr<RenderTarget> rt;
    try {
        rt = acquire(region.w, region.h);
    } catch (const runtime::Error& e) {
        if (!noLayersReported) QV_TRACE(e.message() + ": a filter or blend mode is left out");
        noLayersReported = true;
        return nullptr;
    }
    Target t;
    t.rt = rt.get();
    t.framebuffer = rt->framebuffer();
    t.width = region.w;
    t.height = region.h;
    t.originX = region.x;
    t.originY = region.y;
    t.yDown = true;
    t.clipBase = clips.size();
    targets.push_back(t);
    bindTarget(t);
    clearLater(0u, 0.0f);
    if (owner && options.reuseDraws) openReuse(targets.back(), *owner, {0u, 0.0f, std::nullopt});
    return rt;
}

void GLRenderer::Impl::endLayer() {
    layerShown = finishTarget();
    targets.pop_back();
    bindTarget(target());
}

bool GLRenderer::Impl::layersAvailable() {
    if (framebuffers) return true;
    if (!noLayersReported)
        QV_TRACE("This OpenGL offers no offscreen framebuffers: filters and some blend modes are left out");
    noLayersReported = true;
    return false;
}

}  // namespace kit::display::opengl
