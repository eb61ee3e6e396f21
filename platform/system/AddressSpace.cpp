/*
 * Takes the first number in /proc/self/statm, the process's total size in pages, times the page
 * size; a failed open or parse gives 0.
 */
#include "platform/system/AddressSpace.h"

#include <unistd.h>

#include <cstdio>

namespace platform::system {

unsigned long long AddressSpace::held() {
    unsigned long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
}

}  // namespace platform::system
