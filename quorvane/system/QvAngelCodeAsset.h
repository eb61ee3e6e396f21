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
    QvAngelCodeAsset(std::nullptr_t) {}
    QvAngelCodeAsset(runtime::Dynamic value) : value(std::move(value)) {}
    QvAngelCodeAsset(const char* text) : value(text) {}
    QvAngelCodeAsset(std::string text) : value(std::move(text)) {}
    QvAngelCodeAsset(const std::shared_ptr<kit::utils::ByteArray>& bytes);
    QvAngelCodeAsset(const std::shared_ptr<pugi::xml_document>& document);

    runtime::Dynamic value;

    /// The reader's BMFont::parse of the value; its errors pass through. A template so that this
    /// header needs no more of the reader than its name.
    template <class Font = graphics::frames::bmfont::BMFont>
    static auto parse(const QvAngelCodeAsset& asset) {
        return Font::parse(asset.value);
    }
};

}  // namespace quorvane::system
