/*
 * Collects textured quads into flat lists and draws them with a single drawQuads call. Both
 * addQuad overloads append one quad's rectangle, matrix and alpha, so the lists stay in step by
 * quad number. render prepares the shader, lends it the per-corner lists for the duration of the
 * fill and takes them back. reset readies the batch for another round of addQuad calls, while
 * dispose ends its use.
 */
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"

#include <algorithm>

#include "kit/display/Graphics.h"
#include "kit/display/ShaderInput.h"
#include "kit/display/Sprite.h"
#include "kit/geom/ColorTransform.h"
#include "quorvane/QvCamera.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/tile/QvGraphicsShader.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/math/QvRect.h"
#include "runtime/Error.h"

namespace quorvane::graphics::tile {

// rects, transforms and alphas start present but empty, and the colour lists start absent; an
// absent list among the first three marks a disposed batch.
QvDrawQuadsItem::QvDrawQuadsItem() : rects(std::in_place), transforms(std::in_place), alphas(std::in_place) {
    type = QvDrawItemType::TILES;
}

void QvDrawQuadsItem::addQuad(const frames::QvFrame& frame, const math::QvMatrix& matrix,
                              const kit::geom::ColorTransform* transform) {
    // Only the source rectangle in pixels is passed on; the frame's UVs play no part in quad
    // batches.
    addQuad(*frame.frame, matrix, transform);
}

void QvDrawQuadsItem::addQuad(const math::QvRect& r, const math::QvMatrix& matrix,
                              const kit::geom::ColorTransform* transform) {
    if (!rects || !transforms || !alphas) return;  // disposed
    // One value at a time: an append within the lists' kept capacity is a store and a count, where a
    // resize first zeroes the new values out of line, and this runs for every quad of every frame.
    kit::_Vector::FloatVector& rs = *rects;
    // The lists carry no quad number, so each call must append its full share: the third quad
    // fills entries 8 to 11 of rects and 12 to 17 of transforms.
    rs.push(r.x);
    rs.push(r.y);
    rs.push(r.width);
    rs.push(r.height);
    kit::_Vector::FloatVector& ts = *transforms;
    ts.push(matrix.a);
    ts.push(matrix.b);
    ts.push(matrix.c);
    ts.push(matrix.d);
    ts.push(matrix.tx);
    ts.push(matrix.ty);
    const double alpha = transform ? transform->alphaMultiplier : 1.0;
    std::vector<double>& as = *alphas;
    for (int corner = 0; corner < VERTICES_PER_QUAD; ++corner) as.push_back(alpha);
    if (colored || hasColorOffsets) {
        if (!colorMultipliers || !colorOffsets) {
            colorMultipliers.emplace();
            colorOffsets.emplace();
        }
        // A null transform still appends neutral values; skipping them would shift the colours of
        // every later quad onto the wrong corners.
        const kit::geom::ColorTransform neutral;
        const kit::geom::ColorTransform& t = transform ? *transform : neutral;
        for (int corner = 0; corner < VERTICES_PER_QUAD; ++corner) {
            // The fourth multiplier is 1 because the quad's alpha multiplier already travels in
            // alphas.
            kit::_Vector::appendAll(*colorMultipliers,
                                    {t.redMultiplier, t.greenMultiplier, t.blueMultiplier, 1.0});
            kit::_Vector::appendAll(*colorOffsets, {t.redOffset, t.greenOffset, t.blueOffset, t.alphaOffset});
        }
    }
}

void QvDrawQuadsItem::render(QvCamera& camera) {
    // Testing rects alone is enough for the transforms dereference below, since the two are
    // created and disposed together.
    if (!rects || rects->empty()) return;
    const std::shared_ptr<QvGraphicsShader> drawShader = prepareShader(shader, camera);
    // The batch's lists stand in the shader's parameters while the fill takes its snapshot, then
    // come back: the snapshot is the one copy, and both sides keep their storage for the next frame.
    const bool colorTransform = colored || hasColorOffsets;
    auto lend = [](auto* parameter, std::optional<std::vector<double>>& list) {
        if (parameter) std::swap(parameter->value, list);
    };
    auto lendAll = [&] {
        lend(drawShader->alpha.get(), alphas);
        if (colorTransform) {
            lend(drawShader->colorMultiplier.get(), colorMultipliers);
            lend(drawShader->colorOffset.get(), colorOffsets);
        }
    };
    // Without this flag, and with no display-object colour transform, the batch fragment program
    // returns the texel before applying any alpha.
    if (drawShader->hasTransform) setParameterValue(*drawShader->hasTransform, true);
    if (drawShader->hasColorTransform) setParameterValue(*drawShader->hasColorTransform, colorTransform);
    auto one = [](double a) { return a == 1.0; };
    // Must be read before the lists are lent, because alphas then holds whatever the parameter
    // held. A single corner at 0.5 makes the batch not opaque.
    const bool opaque = !colorTransform && alphas && std::all_of(alphas->begin(), alphas->end(), one);
    drawShader->__selectNeutralProgram(colorTransform, opaque);

    lendAll();
    kit::display::Graphics& g = beginFill(camera, drawShader);
    g.drawQuads(*rects, nullptr, &*transforms);
    // A second swap undoes the first, so the two calls must stay paired with no return between
    // them, and colorTransform must not change in between.
    lendAll();
    endFill(camera, g);
}

void QvDrawQuadsItem::reset() {
    QvDrawBaseItem::reset();
    nextTyped = nullptr;
    // A disposed batch stays disposed: absent lists are skipped here, not made again.
    if (rects) rects->set_length(0);
    if (transforms) transforms->set_length(0);
    clearColors(alphas, colorMultipliers, colorOffsets);
}

void QvDrawQuadsItem::dispose() {
    QvDrawBaseItem::dispose();
    nextTyped = nullptr;
    rects.reset();
    transforms.reset();
    alphas.reset();
    colorMultipliers.reset();
    colorOffsets.reset();
}

}  // namespace quorvane::graphics::tile
