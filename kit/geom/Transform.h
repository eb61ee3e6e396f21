#pragma once

#include "kit/geom/ColorTransform.h"
#include "kit/geom/Matrix.h"

namespace kit::display {
class DisplayObject;
}

namespace kit::geom {

/// A display object's placement and colour, read and written as whole values: get a copy, change
/// it, assign it back.
class Transform {
public:
    /// A view of the object; it must outlive the view.
    explicit Transform(display::DisplayObject& object) : object_(&object) {}

    /// The object's matrix to its parent's space, as DisplayObject::get_matrix and set_matrix.
    ///@{
    Matrix get_matrix() const;
    void set_matrix(const Matrix& matrix);
    ///@}
    /// The object's own colour transform, alpha included.
    ///@{
    ColorTransform get_colorTransform() const;
    void set_colorTransform(const ColorTransform& colorTransform);
    ///@}
    /// From the object's space to its root's (the stage's when on stage).
    Matrix get_concatenatedMatrix() const;
    /// The colour transforms from the object up to its root, combined: what its pixels get.
    ColorTransform get_concatenatedColorTransform() const;

private:
    display::DisplayObject* object_;
};

}  // namespace kit::geom
