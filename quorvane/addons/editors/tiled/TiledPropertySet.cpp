#include "quorvane/addons/editors/tiled/TiledPropertySet.h"

#include "quorvane/addons/editors/tiled/TiledXml.h"

namespace quorvane::addons::editors::tiled {

bool TiledPropertySet::contains(const std::string& key) const { return keys.contains(key); }

std::vector<std::string> TiledPropertySet::keysIterator() const { return keys.keys(); }

std::optional<std::string> TiledPropertySet::get(const std::string& key) const {
    const std::string* v = keys.find(key);
    if (v == nullptr) return std::nullopt;
    return *v;
}

void TiledPropertySet::extend(pugi::xml_node source) {
    for (pugi::xml_node prop : source.children("property")) {
        std::string name = TiledXml::requireAttribute(prop, "name");
        keys.set(std::move(name), TiledXml::requireAttribute(prop, "value"));
    }
}

}  // namespace quorvane::addons::editors::tiled
