#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/geom/ColorTransform.h"
#include "quorvane/QvSprite.h"
#include "quorvane/math/QvMatrix.h"
#include "quorvane/text/QvTextAlign.h"
#include "quorvane/text/QvTextBorderStyle.h"
#include "quorvane/text/Wrap.h"
#include "quorvane/text/_QvBitmapText/CharList.h"
#include "quorvane/util/QvColor.h"

namespace runtime {
class Regex;
}
namespace quorvane::graphics::frames {
class QvBitmapFont;
}
namespace quorvane::graphics::tile {
class QvDrawQuadsItem;
}
namespace quorvane::text::_QvBitmapText {
class ReusableFrame;
}

namespace quorvane::text {

/// A sprite that lays out and draws a text with a bitmap font: lines broken at line breaks and, for a
/// fixed field width, cut or wrapped; aligned, padded, with an optional background, shadow or
/// outline. In blit mode it draws its glyphs into a text bitmap and composes the sprite's pixels from
/// it; in tile mode it keeps glyph lists and sends one quad per glyph to every camera per frame.
///
/// All work is lazy: setters store the value and raise one of three pending flags (text, text
/// bitmap, pixels), carried out in that order by checkPendingChanges, which every size query and
/// draw runs first. Made through make; after destroy the text is not used again.
class QvBitmapText : public QvSprite {
    QV_OBJECT
    /// A shared bitmap font.
    using FontPtr = std::shared_ptr<graphics::frames::QvBitmapFont>;
    /// Glyph positions of a laid-out text.
    using CharList = _QvBitmapText::CharList;

    /// A text without a font uses the built-in pixel font; an absent text lays out as "".
    static std::shared_ptr<QvBitmapText> make(double x = 0, double y = 0,
                                              std::optional<std::string> text = std::string(),
                                              FontPtr font = nullptr);

    // --- class-wide drawing helpers and the expressions of the final trims
    /// Shared scratch of the background's colour in a draw.
    static kit::geom::ColorTransform& bgColorTransformDrawHelper();
    /// Shared scratch of the border's colour in a draw.
    static kit::geom::ColorTransform& borderColorTransformDrawHelper();
    /// Shared scratch of the glyphs' colour in a draw.
    static kit::geom::ColorTransform& textColorTransformDrawHelper();
    /// Shared scratch matrix of a tile-mode draw.
    static math::QvMatrix& matrixDrawHelper();
    /// Shared scratch frame of a tile-mode draw.
    static std::shared_ptr<_QvBitmapText::ReusableFrame>& frameDrawHelper();
    /// Matches the spaces at a line's start, trimmed after wrapping.
    static const runtime::Regex& startSpaces();
    /// Matches the spaces at a line's end, trimmed after wrapping.
    static const runtime::Regex& endSpaces();
    /// Shared scratch matrix of a blit-mode draw.
    static math::QvMatrix& matrixBlitHelper();

    // --- life cycle and sprite overrides
    void destroy() override;
    void draw() override;
    double get_width() const override;
    double get_height() const override;
    void updateHitbox() override;
    void drawFrame(bool force = false) override;
    void calcFrame(bool force = false) override;
    double set_alpha(double value) override;
    util::QvColor set_color(util::QvColor color) override;
    math::QvRect* set_clipRect(math::QvRect* rect) override;

    /// Carries out the pending work; the tiles flag asks for glyph lists (never in blit mode).
    void checkPendingChanges(bool useTiles = false);

    // --- properties (each setter answers the value now in effect)
    /// The text shown; line breaks start new lines.
    std::optional<std::string> set_text(std::optional<std::string> value);
    /// The field's width in pixels (with autoSize, the text's own width).
    int get_fieldWidth();
    /// A fixed field width in pixels, which turns autoSize off; 0 or less turns it back on.
    int set_fieldWidth(int value);
    /// QvTextAlign::LEFT, CENTER, RIGHT or JUSTIFY inside the field.
    std::string set_alignment(std::string value);
    /// Whether line breaks and wrapping make more than one line.
    bool set_multiLine(bool value);
    /// The bitmap font (null: the built-in pixel font).
    FontPtr set_font(FontPtr value);
    /// Extra pixels between lines.
    int set_lineSpacing(int value);
    /// Extra pixels between letters.
    int set_letterSpacing(int value);
    /// Whether the text is drawn in capitals, for fonts that have only those.
    bool set_autoUpperCase(bool value);
    /// How lines longer than the field are broken: by word, by character, or not at all.
    Wrap set_wrap(Wrap value);
    /// Whether long lines are broken at all.
    bool get_wordWrap() const { return !(wrap == Wrap::NONE); }
    /// Breaks long lines (by word) or not at all.
    bool set_wordWrap(bool value);
    /// Whether long lines are broken between words.
    bool get_wrapByWord() const { return wrap.kind() == Wrap::Kind::WORD; }
    /// Breaks long lines between words, or between characters.
    bool set_wrapByWord(bool value);
    /// Whether the field is as wide as its text.
    bool set_autoSize(bool value);
    /// Whether the hit box follows the field's size.
    bool set_autoBounds(bool value);
    /// Pixels of space around the text, inside its background.
    int set_padding(int value);
    /// How many spaces a tab counts as.
    int set_numSpacesInTab(int value);
    /// How many lines the text is laid out in.
    int get_numLines() const { return static_cast<int>(_lines.size()); }
    /// The font's line height, in pixels.
    int get_lineHeight() const;
    /// The width of the laid-out text, padding included.
    int get_textWidth();
    /// The height of the laid-out text, padding included.
    int get_textHeight();
    /// Where the shadow is drawn from the glyphs, with the SHADOW border style.
    math::QvPoint* get_shadowOffset() const { return _shadowOffset; }

