#pragma once

#include <memory>

#include "kit/Lib.h"
#include "kit/display/MovieClip.h"
#include "kit/display/Stage.h"

namespace quorvane::testbed {

// A bare stage holding kit::Lib::current, so input managers have a stage to listen on and tests
// dispatch the platform's events on it themselves.
struct InputStage {
    InputStage() : stage(std::make_shared<kit::display::Stage>(960, 640)) {
        previous = kit::Lib::current;
        kit::Lib::current = std::make_shared<kit::display::MovieClip>();
        stage->addChild(kit::Lib::current);
    }
    ~InputStage() {
        stage->removeChild(kit::Lib::current);
        kit::Lib::current = previous;
    }

    std::shared_ptr<kit::display::Stage> stage;
    std::shared_ptr<kit::display::MovieClip> previous;
};

}  // namespace quorvane::testbed
