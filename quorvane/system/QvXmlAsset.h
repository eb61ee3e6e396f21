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
    /// No document: getXml answers null for it.
    QvXmlAsset(std::nullptr_t) {}
    /// A string (an id or XML text) or a boxed document; getXml answers null for anything else.
    QvXmlAsset(runtime::Dynamic value) : value(std::move(value)) {}
    /// An asset id when QvG.assets has one of that name, else the XML text itself.
    QvXmlAsset(const char* text) : value(text) {}
    /// An asset id when QvG.assets has one of that name, else the XML text itself.
    QvXmlAsset(std::string text) : value(std::move(text)) {}
    /// A parsed document, boxed as QvAssetValue does.
    QvXmlAsset(const std::shared_ptr<pugi::xml_document>& document);

    /// The source as given: a string (id or text), a boxed document, or null.
    runtime::Dynamic value;

    /// A string names an existing asset (its text parsed) or is the document itself; a document is
    /// answered as it is; anything else null. Text that is not XML throws the reader's error.
    static std::shared_ptr<pugi::xml_document> getXml(const QvXmlAsset& asset);
    /// The asset's text through the getAssetUnsafe hook, without the existence test.
    static std::shared_ptr<pugi::xml_document> fromPath(const std::string& id);
    /// The XML reader's document for the text; text that is not XML throws.
    static std::shared_ptr<pugi::xml_document> fromXmlString(const std::string& text);
};

}  // namespace quorvane::system
