// Save slot names and local paths: what the slot accepts can only name a file below its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "quorvane/util/LoadResult.h"
#include "quorvane/util/QvSave.h"
#include "quorvane/util/QvSharedObject.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(slot_paths) {
    using quorvane::util::QvSave;
    using quorvane::util::QvSharedObject;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('|');
    const std::string name = QvSave::validate(input.substr(0, cut));
    const std::string path = cut == std::string::npos ? "" : QvSave::validate(input.substr(cut + 1));
    if (name.empty() || name.find('\0') != std::string::npos || path.find('\0') != std::string::npos) return 0;
    if (QvSharedObject::hasParentPart(path)) return 0;
    static const std::string base = [] {
        // Paths only, nothing written: one absolute folder, whatever home the machine gives (with
        // none a slot has no file at all).
        setenv("XDG_DATA_HOME", "/qv-fuzz-slots", 1);
        std::string f = QvSharedObject::getPath(".", "x");
        return f.substr(0, f.size() - std::string("x.sol").size());
    }();
    const std::string file = QvSharedObject::getPath(path, name);
    // Whatever the texts, the file lies below the slots' folder and no part of it climbs.
    if (file.compare(0, base.size(), base) != 0) std::abort();
    const std::string below = "/" + file.substr(base.size());
    if (below.find("/../") != std::string::npos || below.size() < 5 ||
        below.compare(below.size() - 4, 4, ".sol") != 0)
        std::abort();
    return 0;
}
