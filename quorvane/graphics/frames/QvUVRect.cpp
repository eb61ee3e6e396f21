/*
 * Fills and reads pooled rectangles whose width and height slots hold the right and bottom edges,
 * with both copy methods going through set so that meaning carries over.
 */
#include "quorvane/graphics/frames/QvUVRect.h"

#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/util/LabelValuePair.h"
#include "quorvane/util/QvStringUtil.h"

namespace quorvane::graphics::frames {

math::QvRect* QvUVRect::get(double left, double top, double right, double bottom) {
    return math::QvRect::get(left, top, right, bottom);
}

void QvUVRect::set(math::QvRect* uv, double left, double top, double right, double bottom) {
    uv->x = left;
    uv->y = top;
    uv->width = right;
    uv->height = bottom;
}

// Each edge is divided by the graphic's size on its axis, the far edges after adding the extent: a
// rect at 64, 32 of 32 by 16 on a 128 by 64 graphic gives 0.5, 0.5, 0.75, 0.75. A null graphic
// counts as size 0.
void QvUVRect::setFromFrameRect(math::QvRect* uv, const math::QvRect* rect, const QvGraphic* graphic) {
    const double width = graphic ? graphic->width : 0;
    const double height = graphic ? graphic->height : 0;
    set(uv, rect->x / width, rect->y / height, (rect->x + rect->width) / width,
        (rect->y + rect->height) / height);
}

void QvUVRect::copyTo(const math::QvRect* uv, math::QvRect* target) {
    set(target, uv->x, uv->y, uv->width, uv->height);
}

void QvUVRect::copyFrom(math::QvRect* uv, const math::QvRect* source) {
    set(uv, source->x, source->y, source->width, source->height);
}

std::string QvUVRect::toString(const math::QvRect* uv) {
    using util::LabelValuePair;
    return util::QvStringUtil::getDebugString(
        {LabelValuePair::weak("l", uv->x), LabelValuePair::weak("t", uv->y),
         LabelValuePair::weak("r", uv->width), LabelValuePair::weak("b", uv->height)});
}

}  // namespace quorvane::graphics::frames
