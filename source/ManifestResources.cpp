/*
 * Works out the folder the game's data is read from, registers the embedded fonts and points the
 * default library at its manifest. A configured root wins over the search from the program's
 * folder. The library then lands in one of two lists: the library itself if it can be had at once,
 * otherwise its name, left for loading.
 */
#include "ManifestResources.h"

#include <filesystem>

#include "kit/text/Font.h"
#include "platform/system/System.h"
#include "platform/utils/Assets.h"
#include "runtime/Dynamic.h"
#include "runtime/Resources.h"
#include "runtime/Trace.h"

std::vector<std::shared_ptr<platform::utils::AssetLibrary>> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;
std::optional<std::string> ManifestResources::rootPath;

#ifndef PAWRINDLE_INSTALLED_DATA
#define PAWRINDLE_INSTALLED_DATA "../share/pawrindle"
#endif
// Joined to the program's folder as a path, so an absolute value set at build time would replace
// that folder entirely.
const char* const ManifestResources::INSTALLED_DATA = PAWRINDLE_INSTALLED_DATA;

namespace {

// The game's three, then the engine's two defaults.
constexpr const char* kFonts[] = {"assets/fonts/sonic_advance.ttf", "assets/fonts/glasstown.ttf",
                                  "assets/fonts/atlantis_international.ttf", "quorvane/fonts/nokiafc22.ttf",
                                  "quorvane/fonts/monsterrat.ttf"};

}  // namespace

std::string ManifestResources::dataRoot(const std::string& programFolder) {
    namespace fs = std::filesystem;
    // With an error code the file checks answer false on failure instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(fs::path(programFolder) / MANIFEST, ec)) return programFolder;
    // Resolved by text alone: "/opt/game/bin/" gives "/opt/game/share/pawrindle".
    const fs::path installed = (fs::path(programFolder) / INSTALLED_DATA).lexically_normal();
    // An installed data folder that lost its manifest is still where the data is, and where the
    // loader names the missing file.
    if (fs::is_regular_file(installed / MANIFEST, ec) ||
        (!fs::exists(fs::path(programFolder) / "manifest", ec) && fs::is_directory(installed, ec))) {
        std::string root = installed.string();
        // The manifest's name is appended as plain text, so the root must end in a slash.
        if (root.empty() || root.back() != '/') root += '/';
        return root;
    }
    return programFolder;
}

void ManifestResources::init(const runtime::Dynamic& config) {
    // Starts from nothing, so a second call does not list the library twice or keep an old root.
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    rootPath.reset();
    if (config.hasFields() && config.hasField("rootPath")) {
        const runtime::Dynamic value = config.field("rootPath");
        std::string root = value.isString() ? value.asString() : value.toString();
        if (root.empty() || root.back() != '/') root += '/';
        rootPath = root;
    }
    // Searched only when the configuration named no root.
    if (!rootPath) rootPath = dataRoot(platform::system::System::applicationDirectory());

    for (const char* name : kFonts) {
        // A font that is missing or refused is only traced; the others are still registered.
        const auto bytes = runtime::Resources::find(name);
        if (!bytes || !kit::text::Font::registerFont(*bytes))
            QV_TRACE(std::string("Font not embedded: ") + name);
    }

    // The path must be recorded before the library is asked for below.
    platform::utils::Assets::libraryPaths[LIBRARY] = *rootPath + MANIFEST;
    if (auto library = platform::utils::Assets::getLibrary(LIBRARY))
        preloadLibraries.push_back(library);
    else
        preloadLibraryNames.push_back(LIBRARY);
}
