/*
 * Draws a kit text field into a bitmap that the sprite base class then shows. Setters that change
 * the look mostly just store the value, pass it to the field and raise _regen. The real work waits
 * for regenGraphic, which draw, the size getters, the hitbox and the screen bounds call first. It
 * sizes the bitmap, draws the border copies through _matrix, blends a translucent border in, and
 * puts the text itself on top. Styles for parts of the text are kept as ranges sorted by start and
 * laid over the default format on each redraw. After destroy the field and formats are gone, so
 * methods that need them return early.
 */
#include "quorvane/text/QvText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "kit/display/BitmapData.h"
#include "kit/text/Font.h"
#include "kit/text/TextField.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/atlas/QvAtlas.h"
#include "quorvane/graphics/atlas/QvNode.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvAssetType.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/text/QvTextAlign.h"
#include "runtime/Class.h"
#include "runtime/Numbers.h"
#include "runtime/Utf8.h"

namespace quorvane::text {

using kit::text::TextFieldAutoSize;
using kit::text::TextFormat;
using math::QvPoint;
using Kind = QvTextBorderStyle::Kind;

const runtime::Class& QvText::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvText>("quorvane.text.QvText").parent<QvSprite>().done();
    return c;
}
QV_REGISTER_CLASS(QvText)

namespace {

// Does nothing while no log is set up. The line is passed in from the caller's __LINE__, so the
// message points at the setter that failed rather than at this helper.
void logTextError(const char* message, const char* method, int line) {
    if (!QvG::log) return;
    QvG::log->advanced(runtime::Dynamic(std::string(message)), QvG::log->styles->error, true,
                       system::debug::log::QvSourcePos(__FILE__, line, "quorvane.text.QvText", method));
}

// Counts characters, not bytes, because format ranges are character positions: "héllo" takes six
// bytes in UTF-8 but has length 5.
int textLength(const kit::text::TextField& field) {
    return static_cast<int>(runtime::utf8::length(field.get_text()));
}

// The ranges the kit takes: -1 for both (the whole text), a start with -1 (one character), or a
// start and an end within the text. Anything else would raise the kit's range error.
bool kitRange(int start, int end, int length) {
    if (start == -1 && end == -1) return true;
    if (start < 0 || start >= length) return false;
    return end == -1 || (end >= start && end <= length);
}

}  // namespace

// The registration is the initializer of a function-local static, so it runs on the first call and
// is skipped by later ones.
void QvText::ensureDefaultFont() {
    // Text fields made without the game object (tests, tools) still find the engine's fonts.
    static const bool registered = (system::QvAssets::registerEmbeddedFonts(), true);
    (void)registered;
}

// The default format starts white and without a font; init fills in the default font. A
// _shadowOffset of (1, 1) is the value that borderRoom and applyBorderStyle test for to let
// borderSize alone decide how far a shadow reaches.
QvText::QvText(int size)
    : textField(std::make_shared<kit::text::TextField>()),
      _shadowOffset(QvPoint::get(1, 1)),
      _graphicOffset(QvPoint::get(0, 0)),
      _defaultFormat(TextFormat(std::nullopt, size, 0xFFFFFF)),
      _formatAdjusted(TextFormat()) {
    ensureDefaultFont();
    textField->set_selectable(false);
    textField->set_multiline(true);
    textField->set_wordWrap(true);
}

QvText::~QvText() {
    // Pool points go back even when the text was dropped without destroy.
    for (QvPoint* p : {_shadowOffset, _graphicOffset})
        if (p) p->put();
}

std::shared_ptr<QvText> QvText::make(double x, double y, double fieldWidth, const std::string& text, int size,
                                     bool embedded) {
    return makeTextAs<QvText>(x, y, fieldWidth, text, size, embedded, size);
}

// The base is set up first, then the format, then the field's text and width, and drawFrame comes
// last so that it sees the finished settings. An empty string is replaced by one space in the
// field, which gives it a character to measure, while the text member is not set to that space.
void QvText::init(double x, double y, double fieldWidth, const std::string& initialText, int size,
                  bool embedded) {
    (void)size;  // already in the default format
    QvSprite::init(x, y, Asset());
    const std::string shown = initialText.empty() ? std::string(" ") : initialText;
    if (!initialText.empty()) set_text(initialText);
    set_letterSpacing(0);
    set_font(system::QvAssets::FONT_DEFAULT);
    textField->set_defaultTextFormat(*_defaultFormat);
    textField->set_text(shown);
    set_fieldWidth(fieldWidth);
    textField->set_embedFonts(embedded);
    textField->set_height(shown.empty() ? 1 : 10);
    // Passes the current value back in on purpose: the setter writes the anti-alias type and
    // sharpness to the field even when the flag has not changed.
    set_antialiasing(antialiasing);
    set_allowCollisions(0);
    set_moves(false);
    drawFrame();
}

// ------------------------------------------------------------------------------ properties

