/*
 * Fills in a mouse event's unset stage coordinates as its dispatch begins, mapping the local point
 * through a display object target.
 */
#include "kit/events/MouseEvent.h"

#include <cmath>

#include "kit/display/DisplayObject.h"

namespace kit::events {

void MouseEvent::__beginDispatch(EventDispatcher& target) {
    if (!std::isnan(stageX) && !std::isnan(stageY)) return;
    double lx = std::isnan(localX) ? 0 : localX;
    double ly = std::isnan(localY) ? 0 : localY;
    geom::Point p(lx, ly);
    if (auto* object = dynamic_cast<display::DisplayObject*>(&target)) p = object->localToGlobal(p);
    // Tested separately, so a coordinate the sender set is kept.
    if (std::isnan(stageX)) stageX = p.x;
    if (std::isnan(stageY)) stageY = p.y;
}

}  // namespace kit::events
