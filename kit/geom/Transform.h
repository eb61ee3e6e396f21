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
    explicit Transform(display::DisplayObject& object) : object_(&object) {}

    Matrix get_matrix() const;
    void set_matrix(const Matrix& matrix);
    ColorTransform get_colorTransform() const;
    void set_colorTransform(const ColorTransform& colorTransform);
    /// From the object's space to its root's (the stage's when on stage).
    Matrix get_concatenatedMatrix() const;
    ColorTransform get_concatenatedColorTransform() const;

private:
    display::DisplayObject* object_;
};

}  // namespace kit::geom
