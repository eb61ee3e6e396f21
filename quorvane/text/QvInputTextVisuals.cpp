// The input text's caret, selection boxes, selected-text colour, background frame and drawing.
#include <algorithm>
#include <cmath>

#include "kit/text/TextField.h"
#include "quorvane/text/QvInputText.h"
#include "quorvane/text/QvTextAlign.h"
#include "quorvane/util/QvPooled.h"
#include "runtime/Numbers.h"
#include "runtime/Utf8.h"

namespace quorvane::text {

using math::QvRect;

namespace {
double alphaOf(util::QvColor color) { return util::QvColor::get_alpha(color) / 255.0; }
// A graphic side from a measure: truncated, and never below one pixel.
int side(double value) { return std::max(1, runtime::toInt(value)); }
}  // namespace

// ------------------------------------------------------------------------------ caret

void QvInputText::updateCaretSize() {
    if (!_caret) return;
    // Cleared before measuring: get_height may run the rebuild, and regenGraphic would come back
    // here while the flag is still set.
    _regenCaretSize = false;
    const double height = length() > 0 && textField && textField->get_numLines() > 0
                              ? textField->getLineMetrics(0).height
                              : get_height() - 4;
    _caret->makeGraphic(caretWidth, side(height));
    clipSprite(_caret.get());
}

// Places the caret at the right edge of the character before it, else at the left edge of the one
// after it, else at the start of its line. Character boxes are measured in the whole text, so the
// scroll is taken off to reach the visible place.
void QvInputText::updateCaretPosition() {
    if (!textField || !_caret) return;
    const double scrollOffset = getScrollVOffset();
    const double h = get_scrollH();
    if (length() == 0) {
        _caret->setPosition(x + getCaretOffsetX(), y + GUTTER);
    } else if (auto before = getCharBoundaries(_caretIndex - 1)) {
        _caret->setPosition(x + before->x + before->width - h, y + before->y - scrollOffset);
    } else if (auto at = getCharBoundaries(_caretIndex)) {
        // Taken when the character before has no box, as at index 0.
        _caret->setPosition(x + at->x - h, y + at->y - scrollOffset);
    } else {
        // Neither neighbour has a box, so the line that holds the index gives the height and the
        // alignment gives the side.
        _caret->setPosition(x + getCaretOffsetX(),
                            y + GUTTER + getLineY(getLineIndexOfChar(_caretIndex)) - scrollOffset);
    }
    clipSprite(_caret.get());
}

// Where a line without characters begins: the middle, the right edge less the gutter, or the left
// gutter for every other alignment.
double QvInputText::getCaretOffsetX() const {
    const std::string align = get_alignment();
    if (align == QvTextAlign::CENTER) return get_fieldWidth() * 0.5;
    if (align == QvTextAlign::RIGHT) return get_fieldWidth() - GUTTER;
    return GUTTER;
}

bool QvInputText::isCaretLineVisible() const {
    if (length() == 0) return true;
    const int line = getLineIndexOfChar(_caretIndex);
    return line >= get_scrollV() - 1 && line < get_bottomScrollV();
}

// ------------------------------------------------------------------------------ selection

void QvInputText::updateSelectionBoxes() {
    // Keeps one box for each visible line: slot k belongs to line scrollV - 1 + k, whichever line
    // that is after scrolling. Boxes that are not needed are hidden and not dropped, so the next
    // selection can use them again.
    if (!textField || !_selectionBoxes) return;
    auto& boxes = *_selectionBoxes;
    const int scrollV = get_scrollV();
    const int bottom = get_bottomScrollV();
    // Scroll 3 and bottom 7 make 5 visible lines; boxes beyond that number are dropped, since the
    // loop below would never reach them to hide them.
    const auto visibleLines = static_cast<std::size_t>(std::max(0, bottom - scrollV + 1));
    while (boxes.size() > visibleLines) {
        dropSprite(boxes.back());
        boxes.pop_back();
    }
    auto hide = [&](std::size_t k) {
        if (k < boxes.size() && boxes[k]) boxes[k]->set_visible(false);
    };
    if (_caretIndex == _selectionIndex) {
        for (std::size_t k = 0; k < boxes.size(); ++k) hide(k);
        return;
    }
    // Indices from setSelection may lie outside the text; the boxes cover what is inside.
    const int n = length();
    const int begin = std::clamp(get_selectionBeginIndex(), 0, n);
    const int end = std::clamp(get_selectionEndIndex(), 0, n);
    const int beginLine = getLineIndexOfChar(begin);
    const int endLine = getLineIndexOfChar(end);
    const double scrollOffset = getScrollVOffset();
    const double scrollH = get_scrollH();
    std::size_t k = 0;
    for (int i = scrollV - 1; i < bottom; ++i, ++k) {
        if (i < beginLine || i > endLine) {
            hide(k);
            continue;
        }
        const int offset = textField->getLineOffset(i);
        // Cuts the selection down to this line: 3 to 12 on a line that starts at 10 and holds 8
        // characters becomes 10 to 12.
        const int lineStart = std::max(begin, offset);
        const int lineEnd = std::min(end, offset + textField->getLineLength(i));
        const auto startBox = getCharBoundaries(lineStart);
        auto endBox = getCharBoundaries(lineEnd - 1);
        // The last selected character may have no box of its own, so the one before it closes the
        // rectangle.
        if (!endBox && lineStart < lineEnd) endBox = getCharBoundaries(lineEnd - 2);
        // Boxes at different heights belong to different lines, and one rectangle over both would
        // be wrong, so the line shows none.
        if (!endBox || !startBox || std::abs(startBox->y - endBox->y) > 1e-7) {
            hide(k);
            continue;
        }
        const auto rect =
            util::pooled(QvRect::get(startBox->x - scrollH, startBox->y - scrollOffset,
                                     endBox->x + endBox->width - startBox->x, startBox->height));
        rect->clipTo(QvRect::weak(0, 0, width, height));
        // Tested before side is used, which would turn an empty remainder into a strip one pixel
        // wide.
        if (rect->width < 1 || rect->height < 1) {
            hide(k);
            continue;
        }
        // Growing may leave empty slots for hidden lines before this one, so code that walks the
        // boxes has to expect null.
        if (k >= boxes.size()) boxes.resize(k + 1);
        if (!boxes[k]) {
            boxes[k] = QvSprite::make();
            boxes[k]->set_color(selectionColor);
            boxes[k]->set_alpha(alphaOf(selectionColor));
        }
        QvSprite& box = *boxes[k];
        box.setPosition(x + rect->x, y + rect->y);
        // The graphic is made without a colour. The sprite's own colour and alpha tint it, which
        // lets set_selectionColor change existing boxes without rebuilding them.
        box.makeGraphic(side(rect->width), side(rect->height));
        clipSprite(&box);
        box.set_visible(true);
    }
}

void QvInputText::updateSelectionSprites() {
    updateCaretPosition();
    updateSelectionBoxes();
}

void QvInputText::updateSpritePositions() {
    if (background) updateBackgroundPosition();
    updateCaretPosition();
    updateSelectionBoxes();
}

void QvInputText::applyFormats(kit::text::TextFormat& formatAdjusted, bool useBorderColor) {
    if (!textField) return;
    // Setting formats can move the field's scroll, so both values are kept here and put back at
    // the end.
    const int h = textField->get_scrollH();
    const int v = textField->get_scrollV();
    QvText::applyFormats(formatAdjusted, useBorderColor);
    // Left out of the border pass, where the selected characters must keep the border colour like
    // the rest.
    if (!useBorderColor && useSelectedTextFormat && _selectionFormat && _caretIndex != _selectionIndex) {
        // The length comes from the text the kit field holds now, counted in characters and not
        // bytes, so the range given to setTextFormat stays inside it.
        const int n = static_cast<int>(runtime::utf8::length(textField->get_text()));
        const int begin = std::clamp(get_selectionBeginIndex(), 0, n);
        const int end = std::clamp(get_selectionEndIndex(), 0, n);
        if (begin < end) textField->setTextFormat(*_selectionFormat, begin, end);
    }
    textField->set_scrollH(h);
    textField->set_scrollV(v);
}

// ------------------------------------------------------------------------------ background

bool QvInputText::set_background(bool value) {
    if (value != background) {
        if (value) {
            if (!_backgroundSprite) _backgroundSprite = QvSprite::make();
            if (!_fieldBorderSprite) _fieldBorderSprite = QvSprite::make();
            // Only marks the work; regenGraphic makes the graphics, so several changes in a row
            // cost one rebuild.
            _regenBackground = true;
        } else {
            dropSprite(_backgroundSprite);
            dropSprite(_fieldBorderSprite);
        }
    }
    background = value;
    return value;
}

void QvInputText::regenBackground() {
    if (!background || !_backgroundSprite || !_fieldBorderSprite) return;
    _regenBackground = false;
    const int w = runtime::toInt(get_fieldWidth());
    const int h = runtime::toInt(get_fieldHeight());
    const int t = fieldBorderThickness;
    if (t > 0) {
        // The border is a full rectangle behind the background, larger by the thickness on each
        // side: a field of 100 by 20 with thickness 2 gets 104 by 24. The background drawn over it
        // leaves the frame.
        _fieldBorderSprite->makeGraphic(side(w + 2 * t), side(h + 2 * t), fieldBorderColor);
        _fieldBorderSprite->set_visible(true);
    } else {
        _fieldBorderSprite->set_visible(false);
    }
    if (util::QvColor::get_alpha(backgroundColor) != 0) {
        _backgroundSprite->makeGraphic(side(w), side(h), backgroundColor);
        _backgroundSprite->set_visible(true);
    } else {
        _backgroundSprite->set_visible(false);
    }
    // The new graphics have new sizes, so both sprites are placed and clipped again.
    updateBackgroundPosition();
}

void QvInputText::updateBackgroundPosition() {
    if (!background || !_backgroundSprite || !_fieldBorderSprite) return;
    const int t = fieldBorderThickness;
    _fieldBorderSprite->setPosition(x - t, y - t);
    _backgroundSprite->setPosition(x, y);
    clipSprite(_fieldBorderSprite.get(), true);
    clipSprite(_backgroundSprite.get());
}

// ------------------------------------------------------------------------------ clipping and drawing

void QvInputText::clipSprite(QvSprite* sprite, bool border) {
    // Limits a helper sprite to the field's area and to the field's own clipRect. The allowed area
    // is built in the field's coordinates and then moved into the sprite's. With the field at x 10
    // and 100 wide, a sprite at x 90 gets an area from -80 to 20, so only its first 20 pixels
    // show.
    if (!sprite) return;
    // Measured first: the rebuild this may run clips the sprite itself.
    const double fieldWidth = get_width();
    const double fieldHeight = get_height();
    QvRect* r = sprite->clipRect ? sprite->clipRect : QvRect::get();
    r->set(0, 0, sprite->get_width(), sprite->get_height());
    // The border lies outside the field, so its area is widened by the thickness; otherwise the
    // whole frame would be cut away.
    const double t = border ? fieldBorderThickness : 0;
    const auto c = util::pooled(QvRect::get(-t, -t, fieldWidth + 2 * t, fieldHeight + 2 * t));
    // Must come before the shift below, while both rectangles are still measured from the field's
    // corner.
    if (clipRect) c->clipTo(clipRect);
    c->x += x - sprite->x;
    c->y += y - sprite->y;
    r->clipTo(c.get());
    // Goes through the setter even when the rectangle is the same object, since its contents have
    // changed.
    sprite->set_clipRect(r);
}

void QvInputText::drawSprite(QvSprite* sprite) {
    if (!sprite || !sprite->visible) return;
    // Scroll factor and cameras are copied at every draw, so the helper sprites follow the text
    // without the setters having to pass changes on.
    if (sprite->scrollFactor && scrollFactor) sprite->scrollFactor->set(scrollFactor->x, scrollFactor->y);
    sprite->_cameras = _cameras;
    sprite->draw();
}

// Rebuilds first, so that the sprites drawn before the text already fit it, then draws from back
// to front: border, background, selection boxes, text and caret.
void QvInputText::draw() {
    regenGraphic();
    drawSprite(_fieldBorderSprite.get());
    drawSprite(_backgroundSprite.get());
    if (_selectionBoxes)
        for (std::size_t i = 0; i < _selectionBoxes->size(); ++i) drawSprite((*_selectionBoxes)[i].get());
    QvText::draw();
    drawSprite(_caret.get());
}

void QvInputText::regenGraphic() {
    // Read before the base call, which may change the flag; afterwards it could no longer be told
    // that the text was rebuilt.
    const bool wasStale = _regen;
    QvText::regenGraphic();
    // The caret gets its size before its position, as the clipping at the new place depends on its
    // height.
    if (_regenCaretSize) updateCaretSize();
    if (wasStale) {
        updateCaretPosition();
        updateSelectionBoxes();
    }
    if (_regenBackground && background) regenBackground();
}

// ------------------------------------------------------------------------------ setters

util::QvColor QvInputText::set_backgroundColor(util::QvColor value) {
    if (int(value) != int(backgroundColor)) {
        backgroundColor = value;
        _regenBackground = true;
    }
    return value;
}

util::QvColor QvInputText::set_fieldBorderColor(util::QvColor value) {
    if (int(value) != int(fieldBorderColor)) {
        fieldBorderColor = value;
        _regenBackground = true;
    }
    return value;
}

int QvInputText::set_fieldBorderThickness(int value) {
    // Limited before the comparison, so -3 on a border of 0 changes nothing; the result is the
    // value in use and not the one passed.
    value = std::max(0, value);
    if (value != fieldBorderThickness) {
        fieldBorderThickness = value;
        _regenBackground = true;
    }
    return value;
}

util::QvColor QvInputText::set_caretColor(util::QvColor value) {
    if (int(value) != int(caretColor)) {
        caretColor = value;
        if (_caret) _caret->set_color(value);
    }
    return value;
}

int QvInputText::set_caretWidth(int value) {
    value = std::max(1, value);
    if (value != caretWidth) {
        caretWidth = value;
        // The width is part of the caret's graphic, which has to be made again, unlike its colour,
        // which is only a tint.
        _regenCaretSize = true;
    }
    return value;
}

util::QvColor QvInputText::set_selectedTextColor(util::QvColor value) {
    if (int(value) != int(selectedTextColor)) {
        selectedTextColor = value;
        // The text format takes the colour without alpha: 0xFF3366CC becomes 0x3366CC.
        if (_selectionFormat) _selectionFormat->color = int(value) & 0xFFFFFF;
        _regen = true;
    }
    return value;
}

util::QvColor QvInputText::set_selectionColor(util::QvColor value) {
    if (int(value) != int(selectionColor)) {
        selectionColor = value;
        if (_selectionBoxes)
            for (auto& box : *_selectionBoxes) {
                if (!box) continue;
                box->set_color(value);
                box->set_alpha(alphaOf(value));
            }
    }
    return value;
}

bool QvInputText::set_useSelectedTextFormat(bool value) {
    if (value != useSelectedTextFormat) {
        useSelectedTextFormat = value;
        _regen = true;
    }
    return value;
}

util::QvColor QvInputText::set_color(util::QvColor value) {
    // Worked out before the base call, which may store the new colour in the format. The caret
    // follows only a real change of the text colour, so a caret colour chosen separately survives
    // setting the same text colour again.
    const bool changes =
        _defaultFormat && (!_defaultFormat->color || *_defaultFormat->color != (int(value) & 0xFFFFFF));
    QvText::set_color(value);
    if (changes && int(caretColor) != int(value)) {
        caretColor = value;
        if (_caret) _caret->set_color(value);
    }
    return value;
}

double QvInputText::set_x(double value) {
    if (value == x) return value;
    QvText::set_x(value);
    // The helper sprites hold positions of their own and do not move with the field, so each is
    // placed again.
    updateSpritePositions();
    return value;
}

double QvInputText::set_y(double value) {
    if (value == y) return value;
    QvText::set_y(value);
    updateSpritePositions();
    return value;
}

math::QvRect* QvInputText::set_clipRect(math::QvRect* rect) {
    // The base comes first because clipSprite reads the field's clipRect.
    QvText::set_clipRect(rect);
    clipSprite(_backgroundSprite.get());
    clipSprite(_fieldBorderSprite.get(), true);
    clipSprite(_caret.get());
    if (_selectionBoxes)
        for (auto& box : *_selectionBoxes) clipSprite(box.get());
    return rect;
}

double QvInputText::set_fieldWidth(double value) {
    QvText::set_fieldWidth(value);
    // Marked even for an equal value, as there is no comparison here.
    _regenBackground = true;
    return value;
}

double QvInputText::set_fieldHeight(double value) {
    QvText::set_fieldHeight(value);
    _regenBackground = true;
    return value;
}

int QvInputText::set_size(int value) {
    if (value != get_size()) {
        QvText::set_size(value);
        // A new size changes the line height, on which the caret's height depends, and possibly
        // the field's height, on which the background's does.
        _regenBackground = _regenCaretSize = true;
    }
    return value;
}

std::optional<std::string> QvInputText::set_font(const std::optional<std::string>& value) {
    // Compares the resolved names, so a different name for the font already in use causes no
    // rebuild.
    const std::string resolved = getFontHelper(value);
    if (resolved != _font) {
        QvText::set_font(value);
        _regenBackground = _regenCaretSize = true;
    }
    return resolved;
}

std::optional<std::string> QvInputText::set_systemFont(const std::optional<std::string>& value) {
    if (value != get_systemFont()) {
        QvText::set_systemFont(value);
        _regenBackground = _regenCaretSize = true;
    }
    return value;
}

bool QvInputText::set_bold(bool value) {
    // Without a default format there is nothing to compare with, so the value is passed on as a
    // change.
    if (!_defaultFormat || _defaultFormat->bold != value) {
        QvText::set_bold(value);
        _regenBackground = _regenCaretSize = true;
    }
    return value;
}

bool QvInputText::set_italic(bool value) {
    if (!_defaultFormat || _defaultFormat->italic != value) {
        QvText::set_italic(value);
        _regenBackground = _regenCaretSize = true;
    }
    return value;
}

}  // namespace quorvane::text
