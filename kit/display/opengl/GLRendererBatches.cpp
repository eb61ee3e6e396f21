/*
 * Turns the recorded commands of a Graphics into OpenGL draws. playGraphics takes the cached plan
 * from entryFor, which has buildPlan split the commands again when their version changes, and
 * walks it in order. Rectangles, quads and triangles are written as vertices into the shared
 * staging buffer and handed on at once, since the next batch overwrites it; the remaining runs are
 * replayed through Cairo into a raster. An opaque upright rectangle may become a framebuffer clear
 * instead of a draw. Plan items hold indices into the command list, so a plan is valid only for
 * the version it was built from.
 */
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "kit/display/BitmapData.h"
#include "kit/display/CairoGraphics.h"
#include "kit/display/DisplayObject.h"
#include "kit/display/Graphics.h"
#include "kit/display/GraphicsShader.h"
#include "kit/display/opengl/GLRendererImpl.h"

namespace kit::display::opengl {

// Tells commands that put something on the picture from those that only change fill, line, pen or
// blend. A type not listed here counts as drawing, so a new state-only command has to be added or
// runs holding nothing else would be rasterised for nothing.
bool GLRenderer::Impl::draws(const GraphicsCommand& c) {
    return !std::holds_alternative<GraphicsBeginFill>(c) &&
           !std::holds_alternative<GraphicsBeginBitmapFill>(c) &&
           !std::holds_alternative<GraphicsBeginShaderFill>(c) &&
           !std::holds_alternative<GraphicsEndFill>(c) && !std::holds_alternative<GraphicsLineStyle>(c) &&
           !std::holds_alternative<GraphicsMoveTo>(c) &&
           !std::holds_alternative<GraphicsOverrideBlendMode>(c);
}

// Walks the commands once, tracking fill, line style and pen, and cuts them into items that can be
// drawn on their own. For beginFill, moveTo, drawQuads, lineTo: the first two form a run that
// draws nothing and is dropped, the quads become an item with begin 2 and fill 0, and the lineTo
// opens a run that remembers fill 0 and the pen from the moveTo.
void GLRenderer::Impl::buildPlan(const std::vector<GraphicsCommand>& cmds, std::vector<PlanItem>& plan) {
    plan.clear();
    std::size_t fill = npos, line = npos;
    bool lineActive = false;
    bool hasPen = false;
    double penX = 0, penY = 0;
    PlanItem run;
    bool runOpen = false, runDraws = false;

    // A run of state changes alone is dropped without loss: the state stays in fill, line and the
    // pen, and the next run to open copies it.
    auto flush = [&] {
        if (runOpen && runDraws) plan.push_back(run);
        runOpen = runDraws = false;
    };
    // Opening a run records the state in force before its first command, which playGraphics
    // replays ahead of the run. Later commands only move the end, which is one past the last.
    auto addToRun = [&](std::size_t i) {
        if (!runOpen) {
            run = PlanItem();
            run.kind = PlanItem::Kind::Vector;
            run.begin = i;
            run.fill = fill;
            run.lineStyle = line;
            run.hasPen = hasPen;
            run.penX = penX, run.penY = penY;
            runOpen = true;
        }
        run.end = i + 1;
        if (draws(cmds[i])) runDraws = true;
    };

    for (std::size_t i = 0; i < cmds.size(); ++i) {
        const GraphicsCommand& c = cmds[i];
        // Needs all three commands in a row and no active line, because an outline would have to
        // be stroked by Cairo along with the fill.
        if (std::holds_alternative<GraphicsBeginFill>(c) && !lineActive && i + 2 < cmds.size() &&
            std::holds_alternative<GraphicsDrawRect>(cmds[i + 1]) &&
            std::holds_alternative<GraphicsEndFill>(cmds[i + 2])) {
            // A filled upright rectangle without a line: the GPU fills it directly.
            flush();
            PlanItem item;
            item.kind = PlanItem::Kind::SolidRect;
            item.begin = i + 1;
            item.fill = i;
            plan.push_back(item);
            const auto& r = std::get<GraphicsDrawRect>(cmds[i + 1]);
            // The rectangle bypasses the state tracking below, so its effects are repeated here:
            // the pen rests at its top left corner and the endFill leaves no fill.
            hasPen = true, penX = r.x, penY = r.y;
            fill = npos;
            // With the loop's own step this passes the drawRect and the endFill.
            i += 2;
            continue;
        }
        if (const auto* o = std::get_if<GraphicsOverrideBlendMode>(&c)) {
            // Closes the run first, so that what was recorded before the change keeps the earlier
            // mode.
            flush();
            PlanItem item;
            item.kind = PlanItem::Kind::Blend;
            item.blend = o->blendMode;
            plan.push_back(item);
            continue;
        }
        bool quads = std::holds_alternative<GraphicsDrawQuads>(c);
        // Without a fill these stay in the run, so the items made here always have a fill index
        // that playGraphics can look up.
        if ((quads || std::holds_alternative<GraphicsDrawTriangles>(c)) && fill != npos) {
            flush();
            PlanItem item;
            item.kind = quads ? PlanItem::Kind::Quads : PlanItem::Kind::Triangles;
            item.begin = i;
            item.fill = fill;
            plan.push_back(item);
            continue;
        }
        // Must come before the state is updated: a run opening with a lineTo would otherwise
        // record that line's end as its starting pen and lose the segment.
        addToRun(i);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, GraphicsBeginFill> ||
                              std::is_same_v<T, GraphicsBeginBitmapFill> ||
                              std::is_same_v<T, GraphicsBeginShaderFill>) {
                    fill = i;
                } else if constexpr (std::is_same_v<T, GraphicsEndFill>) {
                    fill = npos;
                } else if constexpr (std::is_same_v<T, GraphicsLineStyle>) {
                    line = i;
                    // A NaN thickness means no line. The command is still remembered in line, so a
                    // later run replays the switched-off style too.
                    lineActive = !std::isnan(v.thickness);
                } else if constexpr (std::is_same_v<T, GraphicsMoveTo> || std::is_same_v<T, GraphicsLineTo>) {
                    hasPen = true, penX = v.x, penY = v.y;
                } else if constexpr (std::is_same_v<T, GraphicsCurveTo>) {
                    hasPen = true, penX = v.anchorX, penY = v.anchorY;
                } else if constexpr (std::is_same_v<T, GraphicsDrawRect> ||
                                     std::is_same_v<T, GraphicsDrawRoundRect> ||
                                     std::is_same_v<T, GraphicsDrawRoundRectComplex>) {
                    hasPen = true, penX = v.x, penY = v.y;
                } else if constexpr (std::is_same_v<T, GraphicsDrawCircle>) {
                    // The pen is left at the rightmost point of the outline, for a circle here and
                    // for an ellipse below. An ellipse at 10, 20 of size 40 by 30 leaves it at 50,
                    // 35.
                    hasPen = true, penX = v.x + v.radius, penY = v.y;
                } else if constexpr (std::is_same_v<T, GraphicsDrawEllipse>) {
                    hasPen = true, penX = v.x + v.width, penY = v.y + v.height / 2;
                }
            },
            c);
    }
    flush();
}

