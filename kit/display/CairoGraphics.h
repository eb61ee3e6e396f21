#pragma once

#include "kit/display/BlendMode.h"
#include "kit/display/Graphics.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace kit::display {

/// Plays Graphics records with Cairo. Fills use the even-odd rule and are drawn when the fill ends,
/// under the lines drawn while it was open. Triangles and quads are drawn without anti-aliasing, so
/// that neighbours meet without seams and bitmap pixels land whole; under a bitmap fill they are
/// textured in software, under a shader fill with the shader's "bitmap" input (other shader effects
/// need the GPU). Under an override of subtract or invert, what follows is drawn apart and blended
/// into what lies below as one picture when the override ends.
class CairoGraphics {
public:
    /// Draws into cr, whose matrix maps the drawing's space to the target; smoothing forces bitmap
    /// interpolation.
    static void render(const Graphics& graphics, cairo_t* cr, bool smoothing);
    /// Whether the point (in the drawing's space) lies in a filled area, on a line, or in a triangle or
    /// quad.
    static bool hitTest(const Graphics& graphics, double x, double y);
    /// Puts a picture (a popped group, placed for cr's matrix) over cr's target with the blend mode at
    /// the opacity; subtract and invert, which Cairo has no operator for, are blended pixel by pixel.
    static void paintBlended(cairo_t* cr, cairo_pattern_t* pattern, std::optional<BlendMode> mode,
                             double alpha);
    /// The Cairo operator of a blend mode; over for subtract and invert (see paintBlended), for layer
    /// and shader.
    static int cairoOperator(std::optional<BlendMode> mode);
    /// The same matrix in Cairo's form.
    static cairo_matrix_t toCairo(const geom::Matrix& m);
};

}  // namespace kit::display
