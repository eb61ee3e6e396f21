// Bitmap text drawing: text bitmap and glyph lists, border copies, composition, and the tile-mode
// draw that sends one quad per glyph to every camera.
#include <algorithm>
#include <cmath>

#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/tile/QvDrawQuadsItem.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/text/QvBitmapText.h"
#include "quorvane/text/_QvBitmapText/ReusableFrame.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvPooled.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace quorvane::text {

using math::QvRect;

namespace {

constexpr double PI = 3.141592653589793;

// A bitmap of the size, filled: the given one when it already has the size, else a new one.
std::shared_ptr<kit::display::BitmapData> refill(std::shared_ptr<kit::display::BitmapData> bitmap, int width,
                                                 int height, std::uint32_t fill) {
    // Comes back null when the old bitmap does not fit, which leads to the new one below.
    bitmap = util::QvDestroyUtil::disposeIfNotEqual(bitmap, width, height);
    if (bitmap) {
        // A reused bitmap still holds the previous drawing, which has to be wiped.
        bitmap->fillRect(bitmap->get_rect(), fill);
        return bitmap;
    }
    return std::make_shared<kit::display::BitmapData>(width, height, true, fill);
}

// Splits a packed ARGB colour into factors from 0 to 1. 0xFF000000 gives alpha 1 and red, green
// and blue 0, which turns glyphs black but keeps their shape.
void setMultipliers(kit::geom::ColorTransform& t, int color) {
    // Unsigned, so that the shift by 24 brings in zeros; a signed 0xFF000000 would give -1 instead
    // of 255.
    const auto c = static_cast<std::uint32_t>(color);
    t.alphaMultiplier = (c >> 24) / 255.0;
    t.redMultiplier = ((c >> 16) & 0xFF) / 255.0;
    t.greenMultiplier = ((c >> 8) & 0xFF) / 255.0;
    t.blueMultiplier = (c & 0xFF) / 255.0;
}

}  // namespace

void QvBitmapText::updateTextBitmap(bool useTiles) {
    // Has to come first: the bitmap's size and the alignment below both read the frame size set
    // here.
    computeTextSize();
    const bool tiles = useTiles && !QvG::renderBlit;
    if (tiles) {
        // Emptied before the test for lines, so a text that became empty keeps no old glyphs.
        // drawLine then appends line after line.
        if (textData) CharList::clear(*textData);
        if (_lines.empty()) return;
    } else {
        textBitmap = refill(textBitmap, frameWidth, frameHeight, 0);
        textBitmap->lock();
        if (_lines.empty()) {
            textBitmap->unlock();
            return;
        }
    }
    // Wrapping arithmetic keeps extreme spacings defined, where plain signed overflow would not
    // be.
    const int lineStep = runtime::wrapAdd(font->lineHeight, lineSpacing);
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        const int lineWidth = getLineWidth(static_cast<int>(i));
        // Common starting point of all alignments. With minOffsetX 0, frame width 100, padding 5
        // and line width 40, a line starts at 5 on the left, 30 centred and 55 on the right; a
        // justified line starts like a left one.
        int x = font->minOffsetX;
        if (alignment == QvTextAlign::CENTER)
            x = runtime::wrapAdd(x, runtime::toInt((frameWidth - static_cast<double>(lineWidth)) / 2));
        else if (alignment == QvTextAlign::RIGHT)
            x = runtime::wrapAdd(x, runtime::wrapSub(runtime::wrapSub(frameWidth, lineWidth), padding));
        else
            x = runtime::wrapAdd(x, padding);
        // With line height 10, spacing 2 and padding 5, the first line is at 5 and the second at
        // 17.
        const int y = runtime::wrapAdd(runtime::wrapMul(static_cast<int>(i), lineStep), padding);
        drawLine(_lines[i], x, y, tiles);
    }
    if (!tiles) textBitmap->unlock();
}

void QvBitmapText::drawLine(const std::string& line, int posX, int posY, bool useTiles) {
    if (useTiles && !QvG::renderBlit)
        tileLine(line, posX, posY);
    else
        blitLine(line, posX, posY);
}

