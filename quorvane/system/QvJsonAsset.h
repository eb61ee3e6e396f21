#pragma once

#include <string>

#include "runtime/Dynamic.h"

namespace quorvane::system {

/// A JSON source: an asset id or JSON text, or parsed data of any shape.
class QvJsonAsset {
public:
    QvJsonAsset() = default;
    QvJsonAsset(std::nullptr_t) {}
    QvJsonAsset(runtime::Dynamic value) : value(std::move(value)) {}
    QvJsonAsset(const char* text) : value(text) {}
    QvJsonAsset(std::string text) : value(std::move(text)) {}

    runtime::Dynamic value;

    /// A string names an existing asset (its text parsed) or is the data itself; anything else is
    /// answered unchanged. Text that is not JSON throws the reader's error.
    static runtime::Dynamic getData(const QvJsonAsset& asset);
    static runtime::Dynamic fromPath(const std::string& id);
    static runtime::Dynamic fromDataString(const std::string& text);
};

}  // namespace quorvane::system
