/*
 * Finds overlapping pairs of objects by filing them into ever smaller quarters of an area and
 * comparing only those that share a node. A run makes a root without a parent, calls load to file
 * one or two sides, then execute to compare and call back, then destroy to return nodes and cells
 * to their caches. The current object, its edges, the target list, the callbacks and the smallest
 * node size sit in _run, which all nodes share, so one run must end before the next is loaded.
 */
#include "quorvane/system/QvQuadTree.h"

#include <algorithm>
#include <cmath>

#include "quorvane/QvObject.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/system/QvLinkedList.h"
#include "runtime/Class.h"
#include "runtime/Numbers.h"

namespace quorvane::system {

const runtime::Class& QvQuadTree::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvQuadTree>("quorvane.system.QvQuadTree").parent<math::QvRect>().done();
    return c;
}
QV_REGISTER_CLASS(QvQuadTree)

namespace {

using Group = group::QvTypedGroupBase;

// A member that is an object; objects carry their kind, anything else is asked for its class.
QvObject* asObject(QvBasic* basic) {
    // The kind test spares most plain objects the slower cast. Another kind does not rule an
    // object out, so dynamic_cast decides there and gives null for a non-object.
    if (basic->quorvaneType == QvBasic::OBJECT_KIND) return static_cast<QvObject*>(basic);
    return dynamic_cast<QvObject*>(basic);
}

}  // namespace

QvQuadTree::QvQuadTree(double x, double y, double width, double height, QvQuadTree* parent)
    : math::QvRect(x, y, width, height) {
    reset(x, y, width, height, parent);
}

QvQuadTree* QvQuadTree::recycle(double x, double y, double width, double height, QvQuadTree* parent) {
    // Taking the node off the cache before reset matters: the link that held it there must not
    // survive into the tree. Both paths end in reset, so a reused node starts out like a new one.
    if (!_cachedTreesHead) return new QvQuadTree(x, y, width, height, parent);
    QvQuadTree* tree = _cachedTreesHead;
    _cachedTreesHead = tree->next;
    tree->next = nullptr;
    --_NUM_CACHED_QUAD_TREES;
    tree->reset(x, y, width, height, parent);
    return tree;
}

void QvQuadTree::clearCache() {
    QvQuadTree* tree = _cachedTreesHead;
    while (tree) {
        // Read before the delete, since the link goes with the node. Nodes still in a tree are not
        // in this chain and stay.
        QvQuadTree* next = tree->next;
        delete tree;
        tree = next;
    }
    _cachedTreesHead = nullptr;
    _NUM_CACHED_QUAD_TREES = 0;
}

void QvQuadTree::reset(double x, double y, double width, double height, QvQuadTree* parent) {
    exists = true;
    set(x, y, width, height);
    // An empty list is one cell without an object, never a null head. Head and tail start as the
    // same cell, and the first append fills it instead of linking another.
    _headA = _tailA = QvLinkedList::recycle();
    _headB = _tailB = QvLinkedList::recycle();
    if (parent) {
        // A child starts with everything filed at its parent before it was made.
        if (parent->_headA->object) {
            for (QvLinkedList* cell = parent->_headA; cell; cell = cell->next) appendA(cell->object);
        }
        if (parent->_headB->object) {
            for (QvLinkedList* cell = parent->_headB; cell; cell = cell->next) appendB(cell->object);
        }
    } else {
        // Fewer than one division would let nodes split down to nothing.
        int parts = std::max(divisions, 1);
        // Only a root sets the smallest size; its descendants read it from _run. An area of 640 by
        // 480 with 6 divisions gives 1120 / 12, cut to 93: nodes of 160 by 120 still split, those
        // of 80 by 60 do not.
        _run._min = runtime::toInt(std::floor((width + height) / (2 * parts)));
    }
    _canSubdivide = (width > _run._min) || (height > _run._min);
    _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
    _leftEdge = x;
    _rightEdge = x + width;
    _topEdge = y;
    _bottomEdge = y + height;
    _halfWidth = width * 0.5;
    _halfHeight = height * 0.5;
    _midpointX = _leftEdge + _halfWidth;
    _midpointY = _topEdge + _halfHeight;
}

void QvQuadTree::load(QvBasic* objectOrGroup1, QvBasic* objectOrGroup2, const NotifyCallback& notifyCallback,
                      const ProcessCallback& processCallback) {
    // Without a first side nothing is filed and the run answers false.
    if (objectOrGroup1) add(objectOrGroup1, A_LIST);
    // With no second side, the first is compared with itself.
    if (objectOrGroup2) {
        add(objectOrGroup2, B_LIST);
        _run._useBothLists = true;
    } else {
        _run._useBothLists = false;
    }
    _run._notifyCallback = notifyCallback;
    _run._processingCallback = processCallback;
}

