#include "quorvane/graphics/tile/QvDrawBaseItem.h"

#include "kit/display/ShaderParameter.h"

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

}  // namespace quorvane::graphics::tile
