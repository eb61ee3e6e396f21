#pragma once

#include "quorvane/math/QvPoint.h"

namespace quorvane::system::scaleModes {

// How the game picture is fitted into the window. Only what the cameras read is declared here:
// `scale`, window pixels per game pixel on each axis.
class BaseScaleMode {
public:
    BaseScaleMode() : scale(math::QvPoint::get(0, 0)) {}
    BaseScaleMode(const BaseScaleMode&) = delete;
    BaseScaleMode& operator=(const BaseScaleMode&) = delete;
    virtual ~BaseScaleMode() { scale->put(); }

    math::QvPoint* scale;
};

}  // namespace quorvane::system::scaleModes
