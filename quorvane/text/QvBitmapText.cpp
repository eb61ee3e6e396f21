/*
 * Builds, tears down and configures a bitmap-font text sprite, and decides when its layout and
 * drawing are redone. Setters store a value and raise the earliest of three pending flags that the
 * change affects. checkPendingChanges then works from line layout to glyph drawing to final
 * pixels, since each stage reads what the one before it produced. Size queries run that chain
 * before answering, so a getter can trigger a full layout. A text has to go through make, because
 * the font, the pooled shadow offset and the tile-mode glyph lists are set up after construction.
 */
#include "quorvane/text/QvBitmapText.h"

#include <cmath>

#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/text/_QvBitmapText/ReusableFrame.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "runtime/Class.h"
#include "runtime/Regex.h"

namespace quorvane::text {

using math::QvPoint;

namespace {
// A stored number that is not a number always counts as changed.
bool changed(double stored, double value) { return std::isnan(stored) || stored != value; }
}  // namespace

// The class record is built by the first call; later calls hand out the same reference.
const runtime::Class& QvBitmapText::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvBitmapText>("quorvane.text.QvBitmapText").parent<QvSprite>().done();
    return c;
}

// Created on first use and shared by all texts. What the last draw left is still inside, so a
// caller has to fill the fields it relies on before using it.
kit::geom::ColorTransform& QvBitmapText::bgColorTransformDrawHelper() {
    static kit::geom::ColorTransform t;
    return t;
}
kit::geom::ColorTransform& QvBitmapText::borderColorTransformDrawHelper() {
    static kit::geom::ColorTransform t;
    return t;
}
kit::geom::ColorTransform& QvBitmapText::textColorTransformDrawHelper() {
    static kit::geom::ColorTransform t;
    return t;
}
// Used for the background and then again for the glyphs within one draw, so it has to be reset or
// prepared before each use.
math::QvMatrix& QvBitmapText::matrixDrawHelper() {
    static math::QvMatrix m;
    return m;
}
// One frame serves all texts: glyphQuad passes it to clipTo for glyphs it has to cut, so a cut
// frame should not be kept past the next cut.
std::shared_ptr<_QvBitmapText::ReusableFrame>& QvBitmapText::frameDrawHelper() {
    static std::shared_ptr<_QvBitmapText::ReusableFrame> f = std::make_shared<_QvBitmapText::ReusableFrame>();
    return f;
}
// Compiled once. \s also takes in tabs and line breaks, not only the space character.
const runtime::Regex& QvBitmapText::startSpaces() {
    static const runtime::Regex r("^\\s+", "g");
    return r;
}
const runtime::Regex& QvBitmapText::endSpaces() {
    static const runtime::Regex r("\\s+$", "g");
    return r;
}
math::QvMatrix& QvBitmapText::matrixBlitHelper() {
    static math::QvMatrix m;
    return m;
}

QvBitmapText::QvBitmapText() = default;

QvBitmapText::~QvBitmapText() {
    // The offset point is borrowed from a pool. A text that is dropped without destroy still gives
    // it back here; after destroy the pointer holds whatever put answered there.
    if (_shadowOffset) _shadowOffset->put();
}

std::shared_ptr<QvBitmapText> QvBitmapText::make(double x, double y, std::optional<std::string> text,
                                                 FontPtr font) {
    // The constructor is protected, which std::make_shared could not reach, hence the plain new.
    std::shared_ptr<QvBitmapText> t(new QvBitmapText());
    t->initText(x, y, std::move(text), std::move(font));
    return t;
}

void QvBitmapText::initText(double x, double y, std::optional<std::string> newText, FontPtr newFont) {
    // (1, 1) has a meaning of its own: forEachBorder then takes the shadow's distance from
    // borderSize instead of from this point.
    _shadowOffset = QvPoint::get(1, 1);
    // The lists are present in tile mode only, and the tile functions test for them before use.
    if (QvG::renderTile) {
        textData = CharList();
        textDrawData = CharList();
        borderDrawData = CharList();
    }
    QvSprite::init(x, y, Asset());
    // The font is still null here, so a size query made during these calls answers the sprite's
    // own size and lays nothing out.
    set_width(2);
    set_alpha(1);
    set_font(newFont ? std::move(newFont) : graphics::frames::QvBitmapFont::getDefaultFont());
    // A transparent 1 by 1 placeholder; updatePixels replaces it as soon as the laid-out size
    // differs.
    if (QvG::renderBlit) set_pixels(std::make_shared<kit::display::BitmapData>(1, 1, true, 0));
    // An empty string equals the initial text and raises no flag here, but the flags start out
    // true, so the first layout runs all the same.
    set_text(std::move(newText));
}

