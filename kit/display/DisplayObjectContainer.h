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
    /// The same at a place in the child list (0 is drawn first, below the others); a child of another
    /// container leaves it first.
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    /// A child of another container is an ArgumentError.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    /// The same for a shared child.
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    /// Removes and answers the child at the index, sending "removedFromStage" first when on stage; an index
    /// outside the list is a RangeError.
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    /// The child at the index (0 the bottom one); an index outside the list is a RangeError.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    /// -1 for an object that is not a child.
    int getChildIndex(const DisplayObject* child) const;
    /// The same for a shared child.
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const {
        return getChildIndex(child.get());
    }
    /// True for the container itself and anything below it.
    bool contains(const DisplayObject* object) const;
    /// The same for a shared object.
    bool contains(const std::shared_ptr<DisplayObject>& object) const { return contains(object.get()); }
    /// Number of direct children.
    int get_numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& __children() const { return children_; }

    /// Off, the container takes the pointer events of everything below it as its own.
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
