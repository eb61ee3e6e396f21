/*
 * Covers each visible camera's view by scaling one pixel with a matrix, so the graphic need not be
 * remade when a view changes size.
 */
#include "quorvane/system/QvBGSprite.h"

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Class.h"

namespace quorvane::system {

const runtime::Class& QvBGSprite::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvBGSprite>("quorvane.system.QvBGSprite").parent<QvSprite>().done();
    return c;
}
QV_REGISTER_CLASS(QvBGSprite)

std::shared_ptr<QvBGSprite> QvBGSprite::make() { return makeAs<QvBGSprite>(0, 0, Asset()); }

void QvBGSprite::init(double x, double y, const Asset& graphic) {
    QvSprite::init(x, y, graphic);
    // Replaces whatever graphic was passed in. The fresh key keeps this pixel apart from other
    // sprites' graphics.
    makeGraphic(1, 1, util::QvColor(static_cast<int>(0xFFFFFFFFu)), true,
                QvG::bitmap->getUniqueKey("bg_graphic_"));
    scrollFactor->set(0, 0);
}

void QvBGSprite::draw() {
    std::shared_ptr<QvCameraList> list = getCamerasLegacy();
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        QvCamera* camera = (*list)[i].get();
        if (!camera || !camera->visible || !camera->exists) continue;
        // The matrix is reused for each camera; without the reset the scales would multiply.
        _matrix.identity();
        // The source is 1 by 1, so the scale is the size itself: a view 640 wide gives 641.
        // Translating afterwards keeps the margins unscaled.
        _matrix.scale(camera->get_viewWidth() + 1, camera->get_viewHeight() + 1);
        _matrix.translate(camera->get_viewMarginLeft(), camera->get_viewMarginTop());
        camera->drawPixels(frame.get(), nullptr, _matrix, &colorTransform);
    }
}

}  // namespace quorvane::system
