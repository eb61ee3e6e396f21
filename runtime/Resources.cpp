/*
 * Keeps one ordered map from resource name to a view of its bytes, which add fills and the lookups
 * read; the bytes themselves stay where the caller of add holds them.
 */
#include "runtime/Resources.h"

#include <map>

namespace runtime {

namespace {
std::map<std::string, Resources::Bytes, std::less<>>& table() {
    // Function-local so registration at static-initialisation time is safe.
    static std::map<std::string, Resources::Bytes, std::less<>> entries;
    return entries;
}
}  // namespace

void Resources::add(std::string_view name, const unsigned char* data, std::size_t size) {
    // A second add under the same name replaces the earlier view.
    table()[std::string(name)] = Bytes(data, size);
}

std::optional<Resources::Bytes> Resources::find(std::string_view name) {
    // The map's std::less<> compares a string_view with the keys directly, so no std::string is
    // built.
    auto it = table().find(name);
    if (it == table().end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Resources::findText(std::string_view name) {
    auto bytes = find(name);
    if (!bytes) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

std::vector<std::string> Resources::names() {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : table()) out.push_back(name);
    return out;
}

}  // namespace runtime
