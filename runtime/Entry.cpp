#include "runtime/Entry.h"

#include <cstdio>
#include <exception>

#include "runtime/Error.h"
#include "runtime/StartError.h"

namespace runtime {

int runEntry(const std::function<int()>& body) {
    try {
        return body();
    } catch (const StartError& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", e.what());
        std::fflush(stderr);
        return e.status;
    } catch (const std::exception& e) {
        std::printf("Error : %s\n", e.what());
    } catch (...) {
        std::printf("Error : unknown error\n");
    }
    std::fflush(stdout);
    return -1;
}

}  // namespace runtime