void QvQuadTree::add(QvBasic* objectOrGroup, int list) {
    _run._list = list;
    if (Group* group = Group::resolveGroup(objectOrGroup)) {
        for (int i = 0; i < group->length; ++i) {
            QvBasic* basic = group->memberAt(i);
            // Members that do not exist are skipped before nesting is looked at, so a group that
            // is switched off hides everything in it.
            if (!basic || !basic->exists) continue;
            if (Group* nested = Group::resolveGroup(basic)) {
                add(nested, list);
            } else if (QvObject* object = asObject(basic)) {
                fileObject(object);
            }
        }
    } else if (QvObject* object = objectOrGroup ? asObject(objectOrGroup) : nullptr) {
        fileObject(object);
    }
}

void QvQuadTree::fileObject(QvObject* object) {
    _run._object = object;
    if (object->exists && object->allowCollisions != 0) {
        // The edges are worked out once here, so the descent through the nodes compares plain
        // numbers.
        _run._objectLeftEdge = object->x;
        _run._objectTopEdge = object->y;
        _run._objectRightEdge = object->x + object->get_width();
        _run._objectBottomEdge = object->y + object->get_height();
        addObject();
    }
}

QvQuadTree* QvQuadTree::child(QvQuadTree*& field, double left, double top) {
    // The field is taken by reference so that a new node lands in its slot. Making it late is
    // sound because reset copies the parent's lists into it.
    if (!field) field = recycle(left, top, _halfWidth, _halfHeight, this);
    return field;
}

void QvQuadTree::addObject() {
    const double oL = _run._objectLeftEdge;
    const double oT = _run._objectTopEdge;
    const double oR = _run._objectRightEdge;
    const double oB = _run._objectBottomEdge;

    // The object stays here when the node is too small to split or when it covers the node
    // completely, as every quarter would then hold it too.
    if (!_canSubdivide || (_leftEdge >= oL && _rightEdge <= oR && _topEdge >= oT && _bottomEdge <= oB)) {
        addToList();
        return;
    }

    // Wholly inside one quarter: down into that quarter only.
    if (oL > _leftEdge && oR < _midpointX) {
        if (oT > _topEdge && oB < _midpointY) {
            child(_northWestTree, _leftEdge, _topEdge)->addObject();
            return;
        }
        if (oT > _midpointY && oB < _bottomEdge) {
            child(_southWestTree, _leftEdge, _midpointY)->addObject();
            return;
        }
    }
    if (oL > _midpointX && oR < _rightEdge) {
        if (oT > _topEdge && oB < _midpointY) {
            child(_northEastTree, _midpointX, _topEdge)->addObject();
            return;
        }
        if (oT > _midpointY && oB < _bottomEdge) {
            child(_southEastTree, _midpointX, _midpointY)->addObject();
            return;
        }
    }

    // Otherwise into every quarter it overlaps.
    if (oR > _leftEdge && oL < _midpointX && oB > _topEdge && oT < _midpointY) {
        child(_northWestTree, _leftEdge, _topEdge)->addObject();
    }
    if (oR > _midpointX && oL < _rightEdge && oB > _topEdge && oT < _midpointY) {
        child(_northEastTree, _midpointX, _topEdge)->addObject();
    }
    if (oR > _midpointX && oL < _rightEdge && oB > _midpointY && oT < _bottomEdge) {
        child(_southEastTree, _midpointX, _midpointY)->addObject();
    }
    if (oR > _leftEdge && oL < _midpointX && oB > _midpointY && oT < _bottomEdge) {
        child(_southWestTree, _leftEdge, _midpointY)->addObject();
    }
}

void QvQuadTree::appendA(QvObject* object) {
    if (_tailA->object) {
        QvLinkedList* cell = QvLinkedList::recycle();
        _tailA->next = cell;
        _tailA = cell;
    }
    _tailA->object = object;
}

void QvQuadTree::appendB(QvObject* object) {
    if (_tailB->object) {
        QvLinkedList* cell = QvLinkedList::recycle();
        _tailB->next = cell;
        _tailB = cell;
    }
    _tailB->object = object;
}

