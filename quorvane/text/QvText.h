#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/geom/ColorTransform.h"
#include "kit/text/TextFormat.h"
#include "quorvane/QvSprite.h"
#include "quorvane/text/QvTextBorderStyle.h"
#include "quorvane/text/QvTextFormat.h"
#include "quorvane/text/QvTextFormatMarkerPair.h"

namespace kit::text {
class TextField;
}
namespace quorvane::graphics::atlas {
class QvAtlas;
}

namespace quorvane::text {

/// A sprite that shows text: a kit text field lays the text out, and the field, its border copies
/// and its coloured ranges are stamped into a cached graphic of the sprite's own, which is then
/// drawn, moved and collided like any sprite's. Setters only mark the graphic stale; it is rebuilt
/// once, right before it is drawn, measured or stamped onto an atlas.
///
/// The kit field is never on the display list. Made in two phases (QvText::make): the table values
/// in the constructor, then init, whose calls of the virtual setters reach a subclass's overrides.
/// After destroy the text field is gone: rebuilds do nothing, and the format setters do nothing.
class QvText : public QvSprite {
    QV_OBJECT
    /// The kit text field that lays the text out.
    using TextFieldPtr = std::shared_ptr<kit::text::TextField>;
    /// A shared format of a range of the text.
    using FormatPtr = std::shared_ptr<QvTextFormat>;
    /// A format applied to a range of the text.
    using RangePtr = std::shared_ptr<_QvText::QvTextFormatRange>;

    /// Pixels added under the text height when the height follows the text.
    static constexpr int VERTICAL_GUTTER = 4;

    /// A text at (x, y) in a field of that width (0: as wide as the text), at a size in pixels, in the fonts
    /// compiled into the program (embedded) or the system's.
    static std::shared_ptr<QvText> make(double x = 0, double y = 0, double fieldWidth = 0,
                                        const std::string& text = "", int size = 8, bool embedded = true);
    ~QvText() override;

    // --- sprite overrides
    void destroy() override;
    void draw() override;
    /// Moved up and left by the graphic offset, so border room above or left of the text lies outside.
    math::QvPoint* getScreenPosition(math::QvPoint* result = nullptr, QvCamera* camera = nullptr) override;
    /// Both rebuild first, so they always reflect the latest text and settings.
    double get_width() const override;
    double get_height() const override;
    void updateHitbox() override;
    void drawFrame(bool force = false) override;
    /// The colour multipliers become the text colour; only the offsets go into the colour transform.
    void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                           double alphaMultiplier = 1, double redOffset = 0, double greenOffset = 0,
                           double blueOffset = 0, double alphaOffset = 0) override;
    void updateColorTransform() override;
    void calcFrame(bool force = false) override;
    math::QvRect* getScreenBounds(math::QvRect* newRect = nullptr, QvCamera* camera = nullptr) override;
    /// The text colour is the low 24 bits; the sprite's colour field keeps the whole value.
    util::QvColor set_color(util::QvColor color) override;
    GraphicPtr set_graphic(const GraphicPtr& value) override;
    FramesPtr set_frames(const FramesPtr& frames) override;
    bool set_antialiasing(bool value) override;

    // --- new virtual accessors and steps
    /// The field's width (0 or less: as wide as the text, without wrapping).
    virtual double set_fieldWidth(double value);
    /// The field's height (0 or less: as high as the text).
    virtual double set_fieldHeight(double value);
    /// The text shown.
    virtual const std::string& set_text(const std::string& value);
    /// The font size in pixels.
    virtual int set_size(int value);
    /// Null gives the engine's default font.
    virtual std::optional<std::string> set_font(const std::optional<std::string>& value);
    /// The font family by name (none: the default font).
    virtual std::optional<std::string> set_systemFont(const std::optional<std::string>& value);
    /// Draws the text bold.
    virtual bool set_bold(bool value);
    /// Draws the text italic.
    virtual bool set_italic(bool value);
    /// Rebuilds the graphic when it is stale.
    virtual void regenGraphic();
    /// The default format and every range applied to the text field, in the border colours or in
    /// the text's own.
    virtual void applyFormats(kit::text::TextFormat& formatAdjusted, bool useBorderColor = false);

    // --- plain accessors
    /// The text shown.
    const std::string& get_text() const { return text; }
    /// The font size in pixels.
    int get_size() const;
    /// Extra pixels between letters.
    double get_letterSpacing() const;
    /// Sets the extra pixels between letters.
    double set_letterSpacing(double value);
    /// The font set by setFormat, if any.
    const std::optional<std::string>& get_font() const { return _font; }
    /// Whether the font is one compiled into the program.
    bool get_embedded() const;
    /// The font family by name.
    std::optional<std::string> get_systemFont() const;
    /// Whether the text is bold.
    bool get_bold() const;
    /// Whether the text is italic.
    bool get_italic() const;
    /// Whether the text is underlined.
    bool get_underline() const;
    /// Underlines the text.
    bool set_underline(bool value);
    /// Whether long lines wrap at the field's width.
    bool get_wordWrap() const;
    /// Wraps long lines at the field's width.
    bool set_wordWrap(bool value);
    /// QvTextAlign::LEFT, CENTER, RIGHT or JUSTIFY.
    std::string get_alignment() const;
    /// Aligns the lines inside the field.
    std::string set_alignment(const std::string& value);
    /// The field's width.
    double get_fieldWidth() const;
    /// The field's height.
    double get_fieldHeight() const;
    /// Whether the field is as wide as the text.
    bool get_autoSize() const;
    /// Makes the field as wide as the text.
    bool set_autoSize(bool value);
    /// Where the shadow is drawn from the text, with the SHADOW border style.
    math::QvPoint* get_shadowOffset() const { return _shadowOffset; }

