#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/graphics/atlas/QvNode.h"
#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Dynamic.h"
#include "runtime/OrderedMap.h"

namespace kit::display {
class BitmapData;
}
namespace quorvane {
class QvState;
}
namespace quorvane::graphics {
class QvGraphic;
}
namespace quorvane::system {
class QvGraphicAsset;
}
namespace quorvane::graphics::frames {
class QvAtlasFrames;
class QvTileFrames;
}  // namespace quorvane::graphics::frames
namespace quorvane::math {
class QvBasePoint;
class QvRect;
}  // namespace quorvane::math

namespace quorvane::graphics::atlas {

/// Packs named bitmaps at run time into one growing bitmap, cut by a tree of nodes; every image sits
/// at its leaf's top-left corner with `border` pixels of gap to its right and below. Shown as the
/// graphic cached under `name`, with one atlas frame per image. Destroys itself at state creation
/// unless persistent or in use.
class QvAtlas : public util::IQvDestroyable {
public:
    /// A shared bitmap: the packed pixels and the images packed in.
    using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;
    /// A shared node of the packing tree.
    using NodePtr = QvNode::Ptr;

    /// One image waiting for a batch packing (addNodes, the queue).
    struct QueueItem {
        /// The image; an item without one is skipped.
        BitmapPtr bmd;
        /// Its key, a number or a boolean as its text; null gives a bare bitmap no key, so it is not packed.
        runtime::Dynamic keyStr;
    };

    /// An empty atlas of the minimum size, listening to state creation. The sizes default to 128 × 128
    /// and 1024 × 1024; a minimum above 1024 is refused, and a maximum not above the minimum becomes the
    /// minimum. Neither point is kept.
    QvAtlas(const std::string& name, bool powerOfTwo = false, int border = 1, bool rotate = false,
            math::QvBasePoint* minSize = nullptr, math::QvBasePoint* maxSize = nullptr);
    ~QvAtlas() override;
    QvAtlas(const QvAtlas&) = delete;
    QvAtlas& operator=(const QvAtlas&) = delete;

    /// Covers the whole atlas at (0, 0); its size is the atlas size. Null once destroyed.
    NodePtr root;
    /// The key of the atlas's graphic in the bitmap cache, and the page name of getLibGdxData.
    std::string name;
    /// The leaf holding each packed image, by the image's key, in packing order.
    runtime::OrderedMap<std::string, NodePtr> nodes;
    /// The packed pixels, brought to the root's size by every drawing; null before the first image.
    /// Written through set_bitmapData.
    BitmapPtr bitmapData;
    /// Survives state creation even when unused; written through set_persist.
    bool persist = false;
    /// Gap in pixels left to the right of and below every image; set by the constructor only.
    int border = 1;
    /// Smallest width in pixels; written through set_minWidth.
    int minWidth = 128;
    /// Smallest height in pixels; written through set_minHeight.
    int minHeight = 128;
    /// Largest width in pixels; 0 or less packs without limit. Written through set_maxWidth.
    int maxWidth = 1024;
    /// Largest height in pixels; 0 or less packs without limit. Written through set_maxHeight.
    int maxHeight = 1024;
    /// Images may be placed a quarter turn clockwise when that packs tighter.
    bool allowRotation = false;
    /// Every side of the tree stays a power of two; written through set_powerOfTwo.
    bool powerOfTwo = false;
    std::shared_ptr<QvGraphic> _graphic;
    std::optional<std::vector<QueueItem>> _tempStorage;

