#pragma once

#include <string>

#include "runtime/Dynamic.h"

namespace quorvane::system {

/// A JSON source: an asset id or JSON text, or parsed data of any shape.
class QvJsonAsset {
public:
    QvJsonAsset() = default;
    /// No data: null, which getData answers unchanged.
    QvJsonAsset(std::nullptr_t) {}
    /// Parsed data of any shape, or a string (an id or JSON text).
    QvJsonAsset(runtime::Dynamic value) : value(std::move(value)) {}
    /// An asset id when QvG.assets has one of that name, else the JSON text itself.
    QvJsonAsset(const char* text) : value(text) {}
    /// An asset id when QvG.assets has one of that name, else the JSON text itself.
    QvJsonAsset(std::string text) : value(std::move(text)) {}

    /// The source as given: a string (id or text) or data already parsed.
    runtime::Dynamic value;

    /// A string names an existing asset (its text parsed) or is the data itself; anything else is
    /// answered unchanged. Text that is not JSON throws the reader's error.
    static runtime::Dynamic getData(const QvJsonAsset& asset);
    /// The asset's text through the getAssetUnsafe hook, without the existence test, parsed; null when the
    /// hook gives no text.
    static runtime::Dynamic fromPath(const std::string& id);
    /// The JSON reader's value for the text; text that is not JSON throws.
    static runtime::Dynamic fromDataString(const std::string& text);
};

}  // namespace quorvane::system
