#pragma once

// Stand-ins for the engine objects the maths helpers read: just the fields they touch.
#include <memory>

#include "quorvane/math/QvPoint.h"
#include "quorvane/util/QvDirectionFlags.h"

namespace mathfakes {

struct FakeSprite {
    FakeSprite(double x, double y, double originX, double originY)
        : x(x), y(y), origin(quorvane::math::QvPoint::get(originX, originY)) {}
    ~FakeSprite() {
        for (auto* point : {origin, velocity, acceleration, maxVelocity}) point->put();
    }
    FakeSprite(const FakeSprite&) = delete;
    FakeSprite& operator=(const FakeSprite&) = delete;

    // The top-left corner, as an object on an unscrolled camera reports it.
    quorvane::math::QvPoint* getScreenPosition() const { return quorvane::math::QvPoint::get(x, y); }

    double x;
    double y;
    quorvane::math::QvPoint* origin;
    quorvane::math::QvPoint* velocity = quorvane::math::QvPoint::get();
    quorvane::math::QvPoint* acceleration = quorvane::math::QvPoint::get();
    quorvane::math::QvPoint* maxVelocity = quorvane::math::QvPoint::get();
    quorvane::util::QvDirectionFlags facing;
};

struct FakeMouse {
    int x = 0;
    int y = 0;
    int viewX = 0;
    int viewY = 0;
};

struct FakeG {
    static inline std::unique_ptr<FakeMouse> mouse;
    static void reset() { mouse = std::make_unique<FakeMouse>(); }
};

}  // namespace mathfakes
