#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace quorvane::util {

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedVector : std::false_type {};
template <class T, class A>
struct IsSharedVector<std::shared_ptr<std::vector<T, A>>> : std::true_type {};
}  // namespace detail

/// Shorthands over the engine's arrays. Elements compare with their own ==: numbers by value,
/// texts by contents, shared objects by identity. Operations that return the array return the
/// same one they were given; nullable arrays are passed by pointer.
class QvArrayUtil {
public:
    QvArrayUtil() = delete;

    /// Cuts the array to a shorter, positive length; never grows or empties it.
    template <class T>
    static std::vector<T>& setLength(std::vector<T>& array, int newLength) {
        if (newLength > 0 && static_cast<std::size_t>(newLength) < array.size())
            array.erase(array.begin() + newLength, array.end());
        return array;
    }

    /// Removes the first equal element by moving the last one into its place.
    template <class T>
    static std::vector<T>& fastSplice(std::vector<T>& array, const T& element) {
        auto it = std::find(array.begin(), array.end(), element);
        if (it != array.end()) swapAndPop(array, static_cast<int>(it - array.begin()));
        return array;
    }

    /// Moves the last element into the slot at index and drops the last slot. An index outside
    /// the array changes nothing.
    template <class T>
    static std::vector<T>& swapAndPop(std::vector<T>& array, int index) {
        if (!inside(array, index)) return array;
        std::size_t last = array.size() - 1;
        if (static_cast<std::size_t>(index) != last) array[index] = std::move(array[last]);
        array.pop_back();
        return array;
    }

    /// Indexes outside the array change nothing.
    template <class T>
    static std::vector<T>& swapByIndex(std::vector<T>& array, int index1, int index2) {
        if (!inside(array, index1) || !inside(array, index2)) return array;
        using std::swap;
        swap(array[index1], array[index2]);
        return array;
    }

    /// The same as swapByIndex: indexes outside the array change nothing.
    template <class T>
    static std::vector<T>& safeSwapByIndex(std::vector<T>& array, int index1, int index2) {
        if (inside(array, index1) && inside(array, index2)) swapByIndex(array, index1, index2);
        return array;
    }

    /// An element that is absent changes nothing.
    template <class T>
    static std::vector<T>& swap(std::vector<T>& array, const T& item1, const T& item2) {
        return swapByIndex(array, indexOf(array, item1), indexOf(array, item2));
    }

    /// The same as swap: an element that is absent changes nothing.
    template <class T>
    static std::vector<T>& safeSwap(std::vector<T>& array, const T& item1, const T& item2) {
        return safeSwapByIndex(array, indexOf(array, item1), indexOf(array, item2));
    }

    /// Empties the array in place from the end; with recursive, every removed element that is an
    /// array itself is emptied the same way first. Null stays null.
    template <class T>
    static std::vector<T>* clearArray(std::vector<T>* array, bool recursive = false) {
        if (!array) return nullptr;
        while (!array->empty()) {
            T element = std::move(array->back());
            array->pop_back();
            if (recursive) {
                if constexpr (detail::IsVector<T>::value) {
                    clearArray(&element, true);
                } else if constexpr (detail::IsSharedVector<T>::value) {
                    clearArray(element.get(), true);
                }
            }
        }
        return array;
    }
    /// clearArray of an array that cannot be null.
    template <class T>
    static std::vector<T>& clearArray(std::vector<T>& array, bool recursive = false) {
        return *clearArray(&array, recursive);
    }

    /// Row 0's cells, then row 1's, and so on, in a new array.
    template <class T>
    static std::vector<T> flatten2DArray(const std::vector<std::vector<T>>& grid) {
        std::vector<T> result;
        for (const auto& row : grid) result.insert(result.end(), row.begin(), row.end());
        return result;
    }

    /// Every cell repeated h times across, every row v times down; each result row its own array.
    template <class T>
    static std::vector<std::vector<T>> scale2dHelper(const std::vector<std::vector<T>>& grid, int h, int v) {
        std::vector<std::vector<T>> result;
        for (const auto& row : grid) {
            std::vector<T> scaled;
            if (h > 0) {
                scaled.reserve(row.size() * static_cast<std::size_t>(h));
                for (const auto& cell : row) scaled.insert(scaled.end(), static_cast<std::size_t>(h), cell);
            }
            for (int i = 0; i < v; ++i) result.push_back(scaled);
        }
        return result;
    }

    /// Both null: true; one null, different lengths or any differing element: false.
    template <class T>
    static bool equals(const std::vector<T>* array1, const std::vector<T>* array2) {
        if (!array1 || !array2) return array1 == array2;
        if (array1->size() != array2->size()) return false;
        for (std::size_t i = 0; i < array1->size(); ++i) {
            if (!((*array1)[i] == (*array2)[i])) return false;
        }
        return true;
    }
    /// Whether the arrays have the same length and equal elements in order.
    template <class T>
    static bool equals(const std::vector<T>& array1, const std::vector<T>& array2) {
        return equals(&array1, &array2);
    }

    /// A copy of the last element; none for a null or empty array.
    template <class T>
    static std::optional<T> last(const std::vector<T>* array) {
        if (!array || array->empty()) return std::nullopt;
        return array->back();
    }
    /// A copy of the last element; none for an empty array.
    template <class T>
    static std::optional<T> last(const std::vector<T>& array) {
        return last(&array);
    }

    /// Appends to the array, making one when it is null; keep the returned array.
    template <class T>
    static std::shared_ptr<std::vector<T>> safePush(std::shared_ptr<std::vector<T>> array, const T& element) {
        if (!array) array = std::make_shared<std::vector<T>>();
        array->push_back(element);
        return array;
    }

    /// Whether an element equal to the one given is in the array.
    template <class T>
    static bool contains(const std::vector<T>& array, const T& element) {
        return std::find(array.begin(), array.end(), element) != array.end();
    }

    /// contains, false for a null array.
    template <class T>
    static bool safeContains(const std::vector<T>* array, const T& element) {
        return array && contains(*array, element);
    }

private:
    template <class T>
    static int indexOf(const std::vector<T>& array, const T& element) {
        auto it = std::find(array.begin(), array.end(), element);
        return it == array.end() ? -1 : static_cast<int>(it - array.begin());
    }

    template <class T>
    static bool inside(const std::vector<T>& array, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < array.size();
    }
};

}  // namespace quorvane::util
