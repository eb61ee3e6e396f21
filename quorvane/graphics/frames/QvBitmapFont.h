#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "quorvane/graphics/frames/QvFramesCollection.h"
#include "quorvane/system/QvAngelCodeAsset.h"
#include "quorvane/system/QvGraphicAsset.h"

namespace kit::geom {
class Point;
class Rectangle;
}  // namespace kit::geom

namespace quorvane::graphics::frames {

/// The glyph collection of bitmap text: one frame per character cut out of one image frame, with
/// each character's advance, kerning pairs, the line height and the width of a space. A font lives
/// in its image graphic's list of FONT collections, which is where the factories find it again, so
/// asking twice for the same image gives the same font. The font marks its graphic persistent.
///
/// Glyph rectangles and offsets handed to addCharFrame and setCharFrame are released when weak.
class QvBitmapFont : public QvFramesCollection {
public:
    /// A shared bitmap font.
    using Ptr = std::shared_ptr<QvBitmapFont>;

    /// The space's character code.
    static constexpr int SPACE_CODE = 32;
    /// The tab's character code.
    static constexpr int TAB_CODE = 9;
    /// The line break's character code.
    static constexpr int NEW_LINE_CODE = 10;
    /// The graphics cache key of the built-in pixel font.
    static inline const std::string DEFAULT_FONT_KEY = "DEFAULT_FONT_KEY";
    /// The printable characters from the space to the tilde.
    static const std::string& DEFAULT_CHARS();
    /// The built-in font's glyph records: character, width digit, height digit, then the pixel digits.
    static const std::string& DEFAULT_FONT_DATA();

    /// A frame used as it is, or anything the bitmap cache takes, whose whole-image frame is used.
    struct ImageSource {
        /// The font's picture as a frame.
        ImageSource(FramePtr frame) : frame(std::move(frame)) {}
        template <class T, class = std::enable_if_t<std::is_constructible_v<system::QvGraphicAsset, T&&> &&
                                                    !std::is_convertible_v<T&&, FramePtr>>>
        /// The font's picture as a graphic asset (an id, a bitmap or a graphic).
        ImageSource(T&& asset) : asset(std::forward<T>(asset)) {}
        /// The picture, when given as a frame.
        FramePtr frame;
        /// The picture, when given as an asset.
        system::QvGraphicAsset asset;
    };

    /// The font cached with the image, else a new one filled from the description. A description
    /// that cannot be read leaves no font behind: the new font is unregistered and destroyed.
    static Ptr fromAngelCode(const ImageSource& source, const system::QvAngelCodeAsset& description);
    /// Glyph boxes separated by the colour of the frame's top-left pixel, read row by row; the
    /// separator and, when given, the character background colour are cleared afterwards.
    static Ptr fromXNA(const ImageSource& source, const std::optional<std::string>& letters = std::nullopt,
                       int charBGColor = 0);
    /// An even grid of character cells, row by row. Weak size, region and spacing points go back to
    /// their pools.
    static Ptr fromMonospace(const ImageSource& source, const std::optional<std::string>& letters,
                             math::QvPoint* charSize, math::QvRect* region = nullptr,
                             math::QvPoint* spacing = nullptr);
    /// The built-in pixel font, made once.
    static Ptr getDefaultFont();
    /// The first FONT collection of the frame's graphic on that very frame with the border (within
    /// 1e-7); a weak border goes back to its pool.
    static Ptr findFont(const FramePtr& frame, math::QvPoint* border = nullptr);
    /// The point in the frame's own space moved into its bitmap's coordinates.
    static kit::geom::Point& transformPoint(kit::geom::Point& point, const QvFrame& frame);

    /// Reused by fromXNA.
    static kit::geom::Point& point();
    /// Shared scratch rectangle of the glyph cutting.
    static kit::geom::Rectangle& flashRect();

    /// The font's size, as its description says.
    int size = 0;
    /// Pixels from one line's top to the next's.
    int lineHeight = 0;
    /// Whether the description calls the font bold.
    bool bold = false;
    /// Whether the description calls the font italic.
    bool italic = false;
    /// The font's name from its description.
    std::optional<std::string> fontName;
    /// How many glyphs the font has.
    int numLetters = 0;
    /// The smallest horizontal glyph offset: texts start that far right so no glyph is cut.
    int minOffsetX = 0;
    /// How far a space moves the pen.
    int spaceWidth = 0;
    /// Each character code's glyph.
    std::unordered_map<int, FramePtr> charMap;
    /// How far each character moves the pen.
    std::unordered_map<int, int> charAdvance;
    /// The extra move between pairs of characters, by first and second code.
    std::unordered_map<int, std::unordered_map<int, int>> kerning;
    /// The font's whole picture.
    FramePtr frame;

    /// Skipped silently for an empty rectangle or a character that has a frame already.
    void addCharFrame(int charCode, math::QvRect* frame, math::QvPoint* offset, int xAdvance);
    /// Adds or replaces; an empty rectangle is warned about and added all the same.
    void setCharFrame(int charCode, math::QvRect* frame, int xAdvance, math::QvPoint* offset = nullptr);
    /// Fits the picture's used height to the glyphs.
    void updateSourceHeight();
    /// Whether the font has a glyph for a character.
    bool charExists(int charCode) const;
    /// A character's glyph, or null.
    FramePtr getCharFrame(int charCode) const;
    /// How far a character moves the pen (0 when the font lacks it).
    int getCharAdvance(int charCode) const;
    /// The width of a character's glyph (0 when the font lacks it).
    double getCharWidth(int charCode) const;
    /// The extra move between two characters, 0 when none.
    int getKerning(int prevCode, int nextCode) const;
    /// Sets the extra move between two characters.
    void addKerningPair(int prevCode, int nextCode, int amount);

    std::shared_ptr<QvFramesCollection> addBorder(math::QvPoint* border) override;
    /// Lets go of the glyphs and the picture.
    void destroy() override;

protected:
    friend class QvFramesCollection;
    /// A font over a picture whose glyphs are added afterwards.
    QvBitmapFont(const FramePtr& frame, math::QvPoint* border);

private:
    static FramePtr resolveFrame(const ImageSource& source);
    static Ptr make(const FramePtr& frame, math::QvPoint* border = nullptr);
};

}  // namespace quorvane::graphics::frames
