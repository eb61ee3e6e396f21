#pragma once

#include <memory>

#include "quorvane/QvSprite.h"
#include "quorvane/group/QvTypedGroup.h"

namespace game::ui {

// A panel background: nine pieces of "assets/images/dialogue.png" (a 3 x 3 sheet of 16-pixel
// frames), the corners kept, the edges and the centre stretched to the panel's size.
class NineSlice : public quorvane::group::QvTypedGroup<quorvane::QvSprite> {
public:
    static constexpr int TILE = 16;

    static std::shared_ptr<NineSlice> make(double x, double y, int width, int height);

    // One piece showing the frame, stretched to width by height, screen-fixed, added to the group.
    void slice(int frame, double x, double y, double width, double height);

protected:
    NineSlice() = default;
    virtual void init(double x, double y, int width, int height);
};

}  // namespace game::ui
