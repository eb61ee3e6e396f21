// The signal page's call: a sprite's animation tells of a finished animation by its name.
#include <optional>
#include <string>

#include "quorvane/QvSprite.h"
#include "quorvane/animation/QvAnimationController.h"
#include "quorvane/util/QvSignal1.h"

void signalCalls(quorvane::QvSprite& sprite) {
    int finished = 0;
    sprite.animation->onFinish->add([&finished](const std::optional<std::string>&) { ++finished; });
}
