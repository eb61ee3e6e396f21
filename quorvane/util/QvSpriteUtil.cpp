/*
 * Draws vector shapes into a sprite's bitmap by way of one static canvas. A shape method calls
 * beginDraw, which empties the canvas and sets stroke and fill, traces its path on flashGfx, then
 * calls endDraw, which closes the fill and passes on to updateSpriteGraphic to stamp the canvas
 * into the sprite's pixels. Since the canvas is shared, one shape must reach endDraw before the
 * next beginDraw. The fill method works on the bitmap directly and leaves the canvas alone.
 */
#include "quorvane/util/QvSpriteUtil.h"

#include <cstdint>

#include "kit/display/BitmapData.h"
#include "kit/display/Graphics.h"
#include "kit/display/Sprite.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvPoint.h"

namespace quorvane::util {

namespace {

std::shared_ptr<kit::display::Sprite> makeCanvas() { return std::make_shared<kit::display::Sprite>(); }

// The canvas's graphics, sharing ownership of the sprite that holds them.
std::shared_ptr<kit::display::Graphics> graphicsOf(const std::shared_ptr<kit::display::Sprite>& sprite) {
    // The aliasing constructor points at the graphics but counts references on the sprite, so
    // flashGfx stays valid even after flashGfxSprite is replaced.
    return std::shared_ptr<kit::display::Graphics>(sprite, &sprite->get_graphics());
}

// The kit takes colour and opacity apart: 0x80FF0000 becomes 0xFF0000 here and 128 / 255, about
// 0.502, from alphaOf.
std::uint32_t rgbOf(int color) { return static_cast<std::uint32_t>(color) & 0xFFFFFFu; }
// The unsigned cast must come before the shift: an opaque colour is a negative int, and shifting
// that would give -1 instead of 255.
double alphaOf(int color) { return static_cast<double>(static_cast<std::uint32_t>(color) >> 24) / 255; }

// The line-style steps shared by setLineStyle and beginDraw; the colour default is not written back.
void applyLineStyle(CanvasLineStyle& style) {
    int color = style.color ? static_cast<int>(*style.color) : static_cast<int>(QvColor::BLACK);
    // The stroke call dereferences thickness, pixelHinting and miterLimit, so each needs a value
    // by then; the other fields may stay empty.
    if (!style.thickness) style.thickness = 1;
    if (!style.pixelHinting) style.pixelHinting = false;
    if (!style.miterLimit) style.miterLimit = 3;
    QvSpriteUtil::flashGfx->lineStyle(*style.thickness, rgbOf(color), alphaOf(color), *style.pixelHinting,
                                      style.scaleMode, style.capsStyle, style.jointStyle, *style.miterLimit);
}

}  // namespace

// These two definitions must keep their order: statics of one source file are initialised top to
// bottom, and graphicsOf needs the sprite to exist.
std::shared_ptr<kit::display::Sprite> QvSpriteUtil::flashGfxSprite = makeCanvas();
std::shared_ptr<kit::display::Graphics> QvSpriteUtil::flashGfx = graphicsOf(QvSpriteUtil::flashGfxSprite);

// A given record is completed itself, not a copy of it. Its white then lasts: the same record
// passed to drawRect later strokes white, where an absent colour would have been black.
LineStylePtr QvSpriteUtil::getDefaultLineStyle(const LineStylePtr& lineStyle) {
    LineStylePtr style = lineStyle;
    if (!style) {
        style = std::make_shared<CanvasLineStyle>();
        style->color = QvColor(QvColor::WHITE);
        style->thickness = 1;
    }
    if (!style->thickness) style->thickness = 1;
    if (!style->color) style->color = QvColor(QvColor::WHITE);
    return style;
}

void QvSpriteUtil::setLineStyle(const LineStylePtr& lineStyle) {
    if (lineStyle) applyLineStyle(*lineStyle);
}

void QvSpriteUtil::beginDraw(QvColor fillColor, const LineStylePtr& lineStyle) {
    // The canvas still holds the previous shape at this point; without the clear it would be
    // stamped into this sprite too.
    flashGfx->clear();
    if (lineStyle) applyLineStyle(*lineStyle);
    // Only 0 itself means no fill: a colour with a zero alpha byte still starts a fill.
    if (static_cast<int>(fillColor) != 0) flashGfx->beginFill(rgbOf(fillColor), alphaOf(fillColor));
}

QvSprite* QvSpriteUtil::endDraw(QvSprite* sprite, const DrawStylePtr& drawStyle) {
    flashGfx->endFill();
    updateSpriteGraphic(sprite, drawStyle);
    return sprite;
}

// Stamping does not clear the canvas, so a further call can put the same shape into another sprite
// until the next beginDraw.
QvSprite* QvSpriteUtil::updateSpriteGraphic(QvSprite* sprite, const DrawStylePtr& drawStyle) {
    DrawStylePtr style = drawStyle ? drawStyle : std::make_shared<CanvasDrawStyle>();
    // Filled in before the bitmap check, so the caller's record is completed even when nothing is
    // drawn.
    if (!style->smoothing) style->smoothing = false;
    std::shared_ptr<kit::display::BitmapData> pixels = sprite->get_pixels();
    if (!pixels) return sprite;
    pixels->draw(*flashGfxSprite, style->matrix ? &*style->matrix : nullptr,
                 style->colorTransform ? &*style->colorTransform : nullptr, style->blendMode,
                 style->clipRect ? &*style->clipRect : nullptr, *style->smoothing);
    sprite->dirty = true;
    return sprite;
}

QvSprite* QvSpriteUtil::drawLine(QvSprite* sprite, double startX, double startY, double endX, double endY,
                                 const LineStylePtr& lineStyle, const DrawStylePtr& drawStyle) {
    // Resolved before beginDraw, which sets no stroke for a null style and would leave the line
    // invisible.
    LineStylePtr style = getDefaultLineStyle(lineStyle);
    beginDraw(QvColor(0), style);
    flashGfx->moveTo(startX, startY);
    flashGfx->lineTo(endX, endY);
    return endDraw(sprite, drawStyle);
}

QvSprite* QvSpriteUtil::drawCurve(QvSprite* sprite, double startX, double startY, double controlX,
                                  double controlY, double endX, double endY, QvColor fillColor,
                                  const LineStylePtr& lineStyle, const DrawStylePtr& drawStyle) {
    LineStylePtr style = getDefaultLineStyle(lineStyle);
    beginDraw(fillColor, style);
    flashGfx->moveTo(startX, startY);
    flashGfx->curveTo(controlX, controlY, endX, endY);
    return endDraw(sprite, drawStyle);
}

QvSprite* QvSpriteUtil::drawRect(QvSprite* sprite, double x, double y, double width, double height,
                                 QvColor fillColor, const LineStylePtr& lineStyle,
                                 const DrawStylePtr& drawStyle) {
    // The line style goes through as given: null means no outline, and with a fillColor of 0 as
    // well the bitmap gets no visible shape.
    beginDraw(fillColor, lineStyle);
    flashGfx->drawRect(x, y, width, height);
    return endDraw(sprite, drawStyle);
}

QvSprite* QvSpriteUtil::drawRoundRect(QvSprite* sprite, double x, double y, double width, double height,
                                      double ellipseWidth, double ellipseHeight, QvColor fillColor,
                                      const LineStylePtr& lineStyle, const DrawStylePtr& drawStyle) {
    beginDraw(fillColor, lineStyle);
    flashGfx->drawRoundRect(x, y, width, height, ellipseWidth, ellipseHeight);
    return endDraw(sprite, drawStyle);
}

QvSprite* QvSpriteUtil::drawRoundRectComplex(QvSprite* sprite, double x, double y, double width,
                                             double height, double topLeftRadius, double topRightRadius,
                                             double bottomLeftRadius, double bottomRightRadius,
                                             QvColor fillColor, const LineStylePtr& lineStyle,
                                             const DrawStylePtr& drawStyle) {
    beginDraw(fillColor, lineStyle);
    flashGfx->drawRoundRectComplex(x, y, width, height, topLeftRadius, topRightRadius, bottomLeftRadius,
                                   bottomRightRadius);
    return endDraw(sprite, drawStyle);
}

QvSprite* QvSpriteUtil::drawCircle(QvSprite* sprite, double x, double y, double radius, QvColor fillColor,
                                   const LineStylePtr& lineStyle, const DrawStylePtr& drawStyle) {
    // Each axis is tested on its own for exactly -1, so -1.5 is a real coordinate. A 32 by 20
    // frame has its default centre at (16, 10).
    if (x == -1 || y == -1) {
        if (x == -1) x = static_cast<double>(sprite->frameWidth) * 0.5;
        if (y == -1) y = static_cast<double>(sprite->frameHeight) * 0.5;
    }
    // Half the shorter side keeps the default circle within the frame: 10 for a 32 by 20 frame. A
    // requested radius of 0.5 is replaced as well.
    if (radius < 1) {
        int side = sprite->frameWidth < sprite->frameHeight ? sprite->frameWidth : sprite->frameHeight;
        radius = static_cast<double>(side) * 0.5;
    }
    beginDraw(fillColor, lineStyle);
    flashGfx->drawCircle(x, y, radius);
    return endDraw(sprite, drawStyle);
}

QvSprite* QvSpriteUtil::drawEllipse(QvSprite* sprite, double x, double y, double width, double height,
                                    QvColor fillColor, const LineStylePtr& lineStyle,
                                    const DrawStylePtr& drawStyle) {
    beginDraw(fillColor, lineStyle);
    flashGfx->drawEllipse(x, y, width, height);
    return endDraw(sprite, drawStyle);
}

QvSprite* QvSpriteUtil::drawTriangle(QvSprite* sprite, double x, double y, double height, QvColor fillColor,
                                     const LineStylePtr& lineStyle, const DrawStylePtr& drawStyle) {
    beginDraw(fillColor, lineStyle);
    // With x 10, y 0 and height 20 the path runs (20, 0), (30, 20), (10, 20) and back to (20, 0);
    // the last segment gives the stroke its third side.
    flashGfx->moveTo(x + height * 0.5, y);
    flashGfx->lineTo(x + height, y + height);
    flashGfx->lineTo(x, y + height);
    flashGfx->lineTo(x + height * 0.5, y);
    return endDraw(sprite, drawStyle);
}

QvSprite* QvSpriteUtil::drawPolygon(QvSprite* sprite, std::vector<math::QvPoint*>& vertices,
                                    QvColor fillColor, const LineStylePtr& lineStyle,
                                    const DrawStylePtr& drawStyle) {
    // Leaves before beginDraw, so the canvas and the line style stay as they were, and front() is
    // never called on an empty list.
    if (vertices.empty()) return sprite;
    beginDraw(fillColor, lineStyle);
    // The list is walked in place; the first vertex is read before any vertex goes back to its pool.
    math::QvPoint* first = vertices.front();
    flashGfx->moveTo(first->x, first->y);
    first->putWeak();
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        flashGfx->lineTo(vertices[i]->x, vertices[i]->y);
        // Released only after its coordinates are read. The caller's list still points at the weak
        // vertices afterwards, but the pool may hand them out again.
        vertices[i]->putWeak();
    }
    return endDraw(sprite, drawStyle);
}

QvSprite* QvSpriteUtil::fill(QvSprite* sprite, QvColor fillColor) {
    std::shared_ptr<kit::display::BitmapData> pixels = sprite->get_pixels();
    if (!pixels) return sprite;
    // Here 0 is a colour like the rest and makes the bitmap transparent, whereas in beginDraw it
    // means no fill.
    pixels->fillRect(pixels->get_rect(), static_cast<std::uint32_t>(static_cast<int>(fillColor)));
    // A frame copy of its own must be rebuilt; one that is the graphic's bitmap already shows the fill.
    if (pixels != sprite->framePixels) sprite->dirty = true;
    return sprite;
}

}  // namespace quorvane::util
