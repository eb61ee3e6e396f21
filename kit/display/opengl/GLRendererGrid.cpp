#include <cmath>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/Graphics.h"
#include "kit/display/Shader.h"
#include "kit/display/Stage.h"
#include "kit/display/opengl/GLRendererImpl.h"
#include "kit/filters/ShaderFilter.h"
#include "kit/text/TextField.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

// A pixel-art stage drawn at its own size: when every draw of the tree lands on a grid of n device
// pixels (whole positions, whole or quarter-turn factors, no smoothing, shaders that read only their
// own pixel), the picture drawn at 1/n of the size and enlarged n times with nearest sampling is
// the picture drawn at full size, for 1/n² of the fill.
namespace kit::display::opengl {

namespace {

bool whole(double v) { return std::abs(v) < 1e7 && v == std::floor(v); }

// Whether m maps whole points onto whole multiples of n: upright or a quarter turn.
bool onGrid(const geom::Matrix& m, double n) {
    bool upright = m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0;
    bool turned = m.a == 0 && m.d == 0 && m.b != 0 && m.c != 0;
    return (upright || turned) && whole(m.a / n) && whole(m.b / n) && whole(m.c / n) && whole(m.d / n) &&
           whole(m.tx / n) && whole(m.ty / n);
}

// Whether the upright box of local corners (x0, y0)-(x1, y1) has its edges on the grid.
bool boxOnGrid(const geom::Matrix& m, double n, double x0, double y0, double x1, double y1) {
    if (m.b != 0 || m.c != 0) return false;
    return whole((m.a * x0 + m.tx) / n) && whole((m.a * x1 + m.tx) / n) && whole((m.d * y0 + m.ty) / n) &&
           whole((m.d * y1 + m.ty) / n);
}

// Both walks must agree: the full one on the grid of n, the small one on whole pixels.
struct Pair {
    geom::Matrix full, small;
    double n;
    bool matrices(const geom::Matrix& local) const {
        geom::Matrix f = local, s = local;
        f.concat(full);
        s.concat(small);
        return onGrid(f, n) && onGrid(s, 1);
    }
    bool box(double x0, double y0, double x1, double y1) const {
        return boxOnGrid(full, n, x0, y0, x1, y1) && boxOnGrid(small, 1, x0, y0, x1, y1);
    }
};

bool readsOwnPixel(const std::shared_ptr<Shader>& shader) { return shader && shader->__pixelLocal; }

}  // namespace

bool GLRenderer::Impl::graphicsFitGrid(const DisplayObject& o, const Graphics& g, const geom::Matrix& full,
                                       const geom::Matrix& small, double n) {
    const auto& cmds = g.__commands();
    if (cmds.empty()) return true;
    const Pair at{full, small, n};
    for (const PlanItem& item : entryFor(o, g).plan) {
        switch (item.kind) {
            case PlanItem::Kind::Blend:
                continue;
            case PlanItem::Kind::Vector:
            case PlanItem::Kind::Triangles:
                return false;
            case PlanItem::Kind::SolidRect: {
                const auto& r = std::get<GraphicsDrawRect>(cmds[item.begin]);
                if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
                    !std::isfinite(r.height))
                    continue;  // not drawn
                if (!at.box(r.x, r.y, r.x + r.width, r.y + r.height)) return false;
                continue;
            }
            case PlanItem::Kind::Quads:
                break;
        }
        const auto& q = std::get<GraphicsDrawQuads>(cmds[item.begin]);
        const GraphicsCommand& fill = cmds[item.fill];
        if (const auto* sf = std::get_if<GraphicsBeginShaderFill>(&fill)) {
            if (!readsOwnPixel(sf->shader)) return false;
            const ShaderSnapshot& params = q.shaderParameters ? *q.shaderParameters : sf->parameters;
            if (const auto* in = params.input("bitmap");
                in && in->filter == display3D::Context3DTextureFilter::LINEAR)
                return false;
        } else if (const auto* bf = std::get_if<GraphicsBeginBitmapFill>(&fill)) {
            if (bf->smooth) return false;
        }
        // The same quads buildQuads makes.
        const auto& rects = q.rects;
        std::size_t rectCount = rects.size() / 4;
        std::size_t quads = q.indices ? q.indices->size() : rectCount;
        const std::vector<double>* t = q.transforms ? &*q.transforms : nullptr;
        bool translateOnly = t && t->size() == quads * 2 && quads > 0;
        for (std::size_t k = 0; k < quads; ++k) {
            std::size_t r = k;
            if (q.indices) {
                int idx = (*q.indices)[k];
                if (idx < 0 || std::size_t(idx) >= rectCount) continue;  // an empty quad
                r = std::size_t(idx);
            }
            const double* rect = &rects[r * 4];
            if (!whole(rect[0]) || !whole(rect[1]) || !whole(rect[2]) || !whole(rect[3])) return false;
            geom::Matrix local;
            if (translateOnly) {
                local.tx = (*t)[k * 2], local.ty = (*t)[k * 2 + 1];
            } else if (t && (k + 1) * 6 <= t->size()) {
                const double* m = &(*t)[k * 6];
                local = geom::Matrix(m[0], m[1], m[2], m[3], m[4], m[5]);
            }
            if (!at.matrices(local)) return false;
        }
    }
    return true;
}

