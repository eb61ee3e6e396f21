#pragma once

#include <memory>

#include "quorvane/QvBasic.h"
#include "quorvane/group/QvTypedGroup.h"

namespace quorvane::text {
class QvBitmapText;
}
namespace game::event {
class EventBus;
}

namespace game::store {

class StoreManager;

// "Coins: n" at the top right; rolls toward every change, pops, and floats the change below it.
class CurrencyRenderer : public quorvane::group::QvTypedGroup<quorvane::QvBasic> {
public:
    static constexpr int Y = 4;
    static constexpr double ROLL_MIN_RATE = 20.0;
    static constexpr double ROLL_MAX_TIME = 0.8;
    static constexpr double POP_SCALE = 1.4;
    static constexpr double FLOAT_DISTANCE = 10.0;
    static constexpr double FLOAT_DURATION = 0.9;
    // The width of a change's black outline, so that its digits never melt into ground of their own
    // colour (green ones on grass).
    static constexpr double OUTLINE = 2;
    // Seconds a change stands solid below the counter before it rises and fades, clear of the
    // counter's digits even while they pop.
    static constexpr double FLOAT_HOLD = 1.5;

    static std::shared_ptr<CurrencyRenderer> make(std::shared_ptr<StoreManager> storeManager,
                                                  const std::shared_ptr<event::EventBus>& events);

    void refreshText();
    void onCoinsChanged(int delta);
    void spawnFloater(int delta);
    void update(double elapsed) override;

    std::shared_ptr<quorvane::text::QvBitmapText> coinsText;
    std::shared_ptr<StoreManager> storeManager;
    double displayed = 0;
    double rollRate = ROLL_MIN_RATE;

protected:
    CurrencyRenderer() = default;
    std::weak_ptr<CurrencyRenderer> self_;
    virtual void init(std::shared_ptr<StoreManager> storeManager,
                      const std::shared_ptr<event::EventBus>& events);
};

}  // namespace game::store