// Finds the cached plan and rasters of a Graphics by its address. The address alone is not enough,
// since a new Graphics can be allocated where a destroyed one was, so the entry also remembers its
// owner weakly and starts afresh when that differs. An object not held by a shared_ptr has no
// owner to compare, and its entry is rebuilt on each call.
GLRenderer::Impl::GraphicsEntry& GLRenderer::Impl::entryFor(const DisplayObject& o, const Graphics& g) {
    GraphicsEntry& e = graphics[&g];
    std::shared_ptr<const DisplayObject> owner = o.weak_from_this().lock();
    if (e.owner.lock() != owner || !owner) {
        dropRasters(e);
        e = GraphicsEntry();
        e.owner = owner;
    }
    if (!e.planned || e.version != g.__version()) {
        buildPlan(g.__commands(), e.plan);
        for (auto& r : e.rasters) r.made = false;  // keep the texture names for the new pictures
        // Keeps one raster slot per plan item, as playGraphics uses the same index for both. Slots
        // of items that are not vector runs stay unused.
        e.rasters.resize(e.plan.size());
        e.version = g.__version();
        e.planned = true;
    }
    e.lastUsed = frame;
    return e;
}

void GLRenderer::Impl::playGraphics(const DisplayObject& o, const Graphics& g, const geom::Matrix& m,
                                    const geom::ColorTransform& ct, std::optional<BlendMode> objectBlend) {
    const auto& cmds = g.__commands();
    if (cmds.empty()) return;
    GraphicsEntry& e = entryFor(o, g);
    // Without a living owner the entry is reset at the next call, so its rasters are not worth
    // keeping.
    bool cacheable = !e.owner.expired();
    std::optional<BlendMode> blend = objectBlend;
    for (std::size_t i = 0; i < e.plan.size(); ++i) {
        const PlanItem& item = e.plan[i];
        if (item.kind == PlanItem::Kind::Blend) {
            // An override holds until the next one; an empty override returns to the object's own
            // mode. With ADD on the object, an override to MULTIPLY followed by an empty one draws
            // the rest with ADD.
            blend = item.blend ? item.blend : objectBlend;
            continue;
        }
        // Takes the mode as an argument so that the plain path and withBackdrop can share it.
        auto drawItem = [&](std::optional<BlendMode> mode) {
            switch (item.kind) {
                case PlanItem::Kind::SolidRect:
                    drawSolidRect(std::get<GraphicsDrawRect>(cmds[item.begin]),
                                  std::get<GraphicsBeginFill>(cmds[item.fill]), m, ct, mode);
                    break;
                case PlanItem::Kind::Quads:
                    drawQuads(std::get<GraphicsDrawQuads>(cmds[item.begin]), cmds[item.fill], m, ct, mode);
                    break;
                case PlanItem::Kind::Triangles:
                    drawTriangles(std::get<GraphicsDrawTriangles>(cmds[item.begin]), cmds[item.fill], m, ct,
                                  mode);
                    break;
                case PlanItem::Kind::Vector: {
                    // The part starts empty, so the state the run relied on goes in first: line
                    // style, fill, then the pen, and after them the run's own commands. Leaving
                    // out the pen would start a lineTo from the wrong point.
                    Graphics part;
                    if (item.lineStyle != npos) part.__append(cmds[item.lineStyle]);
                    if (item.fill != npos) part.__append(cmds[item.fill]);
                    if (item.hasPen) part.__append(GraphicsMoveTo{item.penX, item.penY});
                    for (std::size_t k = item.begin; k < item.end; ++k) part.__append(cmds[k]);
                    Raster& r = e.rasters[i];
                    if (rasterise([&](cairo_t* cr) { CairoGraphics::render(part, cr, false); }, m, r,
                                  cacheable))
                        drawRaster(r, ct, mode);
                    break;
                }
                case PlanItem::Kind::Blend:
                    break;
            }
        };
        if (needsBackdrop(blend)) {
            withBackdrop(o, m, blend, drawItem);
        } else {
            drawItem(blend);
        }
    }
}

