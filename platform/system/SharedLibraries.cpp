#include "platform/system/SharedLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace platform::system {

namespace {

int collectLibrary(dl_phdr_info* info, size_t, void* out) {
    // The program itself has an empty name; the kernel's vDSO has no file behind it.
    if (info->dlpi_name && info->dlpi_name[0] == '/')
        static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
    return 0;
}

}  // namespace

std::vector<std::string> SharedLibraries::loaded() {
    std::vector<std::string> paths;
    dl_iterate_phdr(collectLibrary, &paths);
    return paths;
}

void SharedLibraries::keepLoaded() {
    for (const std::string& path : loaded()) {
        // NOLOAD only finds what is mapped already; NODELETE outlives the handle, which is never
        // closed (closing it would only drop the count this call added).
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
    dlerror();
}

}  // namespace platform::system
