#pragma once

#include <optional>

#include "kit/display/BlendMode.h"
#include "kit/geom/ColorTransform.h"
#include "kit/geom/Matrix.h"
#include "kit/geom/Rectangle.h"

typedef struct _cairo cairo_t;

namespace kit::display {

class BitmapData;
class DisplayObject;

// Draws display trees on the CPU with Cairo: what BitmapData::draw does with a display object.
class SoftwareRenderer {
public:
    // Renders source (its own placement, alpha, colour transform and blend mode left out) and its
    // children into target, then applies the colour transform and blend mode of the call.
    static void draw(BitmapData& target, const DisplayObject& source, const geom::Matrix& matrix,
                     const geom::ColorTransform* colorTransform, BlendMode blendMode,
                     const geom::Rectangle* clipRect, bool smoothing);

    // Renders an object and its subtree into cr with the given matrix from the object's space; the
    // root's own alpha, colour transform, blend mode, visibility and scroll rectangle are left out.
    static void renderTree(const DisplayObject& root, cairo_t* cr, const geom::Matrix& matrix,
                           bool smoothing);

private:
    static void renderObject(const DisplayObject& object, cairo_t* cr, const geom::Matrix& matrix,
                             bool smoothing, bool isRoot);
};

}  // namespace kit::display
