#pragma once

#include <memory>

#include "quorvane/QvObject.h"
#include "quorvane/math/QvPoint.h"

namespace kit::display {
class BitmapData;
}
namespace quorvane::graphics {
class QvGraphic;
}

namespace quorvane {

// An object that shows one frame of a graphic. Only what the cameras use of it is declared here:
// the blit-mode screen sprite's pixels, origin and dirty flag, and the sprite kind of a target.
class QvSprite : public QvObject {
public:
    static std::shared_ptr<QvSprite> make(double x = 0, double y = 0) {
        auto sprite = std::shared_ptr<QvSprite>(new QvSprite());
        sprite->x = x;
        sprite->y = y;
        return sprite;
    }
    ~QvSprite() override {
        if (origin) origin->put();
    }

    std::shared_ptr<kit::display::BitmapData> set_pixels(std::shared_ptr<kit::display::BitmapData> value) {
        return value;
    }

    math::QvPoint* origin = math::QvPoint::get(0, 0);
    bool dirty = false;
    std::shared_ptr<graphics::QvGraphic> graphic;

protected:
    QvSprite() = default;
};

}  // namespace quorvane
