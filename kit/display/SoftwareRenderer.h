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

/// Draws display trees on the CPU with Cairo: what BitmapData::draw does with a display object. The
/// picture follows the GPU renderer's rules: colour transforms and alpha multiply down the tree into
/// each object, a container with a blend mode is blended as one, and BlendMode::LAYER is the one way
/// to fade and colour a container as one; scroll rectangles clip whole pixels by their centres.
class SoftwareRenderer {
public:
    /// Renders source (its own placement, alpha, colour transform and blend mode left out) and its
    /// children into target. Without a colour transform or blend mode of the call the tree is drawn
    /// onto the target's pixels, so its objects blend with them; with either it is drawn apart and
    /// then put down through them.
    static void draw(BitmapData& target, const DisplayObject& source, const geom::Matrix& matrix,
                     const geom::ColorTransform* colorTransform, BlendMode blendMode,
                     const geom::Rectangle* clipRect, bool smoothing);

    /// Renders an object and its subtree into cr with the given matrix from the object's space; the
    /// root's own alpha, colour transform, blend mode, visibility and scroll rectangle are left out.
    static void renderTree(const DisplayObject& root, cairo_t* cr, const geom::Matrix& matrix,
                           bool smoothing);

private:
    static void renderObject(const DisplayObject& object, cairo_t* cr, const geom::Matrix& matrix,
                             const geom::ColorTransform& parentCT, bool smoothing, bool isRoot);
    /// The object's own content (not its children) with its colour transform and blend mode.
    static void renderContent(const DisplayObject& object, cairo_t* cr, const geom::ColorTransform& ct,
                              std::optional<BlendMode> blend, bool smoothing);
};

}  // namespace kit::display
