#include <atomic>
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
#include "kit/display/opengl/FullSizeNote.h"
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

bool readsOwnPixel(const std::shared_ptr<Shader>& shader) { return shader && shader->pixelLocal; }

}  // namespace

const char* GLRenderer::Impl::graphicsOffGrid(const DisplayObject& o, const Graphics& g, const geom::Matrix& full,
                                              const geom::Matrix& small, double n) {
    const auto& cmds = g.__commands();
    if (cmds.empty()) return nullptr;
    const Pair at{full, small, n};
    for (const PlanItem& item : entryFor(o, g).plan) {
        switch (item.kind) {
            case PlanItem::Kind::Blend:
                continue;
            case PlanItem::Kind::Vector:
                return "a vector drawing, rasterised at the scale it is shown at";
            case PlanItem::Kind::Triangles:
                return "triangles";
            case PlanItem::Kind::SolidRect: {
                const auto& r = std::get<GraphicsDrawRect>(cmds[item.begin]);
                if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
                    !std::isfinite(r.height))
                    continue;  // not drawn
                if (!at.box(r.x, r.y, r.x + r.width, r.y + r.height)) return "a filled rectangle off the grid";
                continue;
            }
            case PlanItem::Kind::Quads:
                break;
        }
        const auto& q = std::get<GraphicsDrawQuads>(cmds[item.begin]);
        const GraphicsCommand& fill = cmds[item.fill];
        if (const auto* sf = std::get_if<GraphicsBeginShaderFill>(&fill)) {
            if (!readsOwnPixel(sf->shader)) return "quads through a shader not declared pixel-local";
            const ShaderSnapshot& params = q.shaderParameters ? *q.shaderParameters : sf->parameters;
            if (const auto* in = params.input("bitmap");
                in && in->filter == display3D::Context3DTextureFilter::LINEAR)
                return "smoothed quads";
        } else if (const auto* bf = std::get_if<GraphicsBeginBitmapFill>(&fill)) {
            if (bf->smooth) return "smoothed quads";
        }
        const char* off = nullptr;
        eachQuad(q, [&](std::size_t, const double* rect, const geom::Matrix& local) {
            if (!rect) return true;  // an empty quad
            if (!whole(rect[0]) || !whole(rect[1]) || !whole(rect[2]) || !whole(rect[3]))
                off = "a quad of part of a texture pixel";
            else if (!at.matrices(local))
                off = "a quad off the grid";
            return !off;
        });
        if (off) return off;
    }
    return nullptr;
}

const DisplayObject* GLRenderer::Impl::offGrid(const DisplayObject& o, const geom::Matrix& parentFull,
                                               const geom::Matrix& parentSmall,
                                               const geom::ColorTransform& parentCT, double n,
                                               const char*& why) {
    geom::Matrix full, small;
    geom::ColorTransform ct, unused;
    if (!place(o, parentFull, parentCT, nullptr, full, ct) ||
        !place(o, parentSmall, parentCT, nullptr, small, unused))
        return nullptr;  // not drawn
    const Pair at{full, small, n};
    if (auto scroll = o.get_scrollRect();
        scroll && !at.box(scroll->x, scroll->y, scroll->x + scroll->width, scroll->y + scroll->height)) {
        why = "a clip off the grid";
        return &o;
    }
    for (const auto& shader : shaderFilters(o))
        if (!readsOwnPixel(shader)) {
            why = "a filter whose shader is not declared pixel-local";
            return &o;
        }
    switch (contentOf(o)) {
        case Content::Bitmap: {
            const auto& b = dynamic_cast<const Bitmap&>(o);
            if (drawnBitmap(b)) {
                if (b.smoothing && allowSmoothing) why = "a smoothed bitmap";
                else if (!at.matrices(geom::Matrix())) why = "a bitmap off the grid";
            }
            break;
        }
        case Content::Graphics:
            why = graphicsOffGrid(o, *o.__graphics(), full, small, n);
            break;
        case Content::Text:
            why = "a text field, rasterised at the scale it is shown at";
            break;
        case Content::Cairo:
            why = "a display object rasterised at the scale it is shown at";
            break;
        case Content::None:
            break;
    }
    if (why) return &o;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (const auto& child : container->__children())
            if (const DisplayObject* found = offGrid(*child, full, small, ct, n, why)) return found;
    return nullptr;
}

int GLRenderer::Impl::gridScale(const Stage& stage, int w, int h, double pixelRatio, bool background) {
    if (options.drawFullSize || !background || stage.__pictureScale < 2 || !framebuffers) return 1;
    double n = stage.__pictureScale * pixelRatio;
    if (!whole(n) || n < 2 || n > 64 || w < n || h < n) {
        explainFullSize(nullptr, "a scale the window does not divide");
        return 1;
    }
    geom::Matrix full(pixelRatio, 0, 0, pixelRatio, 0, 0), small(pixelRatio / n, 0, 0, pixelRatio / n, 0, 0);
    for (const auto& child : stage.__children()) {
        const char* why = nullptr;
        if (const DisplayObject* found = offGrid(*child, full, small, geom::ColorTransform(), n, why)) {
            explainFullSize(found, why);
            return 1;
        }
    }
    explainFullSize(nullptr, nullptr);
    return int(n);
}

// Says (with --debug) what kept the frame at full size, once for each change of it.
void GLRenderer::Impl::explainFullSize(const DisplayObject* o, const char* why) {
    // The line names the object as the game knows it, which costs a lookup and its place: made
    // only while someone reads it, not for every frame at full size.
    if (!explainsFullSize()) {
        lastFullSizeReason.clear();
        return;
    }
    const std::string text = why ? FullSizeNote::text(o, why) : std::string();
    if (text == lastFullSizeReason) return;
    lastFullSizeReason = text;
    if (!text.empty()) FullSizeNote::tell(text);
}

