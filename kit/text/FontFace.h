#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct hb_face_t hb_face_t;
typedef struct hb_font_t hb_font_t;

namespace kit::text {

using FontBytes = std::shared_ptr<const std::vector<unsigned char>>;

// One usable face of a font: FreeType reads it, HarfBuzz shapes with it and Cairo draws it. A face
// may carry synthetic bold or slant for a family that has no such style of its own.
class FontFace {
public:
    struct Info {
        std::string family;
        bool bold = false;
        bool italic = false;
    };

    // Opens face `index` of the font data; null when the data is not a scalable font.
    static std::unique_ptr<FontFace> open(const FontBytes& data, int index, bool syntheticBold,
                                          bool syntheticItalic);
    // Reads the family and style of a font without keeping it open; false when it is no font.
    static bool probe(const FontBytes& data, int index, Info& info);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The HarfBuzz font at a pixel size (advances in 1/64 pixel), kept for later layouts.
    hb_font_t* shapingFont(double size);
    cairo_font_face_t* cairoFace() const { return cairo_; }

    // Line metrics in pixels at a size, rounded to whole pixels so that baselines sit on rows.
    double ascent(double size) const;
    double descent(double size) const;
    double underlinePosition(double size) const;  // below the baseline, in pixels
    double underlineThickness(double size) const;
    // Extra advance of every glyph drawn with synthetic bold.
    double emboldenAdvance(double size) const { return syntheticBold_ ? size / 24.0 : 0.0; }

    // The hollow box drawn for a character the face lacks, in whole pixels at a size: its own
    // advance, its outline's left from the pen, its outline's size and the outline's stroke.
    struct MissingBox {
        double advance = 0;
        double left = 0;
        double width = 0;
        double height = 0;
        double stroke = 0;
    };
    // Whether a character the face lacks must be drawn as a MissingBox: the face's own glyph for it
    // (glyph 0) has no ink, so drawing that glyph would show nothing.
    bool boxesMissing() const { return boxesMissing_; }
    MissingBox missingBox(double size) const;

    bool syntheticBold() const { return syntheticBold_; }
    bool syntheticItalic() const { return syntheticItalic_; }

private:
    FontFace() = default;

    hb_face_t* hbFace_ = nullptr;
    cairo_font_face_t* cairo_ = nullptr;
    std::map<long, hb_font_t*> shapingFonts_;
    double unitsPerEm_ = 1000;
    double ascender_ = 800;
    double descender_ = 200;
    double underlinePosition_ = 100;
    double underlineThickness_ = 50;
    double capHeight_ = 700;
    bool boxesMissing_ = false;
    bool syntheticBold_ = false;
    bool syntheticItalic_ = false;
};

}  // namespace kit::text
