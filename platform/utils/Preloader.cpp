/*
 * Goes through the libraries queued by the program in one blocking pass, reporting progress after
 * each and completion at the end. Ready libraries are just counted; names are loaded through
 * Assets, which registers them.
 */
#include "platform/utils/Preloader.h"

#include <cstdio>

#include "runtime/Entry.h"
#include "runtime/Error.h"

namespace platform::utils {

void Preloader::addLibrary(std::shared_ptr<AssetLibrary> library) {
    if (library) libraries_.push_back(std::move(library));
}

void Preloader::addLibraryName(const std::string& name) { names_.push_back(name); }

void Preloader::load() {
    if (loading_ || complete_) return;
    loading_ = true;
    int total = int(libraries_.size() + names_.size());
    int loaded = 0;
    // With one ready library and two names, listeners get (1, 3) here, then (2, 3) and (3, 3)
    // below.
    for (std::size_t i = 0; i < libraries_.size(); ++i) onProgress.dispatch(++loaded, total);
    for (const std::string& name : names_) {
        try {
            Assets::loadLibrary(name);
        } catch (const runtime::Error& e) {
            // Said where the other asset messages go; the first use of the library fails again.
            std::fprintf(stderr, "%s\n", e.what());
            std::fflush(stderr);
            runtime::toldOnStandardError(e.what());
        }
        onProgress.dispatch(++loaded, total);
    }
    // Both flags change before the dispatch, so an onComplete listener already sees get_complete()
    // as true.
    loading_ = false;
    complete_ = true;
    onComplete.dispatch();
}

}  // namespace platform::utils
