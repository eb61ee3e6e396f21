/*
 * Answers two separate questions by exact text match, so "pingpong_reverse" is both reverse and
 * pingpong, while absent text is reverse only.
 */
#include "quorvane/graphics/atlas/AseAtlasTagDirection.h"

namespace quorvane::graphics::atlas {

bool AseAtlasTagDirection::isForward(const Value& direction) {
    return direction && (*direction == FORWARD || *direction == PINGPONG);
}

bool AseAtlasTagDirection::isPingPong(const Value& direction) {
    return direction && (*direction == PINGPONG || *direction == PINGPONG_REVERSE);
}

}  // namespace quorvane::graphics::atlas