void GLRenderer::Impl::drawSolidRect(const GraphicsDrawRect& r, const GraphicsBeginFill& f,
                                     const geom::Matrix& m, const geom::ColorTransform& ct,
                                     std::optional<BlendMode> blend) {
    // One NaN or infinite value would spoil the vertices and the pixel box alike, so such a
    // rectangle is left out.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return;
    float rgba[4];
    fillColour(f.color, f.alpha, ct, rgba);
    // An invisible colour can be skipped in the other modes, but ERASE and ALPHA act through the
    // source's alpha on what lies below, so they are let through even at zero.
    if (rgba[3] <= 0 && !(blend && (*blend == BlendMode::ERASE || *blend == BlendMode::ALPHA))) return;
    if (clearBox(r, m, rgba, blend)) return;
    // Two floats a vertex, with the corners in the order buildQuads uses: top left, top right,
    // bottom left, bottom right.
    staging.assign({float(r.x), float(r.y), float(r.x + r.width), float(r.y), float(r.x),
                    float(r.y + r.height), float(r.x + r.width), float(r.y + r.height)});
    drawSolid(4, true, m, rgba, blend);
}

// Tries to fill the rectangle with a scissored clear and answers true when nothing is left to
// draw. glClear takes no account of blending, the stencil test or rotation, hence the demand for
// full alpha, a plain mode, an upright matrix and no stencil clip. A false answer comes before
// anything is changed, so the caller can go on with the ordinary draw.
bool GLRenderer::Impl::clearBox(const GraphicsDrawRect& r, const geom::Matrix& m, const float* rgba,
                                std::optional<BlendMode> blend) {
    const Target& t = target();
    if (rgba[3] != 1.0f || (blend && *blend != BlendMode::NORMAL && *blend != BlendMode::LAYER) || m.b != 0 ||
        m.c != 0 || t.stencilDepth > 0)
        return false;
    // Whole levels only, so the clear and the fill program round a channel alike.
    for (int i = 0; i < 3; ++i)
        if (std::abs(rgba[i] * 255.0 - std::round(rgba[i] * 255.0)) > 1e-3) return false;
    // Edges are tested in device pixels. An edge at 10.25 is 0.25 away from the centre at 10.5 and
    // passes; one at 10.51 is only 0.01 away, under 1/64, and goes to the rasteriser.
    const double x0 = m.a * r.x + m.tx, x1 = m.a * (r.x + r.width) + m.tx;
    const double y0 = m.d * r.y + m.ty, y1 = m.d * (r.y + r.height) + m.ty;
    // An edge through a row or column of pixel centres is left to the rasteriser's own tie rule.
    auto clearOfCentres = [](double v) { return std::abs(v - std::floor(v) - 0.5) > 1.0 / 64; };
    if (!clearOfCentres(x0) || !clearOfCentres(x1) || !clearOfCentres(y0) || !clearOfCentres(y1))
        return false;
    prepareTarget(Use::Batch);
    // A negative scale swaps the edges, so they are put in order before the covered pixels are
    // found and cut to the drawable area.
    const IntRect box = intersect(
        centresIn(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)), drawable());
    // A box that covers no pixel is finished: answering true keeps the caller from submitting a
    // draw that would show nothing.
    if (box.empty()) {
        ++stats.drawCalls;  // the draw it stands for
        return true;
    }
    // Over the whole target before anything is drawn into it, the box takes the place of the clear
    // still to be made (a camera's background over the window's): one pass of the driver, not two.
    if (Target& t = targets.back(); t.pendingClear && !t.reuse && box == t.rect()) {
        ++stats.drawCalls;  // the draw it stands for
        auto level = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        // Replaces the waiting clear colour, both packed as 0xRRGGBB and as floats. Red 1, green
        // 0.2 and blue 0 pack to 0xFF3300; the whole-level test above means the packing loses no
        // colour.
        t.pendingClear = Target::Clear{level(rgba[0]) << 16 | level(rgba[1]) << 8 | level(rgba[2]), 1.0f,
                                       std::array<float, 3>{rgba[0], rgba[1], rgba[2]}};
        return true;
    }
    if (Reuse* r = openRun(); r && reuseClear(*r, box, rgba)) return true;
    const ForTheRun busy(*this);  // its drawing leaves the run open
    clearNow(box, rgba);
    return true;
}

