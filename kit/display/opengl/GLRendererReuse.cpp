/*
 * Lets a layer put back a picture of its first draws in place of drawing them again. Between
 * openReuse and endReuse each draw, fill and clear is described as bytes and passed to the layer's
 * Decisions, which act on the renderer through ReuseLayer: hold the draw, put a picture back,
 * replay what is held or take a new picture. A draw that cannot be described closes the run, and
 * its caller then issues it directly. Vertices travel in staging, which replay and putBack swap
 * aside and restore, and ForTheRun guards the renderer's own drawing so that it does not end the
 * run it serves.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "kit/display/BitmapData.h"
#include "kit/display/DisplayObject.h"
#include "kit/display/opengl/GLRendererImpl.h"
#include "kit/display/opengl/GLRendererSteps.h"
#include "kit/display/Stage.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace kit::display::opengl {

namespace {

// A description's bytes besides its vertices, as most draws have them.
constexpr std::size_t kDescribedBesides = 512;

// Appends values as they lie in memory, with no tags or separators: the order of the puts alone
// gives the bytes their meaning.
struct Writer {
    std::vector<std::uint8_t>& out;
    template <class T>
    void put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        out.insert(out.end(), p, p + sizeof(T));
    }
    void put(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + bytes);
    }
    // The count goes before the numbers, so lists of different lengths cannot run together. A null
    // list is written as the largest 64-bit count, which tells it from an empty one, written as 0.
    void values(const std::vector<double>* v) {
        put(std::uint64_t(v ? v->size() : ~std::uint64_t(0)));
        if (v && !v->empty()) put(v->data(), v->size() * sizeof(double));
    }
};

}  // namespace

void GLRenderer::Impl::openReuse(Target& t, const DisplayObject& owner, const Target::Clear& clear) {
    // An owner that no shared pointer holds gives null here, and its layer is then drawn without a
    // run.
    std::shared_ptr<const DisplayObject> self = owner.weak_from_this().lock();
    if (!self) return;
    Reuse& r = reuses[&owner];
    if (r.lastUsed == frame) return;  // drawn twice in one pass: the first layer has the run
    // The map is keyed by address, which a new object may get once the old one is gone, so the
    // owner is compared through its weak pointer as well. A changed region also drops what was
    // kept, because pictures are taken at the region's size.
    if (r.owner.lock() != self || r.region != t.rect()) {
        dropReuse(r);
        r.owner = self;
        r.region = t.rect();
    }
    r.lastUsed = frame;
    // The second value is the region's size at four bytes a pixel: 100 by 50 gives 20,000.
    r.decisions.open(frame, std::size_t(r.region.w) * std::size_t(r.region.h) * 4);
    r.held.clear();
    r.heldVertices.clear();
    t.reuse = &r;
    r.clear = clear;
    // The target's clear is the run's first entry, so a changed background changes the list from
    // its start.
    HeldDraw h;
    h.kind = HeldDraw::Kind::Start;
    DrawList& now = r.decisions.now();
    Writer w{now.bytes};
    w.put(h.kind);
    // Whether there is a colour is written apart from the colour, since value_or(0) alone would
    // make no colour and colour 0 look alike.
    w.put(clear.colour.has_value());
    w.put(clear.colour.value_or(0));
    w.put(clear.alpha);
    now.endDraw(0);
    reuseTaken(r, std::move(h), 0);
}

// The top target's run if it can take a draw now. It is null while reuseBusy is set, so drawing
// done on behalf of a run is not offered to that run again.
GLRenderer::Impl::Reuse* GLRenderer::Impl::openRun() {
    if (reuseBusy || targets.empty()) return nullptr;
    Reuse* r = targets.back().reuse;
    return r && r->decisions.isOpen() ? r : nullptr;
}

// Held draws are drawn later, under the clip then in effect: only under one that cuts nothing.
bool GLRenderer::Impl::unclipped() const {
    // A scissor equal to the whole target cuts nothing and passes; any stencil depth above 0 does
    // not.
    const Target& t = target();
    return (!t.scissor || *t.scissor == t.rect()) && t.stencilDepth == 0;
}

// A draw's steps described: each value drawSteps hands over, as Issue would send it, appended.
struct GLRenderer::Impl::Describe {
    Impl& impl;
    Writer w;
    bool told = true;  // false once a value cannot be told apart by what the draw was given
    bool going() const { return told; }
    void program(const GLProgram& p) { w.put(p.serial()); }
    void unit(int) {}
    // A texture by the upload that made it (uploaded first: a held draw's bitmap is up to date,
    // pictures do not change while a tree is drawn, so the upload cannot change what it draws); a
    // texture of the renderer's own by nothing that tells it apart.
    bool texture(int unit, const TextureSource& source, int& width, int& height) {
        // Only a source with a bitmap has an entry to name it by. One given by a bare texture, as
        // putBack makes, leaves e null and ends the description.
        const TextureEntry* e =
            source.bitmap && *source.bitmap ? impl.textureFor(unit, *source.bitmap) : nullptr;
        if (!e) return told = false;
        w.put(e->serial);
        const GLint modes[3] = {source.filter, source.wrapS, source.wrapT};
        w.put(modes);
        // The sizes go back to the caller just as Issue's texture step hands them back, so the
        // steps that follow see the same numbers either way.
        width = e->w, height = e->h;
        return true;
    }
    void emptyTexture(int) { w.put(std::uint64_t(0)); }
    void texturesBound(int, bool) {}
    void matrix(GLint location, const geom::Matrix& m) {
        // Issue sends nothing to a location below 0 either, so a value the program has no place
        // for does not make two draws differ.
        if (location < 0) return;
        float v[16];
        // The matrix is recorded as the GPU would get it, with the target's size, origin and
        // direction worked in, not as the draw gave it.
        impl.deviceMatrix(m, v);
        w.put(v);
    }
    void uniform(GLint location, int v) {
        if (location >= 0) w.put(v);
    }
    void uniform(GLint location, float x, float y) {
        if (location >= 0) w.put(std::array<float, 2>{x, y});
    }
    void uniform(GLint location, float x, float y, float z, float a) {
        if (location >= 0) w.put(std::array<float, 4>{x, y, z, a});
    }
    // One left unset keeps what the program had, which no list records.
    bool uniformValues(const GLProgram::Variable&, const std::vector<double>* values) {
        if (!values) return told = false;
        w.values(values);
        return true;
    }
    void vertices(std::size_t n) {
        // Issue would resize staging to fit; here a short one ends the description instead of
        // being read past its end. Four vertices need 16 floats, x, y, u and v for each.
        if (impl.staging.size() < n * 4) {
            told = false;
            return;
        }
        w.put(n);
        w.put(impl.staging.data(), n * 4 * sizeof(float));
    }
    void arrayValues(const GLProgram::Variable&, std::size_t, const std::vector<double>* values) {
        w.values(values);
    }
    void verticesStaged(const GLProgram&) {}
    void positions(const GLProgram&, std::size_t n) {
        // Positions alone take two floats a vertex, so four vertices need 8.
        if (impl.staging.size() < n * 2) {
            told = false;
            return;
        }
        w.put(n);
        w.put(impl.staging.data(), n * 2 * sizeof(float));
    }
    void attribute(GLint location, float v) {
        if (location >= 0) w.put(v);
    }
    void attribute(GLint location, float x, float y, float z, float a) {
        if (location >= 0) w.put(std::array<float, 4>{x, y, z, a});
    }
    void draw(bool replace, std::optional<BlendMode> blend, std::size_t, bool quads) {
        // The shift binds before the or: quads is bit 0 and replace bit 1, so a quad that replaces
        // what is under it is written as 3.
        w.put(std::uint8_t(quads | replace << 1));
        w.put(blend ? int(*blend) : -1);
    }
};

// Runs drawSteps with Describe where issueDraw passes Issue, so the bytes follow the same steps as
// the GL calls. On false the list holds no finished draw, and reuseDraw closes the run.
bool GLRenderer::Impl::describe(const Draw& d, DrawList& list) {
    if (!unclipped() || !d.program) return false;
    list.bytes.clear();
    // Each description is a buffer of its own: room for the vertices at once, not grown to them.
    list.bytes.reserve(kDescribedBesides + d.vertices * 4 * sizeof(float));
    Describe describing{*this, Writer{list.bytes}};
    describing.w.put(HeldDraw::Kind::Draw);
    if (!drawSteps(d, describing)) {
        list.bytes.clear();
        return false;
    }
    list.endDraw(d.vertices);
    return true;
}

// True means the run has dealt with the draw and the caller must not issue it; false means the
// caller draws it now. A draw that cannot be described closes the run before false is returned.
bool GLRenderer::Impl::reuseDraw(Reuse& r, const Draw& d) {
    if (!describe(d, r.decisions.now())) {
        closeReuse(r);
        return false;
    }
    HeldDraw h;
    h.draw = d;
    // The source only points at the caller's bitmap handle, which may be gone by the time of a
    // replay, so the held draw keeps a handle of its own.
    if (d.bitmap && d.bitmap->bitmap) h.bitmap = *d.bitmap->bitmap;
    return reuseTaken(r, std::move(h), d.vertices * 4);
}

bool GLRenderer::Impl::reuseSolid(Reuse& r, std::size_t vertices, bool quads, const geom::Matrix& m,
                                  const float* rgba, std::optional<BlendMode> blend) {
    // Fills have two floats a vertex in staging, where bitmap draws have four.
    if (!unclipped() || staging.size() < vertices * 2) {
        closeReuse(r);
        return false;
    }
    HeldDraw h;
    h.kind = HeldDraw::Kind::Solid;
    h.matrix = m;
    std::copy(rgba, rgba + 4, h.rgba);
    h.blend = blend;
    h.quads = quads;
    h.draw.vertices = vertices;
    DrawList& now = r.decisions.now();
    // 100 vertices of two 4-byte floats reserve 512 + 800 bytes.
    now.bytes.reserve(kDescribedBesides + vertices * 2 * sizeof(float));
    Describe describing{*this, Writer{now.bytes}};
    describing.w.put(h.kind);
    solidSteps(vertices, quads, m, rgba, blend, describing);
    now.endDraw(vertices);
    return reuseTaken(r, std::move(h), vertices * 2);
}

// Follows the same contract as reuseDraw: on false the run is closed and the caller makes the
// clear itself.
bool GLRenderer::Impl::reuseClear(Reuse& r, const IntRect& box, const float* rgba) {
    if (!unclipped()) {
        closeReuse(r);
        return false;
    }
    HeldDraw h;
    h.kind = HeldDraw::Kind::Clear;
    h.box = box;
    std::copy(rgba, rgba + 4, h.rgba);
    DrawList& now = r.decisions.now();
    Writer w{now.bytes};
    w.put(h.kind);
    w.put(box);
    w.put(h.rgba);
    now.endDraw(0);  // a clear costs next to nothing
    return reuseTaken(r, std::move(h), 0);
}

// What the decisions do, done to one layer of the renderer.
struct GLRenderer::Impl::ReuseLayer final : Decisions::Layer {
    Impl& impl;
    Reuse& r;
    HeldDraw* taken;     // the draw being taken, when one is
    std::size_t floats;  // its vertices' floats in staging
    ReuseLayer(Impl& i, Reuse& reuse, HeldDraw* h = nullptr, std::size_t f = 0)
        : impl(i), r(reuse), taken(h), floats(f) {}
    // Needs taken, which reuseTaken passes and closeReuse does not. The draw is moved out of it,
    // so nothing may read it afterwards.
    void hold() override {
        HeldDraw& h = *taken;
        // The vertices are kept as offsets, not pointers, because heldVertices may move its
        // storage as it grows.
        h.begin = r.heldVertices.size();
        r.heldVertices.insert(r.heldVertices.end(), impl.staging.begin(),
                              impl.staging.begin() + std::ptrdiff_t(floats));
        h.end = r.heldVertices.size();
        r.held.push_back(std::move(h));
    }
    void gaveBack(const Level& level) override {
        impl.stats.drawsReused += int(level.n) - 1;  // the target's clear is no draw
        if (impl.options.reuseCheck) impl.checkLevel(r, level);
    }
    void putBack(const RenderTarget& picture) override { impl.putBack(r, picture); }
    void replayHeld(std::size_t first) override { impl.replayHeld(r, first); }
    std::shared_ptr<RenderTarget> takePicture(std::shared_ptr<RenderTarget> spare) override {
        return impl.takePicture(r, std::move(spare));
    }
};

bool GLRenderer::Impl::reuseTaken(Reuse& r, HeldDraw&& h, std::size_t floats) {
    ReuseLayer layer(*this, r, &h, floats);
    return r.decisions.take(layer);
}

// Ends the top target's run if it is open. Unlike openRun, it does not look at reuseBusy.
void GLRenderer::Impl::touch() {
    if (targets.empty()) return;
    Reuse* r = targets.back().reuse;
    if (r && r->decisions.isOpen()) closeReuse(*r);
}

void GLRenderer::Impl::closeReuse(Reuse& r, bool layerEnds) {
    ReuseLayer layer(*this, r);
    r.decisions.close(layer, layerEnds);
}

// Returns a picture to show in place of the target, or null when the target itself holds the
// result. The pointer does not pass ownership.
const RenderTarget* GLRenderer::Impl::endReuse() {
    Reuse* r = openRun();
    if (!r) return nullptr;
    closeReuse(*r, true);
    const RenderTarget* shown = r->decisions.takeOwed();
    if (shown) targets.back().pendingClear.reset();  // the target itself is not read
    return shown;
}

// Entries before first are let go without being drawn, because the whole list is emptied
// afterwards.
void GLRenderer::Impl::replayHeld(Reuse& r, std::size_t first) {
    replay(r, first, r.held.size());
    r.held.clear();
    r.heldVertices.clear();
}

void GLRenderer::Impl::replay(Reuse& r, std::size_t first, std::size_t end) {
    // The assign below overwrites staging for each entry, so the caller's vertices wait in
    // stagingAside until the swap at the end.
    staging.swap(stagingAside);  // the caller's vertices, kept
    const ForTheRun busy(*this);  // its drawing leaves the run open
    for (std::size_t k = first; k < end; ++k) {
        HeldDraw& h = r.held[k];
        // Each entry starts from its own floats again, since Issue may append a shader's arrays to
        // staging as it draws.
        staging.assign(r.heldVertices.begin() + std::ptrdiff_t(h.begin),
                       r.heldVertices.begin() + std::ptrdiff_t(h.end));
        switch (h.kind) {
            case HeldDraw::Kind::Draw: {
                // Works on a copy whose source points at the held handle. The entry stays as
                // recorded, as checkLevel may replay the same entries that are drawn later.
                Draw d = h.draw;
                if (h.bitmap) {
                    TextureSource s = *d.bitmap;
                    s.bitmap = &h.bitmap;
                    d.bitmap = s;
                }
                issueDraw(d);
                break;
            }
            case HeldDraw::Kind::Solid:
                // Counting is always on here, because drawSolid offers a fill to the run only when
                // it is to be counted.
                issueSolid(h.draw.vertices, h.quads, h.matrix, h.rgba, h.blend, true);
                break;
            case HeldDraw::Kind::Clear:
                clearNow(h.box, h.rgba);
                break;
            case HeldDraw::Kind::Start:
                break;  // the target's clear, pending or made
        }
    }
    staging.swap(stagingAside);
}

// Draws the level's entries afresh into a target of their own and compares the result with the
// level's picture byte by byte. The first pixel that differs is traced and thrown as an error;
// when no target can be had, the check is skipped.
void GLRenderer::Impl::checkLevel(Reuse& r, const Level& level) {
    const IntRect region = r.region;
    std::unique_ptr<RenderTarget> drawn;
    try {
        drawn = acquire(region.w, region.h);
    } catch (const runtime::Error&) {
        return;  // nothing to check against
    }
    // The copy keeps the current target's mapping, so replayed vertices land on the same pixels.
    // Its scissor, stencil, pending clear and run belong to the real target and are taken off.
    Target t = target();
    t.rt = drawn.get();
    t.framebuffer = drawn->framebuffer();
    t.scissor.reset();
    t.stencilDepth = 0;
    t.pendingClear.reset();
    t.reuse = nullptr;
    targets.push_back(t);
    bindTarget(t);
    clearTarget(r.clear.colour, r.clear.alpha);
    const int calls = stats.drawCalls;  // not the frame's
    replay(r, 0, std::min(level.n, r.held.size()));
    stats.drawCalls = calls;
    const std::size_t bytes = std::size_t(region.w) * std::size_t(region.h) * 4;
    std::vector<std::uint8_t> asDrawn(bytes), givenBack(bytes);
    gl::ReadPixels(0, 0, region.w, region.h, GL_RGBA, GL_UNSIGNED_BYTE, asDrawn.data());
    state.bindFramebuffer(level.picture->framebuffer());
    gl::ReadPixels(0, 0, region.w, region.h, GL_RGBA, GL_UNSIGNED_BYTE, givenBack.data());
    // The real target is bound again before anything can throw, so an error from the comparison
    // leaves the target stack as it was.
    targets.pop_back();
    bindTarget(target());
    release(std::move(drawn));
    for (std::size_t i = 0; i < bytes; i += 4) {
        if (std::memcmp(&asDrawn[i], &givenBack[i], 4) == 0) continue;
        auto colour = [](const std::uint8_t* p) {
            char text[16];
            std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", p[0], p[1], p[2], p[3]);
            return std::string(text);
        };
        std::shared_ptr<const DisplayObject> owner = r.owner.lock();
        std::string layer = !owner                      ? std::string("a layer whose owner is gone")
                            : dynamic_cast<const Stage*>(owner.get()) ? std::string("the stage's small picture")
                            : owner->name.empty()       ? std::string("the layer of an unnamed object")
                                                        : "the layer of \"" + owner->name + "\"";
        // The byte offset becomes a pixel: with a region 100 wide, offset 1,000 is pixel 250,
        // which is column 50 of row 2, moved by the region's corner.
        const int x = region.x + int(i / 4 % std::size_t(region.w)), y = region.y + int(i / 4 / std::size_t(region.w));
        const std::string message = "A picture given back differs from its draws: " + layer + ", frame " +
                                    std::to_string(frame) + ", pixel (" + std::to_string(x) + ", " +
                                    std::to_string(y) + "): given back " + colour(&givenBack[i]) + ", drawn " +
                                    colour(&asDrawn[i]) + " (premultiplied RGBA)";
        QV_TRACE(message);
        throw runtime::Error(message);
    }
}

void GLRenderer::Impl::putBack(Reuse& r, const RenderTarget& picture) {
    staging.swap(stagingAside);
    const ForTheRun busy(*this);  // its drawing leaves the run open
    prepareTarget(Use::Draw);  // the clear, the stencil's made or owed
    TextureSource s;
    s.tex = picture.texture();
    s.w = picture.width();
    s.h = picture.height();
    Draw d = defaultDraw(s, geom::Matrix(), geom::ColorTransform(), std::nullopt, 4, true);
    // The picture overwrites the region without blending, so its transparent pixels come through
    // as well.
    d.replace = true;
    if (d.program) {
        putQuad(r.region.x, r.region.y, r.region.w, r.region.h, 0, 0, 1, 1);
        issueDraw(d);
    }
    staging.swap(stagingAside);
}

// Fills the picture given, or a newly acquired one, with the target's present pixels. Null when no
// target can be had.
std::shared_ptr<RenderTarget> GLRenderer::Impl::takePicture(Reuse& r, std::shared_ptr<RenderTarget> picture) {
    if (!picture) {
        try {
            picture = acquire(r.region.w, r.region.h, true);
        } catch (const runtime::Error&) {
            return nullptr;  // the layer is drawn as it comes
        }
    }
    {
        // A clear still pending has to reach the target first, or the copy below would read older
        // pixels.
        const ForTheRun busy(*this);  // the run stays open
        prepareTarget(Use::Draw);
    }
    state.bindTexture(0, picture->texture());
    gl::CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, r.region.w, r.region.h);
    // Works once per request: the texel at the picture's corner is overwritten, a difference that
    // checkLevel can then report.
    if (spoilNextPicture) {
        spoilNextPicture = false;
        const std::uint8_t wrong[4] = {255, 0, 255, 255};
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, wrong);
    }
    return picture;
}

// Empties the entry but leaves it in the map, so openReuse can start over in the same place.
void GLRenderer::Impl::dropReuse(Reuse& r) {
    r.decisions.drop();
    r.held.clear();
    r.heldVertices.clear();
}

void GLRenderer::Impl::collectReuses() {
    for (auto it = reuses.begin(); it != reuses.end();) {
        Reuse& r = it->second;
        r.decisions.cut();  // a pass cut short leaves nothing open for the next
        r.held.clear();
        // A layer last used in pass 100 is kept through pass 220 and dropped in 221. Turning
        // reuseDraws off empties the map in the next collection.
        if (!options.reuseDraws || r.owner.expired() || r.lastUsed + 120 < frame) {
            dropReuse(r);
            it = reuses.erase(it);
        } else {
            ++it;
        }
    }
    // The limit covers the pictures of all layers together, so Decisions gets a way to visit every
    // layer's instead of one layer at a time.
    Decisions::keepWithin(
        [this](auto&& f) {
            for (auto& [owner, r] : reuses) f(r.decisions);
        },
        Decisions::kPictureBytes);
}

}  // namespace kit::display::opengl
