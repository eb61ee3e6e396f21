/*
 * Wraps pugixml nodes for reading a font description. A BMFontXml checks its node's kind once,
 * then hands the node to NodeAccess for child elements or to AttribAccess for attributes. Child
 * lookups end in find and attribute lookups in read, which return the item or none. The public
 * variants differ only in what they do with none: throw, stay silent, or report through the log
 * and carry on. Integer and boolean getters convert the text only after it was found.
 */
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"

#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "runtime/Error.h"
#include "runtime/Std.h"
#include "runtime/Xml.h"

namespace quorvane::graphics::frames::bmfont {

namespace {

// A null handle has the kind node_null, so it is refused just as text and comment nodes are.
bool isViewKind(pugi::xml_node node) {
    return node.type() == pugi::node_document || node.type() == pugi::node_element;
}

// Built on first use and shared from then on; the log is looked up at each message, not captured
// when the reporter is made.
const BMFontReporter& warnReporter() {
    static const BMFontReporter reporter = [](const std::string& message,
                                              const system::debug::log::QvSourcePos& pos) {
        QvG::log->warn(message, pos);
    };
    return reporter;
}

const BMFontReporter& errorReporter() {
    static const BMFontReporter reporter = [](const std::string& message,
                                              const system::debug::log::QvSourcePos& pos) {
        QvG::log->error(message, pos);
    };
    return reporter;
}

std::string viewName(pugi::xml_node node) {
    if (node.type() == pugi::node_document) return "Document";
    if (node.type() == pugi::node_element) return node.name();
    // The BMFontXml constructor already rules this out, but NodeAccess takes a node unchecked, so
    // a failed find on another kind ends here instead of giving a message.
    throw runtime::Error(std::string("Bad node type, expected Element but found ") +
                         runtime::Xml::kindName(node.type()));
}

}  // namespace

BMFontXml::BMFontXml(pugi::xml_node node) : node_(node) {
    if (!isViewKind(node))
        throw runtime::Error(std::string("Invalid nodeType ") + runtime::Xml::kindName(node.type()));
}

NodeAccess BMFontXml::node() const { return NodeAccess(node_); }
AttribAccess BMFontXml::att() const { return AttribAccess(node_); }
std::string BMFontXml::name() const { return viewName(node_); }

std::vector<BMFontXml> BMFontXml::elements() const {
    std::vector<BMFontXml> out;
    // Text and comments between elements are children too in pugixml, and the constructor would
    // throw on them, so the kind is tested first.
    for (pugi::xml_node child : node_.children())
        if (child.type() == pugi::node_element) out.emplace_back(child);
    return out;
}

bool BMFontXml::has(const std::string& name) const {
    // A document has no attributes, so asking is treated as a caller's mistake and not answered
    // with false.
    if (node_.type() == pugi::node_document) throw runtime::Error("Cannot access document attribute " + name);
    return static_cast<bool>(node_.attribute(name.c_str()));
}

bool BMFontXml::hasNode(const std::string& name) const {
    // Goes by name alone, without the element test that nodes and find make.
    return static_cast<bool>(node_.child(name.c_str()));
}

std::vector<BMFontXml> BMFontXml::nodes(const std::string& name) const {
    std::vector<BMFontXml> out;
    // The name filter can also match a processing instruction, hence the kind test.
    for (pugi::xml_node child : node_.children(name.c_str()))
        if (child.type() == pugi::node_element) out.emplace_back(child);
    return out;
}

// ---- NodeAccess

std::optional<BMFontXml> NodeAccess::find(const std::string& name, std::string& message) const {
    // With several elements of the same name, the first in document order wins.
    for (pugi::xml_node child : node_.children(name.c_str()))
        if (child.type() == pugi::node_element) return BMFontXml(child);
    message = viewName(node_) + " is missing element " + name;
    return std::nullopt;
}

BMFontXml NodeAccess::get(const std::string& name) const {
    std::string message;
    // The message is filled only when nothing was found, so it is ready for the throw below.
    if (auto found = find(name, message)) return *found;
    throw runtime::Error(message);
}

std::optional<BMFontXml> NodeAccess::getSafe(const std::string& name) const {
    std::string message;
    return find(name, message);
}

std::optional<BMFontXml> NodeAccess::getWarn(const std::string& name, const Pos& pos) const {
    return getHelper(name, warnReporter(), pos);
}

std::optional<BMFontXml> NodeAccess::getError(const std::string& name, const Pos& pos) const {
    return getHelper(name, errorReporter(), pos);
}

std::optional<BMFontXml> NodeAccess::getHelper(const std::string& name, const BMFontReporter& reporter,
                                               const Pos& pos) const {
    std::string message;
    auto found = find(name, message);
    // An empty reporter must be skipped here, as calling it is not an option; the caller still
    // gets none.
    if (!found && reporter) reporter(message, pos);
    return found;
}

// ---- AttribAccess

int AttribAccess::toInt(const std::string& value) { return runtime::Std::parseInt(value).value_or(0); }

std::optional<std::string> AttribAccess::read(const std::string& name, std::string* message) const {
    // Tested before the attribute search so that a document gets its own message, not one about a
    // missing attribute.
    if (node_.type() == pugi::node_document) {
        if (message) *message = "Cannot access document attribute " + name;
        return std::nullopt;
    }
    // The handle is true when the attribute exists, even with an empty value, so an empty
    // attribute returns an empty string and not none.
    if (pugi::xml_attribute a = node_.attribute(name.c_str())) return std::string(a.value());
    if (message) *message = std::string(node_.name()) + " is missing attribute " + name;
    return std::nullopt;
}

// Joins read to the reporting variants: the three helpers pass their reporter through here and
// apply their own default afterwards.
std::optional<std::string> AttribAccess::lookup(const std::string& name, const BMFontReporter* reporter,
                                                const Pos& pos) const {
    // Both the pointer and the callback behind it must be set; otherwise read gets a null message
    // and builds no text.
    const bool reports = reporter && *reporter;
    std::string message;
    auto value = read(name, reports ? &message : nullptr);
    if (!value && reports) (*reporter)(message, pos);
    return value;
}

std::string AttribAccess::string(const std::string& name) const {
    std::string message;
    if (auto value = read(name, &message)) return *value;
    throw runtime::Error(message);
}

std::optional<std::string> AttribAccess::stringSafe(const std::string& name,
                                                    std::optional<std::string> defaultValue) const {
    auto value = read(name, nullptr);
    // The test asks whether a value is present, not whether it has characters, so an empty
    // attribute does not fall back to the default.
    return value ? value : defaultValue;
}

std::optional<std::string> AttribAccess::stringWarn(const std::string& name,
                                                    std::optional<std::string> defaultValue,
                                                    const Pos& pos) const {
    return stringHelper(name, warnReporter(), std::move(defaultValue), pos);
}

std::optional<std::string> AttribAccess::stringError(const std::string& name,
                                                     std::optional<std::string> defaultValue,
                                                     const Pos& pos) const {
    return stringHelper(name, errorReporter(), std::move(defaultValue), pos);
}

std::optional<std::string> AttribAccess::stringHelper(const std::string& name, const BMFontReporter& reporter,
                                                      std::optional<std::string> defaultValue,
                                                      const Pos& pos) const {
    auto value = lookup(name, &reporter, pos);
    return value ? value : defaultValue;
}

// Goes through string, so a missing attribute throws before any conversion.
int AttribAccess::int_(const std::string& name) const { return toInt(string(name)); }

int AttribAccess::intSafe(const std::string& name, int defaultValue) const {
    auto value = read(name, nullptr);
    // The default stands for a missing attribute only: with a default of 7, an absent one gives 7
    // but "abc" gives 0.
    return value ? toInt(*value) : defaultValue;
}

int AttribAccess::intWarn(const std::string& name, int defaultValue, const Pos& pos) const {
    return intHelper(name, warnReporter(), defaultValue, pos);
}

int AttribAccess::intError(const std::string& name, int defaultValue, const Pos& pos) const {
    return intHelper(name, errorReporter(), defaultValue, pos);
}

int AttribAccess::intHelper(const std::string& name, const BMFontReporter& reporter, int defaultValue,
                            const Pos& pos) const {
    auto value = lookup(name, &reporter, pos);
    // Unparsable text is neither reported nor replaced by the default, since lookup reports only a
    // missing attribute.
    return value ? toInt(*value) : defaultValue;
}

bool AttribAccess::bool_(const std::string& name) const { return toBool(string(name)); }

bool AttribAccess::boolSafe(const std::string& name, bool defaultValue) const {
    auto value = read(name, nullptr);
    // With a default of false, an absent attribute gives false but an empty one gives true, as
    // only "0" converts to false.
    return value ? toBool(*value) : defaultValue;
}

bool AttribAccess::boolWarn(const std::string& name, bool defaultValue, const Pos& pos) const {
    return boolHelper(name, warnReporter(), defaultValue, pos);
}

bool AttribAccess::boolError(const std::string& name, bool defaultValue, const Pos& pos) const {
    return boolHelper(name, errorReporter(), defaultValue, pos);
}

bool AttribAccess::boolHelper(const std::string& name, const BMFontReporter& reporter, bool defaultValue,
                              const Pos& pos) const {
    auto value = lookup(name, &reporter, pos);
    // The default is returned as it is and never passes through toBool.
    return value ? toBool(*value) : defaultValue;
}

}  // namespace quorvane::graphics::frames::bmfont
