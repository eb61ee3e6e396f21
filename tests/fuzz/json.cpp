/*
 * Parses arbitrary bytes as JSON and turns the result into text, accepting a runtime::Error as the
 * only failure.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/Error.h"
#include "runtime/Json.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(json) {
    try {
        runtime::Dynamic v = runtime::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
        (void)v.toString(4096);
    } catch (const runtime::Error&) {
    }
    return 0;
}
