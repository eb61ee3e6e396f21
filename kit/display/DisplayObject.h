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

/// A node of the display tree. Display objects live in std::shared_ptr (containers own their
/// children); `parent` and `stage` are plain back-links, null off the tree, cleared when the link
/// breaks. Events dispatched on a display object travel through its ancestors (capture, bubbling).
///
/// Position, scale and rotation (degrees, clockwise on screen) make the object's matrix; `alpha` is
/// the colour transform's alpha multiplier and is kept as given (drawing clamps it to 0..1).
///
/// Display objects are reached by name (tweens of x, y, scaleX, scaleY, rotation, alpha, width,
/// height, visible, name): each kit class is registered as "kit.display.<Class>".
class DisplayObject : public events::EventDispatcher,
                      public runtime::Object,
                      public std::enable_shared_from_this<DisplayObject> {
    QV_OBJECT
public:
    /// Filters applied in order to the object's picture.
    using FilterList = std::vector<std::shared_ptr<filters::BitmapFilter>>;

    DisplayObject();
    ~DisplayObject() override;

    /// Position of the object's origin in its parent's space, in pixels.
    ///@{
    virtual double get_x() const { return tx_; }
    virtual void set_x(double value) { tx_ = value; }
    virtual double get_y() const { return ty_; }
    virtual void set_y(double value) { ty_ = value; }
    ///@}
    /// Scale along the object's own axes; 1 is its own size, negative mirrors it.
    ///@{
    virtual double get_scaleX() const { return extra_ ? extra_->scaleX : 1; }
    virtual void set_scaleX(double value);
    virtual double get_scaleY() const { return extra_ ? extra_->scaleY : 1; }
    virtual void set_scaleY(double value);
    ///@}
    /// Rotation in degrees, clockwise on screen, kept as given (not wrapped).
    ///@{
    virtual double get_rotation() const { return extra_ ? extra_->rotation : 0; }
    virtual void set_rotation(double degrees);
    ///@}
    /// Opacity multiplier, 1 opaque, 0 not drawn at all; kept as given.
    ///@{
    virtual double get_alpha() const { return extra_ ? extra_->colorTransform.alphaMultiplier : 1; }
    virtual void set_alpha(double value);
    ///@}
    /// An invisible object and its children are neither drawn nor hit by the pointer.
    ///@{
    virtual bool get_visible() const { return visible_; }
    virtual void set_visible(bool value) { visible_ = value; }
    ///@}

    /// Size of the bounds in the parent's space: drawing and children, scale and rotation included.
    ///@{
    virtual double get_width() const;
    /// Scales the object so that its width becomes the value (nothing when it has no width).
    virtual void set_width(double value);
    virtual double get_height() const;
    virtual void set_height(double value);
    ///@}

    /// The container holding this object, or null.
    DisplayObjectContainer* get_parent() const { return parent_; }
    /// The stage this object is on (through its ancestors), or null off stage.
    Stage* get_stage() const { return stage_; }
    /// The program's loader information (the same for every object).
    std::shared_ptr<LoaderInfo> get_loaderInfo() const;

    /// A view of this object's matrix and colour transform: changes made through it apply here.
    geom::Transform get_transform() { return geom::Transform(*this); }
    /// Position, scale and rotation (and any skew set) as a matrix to the parent's space; a copy.
    geom::Matrix get_matrix() const { return geom::Matrix(a_, b_, c_, d_, tx_, ty_); }
    /// Takes the matrix as it is (skew included); scale and rotation are read back from it.
    void set_matrix(const geom::Matrix& matrix);
    /// The colour transform, alpha included; a copy.
    geom::ColorTransform get_colorTransform() const {
        return extra_ ? extra_->colorTransform : geom::ColorTransform();
    }
    /// Replaces the colour transform, alpha with it.
    void set_colorTransform(const geom::ColorTransform& ct);

    /// A copy each way: changing the rectangle given or received changes nothing here.
    ///@{
    std::optional<geom::Rectangle> get_scrollRect() const {
        return extra_ ? extra_->scrollRect : std::nullopt;
    }
    void set_scrollRect(std::optional<geom::Rectangle> rect);
    ///@}

    /// Assigning a list equal to the current one (the same filter objects in the same order) changes
    /// nothing and costs no more than the comparison.
    ///@{
    const std::optional<FilterList>& get_filters() const;
    void set_filters(std::optional<FilterList> filters);
    ///@}
    /// Bumps whenever the filter list really changes.
    std::uint64_t __filtersVersion() const { return extra_ ? extra_->filtersVersion : 0; }

    /// How the object is composed onto what is below; none: drawn normally over it.
    std::optional<BlendMode> get_blendMode() const { return extra_ ? extra_->blendMode : std::nullopt; }
    /// Sets how the object is composed onto what is below; none: drawn normally over it.
    void set_blendMode(std::optional<BlendMode> mode);

    /// The stage's pointer position in this object's space (0 off stage).
    ///@{
    double get_mouseX() const;
    double get_mouseY() const;
    ///@}

    /// A point of this object's space in its root's space (the stage's when on stage).
    geom::Point localToGlobal(const geom::Point& point) const;
    /// A point of the root's space (the stage's when on stage) in this object's space.
    geom::Point globalToLocal(const geom::Point& point) const;
    /// Bounds of drawing and children in the space of targetSpace (null: this object's own space).
    geom::Rectangle getBounds(const DisplayObject* targetSpace) const;
    /// Whether the global point lies inside the bounds (shapeFlag: inside the drawn content itself).
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;

    /// Hooks for subclasses and renderers.
    EventDispatcher* __eventParent() const override;
    /// Matrix from this object's space (where its drawing and children are, shifted by its scroll
    /// rectangle) to its parent's space.
    geom::Matrix __toParent() const;
    /// Matrix from this object's space to its root's.
    geom::Matrix __concatenatedMatrix() const;
    geom::ColorTransform __concatenatedColorTransform() const;
    /// Bounds of the object's own content (no children) in its own space; none when it draws nothing.
    virtual std::optional<geom::Rectangle> __contentBounds() const { return std::nullopt; }
    /// Bounds of content and children (or of the scroll rectangle) mapped by toTarget from this
    /// object's space; none when nothing is drawn.
    virtual std::optional<geom::Rectangle> __boundsIn(const geom::Matrix& toTarget) const;
    /// Whether the point (in this object's space) touches the content itself.
    virtual bool __hitTestContent(double localX, double localY) const;
    /// The topmost object under the global point: this one, a descendant, or null; only visible
    /// objects count. With interactiveOnly the answer is the object that takes the pointer event: a
    /// hit on something that takes none (a shape, a bitmap) goes to its container, a container with
    /// mouseChildren off answers for everything below it, and objects with mouseEnabled off let the
    /// pointer pass.
    virtual DisplayObject* __hitTest(const geom::Point& global, bool shapeFlag, bool interactiveOnly);
    /// Sprites, the stage and text fields take pointer events; shapes and bitmaps do not.
    virtual bool __isInteractive() const { return false; }
    /// Draws the object's own content (not its children) into cr, whose matrix maps this object's
    /// space to the target; alpha, colour transform and blend mode are applied by the caller.
    virtual void __renderCairo(cairo_t* cr, bool smoothing) const;
    /// The vector drawing of Sprite and Shape, null for others.
    virtual Graphics* __graphics() const { return nullptr; }
    /// Sets the stage link of this object and everything below it.
    virtual void __setStage(Stage* stage) { stage_ = stage; }
    /// This object and everything below it, parents before children, in child order.
    virtual void __collect(std::vector<std::shared_ptr<DisplayObject>>& out);

protected:
    std::shared_ptr<const void> __lifeline() const override { return weak_from_this().lock(); }

private:
    friend class DisplayObjectContainer;

    /// What most objects never set, allocated on first use.
    struct Extra {
        double scaleX = 1, scaleY = 1, rotation = 0;
        geom::ColorTransform colorTransform;
        std::optional<geom::Rectangle> scrollRect;
        std::optional<FilterList> filters;
        std::uint64_t filtersVersion = 0;
        std::optional<BlendMode> blendMode;
    };
    Extra& extra();
    void rebuildMatrix();

    /// A move touches only the virtual table pointer and the translation, so the translation comes
    /// first. The matrix is kept as plain numbers: geom::Matrix carries a table pointer of its own.
    double tx_ = 0, ty_ = 0;
    double a_ = 1, b_ = 0, c_ = 0, d_ = 1;
    std::unique_ptr<Extra> extra_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;

public:
    /// A label of the game's choosing; empty by default.
    std::string name;
    /// The flags last: a subclass's first small fields share their padding.
    bool mouseEnabled = true;

private:
    bool visible_ = true;
};

}  // namespace kit::display
