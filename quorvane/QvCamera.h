#pragma once

#include <memory>

#include "quorvane/QvBasic.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"

namespace quorvane {

// The camera's declaration as far as the base object and the object queries need it: the default
// draw cameras and the view fields and tests that positions are measured against.
class QvCamera : public QvBasic {
public:
    // The default draw cameras: the camera front end's default list, or a group's own list while
    // the group's members draw. Null counts as an empty list.
    inline static std::shared_ptr<QvCameraList> _defaultCameras;

    ~QvCamera() override {
        if (scroll) scroll->put();
    }

    // The box at the point overlaps the visible area, strictly; a weak point goes back to its pool.
    bool containsPoint(math::QvPoint* point, double width = 0, double height = 0) {
        bool contained = (point->x + width > viewMarginX) && (point->x < this->width - viewMarginX) &&
                         (point->y + height > viewMarginY) && (point->y < this->height - viewMarginY);
        point->putWeak();
        return contained;
    }

    // Tile drawing leaves the rectangle as it is; only the blit path adjusts it.
    math::QvRect* transformRect(math::QvRect* rect) { return rect; }

    int width = 0;
    int height = 0;
    double zoom = 1;
    math::QvPoint* scroll = math::QvPoint::get();
    double viewMarginX = 0;
    double viewMarginY = 0;
    bool pixelPerfectRender = false;
};

}  // namespace quorvane