void GLRenderer::Impl::clearNow(const IntRect& box, const float* rgba) {
    const Target& t = target();
    ++stats.drawCalls;  // the draw it stands for
    prepareTarget(Use::Draw);
    // The box is in picture coordinates, so the target's origin is taken off first. GL counts
    // scissor rows from the bottom unless the target is stored top down: with height 100, a box at
    // y 10 and 20 high starts at row 70.
    int y = box.y - t.originY;
    if (!t.yDown) y = t.height - y - box.h;
    state.test(GL_SCISSOR_TEST, true);
    gl::Scissor(box.x - t.originX, y, box.w, box.h);
    gl::ClearColor(rgba[0], rgba[1], rgba[2], 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    // The scissor still holds this box, so the clip is applied again; later draws would otherwise
    // be cut to the box.
    applyClipState();
}

// Quads: 4 vertices each (top left, top right, bottom left, bottom right) with texture
// coordinates over a texture of the size; a rectangle index outside the list makes an empty quad
// so that per-vertex arrays stay in step.
void GLRenderer::Impl::buildQuads(const GraphicsDrawQuads& q, double texW, double texH, bool withUV) {
    // Sixteen floats a quad: four vertices of x, y, u, v.
    staging.resize(quadCount(q) * 16);
    // Turns texels into 0 to 1 coordinates. In a 64 by 64 texture, a 32 by 16 rectangle at 16, 0
    // gets u from 0.25 to 0.75 and v from 0 to 0.25. An empty texture gives zeros instead of a
    // division by zero.
    const double iw = texW > 0 ? 1 / texW : 0, ih = texH > 0 ? 1 / texH : 0;
    eachQuad(q, [&](std::size_t k, const double* rect, const geom::Matrix& local) {
        float* out = staging.data() + k * 16;
        if (!rect) {
            std::fill(out, out + 16, 0.0f);
            return true;
        }
        // Only the size shapes the quad; the rectangle's x and y choose texels, and the position
        // comes from the local matrix. With a of 2, tx of 5 and a width of 10, the top right
        // corner lies at x 25.
        const double w = rect[2], h = rect[3];
        const double a = local.a, b = local.b, c = local.c, d = local.d, tx = local.tx, ty = local.ty;
        double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        if (withUV) {
            u0 = rect[0] * iw, v0 = rect[1] * ih, u1 = (rect[0] + w) * iw, v1 = (rect[1] + h) * ih;
        }
        out[0] = float(tx), out[1] = float(ty), out[2] = float(u0), out[3] = float(v0);
        out[4] = float(a * w + tx), out[5] = float(b * w + ty), out[6] = float(u1), out[7] = float(v0);
        out[8] = float(c * h + tx), out[9] = float(d * h + ty), out[10] = float(u0), out[11] = float(v1);
        out[12] = float(a * w + c * h + tx), out[13] = float(b * w + d * h + ty), out[14] = float(u1),
        out[15] = float(v1);
        return true;
    });
}

// Triangles drawn one vertex per index (so per-vertex arrays are read per index), culled ones made
// empty. Answers the vertex count.
std::size_t GLRenderer::Impl::buildTriangles(const GraphicsDrawTriangles& t, const geom::Matrix& m) {
    const auto& v = t.vertices;
    std::size_t vertexCount = v.size() / 2;
    std::size_t n = t.indices ? t.indices->size() : vertexCount;
    // Leaves out an incomplete last triangle: seven indices draw two triangles.
    n -= n % 3;
    std::size_t stride = 2;
    // Three values a vertex are assumed once there are enough for all vertices, and the third is
    // then skipped. Four vertices with 12 values give a stride of 3, with 8 values a stride of 2.
    if (t.uvtData && vertexCount > 0 && t.uvtData->size() >= vertexCount * 3) stride = 3;
    staging.resize(n * 4);
    float* out = staging.data();
    for (std::size_t i = 0; i < n; ++i, out += 4) {
        std::size_t idx = i;
        if (t.indices) {
            int k = (*t.indices)[i];
            // Maps a negative index to one past the end, so that the range test below catches it
            // too and the vertex still takes its slot.
            idx = k < 0 ? vertexCount : std::size_t(k);
        }
        if (idx >= vertexCount) {
            std::fill(out, out + 4, 0.0f);
            continue;
        }
        out[0] = float(v[idx * 2]), out[1] = float(v[idx * 2 + 1]);
        out[2] = out[3] = 0;
        // Vertices beyond the end of the coordinate data keep u and v at zero.
        if (t.uvtData && idx * stride + 1 < t.uvtData->size()) {
            out[2] = float((*t.uvtData)[idx * stride]);
            out[3] = float((*t.uvtData)[idx * stride + 1]);
        }
    }
    // Facing is judged after the matrix, as a mirrored object turns its triangles round. Points 0,
    // 0 then 10, 0 then 0, 10 give an area value of 100, clockwise with y down, which POSITIVE
    // removes and NEGATIVE keeps. An area of exactly zero is not culled.
    if (t.culling != TriangleCulling::NONE) {
        for (std::size_t i = 0; i < n; i += 3) {
            float* p = &staging[i * 4];
            auto dev = [&](const float* q, double& x, double& y) {
                x = m.a * q[0] + m.c * q[1] + m.tx;
                y = m.b * q[0] + m.d * q[1] + m.ty;
            };
            double x0, y0, x1, y1, x2, y2;
            dev(p, x0, y0), dev(p + 4, x1, y1), dev(p + 8, x2, y2);
            double area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);  // > 0: clockwise on screen
            bool cull = t.culling == TriangleCulling::POSITIVE ? area > 0 : area < 0;
            // Collapses the triangle to a point instead of removing it, which keeps the vertex
            // count and the order of per-vertex arrays.
            if (cull) std::copy(p, p + 4, p + 4), std::copy(p, p + 4, p + 8);
        }
    }
    return n;
}

