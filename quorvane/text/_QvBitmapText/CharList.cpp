/*
 * Grows glyph lists, either far enough to reach a given index or by one group of three at the end.
 */
#include "quorvane/text/_QvBitmapText/CharList.h"

namespace quorvane::text::_QvBitmapText {

void CharList::set(CharList& list, int index, double value) {
    if (index < 0) return;
    // New cells are filled with 0.
    if (static_cast<std::size_t>(index) >= list.size()) list.resize(static_cast<std::size_t>(index) + 1);
    list[static_cast<std::size_t>(index)] = value;
}

void CharList::push(int code, double x, double y) {
    push_back(code);
    push_back(x);
    push_back(y);
}

}  // namespace quorvane::text::_QvBitmapText
