#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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
    ASSERT_EQ(::mkfifo((root + "/fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", root + "/zero");
    std::filesystem::create_symlink(root + "/empty.txt", root + "/link.txt");
    // Sparse: over the bound by one byte, with nothing on the disk.
    std::ofstream(root + "/huge.bin");
    std::filesystem::resize_file(root + "/huge.bin", System::MAX_FILE_BYTES + 1);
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
        {"fifo", System::NOT_A_FILE, ""},  // no writer: a blocking open would wait for ever
        {"zero", System::NOT_A_FILE, ""},  // would read for ever
        {"link.txt", 0, ""},
        {"huge.bin", System::TOO_LARGE, ""},
    };
    // A read that waits fails the test rather than holding it.
    ::alarm(20);
    for (const Row& row : rows) {
        std::string contents = "left over";
        EXPECT_EQ(System::readFile(root + "/" + row.name, contents), row.error) << row.name;
        EXPECT_EQ(contents, row.contents) << row.name;
    }
    ::alarm(0);
    std::filesystem::remove_all(root);
}

TEST(ReadFile, ReasonsInTheSystemsWords) {
    EXPECT_EQ(System::readFileError(ENOENT), "No such file or directory");
    EXPECT_EQ(System::readFileError(System::NOT_A_FILE), "Not a regular file");
    EXPECT_EQ(System::readFileError(System::TOO_LARGE), "Larger than the limit of 256 MB");
}

}  // namespace
