// What a call throws, as text, for tests that compare exact error messages.
#pragma once

#include <string>

#include "runtime/Error.h"

namespace qvtest {

template <typename F>
std::string thrown(F&& f) {
    try {
        f();
    } catch (const runtime::Error& e) {
        return e.message();
    }
    return "no error";
}

}  // namespace qvtest
