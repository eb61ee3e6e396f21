/*
 * Packs bitmaps into one sheet by cutting a tree of rectangles: addNode resolves the key and the
 * pixels, then fills an undivided root, searches the free leaves or grows the root. Each of these
 * paths ends in divideNode, which cuts out the block, resizes the sheet, draws the image and
 * registers it under its key. The tree leads and the bitmap follows, so the two may differ in size
 * between drawings. The graphic and its frames are made on request, and later drawings add to
 * them. A null root marks a destroyed atlas.
 */
#include "quorvane/graphics/atlas/QvAtlas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/display/BitmapData.h"
#include "kit/geom/Matrix.h"
#include "kit/geom/Point.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvAtlasFrames.h"
#include "quorvane/graphics/frames/QvTileFrames.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/QvGraphicAsset.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/SignalFrontEnd.h"
#include "quorvane/util/QvBitmapDataUtil.h"
#include "quorvane/util/QvDestroyUtil.h"
#include "quorvane/util/QvSignal1.h"
#include "runtime/Numbers.h"

namespace quorvane::graphics::atlas {

using math::QvPoint;
using math::QvRect;

namespace {

// Scratch point shared by the drawing code; it keeps its last value, so it is set just before each
// use.
kit::geom::Point& point() {
    static kit::geom::Point p;
    return p;
}
kit::geom::Matrix& matrix() {
    static kit::geom::Matrix m;
    return m;
}

constexpr int kDefaultMin = 128;
constexpr int kDefaultMax = 1024;

QvNode::Ptr makeNode(QvAtlas* atlas, double x, double y, double w, double h, bool filled = false,
                     const std::optional<std::string>& key = "", bool rotated = false) {
    return std::make_shared<QvNode>(QvRect::get(x, y, w, h), atlas, filled, key, rotated);
}

}  // namespace

QvAtlas::QvAtlas(const std::string& atlasName, bool pot, int gap, bool rotate, math::QvBasePoint* minSize,
                 math::QvBasePoint* maxSize)
    : name(atlasName) {
    // There is no root yet, so this only stores the flag; initRoot applies the rounding to the
    // minimum size.
    set_powerOfTwo(pot);
    border = gap;
    const double minX = minSize ? minSize->x : kDefaultMin, minY = minSize ? minSize->y : kDefaultMin;
    const double maxX = maxSize ? maxSize->x : kDefaultMax, maxY = maxSize ? maxSize->y : kDefaultMax;
    // Minimums go in before maximums because the maximum setters compare against them. A minimum
    // of 256 with a maximum of 200 ends with both at 256.
    set_minWidth(runtime::toInt(minX));
    set_minHeight(runtime::toInt(minY));
    set_maxWidth(maxX > minX ? runtime::toInt(maxX) : minWidth);
    set_maxHeight(maxY > minY ? runtime::toInt(maxY) : minHeight);
    allowRotation = rotate;
    initRoot();
    QvG::signals->preStateCreate->add(
        runtime::Callback<void(std::shared_ptr<QvState>)>::bind(this, &QvAtlas::onClear));
    listening_ = true;
}

QvAtlas::~QvAtlas() {
    // destroy() clears the flag once it has unsubscribed, so the handler is not removed twice.
    if (listening_ && QvG::signals)
        QvG::signals->preStateCreate->remove(
            runtime::Callback<void(std::shared_ptr<QvState>)>::bind(this, &QvAtlas::onClear));
    if (root) deleteSubtree(root);
}

// Fractions are cut off before rounding, so 4.9 gives 4 while 300 gives 512; NaN, zero and
// negatives give 1. The 2^30 bound keeps the doubling from overflowing an int.
int QvAtlas::getNextPowerOfTwo(double number) {
    const double whole = std::isnan(number) ? 0 : std::trunc(number);
    if (whole <= 0) return 1;
    if (whole > static_cast<double>(1 << 30)) return std::numeric_limits<int>::max();
    int p = 1;
    while (p < whole) p <<= 1;
    return p;
}

// Takes 64-bit sides because expand adds an image's size to the sheet's size before asking. A
// limit of 0 or less is skipped.
bool QvAtlas::fits(long long w, long long h) const {
    // The bitmap can never exceed the largest side, limit or not.
    if (w > kit::display::BitmapData::MAX_SIDE || h > kit::display::BitmapData::MAX_SIDE) return false;
    return (maxWidth <= 0 || w <= maxWidth) && (maxHeight <= 0 || h <= maxHeight);
}

// ---- sizes

int QvAtlas::get_width() const { return root ? root->get_width() : 0; }
int QvAtlas::get_height() const { return root ? root->get_height() : 0; }

int QvAtlas::set_width(int value) {
    if (value > get_width()) {
        // Rounding comes before the limit test: with a maximum of 1000, a request for 600 becomes
        // 1024 and the tree stays as it is.
        if (powerOfTwo) value = getNextPowerOfTwo(value);
        if (value <= maxWidth && root && value > root->get_width())
            expandRoot(value, root->get_height(), false);
    }
    return value;
}

int QvAtlas::set_height(int value) {
    if (value > get_height()) {
        if (powerOfTwo) value = getNextPowerOfTwo(value);
        if (value <= maxHeight && root && value > root->get_height())
            expandRoot(root->get_width(), value, false);
    }
    return value;
}

int QvAtlas::set_minWidth(int value) {
    if (value <= maxWidth) {
        minWidth = value;
        // During construction there is no root to grow, so only the minimum is stored.
        if (value > get_width()) set_width(value);
    }
    return minWidth;
}

int QvAtlas::set_minHeight(int value) {
    if (value <= maxHeight) {
        minHeight = value;
        if (value > get_height()) set_height(value);
    }
    return minHeight;
}

int QvAtlas::set_maxWidth(int value) {
    if (value >= minWidth && (!root || value >= root->get_width())) maxWidth = value;
    return maxWidth;
}

int QvAtlas::set_maxHeight(int value) {
    if (value >= minHeight && (!root || value >= root->get_height())) maxHeight = value;
    return maxHeight;
}

bool QvAtlas::set_powerOfTwo(bool value) {
    if (value && !powerOfTwo && root) {
        const int w = root->get_width(), h = root->get_height();
        const int pw = getNextPowerOfTwo(w), ph = getNextPowerOfTwo(h);
        // A 300 × 200 tree becomes 512 × 256. The limits are tested before the tree is touched, so
        // a refusal leaves it as it was.
        if (pw != w || ph != h) {
            if ((maxWidth > 0 && maxWidth < pw) || (maxHeight > 0 && maxHeight < ph)) return false;
            const auto old = root;
            root = makeNode(this, 0, 0, pw, ph);
            // A divided tree goes whole into the corner block of the new root, so its nodes keep
            // their coordinates. An undivided one holds no image and is simply destroyed.
            if (old->left) {
                divideNode(root, w, h, needToDivideHorizontally(root, w, h));
                root->left->left = old;
            } else {
                deleteSubtree(old);
            }
        }
    }
    powerOfTwo = value;
    return value;
}

bool QvAtlas::set_persist(bool value) {
    if (_graphic) _graphic->persist = value;
    persist = value;
    return value;
}

QvAtlas::BitmapPtr QvAtlas::set_bitmapData(BitmapPtr value) {
    // A null clears only the atlas's own pointer; the graphic is not told.
    if (value && _graphic) _graphic->set_bitmap(value);
    bitmapData = std::move(value);
    return bitmapData;
}

// ---- the graphic and its frames

std::shared_ptr<QvGraphic> QvAtlas::get_graphic() {
    if (_graphic) return _graphic;
    if (!bitmapData) return nullptr;
    _graphic = QvG::bitmap->add(bitmapData, false, name);
    // A persist flag set before the graphic existed could not reach it, so it is copied over now.
    if (_graphic) _graphic->persist = persist;
    return _graphic;
}

std::shared_ptr<frames::QvAtlasFrames> QvAtlas::getAtlasFrames() {
    const auto graphic = get_graphic();
    if (!graphic) return nullptr;
    auto collection = graphic->get_atlasFrames();
    if (!collection) collection = frames::QvAtlasFrames::make(graphic.get());
    // Covers images drawn before the collection existed. Keys that already have a frame are
    // skipped, so repeated calls add no duplicates.
    for (const auto& [key, node] : nodes) addNodeToAtlasFrames(node);
    return collection;
}

void QvAtlas::addNodeToAtlasFrames(const NodePtr& node) {
    if (!_graphic || !node) return;
    const auto collection = _graphic->get_atlasFrames();
    if (!collection || !node->filled || !node->key || collection->exists(*node->key)) return;
    // A 30 × 20 image with border 1, packed turned, has a 21 × 31 node. Here w is 20 and h is 30,
    // so the frame area is 20 × 30, the source size is given back as 30 × 20 and the angle is -90.
    const int w = node->get_width() - border, h = node->get_height() - border;
    collection->addAtlasFrame(QvRect::get(node->get_x(), node->get_y(), w, h),
                              node->rotated ? QvPoint::get(h, w) : QvPoint::get(w, h), QvPoint::get(),
                              node->key, node->rotated ? -90 : 0);
}

QvAtlas::NodePtr QvAtlas::getNode(const std::string& key) const {
    const NodePtr* n = nodes.find(key);
    return n ? *n : nullptr;
}

// ---- packing

void QvAtlas::initRoot() {
    // The old root pointer is simply overwritten below, so clear destroys the old tree before
    // calling initRoot.
    const int w = powerOfTwo ? getNextPowerOfTwo(minWidth) : minWidth;
    const int h = powerOfTwo ? getNextPowerOfTwo(minHeight) : minHeight;
    root = makeNode(this, 0, 0, w, h);
}

// The new root has no right child, which is what expand requires. The old tree hangs below it
// unchanged, so addNode can undo the wrap when growing fails.
void QvAtlas::wrapRoot() {
    const auto old = root;
    root = makeNode(this, 0, 0, old->get_width(), old->get_height());
    root->left = old;
}

// Keeps the larger leftover in one piece. A 100 × 50 block in a 128 × 128 node leaves 28 to the
// right and 78 below, so the answer is false and the free strip below spans the full 128. Equal
// leftovers also answer false.
bool QvAtlas::needToDivideHorizontally(const NodePtr& node, int w, int h) const {
    return node->get_height() - h < node->get_width() - w;
}

// The left child becomes the strip holding the block and the right child the rest of the node;
// inside the strip, the block is the left child and the remainder the right. The block is thus
// found at node->left->left, which expandRoot and set_powerOfTwo rely on. A leftover of zero width
// or height gets no node, so a right child may be null.
QvAtlas::NodePtr QvAtlas::divideNode(const NodePtr& node, int w, int h, bool horizontally,
                                     const BitmapPtr& data, const std::optional<std::string>& key,
                                     bool rotated) {
    if (!node) return nullptr;
    const int x = node->get_x(), y = node->get_y(), W = node->get_width(), H = node->get_height();
    NodePtr first, second, grand, grand2;
    if (horizontally) {
        first = makeNode(this, x, y, w, H);
        if (w < W) second = makeNode(this, x + w, y, W - w, H);
        if (h < H) grand2 = makeNode(this, x, y + h, w, H - h);
    } else {
        first = makeNode(this, x, y, W, h);
        if (h < H) second = makeNode(this, x, y + h, W, H - h);
        if (w < W) grand2 = makeNode(this, x + w, y, W - w, h);
    }
    // Without a key the block stays unfilled and serves as a placeholder for an older tree.
    grand = makeNode(this, x, y, w, h, key.has_value(), key.value_or(""), rotated);
    first->left = grand;
    first->right = grand2;
    if (node->left) deleteSubtree(node->left);
    if (node->right) deleteSubtree(node->right);
    node->left = first;
    node->right = second;
    if (key && data) {
        // The root may have grown since the last drawing, so the bitmap is brought to its size
        // first; otherwise the block could lie outside the pixels.
        expandBitmapData();
        if (!rotated) {
            point().setTo(grand->get_x(), grand->get_y());
            bitmapData->copyPixels(*data, data->get_rect(), point(), nullptr, nullptr, false);
        } else {
            kit::geom::Matrix& m = matrix();
            // The shared matrix still holds the previous turned image's transform, so it is reset
            // before a new one is built.
            m.identity();
            // A quarter turn about the origin moves the picture to negative x: a 30 × 20 image
            // then covers x from -20 to 0 and y from 0 to 30. Adding its height, 20, brings it
            // back to x = 0 before the node's offset applies.
            m.rotate(M_PI / 2);
            m.translate(data->get_height() + grand->get_x(), grand->get_y());
            bitmapData->draw(*data, &m, nullptr, std::nullopt, nullptr, false);
        }
        // While there is no collection nothing is added here; getAtlasFrames later picks the image
        // up from nodes.
        if (_graphic && _graphic->get_atlasFrames()) addNodeToAtlasFrames(grand);
        nodes.set(*key, grand);
    }
    return grand;
}

// The old root stays at (0, 0) inside the new one, so no packed image moves and no node needs new
// coordinates. The new area becomes free nodes around it.
void QvAtlas::expandRoot(double newWidth, double newHeight, bool horizontally, bool decide) {
    if (!(newWidth > root->get_width() || newHeight > root->get_height())) return;
    const auto old = root;
    root = makeNode(this, 0, 0, newWidth, newHeight);
    const int ow = old->get_width(), oh = old->get_height();
    if (decide) horizontally = needToDivideHorizontally(root, ow, oh);
    divideNode(root, ow, oh, horizontally);
    // divideNode has left an empty block exactly where the old tree belongs. The old root takes
    // its place before the block is destroyed, so only the placeholder is lost.
    const auto placeholder = root->left->left;
    root->left->left = old;
    deleteSubtree(placeholder);
}

void QvAtlas::expandBitmapData() {
    const int w = root->get_width(), h = root->get_height();
    if (bitmapData && bitmapData->get_width() == w && bitmapData->get_height() == h) return;
    auto fresh = std::make_shared<kit::display::BitmapData>(w, h, true, 0x00000000);
    if (bitmapData) {
        point().setTo(0, 0);
        // The pixels are copied before the old bitmap is disposed below, and set_bitmapData then
        // hands the new one to an existing graphic.
        fresh->copyPixels(*bitmapData, bitmapData->get_rect(), point(), nullptr, nullptr, false);
    }
    util::QvDestroyUtil::dispose(bitmapData);
    set_bitmapData(fresh);
}

// Walks depth first without recursion: the left child is followed at once and a right child that
// also fits waits on the stack. Children lie inside their parent, so a branch whose top cannot
// hold the block is not entered.
QvAtlas::NodePtr QvAtlas::findNodeToInsert(int w, int h) {
    NodePtr candidate;
    long long candidateArea = 0;
    std::vector<NodePtr> stack;
    NodePtr current = root;
    while (current) {
        if (current->get_isEmpty() && current->canPlace(w, h)) {
            const long long area = static_cast<long long>(current->get_width()) * current->get_height();
            if (!candidate || area < candidateArea) {
                candidate = current;
                candidateArea = area;
            }
        }
        const bool leftFits = current->left && current->left->canPlace(w, h);
        const bool rightFits = current->right && current->right->canPlace(w, h);
        if (leftFits && rightFits) {
            stack.push_back(current->right);
            current = current->left;
        } else if (leftFits) {
            current = current->left;
        } else if (rightFits) {
            current = current->right;
        } else if (!stack.empty()) {
            current = stack.back();
            stack.pop_back();
        } else {
            current = nullptr;
        }
    }
    return candidate;
}

// The border counts towards both sides: a 30 × 20 image with border 1 looks for 31 × 21 and, with
// rotation allowed, also for 21 × 31.
QvAtlas::NodePtr QvAtlas::tryInsert(const BitmapPtr& data, const std::string& key) {
    int w = data->get_width() + border, h = data->get_height() + border;
    NodePtr node = findNodeToInsert(w, h);
    bool turned = false;
    if (allowRotation) {
        const NodePtr rotated = findNodeToInsert(h, w);
        const auto area = [](const NodePtr& n) {
            return static_cast<long long>(n->get_width()) * n->get_height();
        };
        if (rotated && (!node || area(node) > area(rotated))) {
            node = rotated;
            turned = true;
            // divideNode expects the sides as they lie in the sheet, so a turned image swaps them.
            std::swap(w, h);
        }
    }
    if (!node) return nullptr;
    return divideNode(node, w, h, needToDivideHorizontally(node, w, h), data, key, turned);
}

QvAtlas::NodePtr QvAtlas::insertFirstNodeInRoot(const BitmapPtr& data, const std::string& key) {
    if (!root || root->left) return nullptr;
    const int w = data->get_width() + border, h = data->get_height() + border;
    long long W, H;
    if (!powerOfTwo) {
        W = std::max(w, minWidth);
        H = std::max(h, minHeight);
    } else {
        // The second rounding is needed because the minimum need not be a power of two: a width of
        // 130 rounds to 256, a minimum of 300 wins over it, and 300 rounds to 512.
        W = getNextPowerOfTwo(std::max(getNextPowerOfTwo(w), minWidth));
        H = getNextPowerOfTwo(std::max(getNextPowerOfTwo(h), minHeight));
    }
    if (!fits(W, H)) return nullptr;
    // An undivided root has no children to keep, so it is resized in place; this waits until the
    // size is known to fit.
    root->set_width(static_cast<int>(W));
    root->set_height(static_cast<int>(H));
    return divideNode(root, w, h, needToDivideHorizontally(root, w, h), data, key, false);
}

// Weighs up to four ways to grow: right or down, each upright or turned. All are measured after
// power-of-two rounding and checked against the limits before the tree changes, so a null answer
// leaves it untouched.
QvAtlas::NodePtr QvAtlas::expand(const BitmapPtr& data, const std::string& key) {
    if (!root || root->right) return nullptr;
    int w = data->get_width() + border, h = data->get_height() + border;
    const long long R = root->get_width(), B = root->get_height();
    struct Candidate {
        long long width, height;
        bool exists, fits;
        long long area() const { return width * height; }
    };
    const auto round = [&](long long v) {
        return powerOfTwo ? static_cast<long long>(getNextPowerOfTwo(static_cast<double>(v))) : v;
    };
    // A turned candidate is marked as not existing when rotation is off; its fits then stays false
    // and it can never be chosen.
    const auto make = [&](long long cw, long long ch, bool exists) {
        Candidate c{round(cw), round(ch), exists, false};
        c.fits = exists && fits(c.width, c.height);
        return c;
    };
    // With a 128 × 128 root, no rounding and a 41 × 21 block, growing right gives 169 × 128 and
    // growing down 128 × 149, so down wins. With rotation, turned growth to the right gives 149 ×
    // 128, the same area as down, and the tie goes to the right.
    Candidate right = make(R + w, std::max<long long>(B, h), true);
    Candidate bottom = make(std::max<long long>(R, w), B + h, true);
    const Candidate rightTurned = make(R + h, std::max<long long>(B, w), allowRotation);
    const Candidate bottomTurned = make(std::max<long long>(R, h), B + w, allowRotation);
    if (!right.fits && !bottom.fits && !rightTurned.fits && !bottomTurned.fits) return nullptr;

    // Overwrites the upright candidate with the turned one when only that fits or when it is
    // smaller, and reports which was taken. On equal areas the image stays upright.
    const auto choose = [](Candidate& plain, const Candidate& turned) {
        const bool useTurned =
            (plain.fits && turned.fits && plain.area() > turned.area()) || (!plain.fits && turned.fits);
        if (useTurned) plain = turned;
        return useTurned;
    };
    const bool rightIsTurned = choose(right, rightTurned);
    const bool bottomIsTurned = choose(bottom, bottomTurned);
    const bool growRight =
        (right.fits && bottom.fits && right.area() <= bottom.area()) || (right.fits && !bottom.fits);
    const bool turned = growRight ? rightIsTurned : bottomIsTurned;
    const Candidate& chosen = growRight ? right : bottom;
    if (turned) std::swap(w, h);
    // The root first grows by exactly the block's side, without rounding, so that its right child
    // is a new strip precisely as wide or as tall as the block.
    if (growRight)
        expandRoot(static_cast<double>(R + w), static_cast<double>(std::max<long long>(B, h)), true);
    else
        expandRoot(static_cast<double>(std::max<long long>(R, w)), static_cast<double>(B + h), false);
    const NodePtr node = divideNode(root->right, w, h, true, data, key, turned);
    // Only now is the root enlarged to the rounded size; when that equals the present size,
    // expandRoot returns at once.
    expandRoot(static_cast<double>(chosen.width), static_cast<double>(chosen.height), false, true);
    return node;
}

QvAtlas::NodePtr QvAtlas::addNode(const system::QvGraphicAsset& source,
                                  const std::optional<std::string>& keyArg) {
    // A destroyed atlas (also one that destroyed itself at a state creation) has no tree to pack.
    if (!root) return nullptr;
    const auto key = system::QvAssets::resolveKey(source.value, keyArg);
    if (!key) return nullptr;
    // Checked before the bitmap is resolved, so asking for a packed key again loads and draws
    // nothing.
    if (const NodePtr* n = nodes.find(*key)) return *n;
    const auto data = system::QvAssets::resolveBitmapData(source.value);
    if (!data) return nullptr;
    if (!root->left) return insertFirstNodeInRoot(data, *key);
    bool wrapped = false;
    // A right child means expand would refuse, so the free leaves are searched first and, if none
    // fits, the root is wrapped to make growth possible.
    if (root->right) {
        if (auto node = tryInsert(data, *key)) return node;
        wrapRoot();
        wrapped = true;
    }
    auto node = expand(data, *key);
    if (!node && wrapped) {
        // Unwrap, so that later insertions still search the free space of the old tree.
        const auto wrapper = root;
        root = wrapper->left;
        // The old tree is detached before the wrapper is destroyed; otherwise deleteSubtree would
        // take every packed node with it.
        wrapper->left = nullptr;
        deleteSubtree(wrapper);
    }
    return node;
}

std::shared_ptr<frames::QvTileFrames> QvAtlas::addNodeWithSpacesAndBorders(
    const system::QvGraphicAsset& source, const std::optional<std::string>& keyArg,
    math::QvBasePoint* tileSize, math::QvBasePoint* tileSpacing, math::QvBasePoint* tileBorder,
    math::QvRect* region) {
    if (!root) return nullptr;
    const auto baseKey = system::QvAssets::resolveKey(source.value, keyArg);
    if (!baseKey || !tileSize) return nullptr;
    // The key is built from the tile size as passed in, so this must stay ahead of the widening
    // further down.
    const std::string key = system::frontEnds::BitmapFrontEnd::getKeyWithSpacesAndBorders(
        baseKey, tileSize, tileSpacing, tileBorder, region);
    if (const NodePtr* n = nodes.find(key)) return (*n)->getTileFrames(tileSize, tileSpacing, tileBorder);
    const auto data = system::QvAssets::resolveBitmapData(source.value);
    if (!data) return nullptr;
    const auto laidOut =
        util::QvBitmapDataUtil::addSpacesAndBorders(*data, tileSize, tileSpacing, tileBorder, region);
    if (!laidOut) return nullptr;
    const NodePtr node = addNode(laidOut, key);
    if (!node) return nullptr;
    // The border is now part of each tile: 16 × 16 with a border of 1 × 1 becomes 18 × 18, the
    // size by which the node is cut into frames. This is left until packing has succeeded, so a
    // failure does not alter the caller's point.
    if (tileBorder) tileSize->set(tileSize->x + 2 * tileBorder->x, tileSize->y + 2 * tileBorder->y);
    return node->getTileFrames(tileSize, tileSpacing, tileBorder);
}

// ---- batches

QvAtlas* QvAtlas::addNodes(const std::vector<BitmapPtr>& bitmaps, const std::vector<runtime::Dynamic>& keys) {
    if (bitmaps.size() != keys.size()) return nullptr;
    // Reuses the queue's storage, so items queued earlier are dropped here.
    _tempStorage.emplace();
    for (std::size_t i = 0; i < bitmaps.size(); ++i) _tempStorage->push_back({bitmaps[i], keys[i]});
    addFromAtlasObjects(*_tempStorage);
    return this;
}

QvAtlas* QvAtlas::createQueue() {
    _tempStorage.emplace();
    return this;
}

QvAtlas* QvAtlas::addToQueue(const BitmapPtr& data, const runtime::Dynamic& key) {
    if (!_tempStorage) _tempStorage.emplace();
    _tempStorage->push_back({data, key});
    return this;
}

QvAtlas* QvAtlas::generateFromQueue() {
    if (_tempStorage) addFromAtlasObjects(*_tempStorage);
    return this;
}

void QvAtlas::addFromAtlasObjects(std::vector<QueueItem>& objects) {
    // A copy, as the list may be the queue this clears.
    std::vector<QueueItem> items = objects;
    // Larger images go first, while there is still unbroken space, and the smaller ones can fill
    // what is left over.
    std::stable_sort(items.begin(), items.end(),
                     [this](const QueueItem& a, const QueueItem& b) { return bitmapSorter(a, b) < 0; });
    for (const auto& item : items) {
        if (!item.bmd) continue;
        const std::optional<std::string> key =
            item.keyStr.isNull() ? std::nullopt : std::optional<std::string>(item.keyStr.toString());
        // The answer is ignored: an image that finds no room is left out and the loop goes on with
        // the next.
        addNode(item.bmd, key);
    }
    _tempStorage.reset();
}

// Differences are second minus first, so bitmaps 64 and 32 wide compare as -32 and the wider one
// leads. With rotation allowed orientation matters little, and areas are compared instead.
int QvAtlas::bitmapSorter(const QueueItem& a, const QueueItem& b) const {
    const int aw = a.bmd ? a.bmd->get_width() : 0, ah = a.bmd ? a.bmd->get_height() : 0;
    const int bw = b.bmd ? b.bmd->get_width() : 0, bh = b.bmd ? b.bmd->get_height() : 0;
    if (allowRotation) return bw * bh - aw * ah;
    if (aw != bw) return bw - aw;
    return bh - ah;
}

// Only reads the tree, one record per entry of nodes. A 30 × 20 image with border 1 is written as
// "31, 21" whether it was turned or not.
std::string QvAtlas::getLibGdxData() const {
    std::string text = "\n" + name + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const auto& [key, node] : nodes) {
        // A record's size is the picture's upright size: a turned node lies h × w in the sheet.
        const int w = node->get_width(), h = node->get_height();
        const std::string size = node->rotated ? std::to_string(h) + ", " + std::to_string(w)
                                               : std::to_string(w) + ", " + std::to_string(h);
        text += key + "\n  rotate: " + (node->rotated ? "true" : "false") +
                "\n  xy: " + std::to_string(node->get_x()) + ", " + std::to_string(node->get_y()) +
                "\nsize: " + size + "\norig: " + size + "\n  offset: 0, 0\n  index: -1\n";
    }
    return text;
}

