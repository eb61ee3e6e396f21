/*
 * Turns bitmaps and Cairo drawing, text included, into GL textures and draws them as quads. A
 * bitmap is uploaded by textureFor and bound with its filter and wrap by bindSource; text goes
 * from drawText through rasterise, which paints it into a Raster, to drawRaster and drawTexture.
 * Both ways keep their textures between calls and upload again only when the content or its
 * placement calls for it. Binds and deletes go through the shared state cache, which must know of
 * each one to stay right.
 */
#include <algorithm>
#include <cmath>

#include "kit/display/BitmapData.h"
#include "kit/display/opengl/GLRendererImpl.h"
#include "kit/text/TextField.h"
#include "runtime/Trace.h"

namespace kit::display::opengl {

GLRenderer::Impl::TextureEntry* GLRenderer::Impl::textureFor(int unit, const std::shared_ptr<BitmapData>& bitmap) {
    if (!bitmap || bitmap->isDisposed() || bitmap->get_width() <= 0 || bitmap->get_height() <= 0)
        return nullptr;
    TextureEntry& e = textures[bitmap.get()];
    // Entries are keyed by address, and a new bitmap can land where a dead one was. The weak owner
    // tells them apart; the texture name and its size stay, so the storage is used again when the
    // new bitmap measures the same.
    if (e.owner.lock() != bitmap) {
        e.owner = bitmap;
        e.version = 0;
        e.reported = false;
    }
    e.lastUsed = frame;
    int w = bitmap->get_width(), h = bitmap->get_height();
    if (w > maxTexture || h > maxTexture) {
        if (!e.reported)
            QV_TRACE("A bitmap of " + std::to_string(w) + " by " + std::to_string(h) +
                     " pixels is larger than the largest texture (" + std::to_string(maxTexture) +
                     " pixels a side) and is not drawn");
        e.reported = true;
        return nullptr;
    }
    if (!e.tex) gl::GenTextures(1, &e.tex);
    if (e.version != bitmap->get_version()) {
        std::vector<std::uint8_t> rgba = bitmap->__premultipliedRGBA();
        state.bindTexture(unit, e.tex);
        if (e.w == w && e.h == h) {
            gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        } else {
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            // No GL filter or wrap value is -1, so bindSource sends them all after new storage is
            // made.
            e.filter = e.wrapS = e.wrapT = -1;
        }
        e.w = w;
        e.h = h;
        e.serial = ++textureSerial;
        e.version = bitmap->get_version();
        bitmap->__clearDirty();
        ++stats.textureUploads;
    }
    return &e;
}

// Binds the source to the texture unit; answers false when there is nothing to bind.
bool GLRenderer::Impl::bindSource(int unit, const TextureSource& src, int& w, int& h) {
    if (src.bitmap) {
        TextureEntry* e = textureFor(unit, *src.bitmap);
        if (!e) return false;
        state.bindTexture(unit, e->tex);
        if (e->filter != src.filter) {
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, src.filter);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, src.filter);
            e->filter = src.filter;
        }
        if (e->wrapS != src.wrapS || e->wrapT != src.wrapT) {
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, src.wrapS);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, src.wrapT);
            e->wrapS = src.wrapS;
            e->wrapT = src.wrapT;
        }
        w = e->w;
        h = e->h;
        return true;
    }
    if (!src.tex) return false;
    // A plain texture name has no entry to remember its parameters, so all four are sent at each
    // bind.
    state.bindTexture(unit, src.tex);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, src.filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, src.filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, src.wrapS);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, src.wrapT);
    w = src.w;
    h = src.h;
    return true;
}

GLRenderer::Impl::TextureSource GLRenderer::Impl::sourceOf(const ShaderSnapshot::Input& in) {
    TextureSource s;
    // Only the address is kept, so the snapshot's input must outlive the source.
    s.bitmap = &in.bitmap;
    s.filter = glFilter(in.filter);
    glWrap(in.wrap, s.wrapS, s.wrapT);
    return s;
}

// Draws a texture of the renderer's over a device-space rectangle.
void GLRenderer::Impl::drawTexture(GLuint tex, int texW, int texH, const IntRect& r, double u1, double v1,
                                   const geom::ColorTransform& ct, std::optional<BlendMode> blend) {
    TextureSource s;
    s.tex = tex;
    s.w = texW;
    s.h = texH;
    Draw d = defaultDraw(s, geom::Matrix(), ct, blend, 4, true);
    if (!d.program) return;
    putQuad(r.x, r.y, r.w, r.h, 0, 0, u1, v1);
    submit(d);
}