// Moves the x, y of each x, y, u, v vertex to the front, for the fill program.
void GLRenderer::Impl::positionsOnly(std::size_t n) {
    // Works in place because it goes forwards: vertex i is written at 2i and read from 4i, so no
    // value is overwritten before it is read. The buffer keeps its length, so callers must pass
    // the vertex count along.
    for (std::size_t i = 0; i < n; ++i) {
        staging[i * 2] = staging[i * 4];
        staging[i * 2 + 1] = staging[i * 4 + 1];
    }
}

GLRenderer::Impl::TextureSource GLRenderer::Impl::bitmapFillSource(const GraphicsBeginBitmapFill& f) const {
    TextureSource s;
    // Points into the fill command without owning it, so the command must outlive the draw made
    // from this source.
    s.bitmap = &f.bitmap;
    s.filter = f.smooth ? GL_LINEAR : GL_NEAREST;
    s.wrapS = s.wrapT = f.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    return s;
}

// A shader fill's program: its neutral twin while the colour transform changes no colour (the
// fill's own program when the twin cannot be built).
GLProgram* GLRenderer::Impl::shaderFillProgram(const std::shared_ptr<Shader>& shader,
                                               const ShaderSnapshot& params, const geom::ColorTransform& ct) {
    // The twin leaves the colour transform out, so it may stand in only while the transform
    // changes no colour.
    if (params.neutralProgram && !colourChanged(ct)) {
        // The kit's own plain program: its draws then go as bitmaps' do, as texels at full alpha.
        if (params.neutralProgram == GraphicsShader::__plainProgram() && plain) return plain.get();
        if (GLProgram* lean = programFor(params.neutralProgram)) return lean;
    }
    // May be null when the shader does not build; both callers then leave the batch out.
    return programFor(shader);
}

