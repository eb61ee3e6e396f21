#include "quorvane/system/QvLinkedList.h"

namespace quorvane::system {

QvLinkedList* QvLinkedList::recycle() {
    if (!_cachedListsHead) return new QvLinkedList();
    QvLinkedList* cell = _cachedListsHead;
    _cachedListsHead = cell->next;
    cell->exists = true;
    cell->next = nullptr;
    --_NUM_CACHED_QV_LIST;
    return cell;
}

void QvLinkedList::destroy() {
    if (!exists) return;
    // Walked, not recursed, so a long chain cannot exhaust the stack. The chain keeps its order
    // in the cache, ahead of what was there; a released cell ends it, as it would the recursion.
    QvLinkedList* end = this;
    for (QvLinkedList* cell = this; cell; cell = cell->next) {
        cell->object = nullptr;
        cell->exists = false;
        ++_NUM_CACHED_QV_LIST;
        end = cell;
        if (cell->next && !cell->next->exists) break;
    }
    end->next = _cachedListsHead;
    _cachedListsHead = this;
}

void QvLinkedList::clearCache() {
    QvLinkedList* cell = _cachedListsHead;
    while (cell) {
        QvLinkedList* next = cell->next;
        delete cell;
        cell = next;
    }
    _cachedListsHead = nullptr;
    _NUM_CACHED_QV_LIST = 0;
}

}  // namespace quorvane::system