const std::string& QvText::set_text(const std::string& value) {
    // Bytes are cleaned up before the comparison, so the field, the text member and the redraw
    // test all work on the same string.
    const std::string clean = runtime::utf8::sanitize(value);
    if (textField) {
        if (clean != text) _regen = true;
        textField->set_text(clean);
    } else {
        logTextError("Cannot set text of destroyed QvText", "set_text", __LINE__);
    }
    // Stored even when the field is gone, so a destroyed text logs an error yet still reports the
    // string last given.
    text = clean;
    return text;
}

int QvText::get_size() const {
    return _defaultFormat && _defaultFormat->size ? runtime::toInt(*_defaultFormat->size) : 0;
}

int QvText::set_size(int value) {
    if (!_defaultFormat) return value;
    // An unset size counts as different from any value, so the first call writes it even for a
    // value that get_size would already report, such as 0.
    if (!_defaultFormat->size || *_defaultFormat->size != value) {
        _defaultFormat->size = value;
        updateDefaultFormat();
    }
    return value;
}

double QvText::get_letterSpacing() const {
    return _defaultFormat && _defaultFormat->letterSpacing ? *_defaultFormat->letterSpacing : 0;
}

double QvText::set_letterSpacing(double value) {
    if (!_defaultFormat) return value;
    if (!_defaultFormat->letterSpacing || *_defaultFormat->letterSpacing != value) {
        _defaultFormat->letterSpacing = value;
        updateDefaultFormat();
    }
    return value;
}

// Turns the name into a font name through getFontHelper and switches the field to embedded fonts.
// An empty optional selects the default font.
std::optional<std::string> QvText::set_font(const std::optional<std::string>& value) {
    const std::string resolved = getFontHelper(value);
    if (!textField || !_defaultFormat) return resolved;
    // Must be read before embedFonts is switched on below. Coming from a system font counts as a
    // change even when the name is the same, because the letters are then taken from another
    // source.
    const bool changed = !textField->get_embedFonts() || _defaultFormat->font != resolved;
    textField->set_embedFonts(true);
    if (changed) {
        _defaultFormat->font = resolved;
        updateDefaultFormat();
    }
    _font = resolved;
    return _font;
}

bool QvText::get_embedded() const { return textField && textField->get_embedFonts(); }

std::optional<std::string> QvText::get_systemFont() const {
    return _defaultFormat ? _defaultFormat->font : std::nullopt;
}

// The counterpart of set_font: the name is used as given, without an asset lookup, and embedded
// fonts are switched off.
std::optional<std::string> QvText::set_systemFont(const std::optional<std::string>& value) {
    if (!textField || !_defaultFormat) return value;
    const bool wasEmbedded = textField->get_embedFonts();
    textField->set_embedFonts(false);
    if (_defaultFormat->font != value) {
        _defaultFormat->font = value;
        // The same name taken from the system instead of from the embedded fonts may look
        // different, so the switch alone calls for a redraw although the format stays as it is.
        updateDefaultFormat();
    } else if (wasEmbedded) {
        _regen = true;
    }
    return value;
}

namespace {
// Reads one optional flag through a member pointer. A missing format and a flag that was never set
// both read as false, which lets the getters work after destroy.
bool flagOf(const std::optional<TextFormat>& f, std::optional<bool> TextFormat::*field) {
    return f && (*f).*field && *((*f).*field);
}
}  // namespace

bool QvText::get_bold() const { return flagOf(_defaultFormat, &TextFormat::bold); }
bool QvText::get_italic() const { return flagOf(_defaultFormat, &TextFormat::italic); }
bool QvText::get_underline() const { return flagOf(_defaultFormat, &TextFormat::underline); }

bool QvText::set_bold(bool value) {
    // The stored flag is optional and an unset one differs from false, so the first
    // set_bold(false) still writes the format. The italic and underline setters behave alike.
    if (_defaultFormat && _defaultFormat->bold != value) {
        _defaultFormat->bold = value;
        updateDefaultFormat();
    }
    return value;
}

bool QvText::set_italic(bool value) {
    if (_defaultFormat && _defaultFormat->italic != value) {
        _defaultFormat->italic = value;
        updateDefaultFormat();
    }
    return value;
}

bool QvText::set_underline(bool value) {
    if (_defaultFormat && _defaultFormat->underline != value) {
        _defaultFormat->underline = value;
        updateDefaultFormat();
    }
    return value;
}

bool QvText::get_wordWrap() const { return textField && textField->get_wordWrap(); }

bool QvText::set_wordWrap(bool value) {
    if (textField && textField->get_wordWrap() != value) {
        textField->set_wordWrap(value);
        _regen = true;
    }
    return value;
}

std::string QvText::get_alignment() const {
    return QvTextAlign::fromKit(_defaultFormat ? _defaultFormat->align : std::nullopt);
}

std::string QvText::set_alignment(const std::string& value) {
    if (!_defaultFormat) return value;
    _defaultFormat->align = QvTextAlign::toKit(value);
    updateDefaultFormat();
    return value;
}

