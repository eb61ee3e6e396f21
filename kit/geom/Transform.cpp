/*
 * Forwards each read and write to the display object behind the view, which holds no matrix or
 * colour of its own. Getters return values, so editing a result changes nothing until it is passed
 * to a setter.
 */
#include "kit/geom/Transform.h"

#include "kit/display/DisplayObject.h"

namespace kit::geom {

Matrix Transform::get_matrix() const { return object_->get_matrix(); }
void Transform::set_matrix(const Matrix& matrix) { object_->set_matrix(matrix); }
ColorTransform Transform::get_colorTransform() const { return object_->get_colorTransform(); }
void Transform::set_colorTransform(const ColorTransform& ct) { object_->set_colorTransform(ct); }
Matrix Transform::get_concatenatedMatrix() const { return object_->__concatenatedMatrix(); }
ColorTransform Transform::get_concatenatedColorTransform() const {
    return object_->__concatenatedColorTransform();
}

}  // namespace kit::geom