namespace {
std::atomic<bool> explaining{false};
}  // namespace

void GLRenderer::setExplainFullSize(bool on) { explaining.store(on, std::memory_order_relaxed); }
bool GLRenderer::Impl::explainsFullSize() { return explaining.load(std::memory_order_relaxed); }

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
std::unique_ptr<RenderTarget> GLRenderer::Impl::beginSmall(int w, int h, int n, std::uint32_t colour,
                                                           const DisplayObject& owner) {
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
    clearLater(colour, 1.0f);
    if (options.reuseDraws) openReuse(targets.back(), owner, {colour, 1.0f, std::nullopt});
    return rt;
}

// The held pass's conditions: the small picture is the target and nothing is in it but its
// pending clear to opaque black (over which the pass's pixels keep their colour, their alpha made
// 1); the pass covers all of it, unclipped, in the normal blend; its program is the shader's own
// and has an enlarging form.
bool GLRenderer::Impl::holdFilter(const Shader& shader, const std::shared_ptr<Shader>& owner,
                                  const RenderTarget& shown, const IntRect& region,
                                  std::optional<BlendMode> blend, std::unique_ptr<RenderTarget>& picture) {
    if (!options.filterInEnlargement || !smallPicture || heldFilter || targets.empty()) return false;
    const Target& t = targets.back();
    if (t.rt != smallPicture || !t.pendingClear || !t.pendingClear->colour ||
        (*t.pendingClear->colour & 0xFFFFFFu) != 0 || t.pendingClear->alpha != 1.0f)
        return false;
    if (!run.vertices.empty() || openRun() || !unclipped() || region != t.rect()) return false;
    if (blend && *blend != BlendMode::NORMAL && *blend != BlendMode::LAYER) return false;
    GLProgram* enlarging = enlargingProgramFor(owner);
    if (!enlarging) return false;
    heldFilter = std::make_unique<HeldFilter>();
    HeldFilter& h = *heldFilter;
    h.enlarging = enlarging;
    h.params = shader.__snapshot();
    h.draw = filterDraw(owner, shown, region, blend, h.params);
    h.shader = owner;
    h.vertices = staging;
    if (&shown == picture.get()) h.keep = std::move(picture);
    return true;
}

void GLRenderer::Impl::drawHeldFilter() {
    if (!heldFilter) return;
    const std::unique_ptr<HeldFilter> held = std::move(heldFilter);
    HeldFilter& h = *held;
    makePendingClear();
    staging.swap(stagingAside);  // the caller's vertices, kept
    staging = h.vertices;
    // Bitmaps batched after the pass wait for it: its draw must not draw them first.
    const bool batching = run.drawing;
    run.drawing = true;
    issueDraw(h.draw);
    run.drawing = batching;
    staging.swap(stagingAside);
    release(std::move(h.keep));
}

void GLRenderer::Impl::enlargeHeldFilter(int n) {
    const std::unique_ptr<HeldFilter> held = std::move(heldFilter);
    HeldFilter& h = *held;
    h.draw.program = h.enlarging;
    h.draw.matrix = geom::Matrix(n, 0, 0, n, 0, 0);
    h.draw.replace = true;
    // Each window pixel reads the one pixel of the layer under it, as the small picture's did.
    h.draw.bitmap->filter = GL_NEAREST;
    staging = h.vertices;
    issueDraw(h.draw);
    ++stats.filtersEnlarged;
    release(std::move(h.keep));
}

void GLRenderer::Impl::dropHeldFilter() {
    if (!heldFilter) return;
    release(std::move(heldFilter->keep));
    heldFilter.reset();
}

std::string GLRenderer::Impl::enlargingFragment(const std::string& fragment) {
    // A pixel discarded would leave the window's last frame there, and one that reads where it is
    // drawn would read the window's place, not the small picture's.
    if (fragment.find("discard") != std::string::npos || fragment.find("gl_FragCoord") != std::string::npos ||
        fragment.find("gl_FragData") != std::string::npos)
        return {};
    // After the version line, which must come first.
    std::size_t at = 0;
    const std::size_t first = fragment.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && fragment.compare(first, 8, "#version") == 0) {
        const std::size_t eol = fragment.find('\n', first);
        if (eol == std::string::npos) return {};
        at = eol + 1;
    }
    return fragment.substr(0, at) + "#define main kit_filterMain\n" + fragment.substr(at) +
           "\n#undef main\nvoid main(void) {\n    kit_filterMain();\n    gl_FragColor.a = 1.0;\n}\n";
}

GLProgram* GLRenderer::Impl::enlargingProgramFor(const std::shared_ptr<Shader>& shader) {
    if (!programFor(shader)) return nullptr;
    ProgramEntry& e = programs[shader.get()];
    if (!e.enlargingTried) {
        e.enlargingTried = true;
        int samplers = 0;
        bool picture = false;
        for (const auto& u : e.program->uniforms())
            if (u.type == GL_SAMPLER_2D) ++samplers, picture = picture || u.name == "bitmap";
        const std::string fragment =
            samplers == 1 && picture ? enlargingFragment(e.builtFragment) : std::string();
        std::string error;
        if (!fragment.empty()) {
            state.forget();
            e.enlarging = GLProgram::build(e.builtVertex, fragment, error);
        }
    }
    return e.enlarging.get();
}

}  // namespace kit::display::opengl