void QvBitmapText::destroy() {
    // Goes first: without a font checkPendingChanges returns at once, so a size query during the
    // rest of the teardown starts no layout on half-released data.
    set_font(nullptr);
    if (text) {
        text.reset();
        pendingTextChange = true;
    }
    _lines.clear();
    _linesWidth.clear();
    _shadowOffset = static_cast<QvPoint*>(util::QvDestroyUtil::put(_shadowOffset));
    textBitmap = util::QvDestroyUtil::dispose(textBitmap);
    _colorParams = kit::geom::ColorTransform();
    if (QvG::renderTile) {
        textData.reset();
        textDrawData.reset();
        borderDrawData.reset();
    }
    QvSprite::destroy();
}

void QvBitmapText::checkPendingChanges(bool useTiles) {
    // Nothing can be laid out without a font (before construction sets one, after destroy).
    if (!font) return;
    // Blit mode keeps no glyph lists, so a request for them is turned into ordinary pixel drawing.
    if (QvG::renderBlit) useTiles = false;
    if (pendingTextChange) {
        // Cleared before the work, so a size query made from inside updateText does not start the
        // same step again.
        pendingTextChange = false;
        updateText();
    }
    if (pendingTextBitmapChange) {
        pendingTextBitmapChange = false;
        updateTextBitmap(useTiles);
        // The pixels are composed from the text bitmap or glyph positions just rebuilt, so they
        // are stale now whatever their flag said.
        pendingPixelsChange = true;
    }
    if (pendingPixelsChange) updatePixels(useTiles);
}

double QvBitmapText::get_width() const {
    // A getter has to be const, yet the size is known only after layout, hence the cast. Asking
    // for tiles leaves the glyph lists ready for the next tile-mode draw.
    const_cast<QvBitmapText*>(this)->checkPendingChanges(true);
    return QvSprite::get_width();
}

double QvBitmapText::get_height() const {
    const_cast<QvBitmapText*>(this)->checkPendingChanges(true);
    return QvSprite::get_height();
}

void QvBitmapText::updateHitbox() {
    checkPendingChanges(true);
    QvSprite::updateHitbox();
}

// ---- properties

std::optional<std::string> QvBitmapText::set_text(std::optional<std::string> value) {
    // An absent text and an empty one compare as different, so going from one to the other asks
    // for a new layout.
    if (value != text) {
        text = std::move(value);
        pendingTextChange = true;
    }
    return text;
}

int QvBitmapText::get_fieldWidth() { return autoSize ? get_textWidth() : _fieldWidth; }

int QvBitmapText::set_fieldWidth(int value) {
    if (value != _fieldWidth) {
        // Reached only when the width differs from the stored one: 200 turns autoSize off, and a
        // following 0 turns it on again.
        autoSize = value <= 0;
        pendingTextChange = true;
    }
    _fieldWidth = value;
    return value;
}

std::string QvBitmapText::set_alignment(std::string value) {
    if (value != alignment) {
        alignment = std::move(value);
        // Alignment moves finished lines inside the field, so the line breaks stand and only the
        // drawing is redone.
        pendingTextBitmapChange = true;
    }
    return alignment;
}

bool QvBitmapText::set_multiLine(bool value) {
    if (value != multiLine) {
        multiLine = value;
        pendingTextChange = true;
    }
    return value;
}

QvBitmapText::FontPtr QvBitmapText::set_font(FontPtr value) {
    if (value != font) {
        font = std::move(value);
        pendingTextChange = true;
    }
    return font;
}

int QvBitmapText::set_lineSpacing(int value) {
    if (value != lineSpacing) {
        lineSpacing = value;
        // Affects only the vertical step between lines, unlike letterSpacing, which changes line
        // widths and so needs a new layout.
        pendingTextBitmapChange = true;
    }
    return value;
}

int QvBitmapText::set_letterSpacing(int value) {
    if (value != letterSpacing) {
        letterSpacing = value;
        pendingTextChange = true;
    }
    return value;
}

bool QvBitmapText::set_autoUpperCase(bool value) {
    if (value != autoUpperCase) {
        autoUpperCase = value;
        pendingTextChange = true;
    }
    return value;
}

Wrap QvBitmapText::set_wrap(Wrap value) {
    if (!(value == wrap)) {
        wrap = std::move(value);
        pendingTextChange = true;
    }
    return wrap;
}

bool QvBitmapText::set_wordWrap(bool value) {
    // Replaces the whole wrap value: true also discards other split conditions set through
    // set_wrap, and false also ends wrapping by character.
    set_wrap(value ? Wrap::WORD(WordSplitConditions::NEVER) : Wrap::NONE);
    return value;
}

