#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "kit/display/BitmapData.h"
#include "kit/display/DisplayObject.h"
#include "kit/display/opengl/GLRendererImpl.h"
#include "runtime/Error.h"

namespace kit::display::opengl {

namespace {

// A picture is taken only for a start that saves at least this many vertices a frame: the copy
// costs a pass of the layer in the frame it is taken.
constexpr std::size_t kWorthVertices = 256;
// Levels kept for a look (at least 2): the shortest, what changes least, stays among them.
constexpr std::size_t kLevels = 3;
// Looks kept for a layer (at most 32), the one given back longest ago making room; and the most
// its pictures may take together, bytes, which a large layer meets first.
constexpr std::size_t kLooks = 8;
constexpr std::size_t kPictureBytes = std::size_t(32) << 20;
// A description's bytes besides its vertices, as most draws have them.
constexpr std::size_t kDescribedBesides = 512;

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
    void values(const std::vector<double>* v) {
        put(std::uint64_t(v ? v->size() : ~std::uint64_t(0)));
        if (v && !v->empty()) put(v->data(), v->size() * sizeof(double));
    }
};

}  // namespace

bool GLRenderer::Impl::reuseFromEnvironment() {
    const char* v = std::getenv("KIT_REUSE_DRAWS");
    return !v || std::strcmp(v, "0") != 0;
}

bool GLRenderer::Impl::DrawList::same(std::size_t i, const DrawList& o, std::size_t j) const {
    const auto& a = *draws[i];
    const auto& b = *o.draws[j];
    return &a == &b || (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0);
}

void GLRenderer::Impl::DrawList::share(std::size_t i, const Description& d) {
    if (draws[i] == d) return;
    if (draws[i].use_count() == 1 && bytes.empty()) {
        bytes.swap(*draws[i]);
        bytes.clear();
    }
    draws[i] = d;
}

void GLRenderer::Impl::DrawList::endDraw(std::size_t drawVertices) {
    vertices.push_back(verticesBefore(size()) + drawVertices);
    draws.push_back(std::make_shared<std::vector<std::uint8_t>>(std::move(bytes)));
    bytes.clear();
}

void GLRenderer::Impl::DrawList::keepFirst(std::size_t n) {
    bytes.clear();
    if (n >= draws.size()) return;
    draws.resize(n);
    vertices.resize(n);
}

void GLRenderer::Impl::openReuse(Target& t, const DisplayObject& owner) {
    std::shared_ptr<const DisplayObject> self = owner.weak_from_this().lock();
    if (!self) return;
    Reuse& r = reuses[&owner];
    if (r.lastUsed == frame) return;  // drawn twice in one pass: the first layer has the run
    if (r.owner.lock() != self || r.region != t.rect()) {
        dropReuse(r);
        r.owner = self;
        r.region = t.rect();
    }
    r.lastUsed = frame;
    r.open = true;
    r.holding = !r.looks.empty();
    r.following = (std::uint32_t(1) << r.looks.size()) - 1;
    r.givenBack = 0;
    r.owed = nullptr;
    r.failedAt = npos;
    r.sameAsLast = r.last.size() > 0;
    r.now.clear();
    r.held.clear();
    r.heldVertices.clear();
    t.reuse = &r;
}

GLRenderer::Impl::Reuse* GLRenderer::Impl::openRun() {
    if (reuseBusy || targets.empty()) return nullptr;
    Reuse* r = targets.back().reuse;
    return r && r->open ? r : nullptr;
}

// Held draws are drawn later, under the clip then in effect: only under one that cuts nothing.
bool GLRenderer::Impl::unclipped() const {
    const Target& t = target();
    return (!t.scissor || *t.scissor == t.rect()) && t.stencilDepth == 0;
}

