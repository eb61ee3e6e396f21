/*
 * Holds a sub-state's background colour and paints it beneath the members on each draw. Under tile
 * rendering a background sprite carries the colour, while under blitting the cameras are filled
 * directly. The parent state does the opening and closing, and close only files a request with it.
 */
#include "quorvane/QvSubState.h"

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/system/QvBGSprite.h"
#include "runtime/Class.h"

namespace quorvane {

const runtime::Class& QvSubState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvSubState>("quorvane.QvSubState").parent<QvState>().factory().done();
    return c;
}
QV_REGISTER_CLASS(QvSubState)

QvSubState::QvSubState(int bgColor) {
    if (QvG::renderTile) _bgSprite = system::QvBGSprite::make();
    set_bgColor(bgColor);
}

QvSubState::~QvSubState() = default;

int QvSubState::set_bgColor(int color) {
    if (QvG::renderTile && _bgSprite) {
        // The top byte becomes the alpha: 0x80000000 gives 128 / 255, about 0.5. At alpha 0 the
        // sprite is hidden and draw skips it.
        _bgSprite->set_alpha(static_cast<double>((static_cast<unsigned>(color) >> 24) & 0xFF) / 255.0);
        _bgSprite->set_visible(_bgSprite->alpha > 0);
        _bgSprite->set_color(util::QvColor(color & 0xFFFFFF));
    }
    _bgColor = color;
    return color;
}

void QvSubState::close() {
    // Unless it is the one shown, a sub-state may not ask, or a replaced one would close its
    // successor.
    if (_parentState && _parentState->subState.get() == this) _parentState->closeSubState();
}

void QvSubState::draw() {
    if (QvG::renderBlit) {
        if (std::shared_ptr<QvCameraList> list = getCamerasLegacy()) {
            for (std::size_t i = 0; i < list->size(); ++i)
                if (QvCamera* camera = (*list)[i].get()) camera->fill(_bgColor);
        }
    } else if (_bgSprite && _bgSprite->visible) {
        _bgSprite->set_cameras(getCameras());
        _bgSprite->draw();
    }
    QvState::draw();
}

void QvSubState::destroy() {
    QvState::destroy();
    // Without a parent, a later close does nothing.
    _parentState = nullptr;
    openCallback = nullptr;
    closeCallback = nullptr;
    if (_bgSprite) _bgSprite->destroy();
    _bgSprite = nullptr;
}

}  // namespace quorvane
