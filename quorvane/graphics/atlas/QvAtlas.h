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
    using BitmapPtr = std::shared_ptr<kit::display::BitmapData>;
    using NodePtr = QvNode::Ptr;

    struct QueueItem {
        BitmapPtr bmd;
        runtime::Dynamic keyStr;
    };

    QvAtlas(const std::string& name, bool powerOfTwo = false, int border = 1, bool rotate = false,
            math::QvBasePoint* minSize = nullptr, math::QvBasePoint* maxSize = nullptr);
    ~QvAtlas() override;
    QvAtlas(const QvAtlas&) = delete;
    QvAtlas& operator=(const QvAtlas&) = delete;

    NodePtr root;
    std::string name;
    runtime::OrderedMap<std::string, NodePtr> nodes;
    BitmapPtr bitmapData;
    bool persist = false;
    int border = 1;
    int minWidth = 128;
    int minHeight = 128;
    int maxWidth = 1024;
    int maxHeight = 1024;
    bool allowRotation = false;
    bool powerOfTwo = false;
    std::shared_ptr<QvGraphic> _graphic;
    std::optional<std::vector<QueueItem>> _tempStorage;

    /// Null while nothing has been drawn.
    std::shared_ptr<QvGraphic> get_graphic();
    int get_width() const;
    int get_height() const;
    int set_width(int value);
    int set_height(int value);
    int set_minWidth(int value);
    int set_minHeight(int value);
    int set_maxWidth(int value);
    int set_maxHeight(int value);
    bool set_powerOfTwo(bool value);
    bool set_persist(bool value);
    BitmapPtr set_bitmapData(BitmapPtr value);

    NodePtr addNode(const system::QvGraphicAsset& source,
                    const std::optional<std::string>& key = std::nullopt);
    std::shared_ptr<frames::QvTileFrames> addNodeWithSpacesAndBorders(const system::QvGraphicAsset& source,
                                                                      const std::optional<std::string>& key,
                                                                      math::QvBasePoint* tileSize,
                                                                      math::QvBasePoint* tileSpacing,
                                                                      math::QvBasePoint* tileBorder = nullptr,
                                                                      math::QvRect* region = nullptr);
    std::shared_ptr<frames::QvAtlasFrames> getAtlasFrames();
    void addNodeToAtlasFrames(const NodePtr& node);
    bool hasNodeWithName(const std::string& key) const { return nodes.contains(key); }
    NodePtr getNode(const std::string& key) const;
    QvAtlas* addNodes(const std::vector<BitmapPtr>& bitmaps, const std::vector<runtime::Dynamic>& keys);
    QvAtlas* createQueue();
    QvAtlas* addToQueue(const BitmapPtr& data, const runtime::Dynamic& key);
    QvAtlas* generateFromQueue();
    void addFromAtlasObjects(std::vector<QueueItem>& objects);
    int bitmapSorter(const QueueItem& obj1, const QueueItem& obj2) const;
    std::string getLibGdxData() const;
    void clear();
    void destroy() override;
    void onClear(std::shared_ptr<QvState> state);
    void deleteSubtree(const NodePtr& node);
    /// Sizes above 2^30 have no power of two in range: the largest int, which no atlas accepts.
    static int getNextPowerOfTwo(double number);

    void initRoot();
    void wrapRoot();
    NodePtr insertFirstNodeInRoot(const BitmapPtr& data, const std::string& key);
    NodePtr tryInsert(const BitmapPtr& data, const std::string& key);
    NodePtr findNodeToInsert(int insertWidth, int insertHeight);
    bool needToDivideHorizontally(const NodePtr& node, int insertWidth, int insertHeight) const;
    NodePtr divideNode(const NodePtr& node, int insertWidth, int insertHeight, bool divideHorizontally,
                       const BitmapPtr& data = nullptr, const std::optional<std::string>& key = std::nullopt,
                       bool rotated = false);
    NodePtr expand(const BitmapPtr& data, const std::string& key);
    void expandRoot(double newWidth, double newHeight, bool divideHorizontally,
                    bool decideHowToDivide = false);
    void expandBitmapData();

private:
    bool fits(long long width, long long height) const;
    bool listening_ = false;
};

}  // namespace quorvane::graphics::atlas
