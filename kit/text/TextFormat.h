#pragma once

#include <optional>
#include <string>

#include "kit/text/TextFormatAlign.h"

namespace kit::text {

/// Character and paragraph settings of a range of text. Every field is optional: an unset field
/// leaves the value already in place wherever the format is applied.
class TextFormat {
public:
    /// The font family's name, as registered in FontLibrary (or installed, without embedded fonts).
    std::optional<std::string> font;
    /// Font size in pixels; 12 when nothing sets it.
    std::optional<double> size;
    std::optional<int> color;  ///< 0xRRGGBB; bits above 24 are ignored
    /// Bold and italic faces of the family, where the family has them; underline draws a stroke below the
    /// text.
    ///@{
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    ///@}
    /// A link and its target window, kept with the text; the kit neither draws nor follows them.
    ///@{
    std::optional<std::string> url;
    std::optional<std::string> target;
    ///@}
    /// How the paragraph's lines sit between the margins.
    std::optional<TextFormatAlign> align;
    /// Paragraph space in pixels: left and right margins, and the first line's indent.
    ///@{
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    ///@}
    /// Extra space below each line, in pixels; may be negative.
    std::optional<double> leading;
    /// Extra space after each character, in pixels; may be negative.
    std::optional<double> letterSpacing;

    TextFormat() = default;
    /// A format with the fields given set and the rest unset (letterSpacing is set only by assignment).
    TextFormat(std::optional<std::string> font, std::optional<double> size = std::nullopt,
               std::optional<int> color = std::nullopt, std::optional<bool> bold = std::nullopt,
               std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt,
               std::optional<std::string> url = std::nullopt,
               std::optional<std::string> target = std::nullopt,
               std::optional<TextFormatAlign> align = std::nullopt,
               std::optional<double> leftMargin = std::nullopt,
               std::optional<double> rightMargin = std::nullopt, std::optional<double> indent = std::nullopt,
               std::optional<double> leading = std::nullopt);

    /// A copy, the same as copying the value: it shares nothing with this one.
    TextFormat clone() const { return *this; }

    /// Copies every field that `other` sets; fields it leaves unset keep their values here.
    void merge(const TextFormat& other);

    /// A format whose fields are set where `a` and `b` agree and unset where they differ.
    static TextFormat common(const TextFormat& a, const TextFormat& b);

    /// Every field the same, unset included.
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

}  // namespace kit::text