bool GLRenderer::Impl::describe(const Draw& d, DrawList& list) {
    if (!unclipped() || !d.program) return false;
    list.bytes.clear();
    // Each description is a buffer of its own: room for the vertices at once, not grown to them.
    list.bytes.reserve(kDescribedBesides + d.vertices * 4 * sizeof(float));
    Writer w{list.bytes};
    auto fail = [&] {
        list.bytes.clear();
        return false;
    };
    GLProgram& p = *d.program;
    w.put(HeldDraw::Kind::Draw);
    w.put(p.serial());
    w.put(d.vertices);
    w.put(std::uint8_t(d.quads | d.replace << 1));
    w.put(d.blend ? int(*d.blend) : -1);
    const double m[6] = {d.matrix.a, d.matrix.b, d.matrix.c, d.matrix.d, d.matrix.tx, d.matrix.ty};
    w.put(m);
    const double ct[8] = {d.ct.redMultiplier, d.ct.greenMultiplier, d.ct.blueMultiplier, d.ct.alphaMultiplier,
                          d.ct.redOffset,     d.ct.greenOffset,     d.ct.blueOffset,     d.ct.alphaOffset};
    w.put(ct);
    // Textures as issueDraw binds them, uploaded first: a held draw's bitmap is already up to date
    // (pictures do not change while a tree is drawn), so the upload cannot change what it draws.
    int unit = 0;
    for (const auto& u : p.uniforms()) {
        if (u.type != GL_SAMPLER_2D) continue;
        const int at = unit++;
        const ShaderSnapshot::Input* in = d.params ? d.params->input(u.name) : nullptr;
        TextureSource src;
        if (u.name == "bitmap" && d.bitmap)
            src = *d.bitmap;
        else if (in && in->bitmap)
            src = sourceOf(*in);
        else {
            w.put(std::uint64_t(0));
            continue;
        }
        if (!src.bitmap || !*src.bitmap) return fail();
        const TextureEntry* e = textureFor(at, *src.bitmap);
        if (!e) return fail();
        w.put(e->serial);
        const GLint modes[3] = {src.filter, src.wrapS, src.wrapT};
        w.put(modes);
    }
    // The shader's own values: one left unset keeps what the program had, which no list records.
    for (const auto& u : p.uniforms()) {
        if (u.type == GL_SAMPLER_2D || u.name.rfind("kit_", 0) == 0) continue;
        const std::vector<double>* v = d.params ? parameterValues(*d.params, u.name, valueScratch) : nullptr;
        if (!v) return fail();
        w.values(v);
    }
    for (const auto& a : p.attributes()) {
        if (a.name.rfind("kit_", 0) == 0 || a.location < 0) continue;
        w.values(d.params ? parameterValues(*d.params, a.name, valueScratch) : nullptr);
    }
    if (staging.size() < d.vertices * 4) return fail();
    w.put(staging.data(), d.vertices * 4 * sizeof(float));
    list.endDraw(d.vertices);
    return true;
}

bool GLRenderer::Impl::reuseDraw(Reuse& r, const Draw& d) {
    if (!describe(d, r.now)) {
        closeReuse(r);
        return false;
    }
    HeldDraw h;
    h.draw = d;
    if (d.bitmap && d.bitmap->bitmap) h.bitmap = *d.bitmap->bitmap;
    return reuseTaken(r, std::move(h), d.vertices * 4);
}

