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

    pugi::xml_node xml() const { return node_; }
    NodeAccess node() const;
    AttribAccess att() const;
    /// "Document" for a document, else the element's name.
    std::string name() const;
    std::vector<BMFontXml> elements() const;
    bool has(const std::string& name) const;
    bool hasNode(const std::string& name) const;
    std::vector<BMFontXml> nodes(const std::string& name) const;

private:
    pugi::xml_node node_;
};

/// The first child element of a name under several missing-child policies.
class NodeAccess {
public:
    explicit NodeAccess(pugi::xml_node node) : node_(node) {}

    using Pos = system::debug::log::QvSourcePos;
    /// Throws "<view name> is missing element <name>".
    BMFontXml get(const std::string& name) const;
    std::optional<BMFontXml> getSafe(const std::string& name) const;
    std::optional<BMFontXml> getWarn(const std::string& name, const Pos& pos = {}) const;
    std::optional<BMFontXml> getError(const std::string& name, const Pos& pos = {}) const;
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
    explicit AttribAccess(pugi::xml_node node) : node_(node) {}

    using Pos = system::debug::log::QvSourcePos;

    std::string string(const std::string& name) const;
    std::optional<std::string> stringSafe(const std::string& name,
                                          std::optional<std::string> defaultValue) const;
    std::optional<std::string> stringWarn(const std::string& name, std::optional<std::string> defaultValue,
                                          const Pos& pos = {}) const;
    std::optional<std::string> stringError(const std::string& name, std::optional<std::string> defaultValue,
                                           const Pos& pos = {}) const;
    std::optional<std::string> stringHelper(const std::string& name, const BMFontReporter& reporter,
                                            std::optional<std::string> defaultValue,
                                            const Pos& pos = {}) const;

    int int_(const std::string& name) const;
    int intSafe(const std::string& name, int defaultValue) const;
    int intWarn(const std::string& name, int defaultValue, const Pos& pos = {}) const;
    int intError(const std::string& name, int defaultValue, const Pos& pos = {}) const;
    int intHelper(const std::string& name, const BMFontReporter& reporter, int defaultValue,
                  const Pos& pos = {}) const;

    bool bool_(const std::string& name) const;
    bool boolSafe(const std::string& name, bool defaultValue) const;
    bool boolWarn(const std::string& name, bool defaultValue, const Pos& pos = {}) const;
    bool boolError(const std::string& name, bool defaultValue, const Pos& pos = {}) const;
    bool boolHelper(const std::string& name, const BMFontReporter& reporter, bool defaultValue,
                    const Pos& pos = {}) const;

    static int toInt(const std::string& value);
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