double QvText::get_fieldWidth() const { return textField ? textField->get_width() : 0; }
double QvText::get_fieldHeight() const { return textField ? textField->get_height() : 0; }

// A width of zero or less lets the field size itself around unwrapped text and also turns on
// automatic height. A positive width fixes the field and wraps the text inside it.
double QvText::set_fieldWidth(double value) {
    if (!textField) return value;
    if (value <= 0) {
        set_autoSize(true);
        if (textField->get_wordWrap()) {
            textField->set_wordWrap(false);
            _regen = true;
        } else if (!_autoHeight) {
            _regen = true;
        }
        _autoHeight = true;
    } else {
        set_autoSize(false);
        if (!textField->get_wordWrap()) {
            textField->set_wordWrap(true);
            _regen = true;
        } else if (textField->get_width() != value) {
            _regen = true;
        }
        textField->set_width(value);
    }
    return value;
}

// Zero or less means automatic height, where regenGraphic measures the text. A positive value is
// kept until the height is set to automatic again, here or through a width of zero or less.
double QvText::set_fieldHeight(double value) {
    if (!textField) {
        logTextError("Cannot set fieldHeight of destroyed QvText", "set_fieldHeight", __LINE__);
        return value;
    }
    if (value <= 0) {
        if (!_autoHeight) _regen = true;
        _autoHeight = true;
    } else {
        if (_autoHeight || textField->get_height() != value) _regen = true;
        _autoHeight = false;
        textField->set_height(value);
    }
    return value;
}

bool QvText::get_autoSize() const {
    return textField && textField->get_autoSize() != TextFieldAutoSize::NONE;
}

bool QvText::set_autoSize(bool value) {
    if (!textField) {
        logTextError("Cannot set autosize of destroyed QvText", "set_autoSize", __LINE__);
        return value;
    }
    const auto mode = value ? TextFieldAutoSize::LEFT : TextFieldAutoSize::NONE;
    if (textField->get_autoSize() != mode) {
        textField->set_autoSize(mode);
        _regen = true;
    }
    return value;
}

// ------------------------------------------------------------------------------ colour

util::QvColor QvText::set_color(util::QvColor value) {
    if (!_defaultFormat) return value;
    // The text format holds only red, green and blue, so the top byte is dropped: 0x80FF0000 is
    // stored as 0xFF0000. Transparency of the whole text comes from alpha through
    // updateColorTransform.
    const int rgb = int(value) & 0xFFFFFF;
    if (_defaultFormat->color && *_defaultFormat->color == rgb) return value;
    _defaultFormat->color = rgb;
    color = value;
    updateDefaultFormat();
    return value;
}

bool QvText::set_antialiasing(bool value) {
    if (value != antialiasing) _regen = true;
    if (textField) {
        textField->set_antiAliasType(value ? kit::text::AntiAliasType::NORMAL
                                           : kit::text::AntiAliasType::ADVANCED);
        textField->set_sharpness(value ? 100 : 400);
    }
    antialiasing = value;
    return value;
}

void QvText::setColorTransform(double redMultiplier, double greenMultiplier, double blueMultiplier,
                               double alphaMultiplier, double redOffset, double greenOffset,
                               double blueOffset, double alphaOffset) {
    (void)alphaMultiplier;
    // The colour multipliers go into the text colour below, so the base gets 1 for them; passing
    // them on as well would tint the text twice. Offsets still go through the base.
    QvSprite::setColorTransform(1, 1, 1, 1, redOffset, greenOffset, blueOffset, alphaOffset);
    if (!_defaultFormat) return;
    _defaultFormat->color =
        util::QvColor::fromRGBFloat(redMultiplier, greenMultiplier, blueMultiplier) & 0xFFFFFF;
    updateDefaultFormat();
}

// Copies only alpha into the transform. The red, green and blue multipliers are left alone because
// the text colour already carries them.
void QvText::updateColorTransform() {
    colorTransform.alphaMultiplier = alpha;
    useColorTransform = hasColorTransformRaw();
    dirty = true;
}

// ------------------------------------------------------------------------------ set-up

QvText* QvText::setFormat(const std::optional<std::string>& font, int size, util::QvColor color,
                          const std::optional<std::string>& alignment,
                          const std::optional<QvTextBorderStyle>& borderStyle, util::QvColor borderColor,
                          bool embedded) {
    if (!textField) return this;
    const QvTextBorderStyle style = borderStyle.value_or(QvTextBorderStyle::NONE);
    if (embedded)
        set_font(font);
    else if (font)
        set_systemFont(font);
    set_size(size);
    set_color(color);
    if (alignment) set_alignment(*alignment);
    setBorderStyle(style, borderColor, 1, 1);
    // The setters above skip values that have not changed. This call pushes the format to the
    // field and asks for a redraw in any case.
    updateDefaultFormat();
    return this;
}

