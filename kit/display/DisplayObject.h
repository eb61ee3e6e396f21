#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/display/BlendMode.h"
#include "kit/events/EventDispatcher.h"
#include "kit/geom/ColorTransform.h"
#include "kit/geom/Matrix.h"
#include "kit/geom/Point.h"
#include "kit/geom/Rectangle.h"
#include "kit/geom/Transform.h"
#include "runtime/Object.h"

typedef struct _cairo cairo_t;

namespace kit::filters {
class BitmapFilter;
}

namespace kit::display {

class DisplayObjectContainer;
class Graphics;
class LoaderInfo;
class Stage;

// A node of the display tree. Display objects live in std::shared_ptr (containers own their
// children); `parent` and `stage` are plain back-links, null off the tree, cleared when the link
// breaks. Events dispatched on a display object travel through its ancestors (capture, bubbling).
//
// Position, scale and rotation (degrees, clockwise on screen) make the object's matrix; `alpha` is
// the colour transform's alpha multiplier and is kept as given (drawing clamps it to 0..1).
//
// Display objects are reached by name (tweens of x, y, scaleX, scaleY, rotation, alpha, width,
// height, visible, name): each kit class is registered as "kit.display.<Class>".
class DisplayObject : public events::EventDispatcher,
                      public runtime::Object,
                      public std::enable_shared_from_this<DisplayObject> {
    QV_OBJECT
public:
    using FilterList = std::vector<std::shared_ptr<filters::BitmapFilter>>;

    DisplayObject();
    ~DisplayObject() override;

    virtual double get_x() const { return matrix_.tx; }
    virtual void set_x(double value) { matrix_.tx = value; }
    virtual double get_y() const { return matrix_.ty; }
    virtual void set_y(double value) { matrix_.ty = value; }
    virtual double get_scaleX() const { return scaleX_; }
    virtual void set_scaleX(double value);
    virtual double get_scaleY() const { return scaleY_; }
    virtual void set_scaleY(double value);
    virtual double get_rotation() const { return rotation_; }
    virtual void set_rotation(double degrees);
    virtual double get_alpha() const { return colorTransform_.alphaMultiplier; }
    virtual void set_alpha(double value) { colorTransform_.alphaMultiplier = value; }
    virtual bool get_visible() const { return visible_; }
    virtual void set_visible(bool value) { visible_ = value; }

    // Size of the bounds in the parent's space: drawing and children, scale and rotation included.
    virtual double get_width() const;
    // Scales the object so that its width becomes the value (nothing when it has no width).
    virtual void set_width(double value);
    virtual double get_height() const;
    virtual void set_height(double value);

    DisplayObjectContainer* get_parent() const { return parent_; }
    Stage* get_stage() const { return stage_; }
    std::shared_ptr<LoaderInfo> get_loaderInfo() const;

    geom::Transform get_transform() { return geom::Transform(*this); }
    geom::Matrix get_matrix() const { return matrix_.clone(); }
    // Takes the matrix as it is (skew included); scale and rotation are read back from it.
    void set_matrix(const geom::Matrix& matrix);
    geom::ColorTransform get_colorTransform() const { return colorTransform_; }
    void set_colorTransform(const geom::ColorTransform& ct) { colorTransform_ = ct; }

    // A copy each way: changing the rectangle given or received changes nothing here.
    std::optional<geom::Rectangle> get_scrollRect() const { return scrollRect_; }
    void set_scrollRect(std::optional<geom::Rectangle> rect) { scrollRect_ = rect; }

    // Assigning a list equal to the current one (the same filter objects in the same order) changes
    // nothing and costs no more than the comparison.
    const std::optional<FilterList>& get_filters() const { return filters_; }
    void set_filters(std::optional<FilterList> filters);
    // Bumps whenever the filter list really changes.
    std::uint64_t __filtersVersion() const { return filtersVersion_; }

    std::optional<BlendMode> get_blendMode() const { return blendMode_; }
    void set_blendMode(std::optional<BlendMode> mode) { blendMode_ = mode; }

    // The stage's pointer position in this object's space (0 off stage).
    double get_mouseX() const;
    double get_mouseY() const;

    geom::Point localToGlobal(const geom::Point& point) const;
    geom::Point globalToLocal(const geom::Point& point) const;
    // Bounds of drawing and children in the space of targetSpace (null: this object's own space).
    geom::Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Whether the global point lies inside the bounds (shapeFlag: inside the drawn content itself).
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;

    std::string name;
    bool mouseEnabled = true;

    // Hooks for subclasses and renderers.
    EventDispatcher* __eventParent() const override;
    // Matrix from this object's space (where its drawing and children are, shifted by its scroll
    // rectangle) to its parent's space.
    geom::Matrix __toParent() const;
    // Matrix from this object's space to its root's.
    geom::Matrix __concatenatedMatrix() const;
    geom::ColorTransform __concatenatedColorTransform() const;
    // Bounds of the object's own content (no children) in its own space; none when it draws nothing.
    virtual std::optional<geom::Rectangle> __contentBounds() const { return std::nullopt; }
    // Bounds of content and children (or of the scroll rectangle) mapped by toTarget from this
    // object's space; none when nothing is drawn.
    virtual std::optional<geom::Rectangle> __boundsIn(const geom::Matrix& toTarget) const;
    // Whether the point (in this object's space) touches the content itself.
    virtual bool __hitTestContent(double localX, double localY) const;
    // The topmost object under the global point: this one, a descendant, or null; only visible
    // objects count. With interactiveOnly the answer is the object that takes the pointer event: a
    // hit on something that takes none (a shape, a bitmap) goes to its container, a container with
    // mouseChildren off answers for everything below it, and objects with mouseEnabled off let the
    // pointer pass.
    virtual DisplayObject* __hitTest(const geom::Point& global, bool shapeFlag, bool interactiveOnly);
    // Sprites, the stage and text fields take pointer events; shapes and bitmaps do not.
    virtual bool __isInteractive() const { return false; }
    // Draws the object's own content (not its children) into cr, whose matrix maps this object's
    // space to the target; alpha, colour transform and blend mode are applied by the caller.
    virtual void __renderCairo(cairo_t* cr, bool smoothing) const;
    // The vector drawing of Sprite and Shape, null for others.
    virtual Graphics* __graphics() const { return nullptr; }
    // Sets the stage link of this object and everything below it.
    virtual void __setStage(Stage* stage) { stage_ = stage; }
    // This object and everything below it, parents before children, in child order.
    virtual void __collect(std::vector<std::shared_ptr<DisplayObject>>& out);

protected:
    std::shared_ptr<const void> __lifeline() const override { return weak_from_this().lock(); }

private:
    friend class DisplayObjectContainer;
    void rebuildMatrix();

    geom::Matrix matrix_;
    double scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    geom::ColorTransform colorTransform_;
    bool visible_ = true;
    std::optional<geom::Rectangle> scrollRect_;
    std::optional<FilterList> filters_;
    std::uint64_t filtersVersion_ = 0;
    std::optional<BlendMode> blendMode_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
};

}  // namespace kit::display
