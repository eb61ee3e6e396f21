#include "quorvane/graphics/tile/QvDrawBaseItem.h"

#include "kit/display/Graphics.h"
#include "kit/display/ShaderInput.h"
#include "kit/display/ShaderParameter.h"
#include "kit/display/Sprite.h"
#include "quorvane/QvCamera.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "runtime/Error.h"

namespace quorvane::graphics::tile {

int QvDrawBaseItem::drawCalls = 0;

int QvDrawBaseItem::blendToInt(std::optional<kit::display::BlendMode>) { return 0; }

void QvDrawBaseItem::reset() {
    next = nullptr;
    graphics = nullptr;
    antialiasing = false;
}

void QvDrawBaseItem::dispose() {
    next = nullptr;
    graphics = nullptr;
    type = std::nullopt;
}

void QvDrawBaseItem::render(QvCamera&) { ++drawCalls; }

void QvDrawBaseItem::addQuad(const frames::QvFrame&, const math::QvMatrix&,
                             const kit::geom::ColorTransform*) {}

int QvDrawBaseItem::get_numVertices() const { return 0; }

int QvDrawBaseItem::get_numTriangles() const { return 0; }

void QvDrawBaseItem::setParameterValue(kit::display::ShaderParameter<bool>& parameter, bool value) {
    if (!parameter.value) parameter.value.emplace();
    if (parameter.value->empty())
        parameter.value->push_back(value);
    else
        (*parameter.value)[0] = value;
}

// The shader a batch draws with, its own or else its graphic's, reading the graphic's bitmap with
// the camera's or the batch's smoothing.
std::shared_ptr<QvGraphicsShader> QvDrawBaseItem::prepareShader(const std::shared_ptr<QvGraphicsShader>& own,
                                                                QvCamera& camera) const {
    std::shared_ptr<QvGraphicsShader> shader = own ? own : graphics ? graphics->shader : nullptr;
    if (!shader)
        throw runtime::Error("Attempted to render an invalid QvDrawItem, did you destroy a cached sprite?");
    if (shader->bitmap) {
        using kit::display3D::Context3DTextureFilter;
        shader->bitmap->input = graphics ? graphics->bitmap : nullptr;
        shader->bitmap->filter = (camera.antialiasing || antialiasing) ? Context3DTextureFilter::LINEAR
                                                                       : Context3DTextureFilter::NEAREST;
    }
    return shader;
}

// The camera's canvas, filling with the shader in the batch's blend; the batch draws its shapes
// between this and endFill, in one call that plays with the fill's values as they are (the batch
// changes nothing of the shader in between).
kit::display::Graphics& QvDrawBaseItem::beginFill(QvCamera& camera,
                                                  const std::shared_ptr<QvGraphicsShader>& shader) {
    kit::display::Graphics& g = camera.canvas->get_graphics();
    g.overrideBlendMode(blend);
    g.__beginShaderFillForOneDraw(shader);
    return g;
}

void QvDrawBaseItem::endFill(QvCamera& camera, kit::display::Graphics& g) {
    g.endFill();
    QvDrawBaseItem::render(camera);
}

// Empties the per-vertex lists, keeping their storage for the next frame.
void QvDrawBaseItem::clearColors(ValueList& alphas, ValueList& colorMultipliers, ValueList& colorOffsets) {
    for (ValueList* list : {&alphas, &colorMultipliers, &colorOffsets})
        if (*list) (*list)->clear();
}

}  // namespace quorvane::graphics::tile