// Gives the format to the field both as its default and for the text it already holds. The second
// call covers the whole text, range styles included; applyFormats puts those back during the
// redraw that _regen asks for.
void QvText::updateDefaultFormat() {
    if (!textField || !_defaultFormat) return;
    textField->set_defaultTextFormat(*_defaultFormat);
    textField->setTextFormat(*_defaultFormat);
    _regen = true;
}

// A font asset id becomes the font's own name, a missing name becomes the default font, and any
// other name comes back unchanged.
std::string QvText::getFontHelper(const std::optional<std::string>& name) {
    if (!name) return system::QvAssets::FONT_DEFAULT;
    const auto* assets = QvG::assets.get();
    if (assets && assets->exists &&
        assets->exists(*name, std::string(system::frontEnds::QvAssetType::FONT)) && assets->getAssetUnsafe)
        if (auto font = QvG::assets->getFontUnsafe(*name, true)) return font->fontName;
    // Any other name is a font's own name; one that names a font file is an asset id that is missing,
    // and the text would quietly be drawn in the default font.
    std::string lower = *name;
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which UTF-8 bytes above 127 would be where char is signed. Lowering the case lets
    // "Title.TTF" match as well.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.ends_with(".ttf") || lower.ends_with(".otf"))
        QvG::log->warn("Could not find a font asset with ID '" + *name + "'.");
    return *name;
}

// ------------------------------------------------------------------------------ graphic

void QvText::regenGraphic() {
    // The flag is cleared before the work starts, so a call that comes back in here through the
    // size getters or calcFrame returns at once instead of recursing.
    if (!textField || !_regen) return;
    _regen = false;

    const int oldWidth = graphic ? graphic->width : 0;
    const int oldHeight = graphic ? graphic->height : VERTICAL_GUTTER;

    const double baseWidth = textField->get_width();
    // With automatic height the measured text counts plus a fixed gutter; otherwise the height
    // given to the field is used.
    const double baseHeight =
        _autoHeight ? textField->get_textHeight() + VERTICAL_GUTTER : textField->get_height();
    double extraWidth = 0;
    double extraHeight = 0;
    borderRoom(extraWidth, extraHeight);
    // Rounded up so that no part of a pixel is cut off: a field 100.5 wide with an outline of size
    // 2 needs 100.5 + 4 = 104.5 and gets 105.
    const int newWidth = runtime::toInt(std::ceil(baseWidth + extraWidth));
    const int newHeight = runtime::toInt(std::ceil(baseHeight + extraHeight));

    // The old bitmap is wiped and used again when the size is unchanged or there is no text height
    // to draw. Making a new graphic is left to real changes in size.
    if (graphic && (textField->get_textHeight() == 0 || (newWidth == oldWidth && newHeight == oldHeight))) {
        graphic->bitmap->fillRect(_flashRect, 0);
        // The separate border bitmap has to be blank as well, since applyBorderTransparency
        // changed its pixels in place last time. It is created here if the border turned
        // translucent while the size stayed the same.
        if (_hasBorderAlpha) {
            if (_borderPixels)
                _borderPixels->fillRect(_flashRect, 0);
            else
                _borderPixels = std::make_shared<kit::display::BitmapData>(frameWidth, frameHeight, true, 0);
        }
    } else {
        // Each rebuild asks for a fresh key, so this text's bitmap is not filed under the key of
        // another text.
        const std::string key = QvG::bitmap->getUniqueKey(std::string("text"));
        makeGraphic(newWidth, newHeight, 0, false, key);
        // The sprite's size leaves out the room made for the border, so an outline makes the
        // bitmap larger but not the box that get_width and get_height report.
        set_width(std::ceil(baseWidth));
        set_height(std::ceil(baseHeight));
        // The new graphic is still blank at this point, so the clone is simply an empty bitmap of
        // the right size.
        if (_hasBorderAlpha && graphic) _borderPixels = graphic->bitmap->clone();
        if (_autoHeight) textField->set_height(newHeight);
        _flashRect = kit::geom::Rectangle(0, 0, newWidth, newHeight);
    }

    if (textField && graphic) {
        // Alignment is copied here because applyFormats leaves it out of its own copies.
        copyTextFormat(*_defaultFormat, *_formatAdjusted, true);
        _matrix.identity();
        // Order matters: the border goes down first, then its transparency is applied, and only
        // after that does applyFormats bring back the text colours and the text is drawn over the
        // border.
        applyBorderStyle();
        applyBorderTransparency();
        applyFormats(*_formatAdjusted, false);
        drawTextFieldTo(*graphic->bitmap);
    }
    set_frame(frame);
}

void QvText::draw() {
    regenGraphic();
    QvSprite::draw();
}

// A setter may have left a redraw pending, and only the redraw settles the size, so the getter
// carries it out even though it is const.
double QvText::get_width() const {
    const_cast<QvText*>(this)->regenGraphic();
    return width;
}

double QvText::get_height() const {
    const_cast<QvText*>(this)->regenGraphic();
    return height;
}

