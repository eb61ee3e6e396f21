#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/Error.h"
#include "runtime/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        runtime::Dynamic v = runtime::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
        (void)v.toString(4096);
    } catch (const runtime::Error&) {
    }
    return 0;
}
