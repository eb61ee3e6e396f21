#pragma once

#include <cstddef>
#include <vector>

namespace quorvane::text::_QvBitmapText {

/// A glyph list: numbers read in groups of three (character code, x, y), one group per glyph.
class CharList : public std::vector<double> {
public:
    using std::vector<double>::vector;

    static CharList _new() { return CharList(); }

    /// Once per whole group, in order: the code cut to an integer, then x and y.
    template <class F>
    static void forEach(const CharList& list, F&& f) {
        const std::size_t groups = list.size() / 3;
        for (std::size_t k = 0; k < groups; ++k)
            f(static_cast<int>(list[3 * k]), list[3 * k + 1], list[3 * k + 2]);
    }
    static void clear(CharList& list) { list.std::vector<double>::clear(); }
    /// 0 outside the list.
    static double get(const CharList& list, int index) {
        return index < 0 || static_cast<std::size_t>(index) >= list.size()
                   ? 0
                   : list[static_cast<std::size_t>(index)];
    }
    /// Grows the list to reach the index; a negative index stores nothing. Out of line, as push, so that
    /// a file including a text does not compile the vector's growth.
    static void set(CharList& list, int index, double value);
    /// Appends one glyph's group.
    void push(int code, double x, double y);
};

}  // namespace quorvane::text::_QvBitmapText