void QvBitmapText::blitLine(const std::string& line, int startX, int startY) {
    // The scratch list keeps its entries between calls, so without this the previous line would be
    // painted again.
    CharList::clear(_lineData);
    addLineData(line, startX, startY, _lineData);
    if (!textBitmap || !font) return;
    CharList::forEach(_lineData, [this](int code, double x, double y) {
        // Characters the font has no glyph for are passed over.
        if (const auto glyph = font->getCharFrame(code)) {
            _flashPoint.setTo(x, y);
            glyph->paint(textBitmap, &_flashPoint, true);
        }
    });
}

void QvBitmapText::tileLine(const std::string& line, int startX, int startY) {
    // Appends to the list and does not clear it, since updateTextBitmap calls this once per line
    // of the same text.
    if (!QvG::renderTile || !textData) return;
    addLineData(line, startX, startY, *textData);
}

void QvBitmapText::updatePixels(bool useTiles) {
    // Cleared before the work, so that the check at the end can tell whether something raised it
    // again meanwhile.
    pendingPixelsChange = false;
    const std::uint32_t fill = background ? static_cast<std::uint32_t>(int(backgroundColor)) : 0u;
    const bool tiles = useTiles && !QvG::renderBlit;
    kit::display::BitmapData* target = nullptr;
    if (QvG::renderBlit) {
        const auto current = get_pixels();
        // Pixels of the right size are refilled in place; otherwise a new bitmap is set. The
        // target is therefore fetched again afterwards.
        if (current && current->get_width() == frameWidth && current->get_height() == frameHeight)
            current->fillRect(current->get_rect(), fill);
        else
            set_pixels(std::make_shared<kit::display::BitmapData>(frameWidth, frameHeight, true, fill));
        target = get_pixels().get();
        if (target) target->lock();
    } else if (tiles) {
        // Only the two draw lists are emptied. textData stays, as tileText copies from it for the
        // border and the front text.
        if (textDrawData) CharList::clear(*textDrawData);
        if (borderDrawData) CharList::clear(*borderDrawData);
        if (autoBounds) autoAdjustBounds();
    } else {
        // Tile mode without glyph lists, as drawFrame asks for it: the text is composed into
        // framePixels instead.
        framePixels = refill(framePixels, frameWidth, frameHeight, fill);
        if (autoBounds) autoAdjustBounds();
        target = framePixels.get();
        target->lock();
    }

    // The border copies go first so that the text lies over them. In the glyph-list case target is
    // null and tileText collects positions instead.
    forEachBorder([&](int x, int y) { drawText(x, y, false, target, tiles); });
    drawText(0, 0, true, target, tiles);

    if (target) target->unlock();
    if (QvG::renderBlit) dirty = true;
    // A flag raised during this pass would make the next check compose everything again, and so on
    // without end, so it is reported as an error.
    if (pendingPixelsChange)
        throw runtime::Error("pendingPixelsChange was changed to true while processing changed pixels");
}

