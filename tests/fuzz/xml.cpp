/*
 * Parses arbitrary bytes as XML and asks for the kind name of each top-level node; a
 * runtime::Error is an accepted outcome.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/Error.h"
#include "runtime/Xml.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(xml) {
    try {
        auto doc = runtime::Xml::parse(std::string_view(reinterpret_cast<const char*>(data), size));
        for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling()) (void)runtime::Xml::kindName(n.type());
    } catch (const runtime::Error&) {
    }
    return 0;
}
