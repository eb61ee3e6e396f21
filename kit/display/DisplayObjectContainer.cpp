/*
 * Owns the child list and keeps each child's parent and stage links in step with it. Adding ends
 * in addChildAt and removing in removeChildAt; both can run stage listeners, which may change the
 * tree, so positions and membership are checked again after listeners that run before the list is
 * changed. Bounds, hit tests, stage links and collecting recurse through the children and combine
 * their results with the base class's handling of the container itself.
 */
#include "kit/display/DisplayObjectContainer.h"

#include <algorithm>

#include "kit/display/Stage.h"
#include "kit/errors/ArgumentError.h"
#include "kit/errors/RangeError.h"
#include "runtime/Class.h"

namespace kit::display {

const runtime::Class& DisplayObjectContainer::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<DisplayObjectContainer>("kit.display.DisplayObjectContainer")
            .parent<DisplayObject>()
            .factory()
            .done();
    return c;
}
QV_REGISTER_CLASS(DisplayObjectContainer)

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive the container through other owners, so their back-links are cleared to
    // avoid dangling pointers. No "removedFromStage" is sent on this path.
    for (auto& child : children_) {
        child->parent_ = nullptr;
        child->__setStage(nullptr);
    }
}

void DisplayObjectContainer::announce(const std::shared_ptr<DisplayObject>& subtree,
                                      const std::string& type) {
    // The list is complete before the first listener runs, so changes to the tree cannot disturb
    // the loop, and its shared pointers keep the owned objects alive. An object detached by an
    // earlier listener still gets its event.
    std::vector<std::shared_ptr<DisplayObject>> objects;
    subtree->__collect(objects);
    for (auto& object : objects) {
        // A new event for each object keeps what listeners do to one from carrying over to the
        // next.
        events::Event e(type);
        object->dispatchEvent(e);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    // A present child is taken out before it is put back, so the last place is one lower: adding A
    // to A, B, C uses index 2 and gives B, C, A.
    if (child && child->parent_ == this) return addChildAt(std::move(child), get_numChildren() - 1);
    return addChildAt(std::move(child), get_numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                  int index) {
    // The argument checks come before any change, so a throw from them leaves both lists as they
    // were.
    if (!child) throw errors::ArgumentError("Parameter child must be non-null.");
    // Starting at the container itself catches self-adding as well as ancestors; a cycle would
    // make the loops over parent links endless.
    for (const DisplayObject* p = this; p; p = p->parent_)
        if (p == child.get())
            throw errors::ArgumentError(
                "An object cannot be added as a child of itself or one of its children (or children's "
                "children, "
                "etc.).");
    if (dynamic_cast<Stage*>(child.get()))
        throw errors::ArgumentError("The stage cannot be added as a child.");
    if (index < 0 || index > get_numChildren())
        throw errors::RangeError("The supplied index is out of bounds.");

    // A move within the same container sends no events and leaves the links alone. The index
    // counts after the removal: with three children, index 3 passes the check above and is clamped
    // to 2.
    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        children_.erase(it);
        index = std::min(index, get_numChildren());
        children_.insert(children_.begin() + index, child);
        return child;
    }
    if (child->parent_) {
        child->parent_->removeChild(child.get());
        // Listeners run by the removal may have shortened this list too, so the checked index
        // could now lie past its end.
        index = std::min(index, get_numChildren());
        if (child->parent_) return child;  // a listener put it somewhere else
    }
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    // The whole subtree gets its stage link before the first event, so a listener on the topmost
    // object finds its descendants on stage already.
    if (get_stage()) {
        child->__setStage(get_stage());
        announce(child, events::Event::ADDED_TO_STAGE);
    }
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    // A null child is not in the list and so gives the same error as a stranger.
    int index = getChildIndex(child);
    if (index < 0) throw errors::ArgumentError("The supplied DisplayObject must be a child of the caller.");
    return removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= get_numChildren())
        throw errors::RangeError("The supplied index is out of bounds.");
    // This copy keeps the child alive once the list lets go of it, and is what the caller
    // receives.
    std::shared_ptr<DisplayObject> child = children_[std::size_t(index)];
    if (child->get_stage()) announce(child, events::Event::REMOVED_FROM_STAGE);
    // Listeners may have moved it meanwhile; take it out only if it is still here.
    auto it = std::find(children_.begin(), children_.end(), child);
    // The search is by pointer because the index may have shifted. If the child is gone, its links
    // belong to whoever changed them and must not be cleared.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->__setStage(nullptr);
    }
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= get_numChildren())
        throw errors::RangeError("The supplied index is out of bounds.");
    return children_[std::size_t(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Climbing from the object costs its depth, not the size of the subtree; null gives false.
    for (const DisplayObject* p = object; p; p = p->get_parent())
        if (p == this) return true;
    return false;
}

std::optional<geom::Rectangle> DisplayObjectContainer::__boundsIn(const geom::Matrix& toTarget) const {
    // A scroll rectangle fixes the bounds, so children outside it do not widen them.
    if (get_scrollRect()) return DisplayObject::__boundsIn(toTarget);
    std::optional<geom::Rectangle> result = DisplayObject::__boundsIn(toTarget);
    for (const auto& child : children_) {
        // Passing the combined matrix down maps each box once. A square of side 10 turned by 45
        // inside a parent turned by -45 keeps width 10, where boxing it at each level would give
        // 20.
        geom::Matrix m = child->__toParent();
        m.concat(toTarget);
        auto b = child->__boundsIn(m);
        if (!b) continue;
        // The first box is taken as it is; starting from an empty rectangle would pull the origin
        // into the union.
        if (!result) {
            result = b;
        } else {
            double left = std::min(result->x, b->x), top = std::min(result->y, b->y);
            double right = std::max(result->get_right(), b->get_right());
            double bottom = std::max(result->get_bottom(), b->get_bottom());
            result = geom::Rectangle(left, top, right - left, bottom - top);
        }
    }
    return result;
}

DisplayObject* DisplayObjectContainer::__hitTest(const geom::Point& global, bool shapeFlag,
                                                 bool interactiveOnly) {
    if (!get_visible()) return nullptr;
    if (auto rect = get_scrollRect()) {
        geom::Point local = globalToLocal(global);
        if (!rect->contains(local.x, local.y)) return nullptr;
    }
    // When pointer events are looked for, the container answers for drawing of its own, for children
    // that take no pointer events, and for all children when mouseChildren is off; a container with
    // mouseEnabled off does not answer, so the pointer passes on to what lies below.
    bool answers = mouseEnabled && __isInteractive();
    // Backwards, because the last child is on top.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        std::shared_ptr<DisplayObject> child = *it;
        // With mouseChildren off, children are asked without regard to pointer events, so even one
        // with mouseEnabled off counts as part of the container's area.
        DisplayObject* hit = child->__hitTest(global, shapeFlag, interactiveOnly && mouseChildren);
        if (!hit) continue;
        if (!interactiveOnly) return hit;
        if (mouseChildren && hit->__isInteractive()) return hit;
        // The topmost hit ends the search even when the container does not answer; siblings under
        // it are not tried.
        return answers ? this : nullptr;
    }
    // The container's own drawing lies under its children, so it comes last. Passing false skips
    // the base's mouseEnabled check, which answers already covers.
    if (!DisplayObject::__hitTest(global, shapeFlag, false)) return nullptr;
    return !interactiveOnly || answers ? this : nullptr;
}

void DisplayObjectContainer::__setStage(Stage* stage) {
    // Only links change here; sending the stage events is left to the adding and removing calls.
    DisplayObject::__setStage(stage);
    for (auto& child : children_) child->__setStage(stage);
}

void DisplayObjectContainer::__collect(std::vector<std::shared_ptr<DisplayObject>>& out) {
    // The container goes in before its children, which gives announce its parents-first order.
    DisplayObject::__collect(out);
    for (auto& child : children_) child->__collect(out);
}

}  // namespace kit::display
