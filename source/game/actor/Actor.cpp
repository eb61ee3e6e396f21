#include "game/actor/Actor.h"

#include "quorvane/graphics/QvGraphic.h"

namespace game::actor {

double Actor::centreX() const { return x + (image ? image->width : 0) / 2.0; }

double Actor::centreY() const { return y + (image ? image->height : 0) / 2.0; }

}  // namespace game::actor