// Rasterises what `paint` draws (in the space m maps to the device) into r's texture, unless r
// already holds that picture. Answers false when nothing is drawn.
bool GLRenderer::Impl::rasterise(const std::function<void(cairo_t*)>& paint, const geom::Matrix& m, Raster& r,
                                 bool reuse) {
    // Splits the offset into whole pixels and a fraction from 0 up to 1: -2.25 gives -3 and 0.75.
    // Only the fraction changes the pixels painted, so the whole part matters to the comparison
    // below only when the picture was cut to the view.
    double ftx = std::floor(m.tx), fty = std::floor(m.ty);
    double fx = m.tx - ftx, fy = m.ty - fty;
    IntRect view = target().rect();
    if (reuse && r.made && r.a == m.a && r.b == m.b && r.c == m.c && r.d == m.d && r.fx == fx && r.fy == fy &&
        (!r.bound || (r.tx == ftx && r.ty == fty && r.target == view))) {
        r.tx = ftx, r.ty = fty;  // the same picture, moved by whole pixels
        return r.w > 0;
    }

    // The key is written before painting and the size set to zero, so an empty result is
    // remembered too: the next reusing call with the same key answers false without painting.
    r.made = true;
    r.a = m.a, r.b = m.b, r.c = m.c, r.d = m.d, r.fx = fx, r.fy = fy, r.tx = ftx, r.ty = fty;
    r.target = view;
    r.bound = false;
    r.w = r.h = 0;

    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(recording);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, fx, fy);
    cairo_set_matrix(cr, &cm);
    paint(cr);
    cairo_destroy(cr);
    double ex = 0, ey = 0, ew = 0, eh = 0;
    cairo_recording_surface_ink_extents(recording, &ex, &ey, &ew, &eh);
    // Written as a negation so that NaN extents count as empty too.
    if (!(ew > 0) || !(eh > 0)) {
        cairo_surface_destroy(recording);
        return false;
    }
    IntRect box = touchedBy(geom::Rectangle(ex, ey, ew, eh));
    int limit = std::min(kRasterLimit, maxTexture);
    if (box.w > limit || box.h > limit) {
        // The recording's origin lies at ftx, fty in the device, so the view is moved into its
        // space: with ftx at -5000 and view.x at 0 the visible part starts at 5000. A picture cut
        // this way holds for this position and target only, which bound records.
        IntRect visible{clampInt(view.x - ftx), clampInt(view.y - fty), view.w, view.h};
        box = intersect(box, visible);
        box.w = std::min(box.w, limit);
        box.h = std::min(box.h, limit);
        r.bound = true;
    }
    if (box.empty()) {
        cairo_surface_destroy(recording);
        return false;
    }
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.w, box.h);
    cairo_t* out = cairo_create(image);
    cairo_set_source_surface(out, recording, -box.x, -box.y);
    cairo_paint(out);
    cairo_destroy(out);
    cairo_surface_flush(image);
    cairo_surface_destroy(recording);

    if (!r.tex) gl::GenTextures(1, &r.tex);
    state.bindTexture(0, r.tex);
    // Row length counts pixels and the stride counts bytes, four to a pixel: a stride of 40 gives
    // 10.
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, cairo_image_surface_get_stride(image) / 4);
    // Cairo keeps premultiplied ARGB in native 32-bit words.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, box.w, box.h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                   cairo_image_surface_get_data(image));
    // Back to tightly packed rows, which the uploads in textureFor rely on.
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    cairo_surface_destroy(image);
    ++stats.textureUploads;
    r.dx = box.x, r.dy = box.y, r.w = box.w, r.h = box.h;
    return true;
}

// Needs a raster for which rasterise answered true. The corner is the whole-pixel origin plus the
// ink's offset from it, so 11 and -2 put the left edge at 9.
void GLRenderer::Impl::drawRaster(const Raster& r, const geom::ColorTransform& ct,
                                  std::optional<BlendMode> blend) {
    IntRect at{clampInt(r.tx) + r.dx, clampInt(r.ty) + r.dy, r.w, r.h};
    drawTexture(r.tex, r.w, r.h, at, 1, 1, ct, blend);
}

void GLRenderer::Impl::dropRaster(Raster& r) {
    if (r.tex) state.deleteTextures(1, &r.tex);
    r = Raster();
}

void GLRenderer::Impl::drawText(const text::TextField& field, const geom::Matrix& m,
                                const geom::ColorTransform& ct, std::optional<BlendMode> blend) {
    TextEntry& e = texts[&field];
    std::shared_ptr<const DisplayObject> owner = field.weak_from_this().lock();
    // A field not held by a shared pointer has no owner to tell it from a later one at the same
    // address, so it starts afresh at every draw and is passed as not reusable below.
    if (e.owner.lock() != owner || !owner) {
        dropRaster(e.raster);
        e = TextEntry();
        e.owner = owner;
    }
    std::uint64_t version = field.renderVersion();
    if (e.version != version) {
        e.raster.made = false;
        e.version = version;
    }
    e.lastUsed = frame;
    // Whole device pixels, so moving the field reuses the picture; only its scale and turn count.
    geom::Matrix at = m;
    // 10.6 becomes 11 and 10.4 becomes 10, leaving rasterise a fraction of zero each time.
    at.tx = std::floor(m.tx + 0.5);
    at.ty = std::floor(m.ty + 0.5);
    if (rasterise([&](cairo_t* cr) { field.renderTo(cr); }, at, e.raster, !e.owner.expired()))
        drawRaster(e.raster, ct, blend);
}

}  // namespace kit::display::opengl
