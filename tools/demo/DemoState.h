#pragma once

#include <cstdint>
#include <memory>

#include "quorvane/QvState.h"
#include "quorvane/group/QvTypedGroup.h"

namespace quorvane {
class QvSprite;
}

namespace demo {

// A world twice the screen's size: a grid of still markers and a few squares bouncing off its
// edges, seen through the main camera, which follows the first square within the world.
class DemoState : public quorvane::QvState {
public:
    static constexpr int kGameWidth = 240;
    static constexpr int kGameHeight = 160;
    static constexpr int kWorldWidth = 480;
    static constexpr int kWorldHeight = 320;
    static constexpr std::uint32_t kBackground = 0xFF1D2B3Cu;

    void create() override;
    void update(double elapsed) override;

    std::shared_ptr<quorvane::group::QvTypedGroup<quorvane::QvSprite>> markers;
    std::shared_ptr<quorvane::group::QvTypedGroup<quorvane::QvSprite>> movers;
};

}  // namespace demo
