/*
 * Checks how the number vectors grow, shrink and guard their bounds: set may write one place past
 * the end, get may not.
 */
#include <gtest/gtest.h>

#include "kit/_Vector/FloatVector.h"
#include "kit/_Vector/IntVector.h"

using kit::_Vector::FloatVector;
using kit::_Vector::IntVector;

namespace {

TEST(Vector, WritingAtLengthAppendsAndLengthCutsOrGrows) {
    FloatVector v;
    v.set(0, 1.5);
    v.set(1, 2.5);
    v.set(0, 3.0);
    EXPECT_EQ(v.get_length(), 2);
    EXPECT_EQ(v.get(0), 3.0);
    // With two values held, index 2 would append, but 3 would leave a gap.
    EXPECT_THROW(v.set(3, 1.0), kit::errors::RangeError);
    EXPECT_THROW(v.get(2), kit::errors::RangeError);
    v.set_length(4);
    EXPECT_EQ(v.get(3), 0.0);
    v.set_length(1);
    EXPECT_EQ(v.get_length(), 1);
    EXPECT_EQ(v.data()[0], 3.0);
    v.append({4.0, 5.0});
    EXPECT_EQ(v.values(), (std::vector<double>{3.0, 4.0, 5.0}));

    IntVector idx{0, 1, 2};
    // push returns the new length, pop the value it removed.
    EXPECT_EQ(idx.push(3), 4);
    EXPECT_EQ(idx.pop(), 3);
    EXPECT_THROW(idx.set_length(-1), kit::errors::RangeError);
}

}  // namespace