bool QvBitmapText::set_wrapByWord(bool value) {
    // False selects wrapping by character, so it switches wrapping on even if it was off before.
    set_wrap(value ? Wrap::WORD(WordSplitConditions::NEVER) : Wrap::CHAR);
    return value;
}

bool QvBitmapText::set_autoSize(bool value) {
    if (value != autoSize) {
        autoSize = value;
        pendingTextChange = true;
    }
    return value;
}

bool QvBitmapText::set_autoBounds(bool value) {
    if (value != autoBounds) {
        autoBounds = value;
        pendingTextChange = true;
    }
    return value;
}

int QvBitmapText::set_padding(int value) {
    if (value != padding) {
        padding = value;
        pendingTextChange = true;
    }
    return value;
}

int QvBitmapText::set_numSpacesInTab(int value) {
    // Zero and negative counts are ignored and the stored one stays.
    if (value > 0 && value != numSpacesInTab) {
        numSpacesInTab = value;
        pendingTextChange = true;
    }
    return value;
}

int QvBitmapText::get_lineHeight() const { return font ? font->lineHeight : 0; }

util::QvColor QvBitmapText::set_textColor(util::QvColor value) {
    if (int(value) != int(textColor)) {
        textColor = value;
        // Tile mode needs no flag, because drawTiles reads the colour afresh in each draw; in blit
        // mode it is baked into the pixels.
        if (QvG::renderBlit) pendingPixelsChange = true;
    }
    return textColor;
}

bool QvBitmapText::set_useTextColor(bool value) {
    if (value != useTextColor) {
        useTextColor = value;
        if (QvG::renderBlit) pendingPixelsChange = true;
    }
    return value;
}

bool QvBitmapText::set_background(bool value) {
    if (value != background) {
        background = value;
        if (QvG::renderBlit) pendingPixelsChange = true;
    }
    return value;
}

util::QvColor QvBitmapText::set_backgroundColor(util::QvColor value) {
    if (int(value) != int(backgroundColor)) {
        backgroundColor = value;
        if (QvG::renderBlit) pendingPixelsChange = true;
    }
    return backgroundColor;
}

util::QvColor QvBitmapText::set_borderColor(util::QvColor value) {
    if (int(value) != int(borderColor)) {
        borderColor = value;
        if (QvG::renderBlit) pendingPixelsChange = true;
    }
    return borderColor;
}

QvTextBorderStyle QvBitmapText::set_borderStyle(QvTextBorderStyle value) {
    if (!(value == borderStyle)) {
        borderStyle = std::move(value);
        pendingTextBitmapChange = true;
    }
    return borderStyle;
}

double QvBitmapText::set_borderSize(double value) {
    if (changed(borderSize, value)) {
        borderSize = value;
        // Without a border the size affects nothing drawn. It is still stored, and choosing a
        // style later raises the flag itself.
        if (!(borderStyle == QvTextBorderStyle::NONE)) pendingTextBitmapChange = true;
    }
    return borderSize;
}

double QvBitmapText::set_borderQuality(double value) {
    // NaN stays NaN, as a comparison would leave it.
    if (value < 0)
        value = 0;
    else if (value > 1)
        value = 1;
    if (changed(borderQuality, value)) {
        borderQuality = value;
        if (!(borderStyle == QvTextBorderStyle::NONE)) pendingTextBitmapChange = true;
    }
    return borderQuality;
}

void QvBitmapText::setBorderStyle(QvTextBorderStyle style, util::QvColor color, double size, double quality) {
    set_borderStyle(std::move(style));
    set_borderColor(color);
    set_borderSize(size);
    set_borderQuality(quality);
    // Moves the offset away from (1, 1) unless the size is 1, so forEachBorder takes its grid
    // branch. Size 3 at quality 1 then gives nine copies, from (1, 1) to (3, 3); with the offset
    // left at (1, 1) it would be three along the diagonal.
    if (borderStyle == QvTextBorderStyle::SHADOW) _shadowOffset->set(borderSize, borderSize);
    pendingTextBitmapChange = true;
}

util::QvColor QvBitmapText::set_color(util::QvColor value) {
    QvSprite::set_color(value);
    if (QvG::renderBlit) pendingTextBitmapChange = true;
    return color;
}

double QvBitmapText::set_alpha(double value) {
    QvSprite::set_alpha(value);
    if (QvG::renderBlit) pendingTextBitmapChange = true;
    return value;
}

math::QvRect* QvBitmapText::set_clipRect(math::QvRect* rect) {
    QvSprite::set_clipRect(rect);
    // Tile-mode glyph lists leave out glyphs outside the clip, so they depend on it. The rectangle
    // is not compared, so passing the same one again after editing its fields also rebuilds them.
    if (!QvG::renderBlit) pendingTextBitmapChange = true;
    return clipRect;
}

}  // namespace quorvane::text
