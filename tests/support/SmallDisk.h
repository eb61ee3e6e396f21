#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace tests {

// A file system of a few pages of the test's own over a folder, while it lives: none without the
// right to mount one.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, int kib) {
        std::filesystem::create_directories(folder);
        const std::string size = "size=" + std::to_string(kib) + "k";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0)
            at_ = folder;
        else
            whyNot_ = "no small file system could be mounted: " + std::string(std::strerror(errno));
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (!at_.empty()) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return !at_.empty(); }
    const std::string& whyNot() const { return whyNot_; }
    // Takes no write from now on, the super-user's neither, as a read-only folder; answers whether it
    // could be made so (not while a file on it is open for writing).
    bool makeReadOnly() {
        return !at_.empty() && ::mount("tmpfs", at_.c_str(), "tmpfs",
                                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }
    // Fills what is left with one file; answers whether the disk ended full.
    bool fill(const std::string& name) {
        std::FILE* file = std::fopen((at_ + "/" + name).c_str(), "wb");
        if (!file) return false;
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
        }
        const bool full = errno == ENOSPC;
        std::fclose(file);
        return full;
    }

private:
    std::string at_, whyNot_;
};

}  // namespace tests
