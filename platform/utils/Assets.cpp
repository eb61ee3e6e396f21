/*
 * Keeps a process-wide registry of asset libraries by name and fills it on demand. loadLibrary
 * answers from the registry first, and otherwise passes the name's manifest path to the installed
 * reader and registers the result. The path and the reader must therefore be set before an
 * unregistered name is loaded.
 */
#include "platform/utils/Assets.h"

#include "runtime/Error.h"

namespace platform::utils {

std::map<std::string, std::string> Assets::libraryPaths;
Assets::LibraryReader Assets::libraryReader;

// Created at the first call, so the map exists however early a library is registered.
std::map<std::string, std::shared_ptr<AssetLibrary>>& Assets::libraries() {
    static std::map<std::string, std::shared_ptr<AssetLibrary>> known;
    return known;
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto it = libraries().find(name);
    return it == libraries().end() ? nullptr : it->second;
}

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
    if (library)
        libraries()[name] = std::move(library);
    else
        libraries().erase(name);
}

std::shared_ptr<AssetLibrary> Assets::loadLibrary(const std::string& name) {
    if (auto known = getLibrary(name)) return known;
    auto path = libraryPaths.find(name);
    if (path == libraryPaths.end())
        throw runtime::Error("There is no asset library \"" + name + "\": no manifest path is set for it");
    if (!libraryReader)
        throw runtime::Error("The asset library \"" + name +
                             "\" cannot be read: no manifest reader is installed");
    std::shared_ptr<AssetLibrary> library = libraryReader(name, path->second);
    if (!library)
        throw runtime::Error("The asset library \"" + name + "\" cannot be read from " + path->second);
    // Reached only after a successful read, so a failed name stays unknown and a later call tries
    // again.
    registerLibrary(name, library);
    return library;
}

}  // namespace platform::utils