    /// The glyphs' colour, used when useTextColor is set.
    util::QvColor set_textColor(util::QvColor value);
    /// Whether the glyphs are tinted with textColor.
    bool set_useTextColor(bool value);
    /// Whether a rectangle of backgroundColor is drawn behind the text.
    bool set_background(bool value);
    /// The colour of the background rectangle.
    util::QvColor set_backgroundColor(util::QvColor value);
    /// The colour of the shadow or outline.
    util::QvColor set_borderColor(util::QvColor value);
    /// None, a shadow, or an outline (fast or complete).
    QvTextBorderStyle set_borderStyle(QvTextBorderStyle value);
    /// The width of the shadow or outline, in pixels.
    double set_borderSize(double value);
    /// How finely the outline is drawn, 0 to 1 (clamped): higher draws more copies of the glyphs.
    double set_borderQuality(double value);
    /// Sets the border's style, colour, size and quality at once.
    void setBorderStyle(QvTextBorderStyle style, util::QvColor color = 0, double size = 1,
                        double quality = 1);

    // --- line breaking
    /// Whether a character is a space or a tab.
    static bool isSpaceChar(int code) { return code == 32 || code == 9; }
    /// Whether a word of the line breaker is made of spaces.
    static bool isSpaceWord(const std::u32string& word) { return !word.empty() && isSpaceChar(int(word[0])); }
    /// Whether a word of the line breaker is made of spaces.
    static bool isSpaceWord(const std::string& word);
    /// The text without its leading spaces.
    static std::string trimStart(const std::string& text);
    /// The text without its trailing spaces.
    static std::string trimEnd(const std::string& text);
    /// Whether a character is a combining mark, drawn over the one before.
    static bool isUnicodeComboMark(int code);
    /// How far the pen moves after a character.
    int getCharAdvance(int code, int spaceWidth) const;
    /// The width of one character's glyph.
    int getCharWidth(const std::string& text) const;
    /// The width a word takes on a line.
    int getWordWidth(const std::u32string& word) const;
    /// The width a word takes on a line.
    int getWordWidth(const std::string& word) const;
    /// Lays the text out into lines again.
    void updateText();
    /// The text as drawn: in capitals with autoUpperCase, tabs as spaces.
    std::string getRenderedText(const std::string& text) const;
    /// Cuts lines to the field's width when they are not wrapped.
    std::vector<std::u32string>& cutLines(std::vector<std::u32string>& lines) const;
    /// Wraps lines to the field's width.
    std::vector<std::u32string> autoWrap(const std::vector<std::u32string>& lines) const;
    /// Splits a line into words and runs of spaces.
    static std::vector<std::u32string> splitLineIntoWords(const std::u32string& line);
    /// Wraps words into lines, breaking between any characters.
    void wrapLineByCharacter(const std::vector<std::u32string>& words,
                             std::vector<std::u32string>& output) const;
    /// Wraps a line into lines, breaking between words.
    void wrapLineByWord(const std::u32string& line, std::vector<std::u32string>& output,
                        const WordSplitConditions& conditions) const;

    // --- measuring, frame size and glyph lists
    /// The width of a text on one line.
    int getStringWidth(const std::string& text) const;
    /// The width of a text on one line.
    int getStringWidth(const std::u32string& text) const;
    /// The width of one laid-out line.
    int getLineWidth(int lineIndex) const;
    /// How many spaces a text holds (justified lines spread them).
    int countSpaces(const std::u32string& text) const;
    /// The frame size from the laid-out lines.
    void computeTextSize();
    /// The hit box from the frame size, with autoBounds.
    void autoAdjustBounds();
    /// The pen's move from one character to the next, kerning included.
    int getCharPairAdvance(int code, int nextCode, int spaceWidth) const;
    /// The glyph positions of one line.
    void addLineData(const std::string& line, int startX, int startY, CharList& data);

