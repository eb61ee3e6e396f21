#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "Content.h"

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

std::set<std::string> filesUnder(const fs::path& root, const char* dir) {
    std::set<std::string> out;
    if (!fs::exists(root / dir)) {
        return out;
    }
    for (const auto& e : fs::recursive_directory_iterator(root / dir)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name != "LICENSES.md" && name != "README.md") {
            out.insert(fs::relative(e.path(), root).generic_string());
        }
    }
    return out;
}

}  // namespace

// The committed content is exactly what the generators make: running them again gives the
// same files, byte for byte, and no file is left over or missing.
TEST(Generators, ReproduceEveryContentFile) {
    const fs::path out = fs::temp_directory_path() / ("qv-content-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string cmd =
        quoted((content::root() / "tools/gen/generate").string()) + " " + quoted(out.string());
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::set<std::string> made, committed;
    for (const char* dir :
         {"assets", "resources", "dist", "examples/stroll/assets", "examples/chase/assets",
          "examples/parcels/assets", "examples/ledges/assets", "tests/install/board/assets"}) {
        const auto fresh = filesUnder(out, dir);
        made.insert(fresh.begin(), fresh.end());
        const auto kept = filesUnder(content::root(), dir);
        committed.insert(kept.begin(), kept.end());
    }
    EXPECT_EQ(made, committed);
    // Their lists are made, the rest written by hand: the switches and the key names.
    made.insert("docs/renderer.md");
    made.insert("docs/pages/input.md");
    for (const auto& rel : made) {
        const auto fresh = content::readFile(out / rel);
        const auto kept = content::readFile(content::root() / rel);
        ASSERT_TRUE(fresh && kept) << rel;
        EXPECT_TRUE(*fresh == *kept) << rel << " differs from what its generator makes";
    }
    fs::remove_all(out);
}