void GLRenderer::Impl::drawQuads(const GraphicsDrawQuads& q, const GraphicsCommand& fill,
                                 const geom::Matrix& m, const geom::ColorTransform& ct,
                                 std::optional<BlendMode> blend) {
    if (const auto* sf = std::get_if<GraphicsBeginShaderFill>(&fill)) {
        // Values recorded with the call itself win over those of the beginShaderFill. The pointer
        // leads into the command, which has to stay in place until the draw is submitted.
        const ShaderSnapshot* params = q.shaderParameters ? &*q.shaderParameters : &sf->parameters;
        GLProgram* program = shaderFillProgram(sf->shader, *params, ct);
        if (!program) return;
        // Without a bitmap input the size is 1 by 1, so the texture coordinates stay in the
        // rectangles' own units.
        double texW = 1, texH = 1;
        if (const auto* in = params->input("bitmap"); in && in->bitmap) {
            texW = in->bitmap->get_width();
            texH = in->bitmap->get_height();
        }
        buildQuads(q, texW, texH, true);
        Draw d = draw(program, m, ct, blend, staging.size() / 4, true);
        d.params = params;
        // An empty list of quads leaves no vertices, and nothing is submitted.
        if (d.vertices) submit(d);
    } else if (const auto* bf = std::get_if<GraphicsBeginBitmapFill>(&fill)) {
        if (!bf->bitmap) return;
        buildQuads(q, bf->bitmap->get_width(), bf->bitmap->get_height(), true);
        Draw d = defaultDraw(bitmapFillSource(*bf), m, ct, blend, staging.size() / 4, true);
        if (d.program && d.vertices) submit(d);
    } else if (const auto* cf = std::get_if<GraphicsBeginFill>(&fill)) {
        buildQuads(q, 1, 1, false);
        std::size_t n = staging.size() / 4;
        positionsOnly(n);
        float rgba[4];
        fillColour(cf->color, cf->alpha, ct, rgba);
        drawSolid(n, true, m, rgba, blend);
    }
}

void GLRenderer::Impl::drawTriangles(const GraphicsDrawTriangles& t, const GraphicsCommand& fill,
                                     const geom::Matrix& m, const geom::ColorTransform& ct,
                                     std::optional<BlendMode> blend) {
    if (const auto* sf = std::get_if<GraphicsBeginShaderFill>(&fill)) {
        const ShaderSnapshot* params = t.shaderParameters ? &*t.shaderParameters : &sf->parameters;
        GLProgram* program = shaderFillProgram(sf->shader, *params, ct);
        if (!program) return;
        // The matrix is passed for culling only; the staged positions stay in local coordinates
        // and the draw applies the matrix.
        std::size_t n = buildTriangles(t, m);
        Draw d = draw(program, m, ct, blend, n, false);
        d.params = params;
        if (n) submit(d);
    } else if (const auto* bf = std::get_if<GraphicsBeginBitmapFill>(&fill)) {
        if (!bf->bitmap) return;
        std::size_t n = buildTriangles(t, m);
        Draw d = defaultDraw(bitmapFillSource(*bf), m, ct, blend, n, false);
        if (d.program && n) submit(d);
    } else if (const auto* cf = std::get_if<GraphicsBeginFill>(&fill)) {
        std::size_t n = buildTriangles(t, m);
        // A plain colour needs no texture coordinates, so they are squeezed out here, after
        // culling, which works on the four-float layout.
        positionsOnly(n);
        float rgba[4];
        fillColour(cf->color, cf->alpha, ct, rgba);
        drawSolid(n, false, m, rgba, blend);
    }
}

}  // namespace kit::display::opengl
