/*
 * Stores custom properties as text by name and raises an error that can be given the file it came
 * from, once.
 */
#include "quorvane/addons/editors/tiled/TiledPropertySet.h"

#include "quorvane/addons/editors/tiled/TiledXml.h"
#include "runtime/Utf8.h"

namespace quorvane::addons::editors::tiled {

bool TiledPropertySet::contains(const std::string& key) const { return keys.contains(key); }

std::vector<std::string> TiledPropertySet::keysIterator() const { return keys.keys(); }

std::optional<std::string> TiledPropertySet::get(const std::string& key) const {
    const std::string* v = keys.find(key);
    if (v == nullptr) return std::nullopt;
    return *v;
}

// May be called repeatedly on one set: a name read again takes the later value, which is how an
// object overrides its template. An empty "value" is kept as empty text; only a missing one
// throws, and properties read before it stay in the set.
void TiledPropertySet::extend(pugi::xml_node source) {
    for (pugi::xml_node prop : source.children("property")) {
        std::string name = TiledXml::requireAttribute(prop, "name");
        const pugi::xml_attribute value = prop.attribute("value");
        if (!value) {
            // A class-typed property holds its members as elements, which are not read.
            const std::string type = prop.attribute("type").value();
            throw TiledPropertyError("property is missing attribute value: the property \"" +
                                     runtime::utf8::excerpt(name) + "\"" +
                                     (type == "class" ? std::string(" is of type class, which is not read") : ""));
        }
        keys.set(std::move(name), value.value());
    }
}

void TiledPropertyError::rethrowIn(const std::string& file) const {
    // The innermost file wins: an error already named for a tile-set file passes through the map's
    // handler unchanged.
    if (inFile) throw *this;
    TiledPropertyError named(message() + ", in \"" + runtime::utf8::excerpt(file, 200) + "\"");
    named.inFile = true;
    throw named;
}

}  // namespace quorvane::addons::editors::tiled