    // --- drawing
    /// Redraws the text bitmap (blit mode) or the glyph lists (tile mode).
    void updateTextBitmap(bool useTiles = false);
    /// Draws one line of glyphs.
    void drawLine(const std::string& line, int posX, int posY, bool useTiles = false);
    /// Draws one line of glyphs into the text bitmap.
    void blitLine(const std::string& line, int startX, int startY);
    /// Adds one line of glyphs to the glyph lists.
    void tileLine(const std::string& line, int startX, int startY);
    /// Makes the sprite's pixels from the text bitmap, background and border included.
    void updatePixels(bool useTiles = false);
    /// Calls f with each offset the border copies of the glyphs are drawn at.
    void forEachBorder(const std::function<void(int x, int y)>& f) const;
    /// Draws the glyphs (isFront) or their border copy.
    void drawText(int posX, int posY, bool isFront = true, kit::display::BitmapData* bitmap = nullptr,
                  bool useTiles = false);
    /// Nothing while there is no text bitmap or no target: the first layout's nested size query may
    /// come here before either exists.
    void blitText(int posX, int posY, bool isFront = true, kit::display::BitmapData* bitmap = nullptr);
    /// tile-mode drawText.
    void tileText(int posX, int posY, bool isFront = true);

    // --- data, in declaration order
    /// The bitmap font: set it with set_font.
    FontPtr font;
    /// The text shown: set it with set_text.
    std::optional<std::string> text = std::string();
    kit::geom::ColorTransform _colorParams;
    std::vector<std::string> _lines;
    std::vector<int> _linesWidth;
    /// Set it with set_alignment.
    std::string alignment = QvTextAlign::LEFT;
    /// Set it with set_lineSpacing.
    int lineSpacing = 0;
    /// Set it with set_letterSpacing.
    int letterSpacing = 0;
    /// Set it with set_autoUpperCase.
    bool autoUpperCase = false;
    /// Set it with set_wrap.
    Wrap wrap = Wrap::WORD(WordSplitConditions::NEVER);
    /// Set it with set_autoSize.
    bool autoSize = true;
    /// Set it with set_autoBounds.
    bool autoBounds = true;
    /// Set it with set_padding.
    int padding = 0;
    /// Set it with set_numSpacesInTab.
    int numSpacesInTab = 4;
    /// Set it with set_textColor.
    util::QvColor textColor = static_cast<int>(0xFFFFFFFFu);
    /// Set it with set_useTextColor.
    bool useTextColor = false;
    /// Set it with set_borderStyle.
    QvTextBorderStyle borderStyle = QvTextBorderStyle::NONE;
    /// Set it with set_borderColor.
    util::QvColor borderColor = static_cast<int>(0xFF000000u);
    /// Set it with set_borderSize.
    double borderSize = 1;
    /// Set it with set_borderQuality.
    double borderQuality = 0;
    math::QvPoint* _shadowOffset = nullptr;
    /// Set it with set_background.
    bool background = false;
    /// Set it with set_backgroundColor.
    util::QvColor backgroundColor = 0;
    /// Set it with set_multiLine.
    bool multiLine = true;
    int _fieldWidth = 0;
    /// The text must be laid out again.
    bool pendingTextChange = true;
    /// The text bitmap must be redrawn.
    bool pendingTextBitmapChange = true;
    /// The sprite's pixels must be made again.
    bool pendingPixelsChange = true;
    /// The glyph positions of the laid-out text.
    std::optional<CharList> textData;
    /// The glyph list of a tile-mode draw.
    std::optional<CharList> textDrawData;
    /// The border's glyph list of a tile-mode draw.
    std::optional<CharList> borderDrawData;
    /// The text drawn in blit mode, before background and border.
    std::shared_ptr<kit::display::BitmapData> textBitmap;

    ~QvBitmapText() override;

protected:
    QvBitmapText();
    using QvSprite::init;
    /// The second phase of make: the sprite's own init at (x, y), then the font (the default bitmap
    /// font when null) and the text.
    void initText(double x, double y, std::optional<std::string> text, FontPtr font);

private:
    std::u32string upperCased(const std::string& text) const;
    std::vector<std::u32string> breakLines(const std::string& text) const;
    void glyphQuad(graphics::tile::QvDrawQuadsItem& batch, int code, double x, double y,
                   const kit::geom::ColorTransform& transform, const math::QvRect& clipped, double originX,
                   double originY, double scaleX, double scaleY, double screenX, double screenY);
    void drawTiles();
    /// Scratch glyph list of blitLine, kept to reuse its storage.
    CharList _lineData;
};

}  // namespace quorvane::text
