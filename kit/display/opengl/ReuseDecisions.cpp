/*
 * Ends and trims per-draw byte descriptions with their running vertex totals, and replaces equal
 * descriptions with shared ones so that later comparisons stop at the pointer test.
 */
#include "kit/display/opengl/ReuseDecisions.h"

#include <cstring>

namespace kit::display::opengl {

bool DrawList::same(std::size_t i, const DrawList& o, std::size_t j) const {
    const auto& a = *draws[i];
    const auto& b = *o.draws[j];
    return &a == &b || (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0);
}

void DrawList::share(std::size_t i, const Description& d) {
    if (draws[i] == d) return;
    // Only a buffer no other list holds may be recycled, since the next description overwrites it.
    if (draws[i].use_count() == 1 && bytes.empty()) {
        bytes.swap(*draws[i]);
        bytes.clear();
    }
    draws[i] = d;
}

void DrawList::endDraw(std::size_t drawVertices) {
    // Draws of 6 and 4 vertices store 6 and 10.
    vertices.push_back(verticesBefore(size()) + drawVertices);
    draws.push_back(std::make_shared<std::vector<std::uint8_t>>(std::move(bytes)));
    bytes.clear();
}

void DrawList::keepFirst(std::size_t n) {
    bytes.clear();
    if (n >= draws.size()) return;
    draws.resize(n);
    vertices.resize(n);
}

}  // namespace kit::display::opengl
