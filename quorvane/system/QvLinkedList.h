#pragma once

#include "quorvane/util/IQvDestroyable.h"

namespace quorvane {
class QvObject;
}

namespace quorvane::system {

/// One cell of a quad-tree node's object list. Cells are recycled through one class-wide cache
/// that only grows: a cell in use belongs to the node that holds it, a released one to the cache,
/// and only clearCache frees memory. The object is not owned.
class QvLinkedList : public util::IQvDestroyable {
public:
    QvLinkedList() = default;
    QvLinkedList(const QvLinkedList&) = delete;
    QvLinkedList& operator=(const QvLinkedList&) = delete;

    /// A cached cell (no object, no next) or a new one.
    static QvLinkedList* recycle();
    /// Releases this cell and every cell after it; this cell ends on top of the cache, followed
    /// by the rest of the chain in order. A released cell does nothing.
    void destroy() override;
    /// Frees every cached cell.
    static void clearCache();

    /// The object filed in this cell, not owned; null in a cached cell and in a node's still empty first
    /// cell.
    QvObject* object = nullptr;
    /// The following cell of the node's list (or of the cache), null at its end.
    QvLinkedList* next = nullptr;
    /// False while the cell waits in the cache.
    bool exists = true;

    inline static QvLinkedList* _cachedListsHead = nullptr;
    inline static int _NUM_CACHED_QV_LIST = 0;
};

}  // namespace quorvane::system