// Turns the border settings into a series of offsets and hands each to f, which draws one copy of
// the text there. Higher quality means more copies at smaller steps.
void QvBitmapText::forEachBorder(const std::function<void(int x, int y)>& f) const {
    using runtime::roundHalfUp;
    using runtime::toInt;
    const double s = borderSize;
    const double q = borderQuality;
    switch (borderStyle.kind()) {
        case QvTextBorderStyle::Kind::NONE:
            return;
        case QvTextBorderStyle::Kind::SHADOW: {
            const double ox = _shadowOffset ? _shadowOffset->x : 1;
            const double oy = _shadowOffset ? _shadowOffset->y : 1;
            // The untouched offset: borderSize alone sets the distance, along the diagonal.
            if (ox == 1 && oy == 1) {
                if (q < 1) {
                    f(toInt(s), toInt(s));
                    return;
                }
                // Size 3 at quality 1 gives three steps of 1, drawn farthest first: (3, 3), (2,
                // 2), (1, 1). The absolute value keeps the count positive for a negative size,
                // while d carries the sign.
                const int n = toInt(std::abs(s) * q);
                if (n < 1) return;
                const double d = s / n;
                for (int i = n; i >= 1; --i) f(toInt(d * i), toInt(d * i));
                return;
            }
            // A custom offset fills a grid and borderSize plays no part. Offset (4, 2) at quality
            // 0.5 gives nx 2, ny 1 and steps of 2, so copies at (2, 2) and (4, 2). At least one
            // step per axis keeps the divisions below from dividing by zero.
            const int nx = std::max(1, toInt(roundHalfUp(std::abs(ox) * q)));
            const int ny = std::max(1, toInt(roundHalfUp(std::abs(oy) * q)));
            const int dx = toInt(roundHalfUp(ox / nx));
            const int dy = toInt(roundHalfUp(oy / ny));
            for (int iy = 1; iy <= ny; ++iy)
                for (int ix = 1; ix <= nx; ++ix) f(ix * dx, iy * dy);
            return;
        }
        case QvTextBorderStyle::Kind::SHADOW_XY: {
            // This style carries its own offsets and uses neither borderSize nor _shadowOffset.
            const double ox = borderStyle.offsetX();
            const double oy = borderStyle.offsetY();
            if (q < 1) {
                f(toInt(ox), toInt(oy));
                return;
            }
            // The larger offset sets the number of steps, so both axes arrive together. Offsets 2
            // and 0 at quality 1 give (2, 0), then (1, 0).
            const int n = toInt(q * std::max(ox, oy));
            if (n < 1) return;
            const double dx = ox / n;
            const double dy = oy / n;
            for (int i = n; i >= 1; --i) f(toInt(dx * i), toInt(dy * i));
            return;
        }
        case QvTextBorderStyle::Kind::OUTLINE:
        case QvTextBorderStyle::Kind::OUTLINE_CARDINAL:
        case QvTextBorderStyle::Kind::OUTLINE_FAST: {
            // The number of rings, at least one, so that quality 0 still draws an outline and the
            // division is defined. Size 4 at quality 0.5 gives two rings, at distances 2 and 4; at
            // quality 0 there is one, at 4.
            const int n = std::max(1, toInt(s * q));
            const int d = toInt(s / n);
            for (int k = 1; k <= n; ++k) {
                // 32-bit offsets that wrap, as a NaN size gives d = INT_MIN.
                const int e = runtime::wrapMul(d, k);
                const int m = runtime::wrapNeg(e);
                // Copies per ring: OUTLINE takes all eight neighbours, OUTLINE_CARDINAL the four
                // sides, and the remaining style the four corners.
                switch (borderStyle.kind()) {
                    case QvTextBorderStyle::Kind::OUTLINE:
                        f(m, m), f(0, m), f(e, m), f(m, 0), f(e, 0), f(m, e), f(0, e), f(e, e);
                        break;
                    case QvTextBorderStyle::Kind::OUTLINE_CARDINAL:
                        f(m, 0), f(e, 0), f(0, m), f(0, e);
                        break;
                    default:
                        f(m, m), f(e, m), f(m, e), f(e, e);
                        break;
                }
            }
            return;
        }
    }
}

void QvBitmapText::drawText(int posX, int posY, bool isFront, kit::display::BitmapData* bitmap,
                            bool useTiles) {
    if (useTiles && !QvG::renderBlit)
        tileText(posX, posY, isFront);
    else
        blitText(posX, posY, isFront, bitmap);
}

void QvBitmapText::blitText(int posX, int posY, bool isFront, kit::display::BitmapData* bitmap) {
    if (!textBitmap || !bitmap) return;
    // Untinted front text needs no colour change, so the text bitmap is copied as it is. The
    // multipliers are set back to 1 because a border copy may have left its colour in them.
    if (isFront && !useTextColor) {
        _colorParams.redMultiplier = _colorParams.greenMultiplier = _colorParams.blueMultiplier =
            _colorParams.alphaMultiplier = 1;
        _flashRect.setTo(0, 0, textBitmap->get_width(), textBitmap->get_height());
        bitmap->copyPixels(*textBitmap, _flashRect, _flashPointZero, nullptr, nullptr, true);
        return;
    }
    setMultipliers(_colorParams, isFront ? int(textColor) : int(borderColor));
    math::QvMatrix& m = matrixBlitHelper();
    // The matrix is shared and still holds the last translation.
    m.identity();
    m.translate(posX, posY);
    bitmap->draw(*textBitmap, &m, &_colorParams, std::nullopt, nullptr, false);
}

