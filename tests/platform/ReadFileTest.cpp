#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/System.h"

namespace {

using platform::system::System;

// A whole file, byte for byte; what cannot be read gives the system's error number and no text, a
// folder in the file's place included.
TEST(ReadFile, GivesTheBytesOrTheSystemsReason) {
    char pattern[] = "/tmp/qvread-XXXXXX";
    const std::string root = mkdtemp(pattern);
    std::string big(200000, 'x');
    big[123456] = '\0';
    std::ofstream(root + "/big.bin", std::ios::binary) << big;
    std::ofstream(root + "/empty.txt");
    std::filesystem::create_directories(root + "/folder");
    struct Row {
        const char* name;
        int error;
        std::string contents;
    };
    const Row rows[] = {
        {"big.bin", 0, big},  // past one read's buffer, a zero byte within
        {"empty.txt", 0, ""},
        {"missing.txt", ENOENT, ""},
        {"folder", EISDIR, ""},
    };
    for (const Row& row : rows) {
        std::string contents = "left over";
        EXPECT_EQ(System::readFile(root + "/" + row.name, contents), row.error) << row.name;
        EXPECT_EQ(contents, row.contents) << row.name;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
