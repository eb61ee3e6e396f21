/*
 * Checks the array helpers and the sort comparisons by running them on small lists and comparing
 * the whole result. Many helpers change the list they are given and also return it, so the tests
 * look at the returned value, the original list or both. The rest of the checks are about input at
 * the edges: null lists, empty lists, indexes out of range, values that are not found and numbers
 * that cannot be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "quorvane/util/QvArrayUtil.h"
#include "quorvane/util/QvSort.h"

namespace {

using quorvane::util::QvArrayUtil;
using quorvane::util::QvSort;
using S = std::vector<std::string>;

TEST(QvArrayUtil, SetLengthOnlyShortens) {
    // A length of zero, a negative one, the current one and a greater one all leave the five
    // elements in place.
    for (int n : {0, -1, 5, 9}) {
        S a{"a", "b", "c", "d", "e"};
        EXPECT_EQ(QvArrayUtil::setLength(a, n).size(), 5u) << n;
    }
    S a{"a", "b", "c", "d", "e"};
    // The addresses match because the list is shortened in place and returned by reference.
    EXPECT_EQ(&QvArrayUtil::setLength(a, 3), &a);
    EXPECT_EQ(a, (S{"a", "b", "c"}));
}

TEST(QvArrayUtil, SwapRemovalMovesTheLastElementIntoTheGap) {
    struct Case {
        S start;
        std::string remove;
        S expected;
    } cases[] = {
        {{"a", "b", "c", "d"}, "b", {"a", "d", "c"}},
        {{"a", "b", "c", "d"}, "d", {"a", "b", "c"}},
        {{"a", "b", "c", "d"}, "x", {"a", "b", "c", "d"}},
        {{}, "a", {}},
    };
    // Filling the gap from the end costs the order: without b, the list reads a, d, c. Removing
    // the last element just shortens the list, and a value that is not found changes nothing.
    for (auto& c : cases) EXPECT_EQ(QvArrayUtil::fastSplice(c.start, c.remove), c.expected) << c.remove;

    S a{"a", "b", "c", "d"};
    EXPECT_EQ(QvArrayUtil::swapAndPop(a, 1), (S{"a", "d", "c"}));
    S b{"a", "b", "c", "d"};
    EXPECT_EQ(QvArrayUtil::swapAndPop(b, 3), (S{"a", "b", "c"}));
}

TEST(QvArrayUtil, Swaps) {
    S a{"a", "b", "c"};
    EXPECT_EQ(QvArrayUtil::safeSwapByIndex(a, 0, 2), (S{"c", "b", "a"}));
    // Index 3 is one past the end and -1 is before the start, so both calls leave the list as the
    // first swap made it.
    EXPECT_EQ(QvArrayUtil::safeSwapByIndex(a, 0, 3), (S{"c", "b", "a"}));
    EXPECT_EQ(QvArrayUtil::safeSwapByIndex(a, -1, 1), (S{"c", "b", "a"}));
    S b{"a", "b", "c"};
    // x is not in the list, so a stays where it is.
    EXPECT_EQ(QvArrayUtil::safeSwap(b, std::string("a"), std::string("x")), (S{"a", "b", "c"}));
    EXPECT_EQ(QvArrayUtil::swap(b, std::string("a"), std::string("c")), (S{"c", "b", "a"}));
    EXPECT_EQ(QvArrayUtil::swap(b, std::string("b"), std::string("b")), (S{"c", "b", "a"}));
}

TEST(QvArrayUtil, ClearArrayEmptiesInPlaceAndOptionallyRecursively) {
    using Inner = std::shared_ptr<std::vector<int>>;
    // The cast gives the template an element type, which a bare nullptr could not do.
    EXPECT_EQ(QvArrayUtil::clearArray(static_cast<std::vector<int>*>(nullptr)), nullptr);
    for (bool recursive : {false, true}) {
        // The test holds its own pointers to the inner lists, so it can still look at them after
        // the outer list has let go of them.
        Inner first = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
        Inner second = std::make_shared<std::vector<int>>(std::vector<int>{3});
        std::vector<Inner> outer{first, second};
        EXPECT_EQ(QvArrayUtil::clearArray(&outer, recursive), &outer);
        EXPECT_TRUE(outer.empty());
        // The inner lists are emptied only when the recursive flag is set; otherwise they keep
        // their numbers.
        EXPECT_EQ(first->empty(), recursive);
        EXPECT_EQ(second->empty(), recursive);
    }
}

TEST(QvArrayUtil, GridsFlattenAndScale) {
    std::vector<std::vector<int>> grid{{1, 2}, {}, {3}};
    // The empty row adds nothing and leaves no gap.
    EXPECT_EQ(QvArrayUtil::flatten2DArray(grid), (std::vector<int>{1, 2, 3}));

    std::vector<std::vector<int>> square{{1, 2}, {3, 4}};
    // The first factor repeats cells along a row and the second repeats whole rows, so 1, 2
    // becomes 1, 1, 2, 2 and appears three times.
    auto scaled = QvArrayUtil::scale2dHelper(square, 2, 3);
    std::vector<std::vector<int>> expected(3, {1, 1, 2, 2});
    expected.insert(expected.end(), 3, {3, 3, 4, 4});
    EXPECT_EQ(scaled, expected);
    auto empty = QvArrayUtil::scale2dHelper(square, 0, 2);
    // A width factor of 0 empties the rows but keeps their number, 2 times 2. A height factor of 0
    // leaves no rows at all.
    EXPECT_EQ(empty, (std::vector<std::vector<int>>(4)));
    EXPECT_TRUE(QvArrayUtil::scale2dHelper(square, 2, 0).empty());
}

TEST(QvArrayUtil, NullTolerantHelpers) {
    using V = std::vector<int>;
    V a{1, 2}, b{1, 2}, c{2, 1}, d{1}, e{1, 1}, empty;
    EXPECT_TRUE(QvArrayUtil::equals<int>(nullptr, nullptr));
    // Null equals null, but it does not equal an empty list.
    EXPECT_FALSE(QvArrayUtil::equals<int>(&empty, nullptr));
    EXPECT_TRUE(QvArrayUtil::equals(a, b));
    EXPECT_FALSE(QvArrayUtil::equals(a, c));
    EXPECT_FALSE(QvArrayUtil::equals(d, e));
    std::vector<double> nan{NAN};
    // NaN is not equal to itself, so even a list compared with itself is unequal.
    EXPECT_FALSE(QvArrayUtil::equals(nan, nan));

    EXPECT_EQ(QvArrayUtil::last(empty), std::nullopt);
    EXPECT_EQ(QvArrayUtil::last<int>(nullptr), std::nullopt);
    EXPECT_EQ(QvArrayUtil::last(c), 1);

    // Pushing to a null list makes a new one, so the caller has to keep the returned pointer. An
    // existing list is extended and the same pointer comes back.
    auto made = QvArrayUtil::safePush<std::string>(nullptr, "x");
    EXPECT_EQ(*made, (S{"x"}));
    auto kept = std::make_shared<S>(S{"a"});
    EXPECT_EQ(QvArrayUtil::safePush<std::string>(kept, "x"), kept);
    EXPECT_EQ(*kept, (S{"a", "x"}));

    EXPECT_FALSE(QvArrayUtil::safeContains<int>(nullptr, 1));
    EXPECT_TRUE(QvArrayUtil::contains(a, 2));
}

TEST(QvSort, Comparisons) {
    EXPECT_EQ(QvSort::byValues(QvSort::ASCENDING, 1, 2), -1);
    EXPECT_EQ(QvSort::byValues(QvSort::ASCENDING, 2, 1), 1);
    EXPECT_EQ(QvSort::byValues(QvSort::DESCENDING, 1, 2), 1);
    EXPECT_EQ(QvSort::byValues(QvSort::ASCENDING, 3, 3), 0);
    // NaN is neither less nor greater than 3, so it compares as equal in both positions. A list
    // that contains NaN therefore has no reliable sorted order.
    EXPECT_EQ(QvSort::byValues(QvSort::ASCENDING, NAN, 3), 0);
    EXPECT_EQ(QvSort::byValues(QvSort::ASCENDING, 3, NAN), 0);
    struct Obj {
        double y;
    };
    // a and c are separate objects with the same y, so the 0 below comes from their values and not
    // from their addresses.
    auto a = std::make_shared<Obj>(Obj{10}), b = std::make_shared<Obj>(Obj{20}),
         c = std::make_shared<Obj>(Obj{10});
    EXPECT_EQ(QvSort::byY(QvSort::ASCENDING, a, b), -1);
    EXPECT_EQ(QvSort::byY(QvSort::ASCENDING, a, c), 0);
}

}  // namespace
