#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "quorvane/math/QvCallbackPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/util/QvSlab.h"

namespace {

using quorvane::util::QvSlab;

// Blocks of an odd size: each is whole (writing one never touches another), aligned for doubles,
// and a released block is the next one handed out.
TEST(QvSlab, BlocksAreWholeAlignedAndReusedOnceReleased) {
    if (QV_SLAB_PLAIN) GTEST_SKIP() << "blocks are plain allocations under AddressSanitizer";
    using Slab = QvSlab<44>;
    std::vector<unsigned char*> blocks;
    // More than one chunk's worth, so a second chunk is started too.
    for (int i = 0; i < 2100; ++i) {
        auto* b = static_cast<unsigned char*>(Slab::allocate());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 8, 0u);
        std::memset(b, i & 0xFF, 44);
        blocks.push_back(b);
    }
    for (int i = 0; i < 2100; ++i)
        for (int k = 0; k < 44; ++k) ASSERT_EQ(blocks[std::size_t(i)][k], i & 0xFF) << i;
    EXPECT_EQ(std::set<unsigned char*>(blocks.begin(), blocks.end()).size(), blocks.size());
    Slab::release(blocks[7]);
    Slab::release(blocks[3]);
    EXPECT_EQ(Slab::allocate(), blocks[3]);
    EXPECT_EQ(Slab::allocate(), blocks[7]);
    for (auto* b : blocks) Slab::release(b);
}

// Points and rectangles are made in slabs, a point class of another size on the heap; each is
// deleted through its own way back, and a deleted point's block is the next point's.
TEST(QvSlab, PointsAndRectanglesComeAndGoThroughTheirSlabs) {
    if (QV_SLAB_PLAIN) GTEST_SKIP() << "blocks are plain allocations under AddressSanitizer";
    using quorvane::math::QvBasePoint;
    using quorvane::math::QvCallbackPoint;
    using quorvane::math::QvRect;
    auto* a = new QvBasePoint(1, 2);
    auto* r = new QvRect(1, 2, 3, 4);
    QvBasePoint* other = new QvCallbackPoint();
    static_assert(sizeof(QvCallbackPoint) != sizeof(QvBasePoint));
    other->set(5, 6);
    EXPECT_EQ(other->y, 6);
    delete other;
    EXPECT_EQ(r->height, 4);
    delete r;
    EXPECT_EQ(new QvRect(), r);
    delete r;
    EXPECT_EQ(a->y, 2);
    delete a;
    auto* b = new QvBasePoint(3, 4);
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->x, 3);
    delete b;
}

}  // namespace
