#include "kit/display/Stage.h"

#include "runtime/Class.h"

namespace kit::display {

const runtime::Class& Stage::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<Stage>("kit.display.Stage").parent<DisplayObjectContainer>().factory().done();
    return c;
}
QV_REGISTER_CLASS(Stage)

Stage::Stage(int width, int height) : stageWidth_(width), stageHeight_(height) {
    name = "stage";
    DisplayObjectContainer::__setStage(this);
}

Stage::~Stage() = default;

void Stage::__setStage(Stage* stage) {
    // The stage is always its own stage; only its children follow.
    (void)stage;
    DisplayObjectContainer::__setStage(this);
}

void Stage::__handleError(const std::exception& error) {
    if (!onUncaughtError) throw;
    onUncaughtError(error);
}

void Stage::__broadcast(events::Event& event) {
    std::vector<std::shared_ptr<DisplayObject>> objects;
    DisplayObjectContainer::__collect(objects);
    for (auto& object : objects)
        if (object->hasEventListener(event.get_type())) object->dispatchEvent(event);
}

DisplayObject* Stage::__objectUnderPoint(double x, double y) {
    DisplayObject* hit = __hitTest({x, y}, true, true);
    return hit ? hit : this;
}

}  // namespace kit::display