void QvBitmapText::tileText(int posX, int posY, bool isFront) {
    if (!QvG::renderTile || !textData || !font) return;
    // Both lists are filled from the same glyph positions; they are kept apart because drawTiles
    // gives each its own colour.
    std::optional<CharList>& dest = isFront ? textDrawData : borderDrawData;
    if (!dest) return;
    const auto rect = util::pooled(clipRect ? QvRect::get() : nullptr);
    CharList::forEach(*textData, [&](int code, double px, double py) {
        if (rect) {
            // Moves the clip into the glyph's own coordinates: with the clip at x 40 and the glyph
            // at 50, it starts at -10.
            rect->copyFrom(clipRect)->offset(-(px + posX), -(py + posY));
            const auto glyph = font->getCharFrame(code);
            // Leaves out just this glyph. One that is partly inside is kept whole here and cut
            // later by glyphQuad.
            if (!glyph || !glyph->overlaps(rect.get())) return;
        }
        dest->push(code, px + posX, py + posY);
    });
}

void QvBitmapText::drawFrame(bool force) {
    // In tile mode the frame's pixels are redone at each call, since ordinary tile draws fill
    // glyph lists and not framePixels.
    pendingTextBitmapChange = pendingTextBitmapChange || QvG::renderTile || force;
    // Passing false sends tile mode down the pixel path of updatePixels.
    checkPendingChanges(false);
    if (QvG::renderBlit) {
        QvSprite::drawFrame(force);
    } else {
        // The glyph lists were not rebuilt: the next tile draw must lay them out again.
        pendingTextBitmapChange = true;
    }
}

void QvBitmapText::calcFrame(bool force) {
    if (QvG::renderTile)
        drawFrame(force);
    else
        QvSprite::calcFrame(force);
}

void QvBitmapText::draw() {
    if (QvG::renderBlit) {
        checkPendingChanges(false);
        QvSprite::draw();
        return;
    }
    // Has to run before drawTiles, which reads the finished glyph lists and frame size.
    checkPendingChanges(true);
    drawTiles();
}

