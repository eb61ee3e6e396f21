#pragma once

#include <functional>

#include "quorvane/QvObject.h"

namespace quorvane::tile {

// The tile map's declaration as far as the separation needs it: its kind, and the walk that calls
// back once per colliding tile that overlaps an object.
class QvBaseTilemap : public QvObject {
public:
    // Called with (tile, object), or (object, tile) when flipped; true when any call answered true.
    virtual bool overlapsWithCallback(QvObject* object,
                                      const std::function<bool(QvObject*, QvObject*)>& callback,
                                      bool flipCallbackParams = false, math::QvPoint* position = nullptr) = 0;

protected:
    void init(double x, double y, double width, double height) override {
        QvObject::init(x, y, width, height);
        quorvaneType = TILEMAP_KIND;
        set_immovable(true);
    }
};

}  // namespace quorvane::tile