void QvText::updateHitbox() {
    regenGraphic();
    QvSprite::updateHitbox();
}

math::QvRect* QvText::getScreenBounds(math::QvRect* newRect, QvCamera* camera) {
    regenGraphic();
    return QvSprite::getScreenBounds(newRect, camera);
}

void QvText::drawFrame(bool force) {
    // A forced call is remembered in _regen, and a redraw already pending turns an unforced call
    // into a forced one for the base.
    _regen = _regen || force;
    QvSprite::drawFrame(_regen);
}

void QvText::calcFrame(bool force) {
    if (!textField) return;
    // In tile rendering an unforced call stops here and leaves _regen as it is, so a pending
    // redraw waits for draw or another caller.
    if (QvG::renderTile && !force) return;
    regenGraphic();
    QvSprite::calcFrame(force);
}

math::QvPoint* QvText::getScreenPosition(math::QvPoint* result, QvCamera* camera) {
    result = QvSprite::getScreenPosition(result, camera);
    // Moves the bitmap back by the distance the text was pushed inside it, so the letters stay in
    // place when a border needs room on the left or top. A shadow offset of -3 in x draws the text
    // 3 to the right in the bitmap, and the bitmap is then placed 3 to the left.
    if (_graphicOffset) result->set(result->x - _graphicOffset->x, result->y - _graphicOffset->y);
    return result;
}

QvSprite::GraphicPtr QvText::set_graphic(const GraphicPtr& value) {
    GraphicPtr old = graphic;
    QvSprite::set_graphic(value);
    // The old graphic is offered for removal only after the base has switched to the new one;
    // before that this sprite would still be using it.
    if (old && old != value && QvG::bitmap) QvG::bitmap->removeIfNoUse(old);
    return value;
}

QvSprite::FramesPtr QvText::set_frames(const FramesPtr& value) {
    QvSprite::set_frames(value);
    // Frames given from outside replace the text's own drawing. A redraw still pending would draw
    // over that choice, so it is dropped; the next change of a setting starts drawing again.
    _regen = false;
    return value;
}

void QvText::drawTextFieldTo(kit::display::BitmapData& bitmap) {
    if (!textField) return;
    // The shift by one pixel is for this draw only. The matrix is put back because
    // copyTextWithOffset builds up its offsets in it from call to call.
    const math::QvMatrix saved = _matrix;
    _matrix.translate(-1, -1);
    bitmap.draw(*textField, &_matrix);
    _matrix = saved;
}

// Brings the bitmap up to date before it is added, because the atlas is given the pixels as they
// are now. Returns false and keeps the present frames if there is no graphic, no node or no image
// frame.
bool QvText::stampOnAtlas(graphics::atlas::QvAtlas& atlas) {
    regenGraphic();
    if (!graphic) return false;
    auto node = atlas.addNode(graphic->bitmap, graphic->key);
    if (!node) return false;
    auto frames = node->getImageFrame();
    if (!frames) return false;
    set_frames(frames);
    return true;
}

void QvText::destroy() {
    // Cleared first, so that overrides reached from the base's destroy find no field and do not
    // draw.
    textField = nullptr;
    _font.reset();
    _defaultFormat.reset();
    _formatAdjusted.reset();
    // Each pointer is set to null after its point goes back to the pool; otherwise the destructor
    // would give the same point back a second time.
    for (QvPoint** p : {&_shadowOffset, &_graphicOffset}) {
        if (*p) (*p)->put();
        *p = nullptr;
    }
    QvSprite::destroy();
}

// ------------------------------------------------------------------------------ formats

QvText* QvText::addFormat(const FormatPtr& format, int start, int end) {
    _formatRanges.push_back(std::make_shared<_QvText::QvTextFormatRange>(format, start, end));
    // applyFormats relies on this order to stop early. The sort is stable, so of two ranges with
    // the same start the one added later is applied later and wins where they overlap.
    std::stable_sort(_formatRanges.begin(), _formatRanges.end(),
                     [](const RangePtr& a, const RangePtr& b) { return a->range.start < b->range.start; });
    _regen = true;
    return this;
}

// Cuts the stretch from start to end out of every range that uses this very format object; an
// equal copy does not match. If either bound is missing, the whole range goes. The walk runs
// backwards because entries are removed and added on the way.
QvText* QvText::removeFormat(const FormatPtr& format, std::optional<int> start, std::optional<int> end) {
    for (auto i = static_cast<std::ptrdiff_t>(_formatRanges.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<std::ptrdiff_t>(_formatRanges.size())) continue;
        RangePtr r = _formatRanges[static_cast<std::size_t>(i)];
        if (r->format != format) continue;
        auto removeIt = [&] {
            auto it = std::find(_formatRanges.begin(), _formatRanges.end(), r);
            if (it != _formatRanges.end()) _formatRanges.erase(it);
        };
        if (!start || !end) {
            removeIt();
            continue;
        }
        int& s = r->range.start;
        int& e = r->range.end;
        if (*start >= e || *end <= s) continue;
        // The cut lies inside the range and leaves two pieces: taking 3 to 6 out of 0 to 10
        // shortens this range to 0 to 3 and adds a new one from 6 to 10.
        if (s < *start && *end < e) {
            // The piece after the cut keeps the character at `end`.
            const int tail = e;
            e = *start;
            // The cut covers the beginning: taking 2 to 7 out of 5 to 10 leaves 7 to 10.
            addFormat(format, *end, tail);
        } else if (*start <= s && *end < e) {
            s = *end;
        } else if (s < *start && e <= *end) {
            e = *start;
        } else {
            removeIt();
        }
    }
    _regen = true;
    return this;
}

