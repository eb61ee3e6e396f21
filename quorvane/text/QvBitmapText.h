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
    using FontPtr = std::shared_ptr<graphics::frames::QvBitmapFont>;
    using CharList = _QvBitmapText::CharList;

    /// A text without a font uses the built-in pixel font; an absent text lays out as "".
    static std::shared_ptr<QvBitmapText> make(double x = 0, double y = 0,
                                              std::optional<std::string> text = std::string(),
                                              FontPtr font = nullptr);

    // --- class-wide drawing helpers and the expressions of the final trims
    static kit::geom::ColorTransform& bgColorTransformDrawHelper();
    static kit::geom::ColorTransform& borderColorTransformDrawHelper();
    static kit::geom::ColorTransform& textColorTransformDrawHelper();
    static math::QvMatrix& matrixDrawHelper();
    static std::shared_ptr<_QvBitmapText::ReusableFrame>& frameDrawHelper();
    static const runtime::Regex& startSpaces();
    static const runtime::Regex& endSpaces();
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
    std::optional<std::string> set_text(std::optional<std::string> value);
    int get_fieldWidth();
    int set_fieldWidth(int value);
    std::string set_alignment(std::string value);
    bool set_multiLine(bool value);
    FontPtr set_font(FontPtr value);
    int set_lineSpacing(int value);
    int set_letterSpacing(int value);
    bool set_autoUpperCase(bool value);
    Wrap set_wrap(Wrap value);
    bool get_wordWrap() const { return !(wrap == Wrap::NONE); }
    bool set_wordWrap(bool value);
    bool get_wrapByWord() const { return wrap.kind() == Wrap::Kind::WORD; }
    bool set_wrapByWord(bool value);
    bool set_autoSize(bool value);
    bool set_autoBounds(bool value);
    int set_padding(int value);
    int set_numSpacesInTab(int value);
    int get_numLines() const { return static_cast<int>(_lines.size()); }
    int get_lineHeight() const;
    int get_textWidth();
    int get_textHeight();
    math::QvPoint* get_shadowOffset() const { return _shadowOffset; }

    util::QvColor set_textColor(util::QvColor value);
    bool set_useTextColor(bool value);
    bool set_background(bool value);
    util::QvColor set_backgroundColor(util::QvColor value);
    util::QvColor set_borderColor(util::QvColor value);
    QvTextBorderStyle set_borderStyle(QvTextBorderStyle value);
    double set_borderSize(double value);
    double set_borderQuality(double value);
    void setBorderStyle(QvTextBorderStyle style, util::QvColor color = 0, double size = 1,
                        double quality = 1);

    // --- line breaking
    static bool isSpaceChar(int code) { return code == 32 || code == 9; }
    static bool isSpaceWord(const std::u32string& word) { return !word.empty() && isSpaceChar(int(word[0])); }
    static bool isSpaceWord(const std::string& word);
    static std::string trimStart(const std::string& text);
    static std::string trimEnd(const std::string& text);
    static bool isUnicodeComboMark(int code);
    int getCharAdvance(int code, int spaceWidth) const;
    int getCharWidth(const std::string& text) const;
    int getWordWidth(const std::u32string& word) const;
    int getWordWidth(const std::string& word) const;
    void updateText();
    std::string getRenderedText(const std::string& text) const;
    std::vector<std::u32string>& cutLines(std::vector<std::u32string>& lines) const;
    std::vector<std::u32string> autoWrap(const std::vector<std::u32string>& lines) const;
    static std::vector<std::u32string> splitLineIntoWords(const std::u32string& line);
    void wrapLineByCharacter(const std::vector<std::u32string>& words,
                             std::vector<std::u32string>& output) const;
    void wrapLineByWord(const std::u32string& line, std::vector<std::u32string>& output,
                        const WordSplitConditions& conditions) const;

    // --- measuring, frame size and glyph lists
    int getStringWidth(const std::string& text) const;
    int getStringWidth(const std::u32string& text) const;
    int getLineWidth(int lineIndex) const;
    int countSpaces(const std::u32string& text) const;
    void computeTextSize();
    void autoAdjustBounds();
    int getCharPairAdvance(int code, int nextCode, int spaceWidth) const;
    void addLineData(const std::string& line, int startX, int startY, CharList& data);

    // --- drawing
    void updateTextBitmap(bool useTiles = false);
    void drawLine(const std::string& line, int posX, int posY, bool useTiles = false);
    void blitLine(const std::string& line, int startX, int startY);
    void tileLine(const std::string& line, int startX, int startY);
    void updatePixels(bool useTiles = false);
    void forEachBorder(const std::function<void(int x, int y)>& f) const;
    void drawText(int posX, int posY, bool isFront = true, kit::display::BitmapData* bitmap = nullptr,
                  bool useTiles = false);
    /// Nothing while there is no text bitmap or no target: the first layout's nested size query may
    /// come here before either exists.
    void blitText(int posX, int posY, bool isFront = true, kit::display::BitmapData* bitmap = nullptr);
    void tileText(int posX, int posY, bool isFront = true);

    // --- data, in declaration order
    FontPtr font;
    std::optional<std::string> text = std::string();
    kit::geom::ColorTransform _colorParams;
    std::vector<std::string> _lines;
    std::vector<int> _linesWidth;
    std::string alignment = QvTextAlign::LEFT;
    int lineSpacing = 0;
    int letterSpacing = 0;
    bool autoUpperCase = false;
    Wrap wrap = Wrap::WORD(WordSplitConditions::NEVER);
    bool autoSize = true;
    bool autoBounds = true;
    int padding = 0;
    int numSpacesInTab = 4;
    util::QvColor textColor = static_cast<int>(0xFFFFFFFFu);
    bool useTextColor = false;
    QvTextBorderStyle borderStyle = QvTextBorderStyle::NONE;
    util::QvColor borderColor = static_cast<int>(0xFF000000u);
    double borderSize = 1;
    double borderQuality = 0;
    math::QvPoint* _shadowOffset = nullptr;
    bool background = false;
    util::QvColor backgroundColor = 0;
    bool multiLine = true;
    int _fieldWidth = 0;
    bool pendingTextChange = true;
    bool pendingTextBitmapChange = true;
    bool pendingPixelsChange = true;
    std::optional<CharList> textData;
    std::optional<CharList> textDrawData;
    std::optional<CharList> borderDrawData;
    std::shared_ptr<kit::display::BitmapData> textBitmap;

    ~QvBitmapText() override;

protected:
    QvBitmapText();
    using QvSprite::init;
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