    /// Null while nothing has been drawn.
    std::shared_ptr<QvGraphic> get_graphic();
    /// The root's width in pixels (the bitmap may lag behind until the next drawing); 0 once destroyed.
    int get_width() const;
    /// The root's height in pixels (the bitmap may lag behind until the next drawing); 0 once destroyed.
    int get_height() const;
    /// Grows the tree (not the bitmap) to a larger width, rounded up to a power of two when powerOfTwo;
    /// nothing above maxWidth (a maximum of 0 or less refuses too). Answers the width asked, rounded,
    /// whether or not the atlas grew.
    int set_width(int value);
    /// Grows the tree (not the bitmap) to a larger height, as set_width does with maxHeight.
    int set_height(int value);
    /// Refused above maxWidth; grows the atlas to a minimum wider than it is. Answers minWidth in effect.
    int set_minWidth(int value);
    /// Refused above maxHeight; grows the atlas to a minimum taller than it is. Answers minHeight in effect.
    int set_minHeight(int value);
    /// Refused below minWidth or below the current width. Answers maxWidth in effect.
    int set_maxWidth(int value);
    /// Refused below minHeight or below the current height. Answers maxHeight in effect.
    int set_maxHeight(int value);
    /// Turning it on rounds the tree's sides up to powers of two (the bitmap catches up at the next
    /// drawing); refused, answering false with the flag clear, when that would exceed the maximum.
    bool set_powerOfTwo(bool value);
    /// Passed on to the graphic once it is made.
    bool set_persist(bool value);
    /// A non-null bitmap is handed to the graphic too once the graphic is made.
    BitmapPtr set_bitmapData(BitmapPtr value);

    /// Packs an image (graphic, bitmap, bitmap class or asset id) under the key, or under the source's
    /// own key when none is given, growing the atlas when needed. Answers the node holding it: the node
    /// already under that key (nothing drawn), or null for no key (a bare bitmap has none), no bitmap,
    /// no room within the maximum, or a destroyed atlas.
    NodePtr addNode(const system::QvGraphicAsset& source,
                    const std::optional<std::string>& key = std::nullopt);
    /// Packs a copy of the image laid out with spacing and borders round its tiles, under the key extended
    /// by the layout, and answers it cut into tiles; null for no key, no tile size, no bitmap or no room.
    /// Packing a new image with a border widens the caller's tileSize by twice the border.
    std::shared_ptr<frames::QvTileFrames> addNodeWithSpacesAndBorders(const system::QvGraphicAsset& source,
                                                                      const std::optional<std::string>& key,
                                                                      math::QvBasePoint* tileSize,
                                                                      math::QvBasePoint* tileSpacing,
                                                                      math::QvBasePoint* tileBorder = nullptr,
                                                                      math::QvRect* region = nullptr);
    /// The graphic's atlas collection (made with the graphic when missing), holding a frame per packed
    /// image under its key; null before the first image. The node's frame helpers call it.
    std::shared_ptr<frames::QvAtlasFrames> getAtlasFrames();
    /// Adds a filled node's frame to the graphic's atlas collection, leaving the border out and turning a
    /// turned image back; nothing without a graphic or collection, or when the key has a frame already.
    void addNodeToAtlasFrames(const NodePtr& node);
    /// Whether an image is packed under the key.
    bool hasNodeWithName(const std::string& key) const { return nodes.contains(key); }
    /// The leaf holding the image of that key, or null.
    NodePtr getNode(const std::string& key) const;
    /// Packs each bitmap under the key at the same position, in bitmapSorter's order. Null, changing
    /// nothing, when the lists differ in length; this atlas otherwise.
    QvAtlas* addNodes(const std::vector<BitmapPtr>& bitmaps, const std::vector<runtime::Dynamic>& keys);
    /// Starts an empty queue for generateFromQueue, dropping any queued items.
    QvAtlas* createQueue();
    /// Queues one image for generateFromQueue, making the queue when there is none.
    QvAtlas* addToQueue(const BitmapPtr& data, const runtime::Dynamic& key);
    /// Packs the queued images in bitmapSorter's order and drops the queue; nothing without a queue.
    QvAtlas* generateFromQueue();
    /// Packs the items, read from a copy of the list, in bitmapSorter's order (equal ones keep theirs),
    /// then drops the queue; the nodes are not kept.
    void addFromAtlasObjects(std::vector<QueueItem>& objects);
    /// The batch order, negative when obj1 goes first: the larger area first with rotation allowed, else
    /// the wider first, then the taller. A missing bitmap counts as 0 × 0.
    int bitmapSorter(const QueueItem& obj1, const QueueItem& obj2) const;
    /// The packing as a text atlas description: the page header (name, format, filter, repeat), then per
    /// image its key, rotate, xy, size and orig (the node's size, border included, height first for a
    /// turned image), offset and index.
    std::string getLibGdxData() const;
    /// Empties the atlas back to its minimum size; its graphic leaves the cache and is destroyed with the
    /// pixels. The atlas still listens to state creation and can be packed again.
    void clear();
    /// Drops the tree, the queue, the pixels and the cached graphic and stops listening to state
    /// creation; the atlas is not used afterwards (addNode answers null).
    void destroy() override;
    /// The state-creation handler: destroys the atlas unless it persists, its graphic was never made or
    /// the graphic is in use. The state is not read.
    void onClear(std::shared_ptr<QvState> state);
    /// Destroys the node and every node below it, leaves first and without recursion; nothing for null.
    void deleteSubtree(const NodePtr& node);
    /// Sizes above 2^30 have no power of two in range: the largest int, which no atlas accepts.
    static int getNextPowerOfTwo(double number);

