#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "quorvane/system/debug/log/QvSourcePos.h"
#include "runtime/Callback.h"

namespace quorvane::graphics::frames::bmfont {

class NodeAccess;
class AttribAccess;

/// Receives a lookup's missing-item message and where the lookup was made.
using BMFontReporter =
    runtime::Callback<void(const std::string& message, const system::debug::log::QvSourcePos& pos)>;

/// A view over one XML document or element, with child-element and typed-attribute lookups. Holds
/// nothing but the node; the document must outlive the view.
class BMFontXml {
public:
    /// Throws "Invalid nodeType " + the kind's name for a node that is neither document nor element.
    explicit BMFontXml(pugi::xml_node node);

    /// The viewed node.
    pugi::xml_node xml() const { return node_; }
    /// Child-element lookups on the node.
    NodeAccess node() const;
    /// Typed attribute lookups on the node.
    AttribAccess att() const;
    /// "Document" for a document, else the element's name.
    std::string name() const;
    /// The child elements in document order; other kinds of child are skipped.
    std::vector<BMFontXml> elements() const;
    /// Whether the element has the attribute; throws "Cannot access document attribute " + name on a
    /// document.
    bool has(const std::string& name) const;
    /// Whether a child of that name exists.
    bool hasNode(const std::string& name) const;
    /// The child elements of that name, in document order.
    std::vector<BMFontXml> nodes(const std::string& name) const;

private:
    pugi::xml_node node_;
};

/// The first child element of a name under several missing-child policies.
class NodeAccess {
public:
    /// Lookups among the node's children; the node must outlive them.
    explicit NodeAccess(pugi::xml_node node) : node_(node) {}

    /// Where a lookup was made, logged with its missing-element message.
    using Pos = system::debug::log::QvSourcePos;
    /// Throws "<view name> is missing element <name>".
    BMFontXml get(const std::string& name) const;
    /// The child, or none without a word.
    std::optional<BMFontXml> getSafe(const std::string& name) const;
    /// The child, or none with the missing-element message logged as a warning.
    std::optional<BMFontXml> getWarn(const std::string& name, const Pos& pos = {}) const;
    /// The child, or none with the missing-element message logged as an error.
    std::optional<BMFontXml> getError(const std::string& name, const Pos& pos = {}) const;
    /// The child, or none with the missing-element message handed to the reporter (an empty one hears
    /// nothing): what getWarn and getError run.
    std::optional<BMFontXml> getHelper(const std::string& name, const BMFontReporter& reporter,
                                       const Pos& pos = {}) const;

private:
    /// The child, or none with the missing-element message.
    std::optional<BMFontXml> find(const std::string& name, std::string& message) const;
    pugi::xml_node node_;
};

/// Typed attributes of an element. A present value converts whatever it holds (an integer without
/// digits is 0, a boolean is false only for "0"); a missing one, or any lookup on a document, gives
/// the policy's answer.
class AttribAccess {
public:
    /// Lookups among the node's attributes; the node must outlive them.
    explicit AttribAccess(pugi::xml_node node) : node_(node) {}

    /// Where a lookup was made, logged with its missing-attribute message.
    using Pos = system::debug::log::QvSourcePos;

    /// The attribute's text; a missing one throws the element's name + " is missing attribute " + name
    /// (on a document "Cannot access document attribute " + name).
    std::string string(const std::string& name) const;
    /// The attribute's text, or the default without a word.
    std::optional<std::string> stringSafe(const std::string& name,
                                          std::optional<std::string> defaultValue) const;
    /// The attribute's text, or the default with the missing-attribute message logged as a warning.
    std::optional<std::string> stringWarn(const std::string& name, std::optional<std::string> defaultValue,
                                          const Pos& pos = {}) const;
    /// The attribute's text, or the default with the missing-attribute message logged as an error.
    std::optional<std::string> stringError(const std::string& name, std::optional<std::string> defaultValue,
                                           const Pos& pos = {}) const;
    /// The attribute's text, or the default with the message handed to the reporter (an empty one hears
    /// nothing): what the warning and error lookups run.
    std::optional<std::string> stringHelper(const std::string& name, const BMFontReporter& reporter,
                                            std::optional<std::string> defaultValue,
                                            const Pos& pos = {}) const;

    /// The attribute as an integer; a missing one throws as string does.
    int int_(const std::string& name) const;
    /// The attribute as an integer, or the default without a word.
    int intSafe(const std::string& name, int defaultValue) const;
    /// The attribute as an integer, or the default with a warning logged.
    int intWarn(const std::string& name, int defaultValue, const Pos& pos = {}) const;
    /// The attribute as an integer, or the default with an error logged.
    int intError(const std::string& name, int defaultValue, const Pos& pos = {}) const;
    /// The attribute as an integer, or the default with the message handed to the reporter.
    int intHelper(const std::string& name, const BMFontReporter& reporter, int defaultValue,
                  const Pos& pos = {}) const;

    /// The attribute as a flag; a missing one throws as string does.
    bool bool_(const std::string& name) const;
    /// The attribute as a flag, or the default without a word.
    bool boolSafe(const std::string& name, bool defaultValue) const;
    /// The attribute as a flag, or the default with a warning logged.
    bool boolWarn(const std::string& name, bool defaultValue, const Pos& pos = {}) const;
    /// The attribute as a flag, or the default with an error logged.
    bool boolError(const std::string& name, bool defaultValue, const Pos& pos = {}) const;
    /// The attribute as a flag, or the default with the message handed to the reporter.
    bool boolHelper(const std::string& name, const BMFontReporter& reporter, bool defaultValue,
                    const Pos& pos = {}) const;

    /// The integer parse of a value (leading space, sign, hexadecimal after "0x"); 0 without a digit.
    static int toInt(const std::string& value);
    /// False only for exactly "0": "false" is true.
    static bool toBool(const std::string& value) { return value != "0"; }

private:
    /// The value, or none; then the missing attribute's message goes to `message` when one is given
    /// (the safe lookups need none, and make none for every absent attribute of every glyph).
    std::optional<std::string> read(const std::string& name, std::string* message) const;
    std::optional<std::string> lookup(const std::string& name, const BMFontReporter* reporter,
                                      const Pos& pos) const;
    pugi::xml_node node_;
};

}  // namespace quorvane::graphics::frames::bmfont