QvText* QvText::clearFormats() {
    _formatRanges.clear();
    updateDefaultFormat();
    _regen = true;
    return this;
}

// Letter spacing is not among the copied fields. Alignment is copied on request only, so a range
// format does not bring its own alignment into the adjusted one.
void QvText::copyTextFormat(const TextFormat& from, TextFormat& to, bool withAlign) {
    to.font = from.font;
    to.bold = from.bold;
    to.italic = from.italic;
    to.underline = from.underline;
    to.size = from.size;
    to.color = from.color;
    to.leading = from.leading;
    if (withAlign) to.align = from.align;
}

// Returns a copy by value, so changing the result leaves the field's own format alone. Leading and
// letter spacing are not carried over.
TextFormat QvText::dtfCopy() const {
    if (!textField) return TextFormat();
    const TextFormat d = textField->get_defaultTextFormat();
    return TextFormat(d.font, d.size, d.color, d.bold, d.italic, d.underline, d.url, d.target, d.align);
}

// Lays the default format over the whole text and then each range over its part, in order of
// start. regenGraphic goes through this twice when there is a border: first with border colours
// for the copies, then with text colours.
void QvText::applyFormats(TextFormat& formatAdjusted, bool useBorderColor) {
    if (!textField || !_defaultFormat) return;
    copyTextFormat(*_defaultFormat, formatAdjusted, false);
    formatAdjusted.color =
        useBorderColor ? std::optional<int>(int(borderColor) & 0xFFFFFF) : _defaultFormat->color;
    textField->setTextFormat(formatAdjusted);
    const int length = textLength(*textField);
    for (std::size_t i = 0; i < _formatRanges.size(); ++i) {
        const RangePtr r = _formatRanges[i];
        // The ranges are sorted by start, so once one begins past the last character the rest do
        // too. For an empty text this ends the loop at the first range.
        if (r->range.start > length - 1) break;
        if (!r->format) continue;
        copyTextFormat(r->format->format, formatAdjusted, false);
        formatAdjusted.color = useBorderColor ? std::optional<int>(int(r->format->borderColor) & 0xFFFFFF)
                                              : r->format->format.color;
        // A range may reach past the text, for instance after the text was shortened, and is cut
        // to the length here without changing the stored range.
        const int end = std::min(r->range.end, length);
        // A range ending before its start has no characters; the kit would refuse it.
        if (!kitRange(r->range.start, end, length)) continue;
        textField->setTextFormat(formatAdjusted, r->range.start, end);
    }
}

// Finds the markers, strips them, moves the recorded positions to fit the stripped text, then sets
// the text and adds the formats. With "$" as marker, "a$b$c" gives start 1 and end 3; the text
// becomes "abc", the end moves to 2, and the format covers "b". An empty rule list leaves text and
// formats untouched.
QvText* QvText::applyMarkup(const std::string& input, const std::vector<QvTextFormatMarkerPair>& rules) {
    if (rules.empty()) return this;
    clearFormats();
    // Decoded to whole characters so that the positions found are the character positions
    // addFormat expects, not byte offsets.
    std::u32string chars = runtime::utf8::decode(input);
    std::vector<int> starts;
    std::vector<int> ends;
    std::vector<const QvTextFormatMarkerPair*> applied;
    for (const auto& rule : rules) {
        if (!rule.marker || rule.marker->empty() || !rule.format) continue;
        const std::u32string marker = runtime::utf8::decode(*rule.marker);
        if (chars.find(marker) == std::u32string::npos) continue;
        bool open = false;
        for (std::size_t c = 0; c < chars.size(); ++c) {
            // The comparison is cut off at the end of the string, so a marker that is only partly
            // there does not match.
            if (chars.compare(c, marker.size(), marker) != 0) continue;
            if (!open) {
                starts.push_back(static_cast<int>(c));
                applied.push_back(&rule);
            } else {
                ends.push_back(static_cast<int>(c));
            }
            open = !open;
        }
        // A marker left open gets -1 as its end, which keeps starts, ends and applied the same
        // length; the loops below index them together.
        if (open) ends.push_back(-1);
    }
    // A rule without a format is passed over in the search above, but its marker is still stripped
    // here.
    for (const auto& rule : rules) {
        if (!rule.marker || rule.marker->empty()) continue;
        const std::u32string marker = runtime::utf8::decode(*rule.marker);
        std::u32string out;
        out.reserve(chars.size());
        for (std::size_t c = 0; c < chars.size();) {
            if (chars.compare(c, marker.size(), marker) == 0) {
                c += marker.size();
            } else {
                out += chars[c++];
            }
        }
        chars = std::move(out);
    }
    // Removing the marker found at position d pulls every later position back by its length. The
    // comparison is strict, so the position of the marker itself stays and becomes that of the
    // first character after it.
    auto shiftAfter = [&](int d, int by) {
        for (auto& s : starts)
            if (s > d) s -= by;
        for (auto& e : ends)
            if (e > d) e -= by;
    };
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int markerLength = static_cast<int>(runtime::utf8::length(*applied[i]->marker));
        shiftAfter(starts[i], markerLength);
        // An end of -1 is no position in the text, so there is no marker to take account of.
        if (ends[i] != -1) shiftAfter(ends[i], markerLength);
    }
    set_text(runtime::utf8::encode(chars));
    for (std::size_t i = 0; i < starts.size(); ++i) addFormat(applied[i]->format, starts[i], ends[i]);
    return this;
}

