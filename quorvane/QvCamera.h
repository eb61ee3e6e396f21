#pragma once

#include <memory>

#include "quorvane/QvBasic.h"

namespace quorvane {

// The camera's declaration as far as the base object needs it: the default draw cameras.
class QvCamera : public QvBasic {
public:
    // The default draw cameras: the camera front end's default list, or a group's own list while
    // the group's members draw. Null counts as an empty list.
    inline static std::shared_ptr<QvCameraList> _defaultCameras;
};

}  // namespace quorvane
