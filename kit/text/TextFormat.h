#pragma once

#include <optional>
#include <string>

#include "kit/text/TextFormatAlign.h"

namespace kit::text {

/// Character and paragraph settings of a range of text. Every field is optional: an unset field
/// leaves the value already in place wherever the format is applied.
class TextFormat {
public:
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<int> color;  ///< 0xRRGGBB; bits above 24 are ignored
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> url;
    std::optional<std::string> target;
    std::optional<TextFormatAlign> align;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> leading;
    std::optional<double> letterSpacing;

    TextFormat() = default;
    TextFormat(std::optional<std::string> font, std::optional<double> size = std::nullopt,
               std::optional<int> color = std::nullopt, std::optional<bool> bold = std::nullopt,
               std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt,
               std::optional<std::string> url = std::nullopt,
               std::optional<std::string> target = std::nullopt,
               std::optional<TextFormatAlign> align = std::nullopt,
               std::optional<double> leftMargin = std::nullopt,
               std::optional<double> rightMargin = std::nullopt, std::optional<double> indent = std::nullopt,
               std::optional<double> leading = std::nullopt);

    TextFormat clone() const { return *this; }

    /// Copies every field that `other` sets; fields it leaves unset keep their values here.
    void merge(const TextFormat& other);

    /// A format whose fields are set where `a` and `b` agree and unset where they differ.
    static TextFormat common(const TextFormat& a, const TextFormat& b);

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

}  // namespace kit::text