void QvQuadTree::addToList() {
    if (_run._list == A_LIST) {
        appendA(_run._object);
    } else {
        appendB(_run._object);
    }
    // Quarters that exist already get the object now, and later ones copy it when made. So
    // whatever a node holds, its descendants hold as well, and execute need not compare across
    // levels.
    if (!_canSubdivide) return;
    if (_northWestTree) _northWestTree->addToList();
    if (_northEastTree) _northEastTree->addToList();
    if (_southEastTree) _southEastTree->addToList();
    if (_southWestTree) _southWestTree->addToList();
}

bool QvQuadTree::execute() {
    bool result = false;
    if (_headA->object) {
        for (QvLinkedList* cell = _headA; cell; cell = cell->next) {
            QvObject* object = cell->object;
            _run._object = object;
            // With one list the partner search starts after the current cell, so a, b, c gives
            // a-b, a-c and b-c once in this node. Objects sharing several nodes meet in each of
            // them, so a pair can reach the callbacks more than once.
            _run._iterator = _run._useBothLists ? _headB : cell->next;
            // Existence and collision flags are tested again because a callback earlier in the run
            // may have changed them.
            if (object && object->exists && object->allowCollisions != 0 && _run._iterator &&
                _run._iterator->object && overlapNode()) {
                result = true;
            }
        }
    }
    if (_northWestTree && _northWestTree->execute()) result = true;
    if (_northEastTree && _northEastTree->execute()) result = true;
    if (_southEastTree && _southEastTree->execute()) result = true;
    if (_southWestTree && _southWestTree->execute()) result = true;
    return result;
}

bool QvQuadTree::overlapNode() {
    Run& run = _run;
    QvObject* object = run._object;
    // The hull spans the last and the current position, so a fast move is not missed: x 30, last x
    // 10 and width 8 give a hull from 10 to 38. It is taken once, before the partners are walked.
    run._objectHullX = std::min(object->x, object->last->x);
    run._objectHullY = std::min(object->y, object->last->y);
    run._objectHullWidth = std::abs(object->x - object->last->x) + object->get_width();
    run._objectHullHeight = std::abs(object->y - object->last->y) + object->get_height();

    bool result = false;
    while (run._iterator) {
        QvObject* checkObject = run._iterator->object;
        // The same object can be filed on both sides, so it is kept from meeting itself.
        if (checkObject && checkObject != object && checkObject->exists &&
            checkObject->allowCollisions != 0) {
            run._checkObjectHullX = std::min(checkObject->x, checkObject->last->x);
            run._checkObjectHullY = std::min(checkObject->y, checkObject->last->y);
            run._checkObjectHullWidth =
                std::abs(checkObject->x - checkObject->last->x) + checkObject->get_width();
            run._checkObjectHullHeight =
                std::abs(checkObject->y - checkObject->last->y) + checkObject->get_height();

            // Hulls that merely touch do not count as overlapping.
            if (run._objectHullX + run._objectHullWidth > run._checkObjectHullX &&
                run._checkObjectHullX + run._checkObjectHullWidth > run._objectHullX &&
                run._objectHullY + run._objectHullHeight > run._checkObjectHullY &&
                run._checkObjectHullY + run._checkObjectHullHeight > run._objectHullY) {
                // Without a processing callback every overlap is accepted. A refused pair neither
                // notifies nor makes the result true.
                if (!run._processingCallback || run._processingCallback(object, checkObject)) {
                    if (run._notifyCallback) run._notifyCallback(object, checkObject);
                    result = true;
                }
            }
        }
        run._iterator = run._iterator->next;
    }
    return result;
}

void QvQuadTree::destroy() {
    // A second release would link the node into the cache twice.
    if (!exists) return;
    for (QvLinkedList** list : {&_headA, &_headB, &_tailA, &_tailB}) {
        // A head releases its whole chain, tail included, so the call for the tail finds a
        // released cell and does nothing.
        if (*list) (*list)->destroy();
        *list = nullptr;
    }
    for (QvQuadTree** tree : {&_northWestTree, &_northEastTree, &_southWestTree, &_southEastTree}) {
        if (*tree) (*tree)->destroy();
        *tree = nullptr;
    }
    ++_NUM_CACHED_QUAD_TREES;
    // Clears the state shared by the whole tree and lets go of whatever the callbacks hold, so no
    // node may be destroyed while execute still needs them.
    _run._object = nullptr;
    _run._processingCallback = nullptr;
    _run._notifyCallback = nullptr;
    exists = false;
    next = _cachedTreesHead;
    _cachedTreesHead = this;
    math::QvRect::destroy();
}

}  // namespace quorvane::system
