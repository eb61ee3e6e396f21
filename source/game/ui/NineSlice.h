#pragma once

#include <memory>

#include "quorvane/QvSprite.h"
#include "quorvane/group/QvTypedGroup.h"

namespace game::ui {

// A panel background: nine pieces of "assets/images/dialogue.png" (a sheet of 16-pixel frames,
// three to a row), the corners kept, the edges and the centre stretched to the panel's size. The
// sheet holds two sets of nine: the panels' pale one, and the minimap's dark one below it.
class NineSlice : public quorvane::group::QvTypedGroup<quorvane::QvSprite> {
public:
    static constexpr int TILE = 16;
    // The first frame of each set of nine.
    static constexpr int PANEL = 0;
    static constexpr int MAP_PANEL = 9;

    static std::shared_ptr<NineSlice> make(double x, double y, int width, int height, int firstFrame = PANEL);

    // One piece showing the frame, stretched to width by height, screen-fixed, added to the group.
    void slice(int frame, double x, double y, double width, double height);

protected:
    NineSlice() = default;
    virtual void init(double x, double y, int width, int height, int firstFrame);
};

}  // namespace game::ui