bool GLRenderer::Impl::fitsGrid(const DisplayObject& o, const geom::Matrix& parentFull,
                                const geom::Matrix& parentSmall, const geom::ColorTransform& parentCT,
                                double n) {
    // The same objects renderObject leaves out.
    if (!o.get_visible()) return true;
    geom::Matrix full = o.__toParent(), small = full;
    full.concat(parentFull);
    small.concat(parentSmall);
    if (!finiteMatrix(full)) return true;
    geom::ColorTransform ct = o.get_colorTransform();
    ct.concat(parentCT);
    if (!(ct.alphaMultiplier > 0) && !(ct.alphaOffset > 0)) return true;
    const Pair at{full, small, n};
    if (auto scroll = o.get_scrollRect();
        scroll && !at.box(scroll->x, scroll->y, scroll->x + scroll->width, scroll->y + scroll->height))
        return false;
    if (const auto& list = o.get_filters())
        for (const auto& f : *list)
            if (auto* sf = dynamic_cast<const filters::ShaderFilter*>(f.get());
                sf && !readsOwnPixel(sf->shader))
                return false;

    if (const auto* b = dynamic_cast<const Bitmap*>(&o)) {
        const auto& data = b->get_bitmapData();
        if (data && !data->isDisposed() && data->get_width() > 0 && data->get_height() > 0) {
            if (b->smoothing && allowSmoothing) return false;
            if (!at.matrices(geom::Matrix())) return false;
        }
    } else if (const Graphics* g = o.__graphics()) {
        if (!graphicsFitGrid(o, *g, full, small, n)) return false;
    } else if (dynamic_cast<const text::TextField*>(&o) || o.__contentBounds()) {
        return false;  // rasterised at the scale it is shown at
    }
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (const auto& child : container->__children())
            if (!fitsGrid(*child, full, small, ct, n)) return false;
    return true;
}

int GLRenderer::Impl::gridScale(const Stage& stage, int w, int h, double pixelRatio, bool background) {
    if (fullSizeOnly || !background || stage.__pictureScale < 2 || !framebuffers) return 1;
    double n = stage.__pictureScale * pixelRatio;
    if (!whole(n) || n < 2 || n > 64 || w < n || h < n) return 1;
    geom::Matrix full(pixelRatio, 0, 0, pixelRatio, 0, 0), small(pixelRatio / n, 0, 0, pixelRatio / n, 0, 0);
    for (const auto& child : stage.__children())
        if (!fitsGrid(*child, full, small, geom::ColorTransform(), n)) return 1;
    return int(n);
}

bool GLRenderer::Impl::drawFullSizeOnly() {
    const char* v = std::getenv("KIT_DRAW_FULL_SIZE");
    return v && *v && std::strcmp(v, "0") != 0;
}

// Copies the small picture over the whole framebuffer, each of its pixels n × n, replacing what
// is there (the picture started from the same background).
void GLRenderer::Impl::enlarge(const RenderTarget& picture, int n) {
    TextureSource s;
    s.tex = picture.texture();
    s.w = picture.width();
    s.h = picture.height();
    Draw d = defaultDraw(s, geom::Matrix(), geom::ColorTransform(), std::nullopt, 4, true);
    if (!d.program) return;
    d.replace = true;
    putQuad(0, 0, double(picture.width()) * n, double(picture.height()) * n, 0, 0, 1, 1);
    submit(d);
}

// Starts the frame in a target of 1/n of the drawable; null (reported once) when none can be made.
std::unique_ptr<RenderTarget> GLRenderer::Impl::beginSmall(int w, int h, int n, std::uint32_t colour) {
    std::unique_ptr<RenderTarget> rt;
    try {
        rt = acquire((w + n - 1) / n, (h + n - 1) / n);
    } catch (const runtime::Error& e) {
        if (!smallTargetReported) QV_TRACE(e.message() + ": the stage is drawn at full size");
        smallTargetReported = true;
        return nullptr;
    }
    Target t;
    t.rt = rt.get();
    t.framebuffer = rt->framebuffer();
    t.width = rt->width();
    t.height = rt->height();
    t.yDown = true;
    targets.push_back(t);
    bindTarget(t);
    clearTarget(colour, 1.0f);
    return rt;
}

}  // namespace kit::display::opengl