// ------------------------------------------------------------------------------ borders

QvTextBorderStyle QvText::set_borderStyle(const QvTextBorderStyle& style) {
    if (!(style == borderStyle)) _regen = true;
    borderStyle = style;
    return style;
}

util::QvColor QvText::set_borderColor(util::QvColor value) {
    // Without a border style the colour is not visible, so no redraw is asked for. Size and
    // quality follow the same rule, and a later change of style asks for one anyway.
    if (int(value) != int(borderColor) && !(borderStyle == QvTextBorderStyle::NONE)) _regen = true;
    borderColor = value;
    // Decides where the border copies go: straight into the graphic if the colour is opaque, or
    // into _borderPixels if alpha is below 255, so that they can be faded together.
    _hasBorderAlpha = util::QvColor::get_alpha(value) < 255;
    return value;
}

double QvText::set_borderSize(double value) {
    if (value != borderSize && !(borderStyle == QvTextBorderStyle::NONE)) _regen = true;
    borderSize = value;
    return value;
}

double QvText::set_borderQuality(double value) {
    const double clamped = std::clamp(value, 0.0, 1.0);
    if (clamped != borderQuality && !(borderStyle == QvTextBorderStyle::NONE)) _regen = true;
    borderQuality = clamped;
    return clamped;
}

QvText* QvText::setBorderStyle(const QvTextBorderStyle& style, util::QvColor color, double size,
                               double quality) {
    set_borderStyle(style);
    set_borderColor(color);
    set_borderSize(size);
    set_borderQuality(quality);
    return this;
}

// Works out how much larger than the field the bitmap must be. An outline needs room on both
// sides, so size 2 adds 4 each way, while a unit shadow of size 2 adds only 2. Absolute values are
// used because a shadow to the left or upwards takes as much room as one to the right or down.
void QvText::borderRoom(double& extraWidth, double& extraHeight) const {
    extraWidth = extraHeight = 0;
    switch (borderStyle.kind()) {
        case Kind::NONE:
            return;
        case Kind::SHADOW:
            if (_shadowOffset->x == 1 && _shadowOffset->y == 1) {
                extraWidth = extraHeight = std::abs(borderSize);
            } else {
                extraWidth = std::abs(_shadowOffset->x);
                extraHeight = std::abs(_shadowOffset->y);
            }
            return;
        case Kind::SHADOW_XY:
            extraWidth = std::abs(borderStyle.offsetX());
            extraHeight = std::abs(borderStyle.offsetY());
            return;
        case Kind::OUTLINE:
        case Kind::OUTLINE_CARDINAL:
        case Kind::OUTLINE_FAST:
            extraWidth = extraHeight = 2 * std::abs(borderSize);
            return;
    }
}

// The pointer is borrowed and may be null, which copyTextWithOffset takes to mean there is nothing
// to draw on.
kit::display::BitmapData* QvText::borderTarget() const {
    if (_hasBorderAlpha) return _borderPixels.get();
    return graphic ? graphic->bitmap.get() : nullptr;
}

// The shift stays in _matrix after the call, so repeated calls walk further along. A caller that
// wants a position measured from a fixed point has to reset the matrix first, as copyAt does.
void QvText::copyTextWithOffset(double x, double y) {
    _matrix.translate(x, y);
    if (auto* target = borderTarget()) drawTextFieldTo(*target);
}

