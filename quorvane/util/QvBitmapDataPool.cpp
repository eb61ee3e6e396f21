/*
 * Keeps spare bitmaps in a doubly linked list held in static members. put adds at the head, get
 * searches from the head and unlinks what it hands out, and evictions dispose bitmaps at the tail.
 * length, _head and _tail must change together, and nothing here locks them, so calls from several
 * threads must not overlap.
 */
#include "quorvane/util/QvBitmapDataPool.h"

namespace quorvane::util {

int QvBitmapDataPool::set_maxLength(int value) {
    if (value != maxLength_) {
        while (_tail != nullptr && length > value) evictTail();
    }
    return maxLength_ = value;
}

std::shared_ptr<kit::display::BitmapData> QvBitmapDataPool::get(int width, int height, bool transparent,
                                                                std::optional<int> fillColor,
                                                                bool exactSize) {
    for (QvBitmapDataPoolNode* node = _head; node != nullptr; node = node->next) {
        const kit::display::BitmapData& bmd = *node->bmd;
        // The first fit wins, not the tightest: a request for 10 x 10 may get a spare of 500 x
        // 500.
        if (bmd.get_transparent() != transparent || bmd.get_width() < width || bmd.get_height() < height)
            continue;
        if (exactSize && (bmd.get_width() != width || bmd.get_height() != height)) continue;

        // The bitmap is moved out first because unlink deletes the node.
        std::shared_ptr<kit::display::BitmapData> found = std::move(node->bmd);
        unlink(node);
        if (fillColor) {
            // Only the requested area is filled. A larger spare keeps its old pixels outside it,
            // and with no fill colour it keeps them all.
            _rect.setTo(0, 0, width, height);
            found->fillRect(_rect, static_cast<std::uint32_t>(*fillColor));
        }
        return found;
    }
    return std::make_shared<kit::display::BitmapData>(
        width, height, transparent, fillColor ? static_cast<std::uint32_t>(*fillColor) : 0xFFFFFFFFu);
}

void QvBitmapDataPool::put(std::shared_ptr<kit::display::BitmapData> bmd) {
    if (bmd == nullptr) return;
    for (QvBitmapDataPoolNode* node = _head; node != nullptr; node = node->next) {
        if (node->bmd == bmd) return;
    }
    if (length >= maxLength_) {
        if (_tail != nullptr) evictTail();
        // With no room at all the pool keeps nothing.
        if (length >= maxLength_) {
            bmd->dispose();
            return;
        }
    }
    auto* node = new QvBitmapDataPoolNode(std::move(bmd), nullptr, _head);
    if (_head != nullptr) {
        _head->prev = node;
    } else {
        _tail = node;
    }
    _head = node;
    ++length;
}

void QvBitmapDataPool::clear() {
    QvBitmapDataPoolNode* node = _head;
    while (node != nullptr) {
        QvBitmapDataPoolNode* next = node->next;
        node->bmd->dispose();
        delete node;
        node = next;
    }
    length = 0;
    _head = nullptr;
    _tail = nullptr;
}

void QvBitmapDataPool::unlink(QvBitmapDataPoolNode* node) {
    if (node->prev != nullptr) node->prev->next = node->next;
    if (node->next != nullptr) node->next->prev = node->prev;
    if (node == _head) _head = node->next;
    if (node == _tail) _tail = node->prev;
    --length;
    delete node;
}

// Needs a non-empty list. The bitmap is disposed before unlink, which deletes the node holding it.
void QvBitmapDataPool::evictTail() {
    _tail->bmd->dispose();
    unlink(_tail);
}

}  // namespace quorvane::util
