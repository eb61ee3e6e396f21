#pragma once

#include <memory>
#include <string>

#include "runtime/Dynamic.h"

namespace pugi {
class xml_document;
}

namespace quorvane::system {

/// An XML source: an asset id or XML text, or a parsed document.
class QvXmlAsset {
public:
    QvXmlAsset() = default;
    QvXmlAsset(std::nullptr_t) {}
    QvXmlAsset(runtime::Dynamic value) : value(std::move(value)) {}
    QvXmlAsset(const char* text) : value(text) {}
    QvXmlAsset(std::string text) : value(std::move(text)) {}
    QvXmlAsset(const std::shared_ptr<pugi::xml_document>& document);

    runtime::Dynamic value;

    /// A string names an existing asset (its text parsed) or is the document itself; a document is
    /// answered as it is; anything else null. Text that is not XML throws the reader's error.
    static std::shared_ptr<pugi::xml_document> getXml(const QvXmlAsset& asset);
    /// The asset's text through the getAssetUnsafe hook, without the existence test.
    static std::shared_ptr<pugi::xml_document> fromPath(const std::string& id);
    static std::shared_ptr<pugi::xml_document> fromXmlString(const std::string& text);
};

}  // namespace quorvane::system
