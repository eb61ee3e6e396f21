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
    using Ptr = std::shared_ptr<QvBitmapFont>;

    static constexpr int SPACE_CODE = 32;
    static constexpr int TAB_CODE = 9;
    static constexpr int NEW_LINE_CODE = 10;
    static inline const std::string DEFAULT_FONT_KEY = "DEFAULT_FONT_KEY";
    /// The printable characters from the space to the tilde.
    static const std::string& DEFAULT_CHARS();
    /// The built-in font's glyph records: character, width digit, height digit, then the pixel digits.
    static const std::string& DEFAULT_FONT_DATA();

    /// A frame used as it is, or anything the bitmap cache takes, whose whole-image frame is used.
    struct ImageSource {
        ImageSource(FramePtr frame) : frame(std::move(frame)) {}
        template <class T, class = std::enable_if_t<std::is_constructible_v<system::QvGraphicAsset, T&&> &&
                                                    !std::is_convertible_v<T&&, FramePtr>>>
        ImageSource(T&& asset) : asset(std::forward<T>(asset)) {}
        FramePtr frame;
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
    static Ptr getDefaultFont();
    /// The first FONT collection of the frame's graphic on that very frame with the border (within
    /// 1e-7); a weak border goes back to its pool.
    static Ptr findFont(const FramePtr& frame, math::QvPoint* border = nullptr);
    /// The point in the frame's own space moved into its bitmap's coordinates.
    static kit::geom::Point& transformPoint(kit::geom::Point& point, const QvFrame& frame);

    /// Reused by fromXNA.
    static kit::geom::Point& point();
    static kit::geom::Rectangle& flashRect();

    int size = 0;
    int lineHeight = 0;
    bool bold = false;
    bool italic = false;
    std::optional<std::string> fontName;
    int numLetters = 0;
    int minOffsetX = 0;
    int spaceWidth = 0;
    std::unordered_map<int, FramePtr> charMap;
    std::unordered_map<int, int> charAdvance;
    std::unordered_map<int, std::unordered_map<int, int>> kerning;
    FramePtr frame;

    /// Skipped silently for an empty rectangle or a character that has a frame already.
    void addCharFrame(int charCode, math::QvRect* frame, math::QvPoint* offset, int xAdvance);
    /// Adds or replaces; an empty rectangle is warned about and added all the same.
    void setCharFrame(int charCode, math::QvRect* frame, int xAdvance, math::QvPoint* offset = nullptr);
    void updateSourceHeight();
    bool charExists(int charCode) const { return charMap.count(charCode) != 0; }
    FramePtr getCharFrame(int charCode) const;
    int getCharAdvance(int charCode) const;
    double getCharWidth(int charCode) const;
    int getKerning(int prevCode, int nextCode) const;
    void addKerningPair(int prevCode, int nextCode, int amount);

    std::shared_ptr<QvFramesCollection> addBorder(math::QvPoint* border) override;
    void destroy() override;

protected:
    friend class QvFramesCollection;
    QvBitmapFont(const FramePtr& frame, math::QvPoint* border);

private:
    static FramePtr resolveFrame(const ImageSource& source);
    static Ptr make(const FramePtr& frame, math::QvPoint* border = nullptr);
};

}  // namespace quorvane::graphics::frames
