#pragma once

#include "quorvane/QvSprite.h"

namespace quorvane::system {

/// A sub-state's background in tile mode: one white pixel stretched over each camera's view plus
/// one pixel, tinted by the sprite's colour and alpha; pinned to the screen.
class QvBGSprite : public QvSprite {
    QV_OBJECT
public:
    /// A background of its own unique 1 by 1 white graphic, with a scroll factor of 0.
    static std::shared_ptr<QvBGSprite> make();
    void draw() override;

protected:
    QvBGSprite() = default;
    void init(double x, double y, const Asset& graphic) override;
    friend class QvSprite;
};

}  // namespace quorvane::system