    // --- borders
    /// None, a shadow, or an outline (fast or complete).
    QvTextBorderStyle set_borderStyle(const QvTextBorderStyle& style);
    /// The colour of the shadow or outline.
    util::QvColor set_borderColor(util::QvColor color);
    /// The width of the shadow or outline, in pixels.
    double set_borderSize(double value);
    /// Clamped to 0..1.
    double set_borderQuality(double value);
    /// Sets the border's style, colour, size and quality at once.
    QvText* setBorderStyle(const QvTextBorderStyle& style, util::QvColor color = 0, double size = 1,
                           double quality = 1);
    /// Places the text inside the graphic and draws the border copies.
    void applyBorderStyle();
    /// Blends the translucent border buffer into the graphic with the border colour's alpha.
    void applyBorderTransparency();
    /// Moves the matrix by (x, y), leaves it there and draws one copy into the border target.
    void copyTextWithOffset(double x, double y);

    // --- set-up and formats
    /// Sets the font, size, colour and alignment of the whole text at once.
    QvText* setFormat(const std::optional<std::string>& font = std::nullopt, int size = 8,
                      util::QvColor color = util::QvColor::WHITE,
                      const std::optional<std::string>& alignment = std::nullopt,
                      const std::optional<QvTextBorderStyle>& borderStyle = std::nullopt,
                      util::QvColor borderColor = 0, bool embedded = true);
    /// Gives the field the current format.
    void updateDefaultFormat();
    /// With no indices the range covers the whole text.
    QvText* addFormat(const FormatPtr& format, int start = -1, int end = -1);
    /// Without both indices every range of the format goes; otherwise [start, end) is cut out of them.
    QvText* removeFormat(const FormatPtr& format, std::optional<int> start = std::nullopt,
                         std::optional<int> end = std::nullopt);
    /// Drops the formats of ranges, leaving the whole text's.
    QvText* clearFormats();
    /// The text from marked-up input: each rule's pairs of markers delimit a range of its format
    /// and are removed. No rules change nothing.
    QvText* applyMarkup(const std::string& input, const std::vector<QvTextFormatMarkerPair>& rules);
    /// Copies one kit format's values into another.
    static void copyTextFormat(const kit::text::TextFormat& from, kit::text::TextFormat& to,
                               bool withAlign = true);
    /// A copy of the field's default format.
    kit::text::TextFormat dtfCopy() const;

    // --- drawing helpers
    /// Draws the field into a bitmap.
    void drawTextFieldTo(kit::display::BitmapData& bitmap);
    /// False when the atlas cannot take the graphic; the frames then stay as they are.
    bool stampOnAtlas(graphics::atlas::QvAtlas& atlas);
    /// Null gives the default font; a font asset's id gives its family name; anything else is
    /// taken as a family name as it is.
    static std::string getFontHelper(const std::optional<std::string>& name);

    // --- data, in declaration order
    /// The text shown: set it with set_text.
    std::string text;
    /// Set it with set_borderStyle.
    QvTextBorderStyle borderStyle = QvTextBorderStyle::NONE;
    /// Set it with set_borderColor.
    util::QvColor borderColor = 0;
    /// Set it with set_borderSize.
    double borderSize = 1;
    /// How finely the outline is drawn, 0 to 1.
    double borderQuality = 1;
    /// Null after destroy.
    TextFieldPtr textField;
    bool _autoHeight = true;
    math::QvPoint* _shadowOffset = nullptr;
    math::QvPoint* _graphicOffset = nullptr;
    /// Null after destroy.
    std::optional<kit::text::TextFormat> _defaultFormat;
    std::optional<kit::text::TextFormat> _formatAdjusted;
    std::vector<RangePtr> _formatRanges;
    std::optional<std::string> _font;
    bool _regen = true;
    BitmapPtr _borderPixels;
    std::optional<kit::geom::ColorTransform> _borderColorTransform;
    bool _hasBorderAlpha = false;

protected:
    /// The first phase of making a text; make runs both.
    explicit QvText(int size = 8);
    using QvSprite::init;
    /// The second phase of making a text: position, field and text through the setters.
    virtual void init(double x, double y, double fieldWidth, const std::string& text, int size,
                      bool embedded);

    /// Makes a text of a subclass in two phases.
    template <class T, class... A>
    static std::shared_ptr<T> makeTextAs(double x, double y, double fieldWidth, const std::string& text,
                                         int size, bool embedded, A&&... args) {
        std::shared_ptr<T> made(new T(std::forward<A>(args)...));
        made->init(x, y, fieldWidth, text, size, embedded);
        return made;
    }

private:
    /// Border room by style: the extra width and height of the graphic.
    void borderRoom(double& extraWidth, double& extraHeight) const;
    /// The target of border copies: the border buffer for a translucent colour, else the graphic.
    kit::display::BitmapData* borderTarget() const;
    static void ensureDefaultFont();
};

}  // namespace quorvane::text
