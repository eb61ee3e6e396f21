#pragma once

#include <memory>
#include <string>

#include "runtime/Dynamic.h"

namespace kit::utils {
class ByteArray;
}
namespace pugi {
class xml_document;
}
namespace quorvane::graphics::frames::bmfont {
class BMFont;
}

namespace quorvane::system {

/// A bitmap-font description source: an asset id or the description's text, a byte buffer (the
/// binary form) or a parsed XML document. The font reader decides which form it holds.
class QvAngelCodeAsset {
public:
    QvAngelCodeAsset() = default;
    /// No source: a null value, which the font reader refuses.
    QvAngelCodeAsset(std::nullptr_t) {}
    /// Any run-time value, kept as it is; the font reader judges it.
    QvAngelCodeAsset(runtime::Dynamic value) : value(std::move(value)) {}
    /// An asset id when the assets list one of that name, else the description's own text (text or XML form).
    QvAngelCodeAsset(const char* text) : value(text) {}
    /// An asset id when the assets list one of that name, else the description's own text (text or XML form).
    QvAngelCodeAsset(std::string text) : value(std::move(text)) {}
    /// A byte buffer: the binary form when it starts with the binary magic, else read as text.
    QvAngelCodeAsset(const std::shared_ptr<kit::utils::ByteArray>& bytes);
    /// A parsed XML description; a document without an element makes the reader throw.
    QvAngelCodeAsset(const std::shared_ptr<pugi::xml_document>& document);

    /// The source as given: a string, a boxed buffer or document (QvAssetValue), or null.
    runtime::Dynamic value;

    /// The reader's BMFont::parse of the value; its errors pass through. A template so that this
    /// header needs no more of the reader than its name.
    template <class Font = graphics::frames::bmfont::BMFont>
    static auto parse(const QvAngelCodeAsset& asset) {
        return Font::parse(asset.value);
    }
};

}  // namespace quorvane::system
