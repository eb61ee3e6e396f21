/*
 * Exercises a static pool of spare bitmaps: put hands one in, get takes a fitting one out or makes
 * a new one, and length, _head and _tail expose the linked list in between. The pool outlives a
 * single test, so the fixture empties it and sets the limit to eight on both sides of each test.
 * Comparing shared pointers tells a reused bitmap from a new one, and isDisposed tells that the
 * pool gave a bitmap up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "quorvane/util/QvBitmapDataPool.h"

namespace {

using kit::display::BitmapData;
using quorvane::util::QvBitmapDataPool;

class QvBitmapDataPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        QvBitmapDataPool::clear();
        QvBitmapDataPool::set_maxLength(8);
    }
    void TearDown() override {
        QvBitmapDataPool::clear();
        QvBitmapDataPool::set_maxLength(8);
    }
    // The fill is neither white nor zero, so old pixels can be told from a newly made bitmap and
    // from a cleared area.
    static std::shared_ptr<BitmapData> bitmap(int w, int h, bool transparent = true) {
        return std::make_shared<BitmapData>(w, h, transparent, 0xFF123456);
    }
};

TEST_F(QvBitmapDataPoolTest, AnEmptyPoolMakesWhiteBitmaps) {
    auto bmd = QvBitmapDataPool::get(3, 2);
    EXPECT_EQ(bmd->get_width(), 3);
    EXPECT_EQ(bmd->getPixel32(2, 1), 0xFFFFFFFFu);
    // A bitmap made on demand belongs to the caller and does not join the list.
    EXPECT_EQ(QvBitmapDataPool::length, 0);
}

TEST_F(QvBitmapDataPoolTest, ALargerSpareIsHandedOut) {
    auto spare = bitmap(16, 16);
    QvBitmapDataPool::put(spare);
    EXPECT_EQ(QvBitmapDataPool::get(10, 10), spare);
    EXPECT_EQ(QvBitmapDataPool::length, 0);
    // Taking the only node must reset the head as well as the count.
    EXPECT_EQ(QvBitmapDataPool::_head, nullptr);
    EXPECT_EQ(spare->getPixel32(0, 0), 0xFF123456u) << "without a fill colour the old pixels stay";
}

TEST_F(QvBitmapDataPoolTest, AFillColourClearsOnlyTheAskedArea) {
    auto spare = bitmap(16, 16);
    QvBitmapDataPool::put(spare);
    auto bmd = QvBitmapDataPool::get(10, 10, true, 0);
    EXPECT_EQ(bmd, spare);
    EXPECT_EQ(bmd->getPixel32(9, 9), 0u);
    // Columns and rows 0 to 9 are cleared; (10, 9) and (9, 10) are the first pixels past the right
    // and bottom edges.
    EXPECT_EQ(bmd->getPixel32(10, 9), 0xFF123456u);
    EXPECT_EQ(bmd->getPixel32(9, 10), 0xFF123456u);
}

TEST_F(QvBitmapDataPoolTest, ExactSizeAndTransparencyMustMatch) {
    auto spare = bitmap(16, 16);
    QvBitmapDataPool::put(spare);
    // The last argument demands the exact size, so the 16 x 16 spare is refused for 10 x 10 and
    // stays in the pool.
    auto exact = QvBitmapDataPool::get(10, 10, true, std::nullopt, true);
    EXPECT_NE(exact, spare);
    EXPECT_EQ(exact->get_width(), 10);
    EXPECT_EQ(QvBitmapDataPool::length, 1);
    EXPECT_NE(QvBitmapDataPool::get(10, 10, false), spare);
    EXPECT_EQ(QvBitmapDataPool::length, 1);

    auto opaque = bitmap(16, 16, false);
    QvBitmapDataPool::put(opaque);
    // The opaque bitmap is nearer the head, so the search has to pass over it to reach the
    // transparent one.
    EXPECT_EQ(QvBitmapDataPool::get(4, 4, true), spare);
    EXPECT_EQ(QvBitmapDataPool::get(4, 4, false), opaque);
}

TEST_F(QvBitmapDataPoolTest, TheNewestMatchWins) {
    auto older = bitmap(8, 8);
    auto newer = bitmap(8, 8);
    QvBitmapDataPool::put(older);
    QvBitmapDataPool::put(newer);
    EXPECT_EQ(QvBitmapDataPool::get(8, 8), newer);
    EXPECT_EQ(QvBitmapDataPool::get(8, 8), older);
}

TEST_F(QvBitmapDataPoolTest, KeepsAtMostEight) {
    std::vector<std::shared_ptr<BitmapData>> put;
    for (int i = 0; i < 9; ++i) {
        put.push_back(bitmap(4, 4));
        QvBitmapDataPool::put(put.back());
    }
    EXPECT_EQ(QvBitmapDataPool::length, 8);
    // The ninth put exceeds the limit, and the oldest bitmap, at the tail, is disposed to make
    // room.
    EXPECT_TRUE(put[0]->isDisposed());
    EXPECT_FALSE(put[1]->isDisposed());
    EXPECT_EQ(QvBitmapDataPool::_head->bmd, put[8]);
    EXPECT_EQ(QvBitmapDataPool::_tail->bmd, put[1]);

    // Lowering the limit trims at once from the tail: 8 - 2 = 6 bitmaps go, put[1] to put[6].
    QvBitmapDataPool::set_maxLength(2);
    EXPECT_EQ(QvBitmapDataPool::length, 2);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(put[static_cast<std::size_t>(i)]->isDisposed()) << i;
    EXPECT_FALSE(put[7]->isDisposed());
    EXPECT_EQ(QvBitmapDataPool::_tail->bmd, put[7]);
    EXPECT_EQ(QvBitmapDataPool::_tail->next, nullptr);
    QvBitmapDataPool::set_maxLength(8);
    EXPECT_EQ(QvBitmapDataPool::length, 2);
}

TEST_F(QvBitmapDataPoolTest, AMaximumOfOneKeepsTheLatest) {
    QvBitmapDataPool::set_maxLength(1);
    auto first = bitmap(4, 4);
    auto second = bitmap(4, 4);
    QvBitmapDataPool::put(first);
    QvBitmapDataPool::put(second);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(QvBitmapDataPool::length, 1);
    // With one node, head and tail coincide, and no link to the evicted node may remain.
    EXPECT_EQ(QvBitmapDataPool::_head, QvBitmapDataPool::_tail);
    EXPECT_EQ(QvBitmapDataPool::_head->bmd, second);
    EXPECT_EQ(QvBitmapDataPool::_head->prev, nullptr);
}

TEST_F(QvBitmapDataPoolTest, NullAndDuplicatePutsAreIgnored) {
    QvBitmapDataPool::put(nullptr);
    EXPECT_EQ(QvBitmapDataPool::length, 0);
    auto spare = bitmap(4, 4);
    QvBitmapDataPool::put(spare);
    // Listing one bitmap twice would let two callers draw into the same pixels.
    QvBitmapDataPool::put(spare);
    EXPECT_EQ(QvBitmapDataPool::length, 1);
    EXPECT_EQ(QvBitmapDataPool::get(4, 4), spare);
    EXPECT_NE(QvBitmapDataPool::get(4, 4), spare) << "the bitmap is not handed out twice";
}

TEST_F(QvBitmapDataPoolTest, ClearDisposesEverySpare) {
    auto a = bitmap(4, 4);
    auto b = bitmap(4, 4);
    QvBitmapDataPool::put(a);
    QvBitmapDataPool::put(b);
    QvBitmapDataPool::clear();
    EXPECT_TRUE(a->isDisposed());
    EXPECT_TRUE(b->isDisposed());
    EXPECT_EQ(QvBitmapDataPool::length, 0);
    // The test still holds a and b, so a new allocation cannot share their addresses and the
    // comparisons below are meaningful.
    auto fresh = QvBitmapDataPool::get(4, 4);
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

TEST_F(QvBitmapDataPoolTest, WithNoRoomThePoolKeepsNothing) {
    QvBitmapDataPool::set_maxLength(0);
    auto bmd = bitmap(4, 4);
    // A refused bitmap is disposed, not left with the caller, so it must not be used after put.
    QvBitmapDataPool::put(bmd);
    EXPECT_EQ(QvBitmapDataPool::length, 0);
    EXPECT_TRUE(bmd->isDisposed());
}

}  // namespace
