/*
 * Packs small solid bitmaps into atlases and checks where each one lands, how the atlas grows or
 * refuses to grow, and what frames and text come out of it. An atlas is a binary tree of nodes:
 * adding an image splits a free node, paints into the shared sheet and returns the node that holds
 * the image. The graphic made from the sheet feeds the frame collections, and it also decides
 * whether an atlas outlives a state change. Points come from a pool, so each test hands its own
 * back once the call that reads them is done.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>

#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/atlas/QvAtlas.h"
#include "quorvane/graphics/atlas/QvNode.h"
#include "quorvane/graphics/frames/QvAtlasFrames.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/graphics/frames/QvTileFrames.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/util/QvSignal1.h"
#include "tests/quorvane/graphics/support/GraphicsFixture.h"

namespace {

using quorvane::QvG;
using quorvane::graphics::atlas::QvAtlas;
using quorvane::graphics::atlas::QvNode;
using quorvane::math::QvPoint;
using quorvane::math::QvRect;
using Rect = std::array<double, 4>;

// Copies the node's rectangle into an array so that all four sides compare, and print on failure,
// as one value. The node must not be destroyed yet, because its rectangle is null afterwards.
Rect rect(const QvNode::Ptr& n) { return {n->rect->x, n->rect->y, n->rect->width, n->rect->height}; }

class QvAtlasTest : public qvtest::GraphicsTest {};

TEST_F(QvAtlasTest, FirstImageDividesTheRoot) {
    QvAtlas atlas("a");
    auto node = atlas.addNode(bitmap(30, 20, 0xFF112233), std::string("img"));
    ASSERT_NE(node, nullptr);
    // One pixel of border is added to the right and bottom, so a 30 x 20 image takes a 31 x 21
    // node.
    EXPECT_EQ(rect(node), (Rect{0, 0, 31, 21}));
    EXPECT_TRUE(node->filled);
    EXPECT_EQ(atlas.get_width(), 128);
    EXPECT_EQ(atlas.get_height(), 128);
    // The 128 x 128 root is cut below the image first: a strip 21 high on the left branch and the
    // remaining 107 rows on the right. The strip is then cut beside the image, which leaves 128 -
    // 31 = 97 free columns.
    EXPECT_EQ(rect(atlas.root->left), (Rect{0, 0, 128, 21}));
    EXPECT_EQ(rect(atlas.root->right), (Rect{0, 21, 128, 107}));
    EXPECT_EQ(rect(atlas.root->left->right), (Rect{31, 0, 97, 21}));
    ASSERT_NE(atlas.bitmapData, nullptr);
    EXPECT_EQ(atlas.bitmapData->get_width(), 128);
    // (29, 19) is the last pixel of the image, and column 30 is the border, which stays
    // transparent.
    EXPECT_EQ(atlas.bitmapData->getPixel32(29, 19), 0xFF112233u);
    EXPECT_EQ(atlas.bitmapData->getPixel32(30, 0), 0u);
    // A known key answers the node it already has, even though this bitmap has another size;
    // nothing new is packed.
    EXPECT_EQ(atlas.addNode(bitmap(5, 5), std::string("img")), node);
    // A bare bitmap has no key.
    EXPECT_EQ(atlas.addNode(bitmap(5, 5)), nullptr);
}

TEST_F(QvAtlasTest, SmallestFreeNodeAndGrowth) {
    QvAtlas atlas("g");
    atlas.addNode(bitmap(30, 20), std::string("first"));
    // Free nodes (31, 0, 97, 21) and (0, 21, 128, 107): the smaller one.
    auto second = atlas.addNode(bitmap(10, 10), std::string("second"));
    // 97 x 21 is 2037 pixels against 128 x 107 = 13696, so the image goes beside the first one and
    // not below it.
    EXPECT_EQ(rect(second), (Rect{31, 0, 11, 11}));

    QvAtlas full("f");
    full.addNode(bitmap(127, 127), std::string("fill"));
    // 127 plus the border is exactly 128, so the node covers the whole root and no free part is
    // split off. The next image can only be placed by growing.
    ASSERT_EQ(full.root->right, nullptr);
    auto grown = full.addNode(bitmap(30, 20), std::string("more"));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(full.get_width(), 128);
    // The atlas grows downwards by the new node's height, 128 + 21 = 149, while the width stays.
    // The new node starts at the old bottom edge, y = 128, and the bitmap is enlarged along with
    // the tree.
    EXPECT_EQ(full.get_height(), 149);
    EXPECT_EQ(grown->get_x(), 0);
    EXPECT_EQ(grown->get_y(), 128);
    EXPECT_EQ(full.bitmapData->get_height(), 149);
}

TEST_F(QvAtlasTest, LimitsAndRefusedSettings) {
    QvAtlas atlas("l");
    // The border counts against the size limit: 1024 + 1 is refused, while 1023 + 1 = 1024 still
    // fits.
    EXPECT_EQ(atlas.addNode(bitmap(1024, 10), std::string("wide")), nullptr);
    EXPECT_NE(atlas.addNode(bitmap(1023, 10), std::string("fits")), nullptr);

    QvPoint* min = QvPoint::get(2048, 2048);
    QvAtlas big("m", false, 1, false, min);
    // The point returns to the pool before the expectations run, so the atlas must have taken its
    // numbers during construction.
    min->put();
    // A minimum of 2048 is not taken over: the minimum width and both maximums end at 128.
    EXPECT_EQ(big.minWidth, 128);
    EXPECT_EQ(big.maxWidth, 128);
    EXPECT_EQ(big.maxHeight, 128);

    QvPoint* lo = QvPoint::get(128, 150);
    QvPoint* hi = QvPoint::get(1024, 200);
    QvAtlas tall("p", false, 1, false, lo, hi);
    lo->put();
    hi->put();
    // A height of 150 would have to become 256, which is above the maximum of 200. The setter
    // therefore answers false, and both the flag and the height stay as they were.
    EXPECT_FALSE(tall.set_powerOfTwo(true));
    EXPECT_FALSE(tall.powerOfTwo);
    EXPECT_EQ(tall.get_height(), 150);

    QvAtlas capped("c");
    capped.maxWidth = 0;
    // The setter answers the value it was given even when the limit refuses it, so a caller has to
    // read the width back to learn what happened.
    EXPECT_EQ(capped.set_width(300), 300);
    EXPECT_EQ(capped.get_width(), 128);
}

// A refused growth puts the tree back, so free space is still searched afterwards.
TEST_F(QvAtlasTest, RefusedGrowthKeepsTheFreeSpace) {
    QvPoint* max = QvPoint::get(128, 128);
    QvAtlas atlas("w", false, 1, false, nullptr, max);
    max->put();
    // Takes 61 x 21 at the origin and leaves (61, 0, 67, 21) and (0, 21, 128, 107) free.
    ASSERT_NE(atlas.addNode(bitmap(60, 20), std::string("a")), nullptr);
    // 201 columns can't fit into a maximum of 128, and the height is at its maximum as well.
    EXPECT_EQ(atlas.addNode(bitmap(200, 10), std::string("huge")), nullptr);
    ASSERT_NE(atlas.root->right, nullptr);
    auto later = atlas.addNode(bitmap(20, 20), std::string("b"));
    ASSERT_NE(later, nullptr);
    // The node of 21 x 21 uses the full height of the smaller free part, directly right of the
    // first image.
    EXPECT_EQ(rect(later), (Rect{61, 0, 21, 21}));
}

// Zero and negative input give 1, and an exact power gives itself. Above 2^30 the next power,
// 2^31, doesn't fit an int, so the result stops at the largest int.
TEST_F(QvAtlasTest, GetNextPowerOfTwo) {
    struct Case {
        double in;
        int out;
    } cases[] = {{0, 1},
                 {-5, 1},
                 {1, 1},
                 {3, 4},
                 {64, 64},
                 {65.9, 128},
                 {1 << 30, 1 << 30},
                 {1073741825.0, std::numeric_limits<int>::max()},
                 {1e300, std::numeric_limits<int>::max()}};
    for (const auto& c : cases) EXPECT_EQ(QvAtlas::getNextPowerOfTwo(c.in), c.out) << c.in;
}

TEST_F(QvAtlasTest, LibGdxText) {
    const std::string header = "\na\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    struct Case {
        bool rotation;
        const char* size;
    } cases[] = {{false, "31, 21"}, {true, "31, 21"}};
    for (const auto& c : cases) {
        QvAtlas atlas("a", false, 1, c.rotation);
        atlas.addNode(bitmap(30, 20), std::string("b"));
        EXPECT_EQ(atlas.getLibGdxData(), header + "b\n  rotate: false\n  xy: 0, 0\nsize: " + c.size +
                                             "\norig: " + c.size + "\n  offset: 0, 0\n  index: -1\n");
        // The next pass makes an atlas under the same name, so this one is destroyed first.
        atlas.destroy();
    }
}

// What the atlas writes reads back as the frames it makes itself, turned nodes and upright ones.
TEST_F(QvAtlasTest, LibGdxTextReadsBackAsTheAtlasFrames) {
    QvAtlas atlas("turning", false, 1, true);
    atlas.addNode(bitmap(60, 10), std::string("wide"));
    atlas.addNode(bitmap(10, 40), std::string("tall"));
    atlas.addNode(bitmap(7, 5), std::string("small"));
    int turned = 0;
    for (const auto& [key, node] : atlas.nodes) turned += node->rotated ? 1 : 0;
    // At least one node must be turned and at least one upright; otherwise the comparison below
    // would cover only one of the two cases.
    ASSERT_GT(turned, 0);
    ASSERT_LT(turned, static_cast<int>(atlas.nodes.size()));
    auto made = atlas.getAtlasFrames();
    auto read = quorvane::graphics::frames::QvAtlasFrames::fromLibGdx(
        quorvane::system::QvGraphicAsset(atlas.get_graphic()), atlas.getLibGdxData());
    ASSERT_NE(read, nullptr);
    for (const auto& [key, node] : atlas.nodes) {
        auto want = made->getByName(key), got = read->getByName(key);
        ASSERT_NE(got, nullptr) << key;
        EXPECT_EQ((Rect{got->frame->x, got->frame->y, got->frame->width, got->frame->height}),
                  (Rect{want->frame->x, want->frame->y, want->frame->width, want->frame->height}))
            << key;
        EXPECT_EQ(got->angle, want->angle) << key;
        EXPECT_EQ(got->sourceSize->x, want->sourceSize->x) << key;
        EXPECT_EQ(got->sourceSize->y, want->sourceSize->y) << key;
    }
    atlas.destroy();
}

TEST_F(QvAtlasTest, FramesOfTheGraphic) {
    QvAtlas atlas("frames");
    atlas.addNode(bitmap(30, 20), std::string("one"));
    auto collection = atlas.getAtlasFrames();
    ASSERT_NE(collection, nullptr);
    auto one = collection->getByName("one");
    ASSERT_NE(one, nullptr);
    // Frames leave out the border: the node is 31 x 21, the frame 30 x 20.
    EXPECT_EQ(one->frame->width, 30);
    EXPECT_EQ(one->frame->height, 20);
    // Drawn after the collection exists: framed at once.
    atlas.addNode(bitmap(8, 8), std::string("two"));
    EXPECT_TRUE(collection->exists("two"));
    // The graphic sits in the shared bitmap cache under the atlas's name.
    EXPECT_EQ(QvG::bitmap->get("frames"), atlas.get_graphic());
}

// Four atlases differ only in what could keep them: a persist flag, a graphic that was not made
// yet, a use count, or nothing. Only the last one is destroyed when the signal for a new state is
// sent.
TEST_F(QvAtlasTest, StateCreationSurvivors) {
    auto persistent = std::make_unique<QvAtlas>("s1");
    auto unmade = std::make_unique<QvAtlas>("s2");
    auto inUse = std::make_unique<QvAtlas>("s3");
    auto plain = std::make_unique<QvAtlas>("s4");
    for (auto* a : {persistent.get(), unmade.get(), inUse.get(), plain.get()})
        a->addNode(bitmap(4, 4), std::string("k"));
    persistent->set_persist(true);
    persistent->get_graphic();
    // The count is raised on the graphic, not on the atlas: a sheet that something still draws has
    // to survive.
    inUse->get_graphic()->incrementUseCount();
    plain->get_graphic();
    QvG::signals->preStateCreate->dispatch(nullptr);
    EXPECT_NE(persistent->root, nullptr);
    EXPECT_NE(unmade->root, nullptr);
    EXPECT_NE(inUse->root, nullptr);
    EXPECT_EQ(plain->root, nullptr);
    // Its owner may still hold it: a destroyed atlas packs nothing more and answers null.
    EXPECT_EQ(plain->addNode(bitmap(4, 4), std::string("k")), nullptr);
    // A new key is refused as well, so the null above doesn't depend on the key having been packed
    // before.
    EXPECT_EQ(plain->addNode(bitmap(4, 4), std::string("other")), nullptr);
    QvPoint* tile = QvPoint::get(2, 2);
    EXPECT_EQ(plain->addNodeWithSpacesAndBorders(bitmap(4, 4), std::string("t"), tile, nullptr), nullptr);
    tile->put();
    EXPECT_EQ(plain->getAtlasFrames(), nullptr);
    // An explicit destroy goes through in spite of the use count, which only guards against the
    // state change.
    inUse->destroy();
    EXPECT_EQ(inUse->addNode(bitmap(4, 4), std::string("k2")), nullptr);
}

TEST_F(QvAtlasTest, SpacedImagesChangeTheTileSizeOnce) {
    QvAtlas atlas("t");
    auto source = bitmap(32, 16);
    QvPoint* size = QvPoint::get(16, 16);
    QvPoint* spacing = QvPoint::get(2, 0);
    QvPoint* border = QvPoint::get(1, 1);
    auto tiles = atlas.addNodeWithSpacesAndBorders(source, std::string("sheet"), size, spacing, border);
    ASSERT_NE(tiles, nullptr);
    // The caller's own point is enlarged by the border on both sides, 16 + 2 * 1 = 18, to match
    // the tiles as they lie in the spaced sheet. The 32 x 16 source still gives two tiles.
    EXPECT_EQ(size->x, 18);
    EXPECT_EQ(size->y, 18);
    EXPECT_EQ(tiles->get_numFrames(), 2);
    EXPECT_EQ(tiles->border->x, 1);
    QvPoint* again = QvPoint::get(16, 16);
    auto found = atlas.addNodeWithSpacesAndBorders(source, std::string("sheet"), again, spacing, border);
    ASSERT_NE(found, nullptr);
    // The key is already packed, so nothing is spaced out again and this point keeps its 16.
    EXPECT_EQ(again->x, 16);
    // The atlas keeps none of the caller's points.
    for (QvPoint* p : {size, spacing, border, again}) {
        for (const auto& grid : {tiles, found}) {
            EXPECT_NE(grid->tileSize, p);
            EXPECT_NE(grid->tileSpacing, p);
        }
        p->put();
    }
}

TEST_F(QvAtlasTest, NodeViews) {
    QvAtlas atlas("n");
    QvNode plain(QvRect::get(10.7, -3.7, 20.9, 5.2), &atlas);
    EXPECT_EQ(plain.key, std::optional<std::string>(""));
    EXPECT_FALSE(plain.filled);
    EXPECT_FALSE(plain.rotated);
    EXPECT_TRUE(plain.get_isEmpty());
    // Positions and sizes are cut towards zero, not rounded down: 10.7 gives 10, and -3.7 gives
    // -3, where a floor would give -4.
    EXPECT_EQ(plain.get_x(), 10);
    EXPECT_EQ(plain.get_y(), -3);
    EXPECT_EQ(plain.get_width(), 20);
    EXPECT_EQ(plain.get_height(), 5);
    EXPECT_TRUE(plain.canPlace(20, 5));
    EXPECT_FALSE(plain.canPlace(21, 5));
    EXPECT_FALSE(plain.canPlace(20, 6));
    // Writes through to the rectangle, so the views and the placing test follow it.
    EXPECT_EQ(plain.set_width(64), 64);
    EXPECT_EQ(plain.rect->width, 64.0);
    EXPECT_TRUE(plain.canPlace(20, 5));
    QvNode filled(QvRect::get(), &atlas, true);
    EXPECT_FALSE(filled.get_isEmpty());
    filled.destroy();
    // A child alone makes a node count as not empty, although it isn't filled itself.
    QvNode parent(QvRect::get(), &atlas);
    parent.right = std::make_shared<QvNode>(QvRect::get(), &atlas);
    EXPECT_FALSE(parent.get_isEmpty());
    parent.right->destroy();
    parent.destroy();
    plain.destroy();
    EXPECT_FALSE(plain.key.has_value());
    EXPECT_EQ(plain.rect, nullptr);
    EXPECT_EQ(plain.atlas, nullptr);
}

TEST_F(QvAtlasTest, NodeFrames) {
    QvAtlas atlas("nf");
    auto node = atlas.addNode(bitmap(32, 16), std::string("sheet"));
    auto image = node->getImageFrame();
    ASSERT_NE(image, nullptr);
    // The frame is kept after the first call, so asking again gives the same object.
    EXPECT_EQ(node->getImageFrame(), image);
    // Its key was not added to the atlas, so there is no image to make a frame of.
    QvNode stray(QvRect::get(0, 0, 4, 4), &atlas, true, std::string("missing"));
    EXPECT_EQ(stray.getImageFrame(), nullptr);
    stray.destroy();

    QvPoint* size = QvPoint::get(16, 16);
    QvPoint* border = QvPoint::get(1, 1);
    auto tiles = node->getTileFrames(size);
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->get_numFrames(), 2);
    auto bordered = node->getTileFrames(size, nullptr, border);
    ASSERT_NE(bordered, nullptr);
    EXPECT_NE(bordered, tiles);
    // Here the border is taken off inside the tile, 16 - 2 * 1 = 14, and the caller's point stays
    // at 16. Adding a spaced image works the other way: it enlarges the point it is given.
    EXPECT_EQ(bordered->tileSize->x, 14);
    EXPECT_EQ(size->x, 16);
    size->put();
    border->put();
}

}  // namespace
