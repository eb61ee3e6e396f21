/*
 * Fills the byte array from the embedded resource while the base class is being constructed, so a
 * missing resource throws out of the constructor and no object comes into being.
 */
#include "quorvane/system/VirtualInputData.h"

#include "runtime/Error.h"
#include "runtime/Resources.h"

namespace quorvane::system {

namespace {

runtime::Resources::Bytes embedded() {
    const auto bytes = runtime::Resources::find(VirtualInputData::resourcePath);
    if (!bytes)
        throw runtime::Error(std::string("Embedded file \"") + VirtualInputData::resourcePath +
                             "\" does not exist");
    return *bytes;
}

}  // namespace

VirtualInputData::VirtualInputData(std::size_t)
    : kit::utils::ByteArray(embedded().data(), embedded().size()) {}

}  // namespace quorvane::system