bool GLRenderer::Impl::reuseSolid(Reuse& r, std::size_t vertices, bool quads, const geom::Matrix& m,
                                  const float* rgba, std::optional<BlendMode> blend) {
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
    r.now.bytes.reserve(kDescribedBesides + vertices * 2 * sizeof(float));
    Writer w{r.now.bytes};
    w.put(h.kind);
    w.put(vertices);
    w.put(quads);
    w.put(blend ? int(*blend) : -1);
    const double mm[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    w.put(mm);
    w.put(h.rgba);
    w.put(staging.data(), vertices * 2 * sizeof(float));
    r.now.endDraw(vertices);
    return reuseTaken(r, std::move(h), vertices * 2);
}

bool GLRenderer::Impl::reuseClear(Reuse& r, const IntRect& box, const float* rgba) {
    if (!unclipped()) {
        closeReuse(r);
        return false;
    }
    HeldDraw h;
    h.kind = HeldDraw::Kind::Clear;
    h.box = box;
    std::copy(rgba, rgba + 4, h.rgba);
    Writer w{r.now.bytes};
    w.put(h.kind);
    w.put(box);
    w.put(h.rgba);
    r.now.endDraw(0);  // a clear costs next to nothing
    return reuseTaken(r, std::move(h), 0);
}

bool GLRenderer::Impl::reuseTaken(Reuse& r, HeldDraw&& h, std::size_t floats) {
    payOwed(r);
    const std::size_t i = r.now.size() - 1;
    // Compared with the looks first: last frame's draw is then most often the same description.
    std::uint32_t still = 0;
    std::size_t furthest = 0;
    if (r.holding) {
        for (std::size_t k = 0; k < r.looks.size(); ++k) {
            const DrawList& kept = r.looks[k].kept;
            if ((r.following >> k & 1) && i < kept.size() && kept.same(i, r.now, i)) {
                r.now.share(i, kept.draws[i]);
                still |= std::uint32_t(1) << k;
                furthest = std::max(furthest, kept.size());
            }
        }
    }
    const bool asLast = r.sameAsLast && i < r.last.size() && r.last.same(i, r.now, i);
    if (asLast && !still) r.now.share(i, r.last.draws[i]);
    if (r.holding) {
        if (still) {
            if (!asLast) r.sameAsLast = false;  // a kept start still serves: nothing to learn
            r.following = still;
            h.begin = r.heldVertices.size();
            r.heldVertices.insert(r.heldVertices.end(), staging.begin(),
                                  staging.begin() + std::ptrdiff_t(floats));
            h.end = r.heldVertices.size();
            r.held.push_back(std::move(h));
            if (i + 1 == furthest) fallBack(r, i + 1);  // every look followed ends here
            return true;
        }
        fallBack(r, i);
        payOwed(r);
    }
    if (r.sameAsLast && !asLast) {
        r.sameAsLast = false;
        learn(r, i, false);
    }
    return false;
}

void GLRenderer::Impl::touch() {
    if (targets.empty()) return;
    Reuse* r = targets.back().reuse;
    if (r && r->open) closeReuse(*r);
}

void GLRenderer::Impl::closeReuse(Reuse& r, bool layerEnds) {
    r.open = false;
    if (r.holding) fallBack(r, r.now.size());
    if (!layerEnds) payOwed(r);
    if (r.sameAsLast && r.now.size() <= r.last.size()) learn(r, r.now.size(), layerEnds);
    std::swap(r.last, r.now);
    r.now.clear();
}

void GLRenderer::Impl::fallBack(Reuse& r, std::size_t at) {
    r.holding = false;
    r.failedAt = at;
    Look* from = nullptr;
    const Level* covered = nullptr;
    for (std::size_t k = 0; k < r.looks.size(); ++k) {
        if (!(r.following >> k & 1)) continue;
        for (const Level& l : r.looks[k].levels)
            if (l.n <= at && (!covered || l.n > covered->n)) from = &r.looks[k], covered = &l;
    }
    if (covered) giveBack(r, *from, *covered);
    if (r.held.size() > r.givenBack) {
        payOwed(r);
        replayHeld(r, r.givenBack);
    }
    r.held.clear();
    r.heldVertices.clear();
}

void GLRenderer::Impl::replayHeld(Reuse& r, std::size_t first) {
    staging.swap(stagingAside);  // the caller's vertices, kept
    const ForTheRun busy(*this);  // its drawing leaves the run open
    for (std::size_t k = first; k < r.held.size(); ++k) {
        HeldDraw& h = r.held[k];
        staging.assign(r.heldVertices.begin() + std::ptrdiff_t(h.begin),
                       r.heldVertices.begin() + std::ptrdiff_t(h.end));
        switch (h.kind) {
            case HeldDraw::Kind::Draw: {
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
                issueSolid(h.draw.vertices, h.quads, h.matrix, h.rgba, h.blend, true);
                break;
            case HeldDraw::Kind::Clear:
                clearNow(h.box, h.rgba);
                break;
        }
    }
    staging.swap(stagingAside);
    r.held.clear();
    r.heldVertices.clear();
}

void GLRenderer::Impl::giveBack(Reuse& r, Look& look, const Level& level) {
    if (&level == &look.levels.back()) look.lastUsed = frame;  // the look itself, not a start it shares
    drawsReused += int(level.n);
    r.holding = false;
    r.givenBack = level.n;
    r.owed = level.picture.get();
}

void GLRenderer::Impl::payOwed(Reuse& r) {
    if (!r.owed) return;
    const RenderTarget& picture = *r.owed;
    r.owed = nullptr;
    staging.swap(stagingAside);
    const ForTheRun busy(*this);  // its drawing leaves the run open
    makePendingClear();  // the stencil too
    TextureSource s;
    s.tex = picture.texture();
    s.w = picture.width();
    s.h = picture.height();
    Draw d = defaultDraw(s, geom::Matrix(), geom::ColorTransform(), std::nullopt, 4, true);
    d.replace = true;
    if (d.program) {
        putQuad(r.region.x, r.region.y, r.region.w, r.region.h, 0, 0, 1, 1);
        issueDraw(d);
    }
    staging.swap(stagingAside);
}

void GLRenderer::Impl::learn(Reuse& r, std::size_t n, bool wholeLayer) {
    // Nothing is held here: the layer holds exactly the first n draws, or owes a level of them. A
    // picture of the whole layer saves the layer's pass, whatever it holds.
    if (n <= r.givenBack) return;
    if (!wholeLayer && r.now.verticesBefore(n) - r.now.verticesBefore(r.givenBack) < kWorthVertices) return;
    payOwed(r);
    // The look the picture goes to: one this frame is, up to n, takes it as a level; one this
    // frame was all of, then more, is extended; otherwise it starts a look of its own.
    Look* look = nullptr;
    bool extend = false, fresh = false;
    std::size_t best = 0;
    for (std::size_t k = 0; k < r.looks.size(); ++k) {
        if (!(r.following >> k & 1)) continue;
        Look& l = r.looks[k];
        const std::size_t alike = std::min(r.failedAt, l.kept.size());
        if (n <= alike && (!look || extend || alike > best)) {
            look = &l, extend = false, best = alike;
        } else if (alike == l.kept.size() && (!look || (extend && alike > best))) {
            look = &l, extend = true, best = alike;
        }
    }
    // A picture no other level shares is taken again for the new one, or let go.
    std::shared_ptr<RenderTarget> picture;
    auto drop = [&](Look& from, std::size_t k) {
        std::shared_ptr<RenderTarget> p = std::move(from.levels[k].picture);
        from.levels.erase(from.levels.begin() + std::ptrdiff_t(k));
        if (p.use_count() > 1) return;
        if (picture)
            state.forgetTexture(p->texture());
        else
            picture = std::move(p);
    };
    if (!look) {
        // A new look shares the pictures of the levels it starts with, from the look it followed
        // furthest.
        std::vector<Level> shared;
        for (std::size_t k = 0; k < r.looks.size(); ++k) {
            if (!(r.following >> k & 1)) continue;
            std::vector<Level> alike;
            for (const Level& l : r.looks[k].levels)
                if (l.n <= std::min(r.failedAt, n - 1)) alike.push_back(l);
            if (!alike.empty() && (shared.empty() || alike.back().n > shared.back().n)) shared = alike;
        }
        if (r.looks.size() >= kLooks) {
            auto oldest = std::min_element(r.looks.begin(), r.looks.end(), [](const Look& a, const Look& b) {
                return a.lastUsed < b.lastUsed;
            });
            while (!oldest->levels.empty()) drop(*oldest, oldest->levels.size() - 1);
            r.looks.erase(oldest);
        }
        r.looks.emplace_back();
        look = &r.looks.back();
        look->levels = std::move(shared);
        extend = fresh = true;
    }
    if (look->levels.size() >= kLevels) drop(*look, 1);  // the shortest (what changes least) stays
    if (!picture) {
        try {
            picture = acquire(r.region.w, r.region.h, true);
        } catch (const runtime::Error&) {
            if (fresh) r.looks.pop_back();
            return;  // the layer is drawn as it comes
        }
    }
    state.bindTexture(0, picture->texture());
    gl::CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, r.region.w, r.region.h);
    auto at = std::find_if(look->levels.begin(), look->levels.end(), [n](const Level& l) { return l.n > n; });
    look->levels.insert(at, Level{n, std::move(picture)});
    look->lastUsed = frame;
    const std::size_t pictureBytes = std::size_t(r.region.w) * std::size_t(r.region.h) * 4;
    const std::size_t allowed = std::max<std::size_t>(kLevels, kPictureBytes / pictureBytes);
    auto pictures = [&] {
        std::vector<const RenderTarget*> seen;
        for (const Look& l : r.looks)
            for (const Level& v : l.levels)
                if (std::find(seen.begin(), seen.end(), v.picture.get()) == seen.end())
                    seen.push_back(v.picture.get());
        return seen.size();
    };
    while (r.looks.size() > 1 && pictures() > allowed) {
        std::size_t oldest = look == &r.looks[0] ? 1 : 0;
        for (std::size_t k = 0; k < r.looks.size(); ++k)
            if (&r.looks[k] != look && r.looks[k].lastUsed < r.looks[oldest].lastUsed) oldest = k;
        Look& gone = r.looks[oldest];
        for (Level& v : gone.levels) {
            if (v.picture.use_count() == 1) state.forgetTexture(v.picture->texture());
            v.picture.reset();
        }
        const bool before = oldest < std::size_t(look - r.looks.data());
        r.looks.erase(r.looks.begin() + std::ptrdiff_t(oldest));
        if (before) --look;
    }
    if (extend) {
        DrawList& kept = look->kept;
        kept.draws.assign(r.now.draws.begin(), r.now.draws.begin() + std::ptrdiff_t(n));
        kept.vertices.assign(r.now.vertices.begin(), r.now.vertices.begin() + std::ptrdiff_t(n));
    }
    r.givenBack = n;  // what the layer now holds is kept
}

void GLRenderer::Impl::dropReuse(Reuse& r) {
    for (Look& look : r.looks)
        for (Level& l : look.levels) {
            if (l.picture.use_count() == 1) state.forgetTexture(l.picture->texture());
            l.picture.reset();
        }
    r.looks.clear();
    r.last.clear();
    r.now.clear();
    r.held.clear();
    r.heldVertices.clear();
    r.open = r.holding = false;
    r.owed = nullptr;
}

void GLRenderer::Impl::collectReuses() {
    for (auto it = reuses.begin(); it != reuses.end();) {
        Reuse& r = it->second;
        r.open = false;  // a pass cut short leaves nothing open for the next
        r.held.clear();
        if (!reuseDraws || r.owner.expired() || r.lastUsed + 120 < frame) {
            dropReuse(r);
            it = reuses.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kit::display::opengl
