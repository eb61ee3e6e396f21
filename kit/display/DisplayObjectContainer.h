#pragma once

#include <memory>
#include <vector>

#include "kit/display/DisplayObject.h"

namespace kit::display {

/// A display object with children, drawn in index order (the last on top). The container owns its
/// children. Adding a child that has another parent takes it from there first; adding a present
/// child again brings it to the front. "addedToStage" and "removedFromStage" go to the child and
/// everything below it, parents first, when a subtree joins or leaves a stage ("removedFromStage"
/// while the subtree is still on the stage).
class DisplayObjectContainer : public DisplayObject {
    QV_OBJECT
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    /// Answers the child. A null child, the container itself or one of its ancestors is an
    /// ArgumentError; an index outside 0..numChildren a RangeError.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    /// A child of another container is an ArgumentError.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    /// -1 for an object that is not a child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const {
        return getChildIndex(child.get());
    }
    /// True for the container itself and anything below it.
    bool contains(const DisplayObject* object) const;
    bool contains(const std::shared_ptr<DisplayObject>& object) const { return contains(object.get()); }
    int get_numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& __children() const { return children_; }

    bool mouseChildren = true;

    std::optional<geom::Rectangle> __boundsIn(const geom::Matrix& toTarget) const override;
    DisplayObject* __hitTest(const geom::Point& global, bool shapeFlag, bool interactiveOnly) override;
    void __setStage(Stage* stage) override;
    void __collect(std::vector<std::shared_ptr<DisplayObject>>& out) override;

private:
    static void announce(const std::shared_ptr<DisplayObject>& subtree, const std::string& type);

    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace kit::display