// ---- lifecycle

void QvAtlas::clear() {
    // The tree must go before initRoot, which replaces the root pointer without destroying what it
    // held.
    deleteSubtree(root);
    initRoot();
    QvG::bitmap->removeByKey(name);
    bitmapData = nullptr;
    nodes.clear();
    // With the pointer cleared, get_graphic makes a new graphic from the next bitmap instead of
    // answering the removed one.
    _graphic = nullptr;
}

void QvAtlas::destroy() {
    _tempStorage.reset();
    deleteSubtree(root);
    root = nullptr;
    QvG::bitmap->removeByKey(name);
    _graphic = nullptr;
    nodes.clear();
    bitmapData = nullptr;
    // The flag makes unsubscribing happen once, even if destroy runs again or the destructor
    // follows.
    if (listening_) {
        QvG::signals->preStateCreate->remove(
            runtime::Callback<void(std::shared_ptr<QvState>)>::bind(this, &QvAtlas::onClear));
        listening_ = false;
    }
}

void QvAtlas::onClear(std::shared_ptr<QvState>) {
    // An atlas whose graphic nobody has asked for yet is kept, since there is no use count to
    // judge it by.
    if (!persist && _graphic && _graphic->useCount <= 0) destroy();
}

void QvAtlas::deleteSubtree(const NodePtr& node) {
    if (!node) return;
    // Iterative, leaves first: a tall tree must not exhaust the stack.
    std::vector<NodePtr> order{node};
    // The list grows while it is read and places each parent before its children, so the reverse
    // pass below destroys children first. It also holds its own reference to each node, which
    // keeps them alive until the pass is done.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->left) order.push_back(order[i]->left);
        if (order[i]->right) order.push_back(order[i]->right);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) (*it)->destroy();
}

}  // namespace quorvane::graphics::atlas