void QvBitmapText::drawTiles() {
    // The quads need the font's parent graphic and both lists; without them there is nothing to
    // send.
    if (!font || !font->parent || !textDrawData || !borderDrawData) return;
    const int argb = int(color);
    // Alpha passes through a byte: 1 becomes 255, and dividing by 255 gives exactly 1 again.
    const int alphaByte = runtime::toInt(255 * alpha);
    const double baseR = ((argb >> 16) & 0xFF) / 255.0;
    const double baseG = ((argb >> 8) & 0xFF) / 255.0;
    const double baseB = (argb & 0xFF) / 255.0;
    const double baseA = (alphaByte & 0xFF) / 255.0;
    // Multiplies a tint by the sprite's own colour and alpha, so a white, opaque sprite leaves the
    // tint unchanged. Offsets are zeroed because the shared helpers keep old values.
    auto tinted = [&](kit::geom::ColorTransform& t, int tint) {
        const auto c = static_cast<std::uint32_t>(tint);
        t.redMultiplier = baseR * (((c >> 16) & 0xFF) / 255.0);
        t.greenMultiplier = baseG * (((c >> 8) & 0xFF) / 255.0);
        t.blueMultiplier = baseB * ((c & 0xFF) / 255.0);
        t.alphaMultiplier = baseA * ((c >> 24) / 255.0);
        t.redOffset = t.greenOffset = t.blueOffset = t.alphaOffset = 0;
    };
    kit::geom::ColorTransform& textCT = textColorTransformDrawHelper();
    if (useTextColor) {
        tinted(textCT, int(textColor));
    } else {
        // Without a text colour the glyphs keep the font's own colours, scaled by the sprite's
        // colour and alpha.
        textCT.redMultiplier = baseR, textCT.greenMultiplier = baseG, textCT.blueMultiplier = baseB;
        textCT.alphaMultiplier = baseA;
        textCT.redOffset = textCT.greenOffset = textCT.blueOffset = textCT.alphaOffset = 0;
    }
    kit::geom::ColorTransform& borderCT = borderColorTransformDrawHelper();
    tinted(borderCT, int(borderColor));

    const double scaleX = scale->x * _facingHorizontalMult;
    const double scaleY = scale->y * _facingVerticalMult;
    // A flipped sprite scales by a negative factor, so the origin is measured from the opposite
    // edge: width 100 and origin 20 give 80.
    const double originX = _facingHorizontalMult != 1 ? frameWidth - origin->x : origin->x;
    const double originY = _facingVerticalMult != 1 ? frameHeight - origin->y : origin->y;

    // The visible part of the frame, in frame coordinates. If the clip leaves no width or height,
    // no camera is visited.
    const auto clipped = util::pooled(QvRect::get(0, 0, frameWidth, frameHeight));
    if (clipRect) clipped->clipTo(clipRect);
    if (clipped->width == 0 || clipped->height == 0) return;
    const bool hasColorOffsets = colorTransform.redOffset != 0 || colorTransform.greenOffset != 0 ||
                                 colorTransform.blueOffset != 0 || colorTransform.alphaOffset != 0;
    const auto cameras = getCamerasLegacy();
    const auto screen = util::pooled(math::QvPoint::get());
    for (std::size_t i = 0; cameras && i < cameras->size(); ++i) {
        QvCamera* camera = (*cameras)[i].get();
        if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera)) continue;
        getScreenPosition(screen.get(), camera);
        screen->set(screen->x - offset->x, screen->y - offset->y);
        if (isPixelPerfectRender(camera))
            screen->set(std::floor(screen->x + 0.5), std::floor(screen->y + 0.5));
        // Sine and cosine are kept between draws and computed again only after the angle changed,
        // once for all cameras.
        if (_angleChanged) {
            const double radians = angle * PI / 180;
            _sinAngle = std::sin(radians);
            _cosAngle = std::cos(radians);
            _angleChanged = false;
        }
        if (background) {
            math::QvMatrix& m = matrixDrawHelper();
            m.identity();
            m.scale(clipped->width * 0.1, clipped->height * 0.1);
            // The origin is moved to zero before scaling and rotating, so both turn around it; the
            // last translation puts it back and adds the screen position.
            m.translate(clipped->x - originX, clipped->y - originY);
            m.scale(scaleX, scaleY);
            if (angle != 0) m.rotateWithTrig(_cosAngle, _sinAngle);
            m.translate(originX + screen->x, originY + screen->y);
            tinted(bgColorTransformDrawHelper(), int(backgroundColor));
            const auto white = QvG::bitmap->get_whitePixel();
            camera->drawPixels(white.get(), nullptr, m, &bgColorTransformDrawHelper(), blend, antialiasing,
                               nullptr);
        }
        // Asked for after the background was drawn, so that the glyphs come on top of it. One
        // batch takes all the quads, as the glyphs share the font's graphic.
        auto* batch =
            camera->startQuadBatch(font->parent, true, hasColorOffsets, blend, antialiasing, shader);
        if (!batch) continue;
        // Border quads are added before the text's, so the text covers them.
        CharList::forEach(*borderDrawData, [&](int code, double x, double y) {
            glyphQuad(*batch, code, x, y, borderCT, *clipped, originX, originY, scaleX, scaleY, screen->x,
                      screen->y);
        });
        CharList::forEach(*textDrawData, [&](int code, double x, double y) {
            glyphQuad(*batch, code, x, y, textCT, *clipped, originX, originY, scaleX, scaleY, screen->x,
                      screen->y);
        });
    }
}

void QvBitmapText::glyphQuad(graphics::tile::QvDrawQuadsItem& batch, int code, double x, double y,
                             const kit::geom::ColorTransform& transform, const math::QvRect& clipped,
                             double originX, double originY, double scaleX, double scaleY, double screenX,
                             double screenY) {
    auto glyph = font->getCharFrame(code);
    if (!glyph) return;
    graphics::frames::QvFrame* frame = glyph.get();
    if (clipRect) {
        // The visible area seen from the glyph: an area starting at x 10 and a glyph at 8 give a
        // cut starting at 2.
        const auto cut =
            util::pooled(QvRect::get(clipped.x - x, clipped.y - y, clipped.width, clipped.height));
        // Only glyphs that cross the edge are cut, into the shared frame. The quad is added below
        // before the next glyph can reuse it.
        if (!frame->isContained(cut.get())) frame = frame->clipTo(cut.get(), frameDrawHelper()).get();
    }
    math::QvMatrix& m = matrixDrawHelper();
    frame->prepareMatrix(m);
    // Same order as for the background, so both stay aligned. With origin 10, glyph x 30, scale 2
    // and screen x 100, the value goes from 20 to 40 and ends at 150.
    m.translate(x - originX, y - originY);
    m.scale(scaleX, scaleY);
    if (angle != 0) m.rotateWithTrig(_cosAngle, _sinAngle);
    m.translate(screenX + originX, screenY + originY);
    batch.addQuad(*frame, m, &transform);
}

}  // namespace quorvane::text
