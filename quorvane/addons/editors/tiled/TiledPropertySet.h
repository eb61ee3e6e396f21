#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "runtime/OrderedMap.h"

namespace quorvane::addons::editors::tiled {

/// A property the reader cannot take: it names the property, and once a reader knows the file it
/// stands in, the file too.
struct TiledPropertyError : runtime::Error {
    using runtime::Error::Error;
    /// Whether the message names the file already.
    bool inFile = false;
    /// The same error naming the file it stands in, unless it names one already.
    [[noreturn]] void rethrowIn(const std::string& file) const;
};

/// The custom properties of a map, tile set, tile, layer or map object: names to values, every value
/// kept as the file's text. A later property of a name replaces the earlier value in place.
class TiledPropertySet {
public:
    /// The properties, names to values as written in the file.
    runtime::OrderedMap<std::string, std::string> keys;

    TiledPropertySet() = default;

    /// The value of a name; none when it is absent.
    std::optional<std::string> get(const std::string& key) const;
    /// Whether the name has a value.
    bool contains(const std::string& key) const;
    /// The same as get.
    std::optional<std::string> resolve(const std::string& key) const { return get(key); }
    /// The names in the order they were first stored.
    std::vector<std::string> keysIterator() const;
    /// Adds every "property" child of a "properties" element; "name" and "value" are required (a
    /// missing value is a TiledPropertyError naming the property).
    void extend(pugi::xml_node source);
};

}  // namespace quorvane::addons::editors::tiled
