#pragma once

#include "quorvane/math/QvRect.h"
#include "runtime/Callback.h"

namespace quorvane {
class QvBasic;
class QvObject;
}  // namespace quorvane

namespace quorvane::system {

class QvLinkedList;

/// The state of the run in progress.
struct QvQuadTreeRun {
    /// Minimum node size, set by every root.
    int _min = 0;
    /// The object being filed, or whose pairs are being tested.
    QvObject* _object = nullptr;
    double _objectLeftEdge = 0;
    double _objectTopEdge = 0;
    double _objectRightEdge = 0;
    double _objectBottomEdge = 0;
    int _list = 0;
    bool _useBothLists = false;
    runtime::Callback<bool(QvObject*, QvObject*)> _processingCallback;
    runtime::Callback<void(QvObject*, QvObject*)> _notifyCallback;
    QvLinkedList* _iterator = nullptr;
    double _objectHullX = 0;
    double _objectHullY = 0;
    double _objectHullWidth = 0;
    double _objectHullHeight = 0;
    double _checkObjectHullX = 0;
    double _checkObjectHullY = 0;
    double _checkObjectHullWidth = 0;
    double _checkObjectHullHeight = 0;
};

/// The broad phase of overlap and collide: a tree over the world bounds into whose nodes the
/// objects of two sides are filed (lists A and B), after which every node pairs up the objects
/// that share it and hands each pair whose swept boxes meet to the processing and notify
/// functions. Nodes and list cells are recycled through class-wide caches that only grow, so a
/// steady game builds its trees without allocating; a node is never put into the rectangle pool.
///
/// The walk keeps its state in one class-wide record (_run), so the recursive filing and testing
/// pass no arguments; a run that starts another from a callback must save and restore the record
/// around it, as QvG::overlap does.
class QvQuadTree : public math::QvRect {
    QV_OBJECT
    /// Decides whether a pair whose swept boxes meet counts; an empty one lets every such pair count.
    using ProcessCallback = runtime::Callback<bool(QvObject*, QvObject*)>;
    /// Told of every pair that counts; may be empty.
    using NotifyCallback = runtime::Callback<void(QvObject*, QvObject*)>;

    /// The list of the first side given to load.
    static constexpr int A_LIST = 0;
    /// The list of the second side given to load; without a second side list A's objects are paired among
    /// themselves.
    static constexpr int B_LIST = 1;

    /// Set by the caller before a root is made; below 1 counts as 1.
    inline static int divisions = 0;

    /// The record of the run in progress (_run).
    using Run = QvQuadTreeRun;
    inline static Run _run;

    inline static QvQuadTree* _cachedTreesHead = nullptr;
    inline static int _NUM_CACHED_QUAD_TREES = 0;

    /// A node over the rectangle, as reset makes it; recycle is the way in, so that nodes come from the
    /// cache.
    QvQuadTree(double x, double y, double width, double height, QvQuadTree* parent = nullptr);
    ~QvQuadTree() override = default;

    /// A cached tree or a new one, reset to the arguments.
    static QvQuadTree* recycle(double x, double y, double width, double height, QvQuadTree* parent = nullptr);
    /// Frees every cached tree.
    static void clearCache();

    /// Makes this node afresh over the rectangle with empty lists and no children. A child starts with what
    /// its parent had filed; a root (no parent) sets the run's minimum node size to floor((width + height) /
    /// (2 × divisions)), and a node at or below that size on both axes does not split.
    void reset(double x, double y, double width, double height, QvQuadTree* parent = nullptr);
    /// Files the first side into list A and the second (when given) into list B.
    void load(QvBasic* objectOrGroup1, QvBasic* objectOrGroup2 = nullptr,
              const NotifyCallback& notifyCallback = {}, const ProcessCallback& processCallback = {});
    /// Files every existing object of a group (nested groups included) or the object itself; a
    /// basic that is neither is skipped.
    void add(QvBasic* objectOrGroup, int list);
    /// Files the run's current object (its edges in the run record) here when the node cannot split or the
    /// object covers it, else into the one quarter that holds it wholly, or into every quarter it overlaps;
    /// quarters are made on first use.
    void addObject();
    /// Appends the run's current object to this node's list of the run's side, and to the children made so
    /// far.
    void addToList();
    /// True when any pair of this node or its descendants was processed.
    bool execute();
    /// Tests the run's current object against the cells from the run's iterator on, by boxes swept from the
    /// objects' last positions; true when any pair counted (each counted pair is notified).
    bool overlapNode();
    /// Releases the node, its lists and its subtree into the caches.
    void destroy() override;
    /// Never into the rectangle pool: trees belong to their own cache.
    void put() override {}
    void putWeak() override {}

    /// False while the node waits in the cache.
    bool exists = true;
    bool _canSubdivide = false;
    QvLinkedList* _headA = nullptr;
    QvLinkedList* _tailA = nullptr;
    QvLinkedList* _headB = nullptr;
    QvLinkedList* _tailB = nullptr;
    QvQuadTree* _northWestTree = nullptr;
    QvQuadTree* _northEastTree = nullptr;
    QvQuadTree* _southEastTree = nullptr;
    QvQuadTree* _southWestTree = nullptr;
    double _leftEdge = 0;
    double _rightEdge = 0;
    double _topEdge = 0;
    double _bottomEdge = 0;
    double _halfWidth = 0;
    double _halfHeight = 0;
    double _midpointX = 0;
    double _midpointY = 0;
    /// Link of the cache of free trees.
    QvQuadTree* next = nullptr;

private:
    void fileObject(QvObject* object);
    void appendA(QvObject* object);
    void appendB(QvObject* object);
    QvQuadTree* child(QvQuadTree*& field, double left, double top);
};

}  // namespace quorvane::system