    /// A new empty root of the minimum size, rounded up to powers of two when powerOfTwo.
    void initRoot();
    /// Puts the root as the only child of a new root of its size, so expand may grow beside it.
    void wrapRoot();
    /// Sizes the undivided root for the first image (never turned) and packs it at (0, 0); null when the
    /// root is divided already or the size exceeds the maximum.
    NodePtr insertFirstNodeInRoot(const BitmapPtr& data, const std::string& key);
    /// Packs the image into the free node of smallest area that holds it, turned when that node is
    /// strictly smaller; null, without growing, when none holds it.
    NodePtr tryInsert(const BitmapPtr& data, const std::string& key);
    /// The empty node of smallest area that holds insertWidth × insertHeight (on ties the first found, left
    /// before right), or null.
    NodePtr findNodeToInsert(int insertWidth, int insertHeight);
    /// True when the room right of a block at the node's corner is wider than the room below it, so the
    /// node is cut side by side.
    bool needToDivideHorizontally(const NodePtr& node, int insertWidth, int insertHeight) const;
    /// Cuts the node into up to two children around a block of insertWidth × insertHeight at its corner
    /// (dropping children it had) and answers the block's node; null for a null node. With a key the block
    /// is filled, and with a bitmap too the image is drawn there (a quarter turn when rotated) and
    /// registered under the key.
    NodePtr divideNode(const NodePtr& node, int insertWidth, int insertHeight, bool divideHorizontally,
                       const BitmapPtr& data = nullptr, const std::optional<std::string>& key = std::nullopt,
                       bool rotated = false);
    /// Grows the atlas right or down by the image, whichever fits the maximum with the smaller area
    /// (turned when that is smaller), and packs it there; null, nothing changed, when the root has a right
    /// child or no growth fits.
    NodePtr expand(const BitmapPtr& data, const std::string& key);
    /// Puts the tree in the corner of a larger root (sizes in whole pixels); nothing unless a side grows.
    /// decideHowToDivide picks the cut as needToDivideHorizontally would. The bitmap is not touched.
    void expandRoot(double newWidth, double newHeight, bool divideHorizontally,
                    bool decideHowToDivide = false);
    /// Brings the bitmap to the root's size, its pixels kept at the top left and the old bitmap disposed;
    /// nothing when the size is right already.
    void expandBitmapData();

private:
    bool fits(long long width, long long height) const;
    bool listening_ = false;
};

}  // namespace quorvane::graphics::atlas