void QvText::applyBorderStyle() {
    const double bs = borderSize;
    const bool unitShadow = _shadowOffset && _shadowOffset->x == 1 && _shadowOffset->y == 1;
    double gx = 0;
    double gy = 0;
    switch (borderStyle.kind()) {
        case Kind::NONE:
            break;
        case Kind::SHADOW:
            if (unitShadow) {
                // A negative size throws the shadow up and to the left, so the text moves the
                // other way to make room: size -2 shifts it by 2.
                if (bs < 0) gx = gy = -bs;
            } else {
                gx = _shadowOffset->x > 0 ? _shadowOffset->x : 0;
                gy = _shadowOffset->y > 0 ? _shadowOffset->y : 0;
            }
            break;
        case Kind::SHADOW_XY:
            gx = borderStyle.offsetX() < 0 ? -borderStyle.offsetX() : 0;
            gy = borderStyle.offsetY() < 0 ? -borderStyle.offsetY() : 0;
            break;
        case Kind::OUTLINE:
        case Kind::OUTLINE_CARDINAL:
        case Kind::OUTLINE_FAST:
            if (bs < 0) gx = gy = -bs;
            break;
    }
    // Kept for getScreenPosition, which takes the same shift off again. The matrix below applies
    // it to the border copies and to the text alike.
    _graphicOffset->set(gx, gy);
    _matrix.translate(gx, gy);
    if (borderStyle == QvTextBorderStyle::NONE) return;

    applyFormats(*_formatAdjusted, true);
    // The copies move _matrix, and regenGraphic uses it afterwards to place the text, so it has to
    // be back at this position when the border is done.
    const math::QvMatrix start = _matrix;
    auto copyAt = [&](double x, double y) {
        _matrix = start;
        copyTextWithOffset(x, y);
    };
    auto shadowPasses = [&] { return borderQuality < 1 ? 1 : runtime::toInt(std::abs(bs) * borderQuality); };

    switch (borderStyle.kind()) {
        case Kind::NONE:
            break;
        case Kind::SHADOW:
            if (unitShadow) {
                const int n = shadowPasses();
                // Copies run from the farthest to the nearest and form a solid shadow: size 3 at
                // quality 1 draws at 3, 2 and 1. With quality below 1 there is a single copy at
                // the full distance.
                for (int i = n; i >= 1; --i) copyAt(bs * i / n, bs * i / n);
                _matrix = start;
            } else {
                const int n = shadowPasses();
                const double step = bs / n;
                for (int i = 0; i < n; ++i) copyTextWithOffset(step, step);
                _matrix.translate(-_shadowOffset->x * bs, -_shadowOffset->y * bs);
            }
            break;
        case Kind::SHADOW_XY: {
            const double x = borderStyle.offsetX();
            const double y = borderStyle.offsetY();
            const int n = borderQuality < 1 ? 1 : runtime::toInt(borderQuality * std::max(x, y));
            // Both axes are divided by the same number of steps, so the copies lie on a straight
            // line: an offset of (4, 2) at quality 1 draws at (4, 2), (3, 1.5), (2, 1) and (1,
            // 0.5).
            for (int i = n; i >= 1; --i) copyAt(x * i / n, y * i / n);
            _matrix = start;
            break;
        }
        case Kind::OUTLINE:
        case Kind::OUTLINE_CARDINAL:
        case Kind::OUTLINE_FAST: {
            // Number of rings, at least one, which also keeps the division below from dividing by
            // zero. Size 4 at quality 0.5 gives 2 rings, at distances 4 and 2.
            const int n = std::max(1, runtime::toInt(bs * borderQuality));
            for (int i = n; i >= 1; --i) {
                const double d = bs / n * i;
                // Each ring repeats the text around its place: in eight directions for the full
                // outline, at the four sides for the cardinal one, and at the four corners for the
                // fast one.
                if (borderStyle.kind() == Kind::OUTLINE) {
                    const double offsets[8][2] = {{-d, -d}, {0, -d}, {d, -d}, {d, 0},
                                                  {d, d},   {0, d},  {-d, d}, {-d, 0}};
                    for (const auto& o : offsets) copyAt(o[0], o[1]);
                } else if (borderStyle.kind() == Kind::OUTLINE_CARDINAL) {
                    const double offsets[4][2] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}};
                    for (const auto& o : offsets) copyAt(o[0], o[1]);
                } else {
                    const double offsets[4][2] = {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
                    for (const auto& o : offsets) copyAt(o[0], o[1]);
                }
                _matrix = start;
            }
            break;
        }
    }
}

// The border was drawn in a colour without alpha on its own bitmap, where overlapping copies
// cannot add up to darker spots. It is faded once as a whole and then laid onto the graphic,
// before the text is drawn.
void QvText::applyBorderTransparency() {
    if (!_hasBorderAlpha || !_borderPixels || !graphic) return;
    if (!_borderColorTransform) _borderColorTransform = kit::geom::ColorTransform();
    // Turns the alpha byte into a factor from 0 to 1: 128 gives about 0.5.
    _borderColorTransform->alphaMultiplier = util::QvColor::get_alpha(borderColor) / 255.0;
    _borderPixels->colorTransform(_borderPixels->get_rect(), *_borderColorTransform);
    graphic->bitmap->draw(*_borderPixels);
}

}  // namespace quorvane::text
