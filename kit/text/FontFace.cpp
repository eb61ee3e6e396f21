#include "kit/text/FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include <hb.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

namespace kit::text {

namespace {

FT_Library freetype() {
    // One library for the life of the process: Cairo may release faces late, during its own
    // cache clean-up, and each release needs the library.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// Keeps the FreeType face and the bytes it reads alive for as long as Cairo uses the face.
struct CairoHolder {
    FT_Face face;
    FontBytes data;
};

const cairo_user_data_key_t kHolderKey{};

void releaseHolder(void* p) {
    auto* holder = static_cast<CairoHolder*>(p);
    FT_Done_Face(holder->face);
    delete holder;
}

void releaseBlobData(void* p) { delete static_cast<FontBytes*>(p); }

FT_Face openFreeType(const FontBytes& data, int index) {
    FT_Library lib = freetype();
    if (!lib || !data || data->empty()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lib, data->data(), static_cast<FT_Long>(data->size()), index, &face) != 0) {
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || face->num_glyphs <= 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

double roundPixels(double v) { return std::floor(v + 0.5); }

// Whether glyph 0, what the face draws for a character it lacks, draws anything. A glyph that does
// not load draws nothing either.
bool notdefHasInk(FT_Face face) {
    if (FT_Load_Glyph(face, 0, FT_LOAD_NO_SCALE) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    return slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points > 0;
}

// The capitals' height in font units: as the font states it, else the ink of its H, else a share
// of the ascender; kept within the em.
double capHeightUnits(FT_Face face) {
    double cap = 0;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->version >= 2) cap = os2->sCapHeight;
    const FT_UInt h = FT_Get_Char_Index(face, 'H');
    if (cap <= 0 && h != 0 && FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE) == 0) cap = face->glyph->metrics.horiBearingY;
    if (cap <= 0) cap = face->ascender * 0.7;
    return std::clamp(cap, face->units_per_EM / 10.0, static_cast<double>(face->units_per_EM));
}

}  // namespace

bool FontFace::probe(const FontBytes& data, int index, Info& info) {
    FT_Face face = openFreeType(data, index);
    if (!face) return false;
    info.family = face->family_name ? face->family_name : "";
    info.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    info.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    FT_Done_Face(face);
    return true;
}

std::unique_ptr<FontFace> FontFace::open(const FontBytes& data, int index, bool syntheticBold,
                                         bool syntheticItalic) {
    FT_Face ft = openFreeType(data, index);
    if (!ft) return nullptr;

    std::unique_ptr<FontFace> face(new FontFace());
    face->unitsPerEm_ = ft->units_per_EM;
    face->ascender_ = ft->ascender;
    face->descender_ = -static_cast<double>(ft->descender);
    face->underlinePosition_ = -static_cast<double>(ft->underline_position);
    face->underlineThickness_ =
        ft->underline_thickness > 0 ? ft->underline_thickness : ft->units_per_EM / 20.0;
    face->syntheticBold_ = syntheticBold;
    face->syntheticItalic_ = syntheticItalic;
    face->boxesMissing_ = !notdefHasInk(ft);
    if (face->boxesMissing_) face->capHeight_ = capHeightUnits(ft);

    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(ft, 0);
    auto* holder = new CairoHolder{ft, data};
    if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS ||
        cairo_font_face_set_user_data(cairoFace, &kHolderKey, holder, releaseHolder) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        releaseHolder(holder);
        return nullptr;
    }
    unsigned int synth = 0;
    if (syntheticBold) synth |= CAIRO_FT_SYNTHESIZE_BOLD;
    if (syntheticItalic) synth |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    if (synth) cairo_ft_font_face_set_synthesize(cairoFace, synth);
    face->cairo_ = cairoFace;

    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(data->data()), static_cast<unsigned int>(data->size()),
                       HB_MEMORY_MODE_READONLY, new FontBytes(data), releaseBlobData);
    face->hbFace_ = hb_face_create(blob, static_cast<unsigned int>(index));
    hb_blob_destroy(blob);
    return face;
}

FontFace::~FontFace() {
    for (auto& [scale, font] : shapingFonts_) hb_font_destroy(font);
    if (hbFace_) hb_face_destroy(hbFace_);
    if (cairo_) cairo_font_face_destroy(cairo_);
}

hb_font_t* FontFace::shapingFont(double size) {
    const long scale = std::lround(size * 64.0);
    auto it = shapingFonts_.find(scale);
    if (it != shapingFonts_.end()) return it->second;
    hb_font_t* font = hb_font_create(hbFace_);
    hb_font_set_scale(font, static_cast<int>(scale), static_cast<int>(scale));
    shapingFonts_.emplace(scale, font);
    return font;
}

double FontFace::ascent(double size) const { return roundPixels(ascender_ * size / unitsPerEm_); }
double FontFace::descent(double size) const { return roundPixels(descender_ * size / unitsPerEm_); }
double FontFace::underlinePosition(double size) const { return underlinePosition_ * size / unitsPerEm_; }
double FontFace::underlineThickness(double size) const {
    return std::max(1.0, roundPixels(underlineThickness_ * size / unitsPerEm_));
}

FontFace::MissingBox FontFace::missingBox(double size) const {
    // As tall as the capitals, half as wide, with a stroke an eighth of its height and that much
    // room on either side; whole pixels keep its lines crisp.
    MissingBox box;
    box.height = std::max(1.0, roundPixels(capHeight_ * size / unitsPerEm_));
    box.stroke = std::max(1.0, roundPixels(box.height / 8));
    box.width = std::max(roundPixels(box.height / 2), 2 * box.stroke + 1);
    box.left = box.stroke;
    box.advance = box.width + 2 * box.stroke;
    return box;
}

}  // namespace kit::text
