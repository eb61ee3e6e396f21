/*
 * Combines text formats field by field, where an empty optional means the format says nothing
 * about that setting. One small template overlays the set fields of a source on a target, and the
 * other keeps a value only where two formats hold the same one. The field lists in merge and
 * common are written out by hand, so a field added to TextFormat must be added to both or they
 * will pass over it.
 */
#include "kit/text/TextFormat.h"

#include <utility>

namespace kit::text {

TextFormat::TextFormat(std::optional<std::string> font, std::optional<double> size, std::optional<int> color,
                       std::optional<bool> bold, std::optional<bool> italic, std::optional<bool> underline,
                       std::optional<std::string> url, std::optional<std::string> target,
                       std::optional<TextFormatAlign> align, std::optional<double> leftMargin,
                       std::optional<double> rightMargin, std::optional<double> indent,
                       std::optional<double> leading)
    : font(std::move(font)),
      size(size),
      color(color),
      bold(bold),
      italic(italic),
      underline(underline),
      url(std::move(url)),
      target(std::move(target)),
      align(align),
      leftMargin(leftMargin),
      rightMargin(rightMargin),
      indent(indent),
      leading(leading) {}

namespace {

template <class T>
void take(std::optional<T>& into, const std::optional<T>& from) {
    // Tests whether a value is set, not whether it is true or nonzero: a bold of false replaces
    // true, and a size of 0 replaces 12.
    if (from) into = from;
}

template <class T>
std::optional<T> agree(const std::optional<T>& a, const std::optional<T>& b) {
    // Two unset fields also compare equal and give unset, so an unset result means either no value
    // or a conflict: 12 and 12 give 12, 12 and unset give unset.
    return a == b ? a : std::nullopt;
}

}  // namespace

void TextFormat::merge(const TextFormat& o) {
    take(font, o.font);
    take(size, o.size);
    take(color, o.color);
    take(bold, o.bold);
    take(italic, o.italic);
    take(underline, o.underline);
    take(url, o.url);
    take(target, o.target);
    take(align, o.align);
    take(leftMargin, o.leftMargin);
    take(rightMargin, o.rightMargin);
    take(indent, o.indent);
    take(leading, o.leading);
    take(letterSpacing, o.letterSpacing);
}

TextFormat TextFormat::common(const TextFormat& a, const TextFormat& b) {
    TextFormat r;
    r.font = agree(a.font, b.font);
    r.size = agree(a.size, b.size);
    r.color = agree(a.color, b.color);
    r.bold = agree(a.bold, b.bold);
    r.italic = agree(a.italic, b.italic);
    r.underline = agree(a.underline, b.underline);
    r.url = agree(a.url, b.url);
    r.target = agree(a.target, b.target);
    r.align = agree(a.align, b.align);
    r.leftMargin = agree(a.leftMargin, b.leftMargin);
    r.rightMargin = agree(a.rightMargin, b.rightMargin);
    r.indent = agree(a.indent, b.indent);
    r.leading = agree(a.leading, b.leading);
    r.letterSpacing = agree(a.letterSpacing, b.letterSpacing);
    return r;
}

}  // namespace kit::text
