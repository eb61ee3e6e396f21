#pragma once

namespace quorvane::util {

/// Order constants and comparisons of the shape (order, first, second) that engine sorts take.
class QvSort {
public:
    QvSort() = delete;

    /// Smallest first: byValues answers -1 when the first value is smaller.
    static constexpr int ASCENDING = -1;
    /// Largest first: byValues answers 1 when the first value is smaller.
    static constexpr int DESCENDING = 1;

    /// The order when first < second, minus the order when first > second, else 0 (NaN included).
    static int byValues(int order, double value1, double value2) {
        if (value1 < value2) return order;
        if (value1 > value2) return static_cast<int>(0u - static_cast<unsigned>(order));
        return 0;
    }

    /// Compares two objects (or pointers to them) by their y position.
    template <class T>
    static int byY(int order, const T& obj1, const T& obj2) {
        return byValues(order, yOf(obj1), yOf(obj2));
    }

private:
    template <class T>
    static double yOf(const T& obj) {
        if constexpr (requires { obj->y; }) {
            return obj->y;
        } else {
            return obj.y;
        }
    }
};

}  // namespace quorvane::util
