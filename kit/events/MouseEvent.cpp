#include "kit/events/MouseEvent.h"

#include <cmath>

namespace kit::events {

void MouseEvent::__beginDispatch(EventDispatcher& target) {
    (void)target;
    if (std::isnan(stageX)) stageX = std::isnan(localX) ? 0 : localX;
    if (std::isnan(stageY)) stageY = std::isnan(localY) ? 0 : localY;
}

}  // namespace kit::events
