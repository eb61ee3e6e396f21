/*
 * Keeps the root of a display tree: it stays its own stage, broadcasts events over the tree and
 * moves the keyboard focus. The focus is held weakly and checked against this stage at each read.
 */
#include "kit/display/Stage.h"

#include "kit/events/FocusEvent.h"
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
    // Rethrows the exception being handled with its full type; outside a catch block this would
    // end the program.
    if (!onUncaughtError) throw;
    onUncaughtError(error);
}

void Stage::__broadcast(events::Event& event) {
    // The list holds shared pointers taken beforehand, so listeners may change the tree during the
    // loop without upsetting it.
    std::vector<std::shared_ptr<DisplayObject>> objects;
    DisplayObjectContainer::__collect(objects);
    for (auto& object : objects)
        if (object->hasEventListener(event.get_type())) object->dispatchEvent(event);
}

DisplayObject* Stage::get_focus() const {
    auto focus = focus_.lock();
    return focus && focus->get_stage() == this ? focus.get() : nullptr;
}

void Stage::set_focus(DisplayObject* object) {
    // The stage itself, an object without a shared owner or one on another stage all become null,
    // which clears the focus.
    std::shared_ptr<DisplayObject> next =
        object && object != this ? object->weak_from_this().lock() : nullptr;
    if (next && next->get_stage() != this) next = nullptr;
    DisplayObject* current = get_focus();
    std::shared_ptr<DisplayObject> old = current ? current->weak_from_this().lock() : nullptr;
    if (old == next) return;
    // Stored before the events go out, so a focusOut listener already reads the new focus.
    focus_ = next;
    if (old) {
        events::FocusEvent out(events::FocusEvent::FOCUS_OUT, true, false, next.get());
        old->dispatchEvent(out);
    }
    // A focusOut listener may have moved the focus on already.
    if (next && get_focus() == next.get()) {
        events::FocusEvent in(events::FocusEvent::FOCUS_IN, true, false, old.get());
        next->dispatchEvent(in);
    }
}

DisplayObject* Stage::__objectUnderPoint(double x, double y) {
    DisplayObject* hit = __hitTest({x, y}, true, true);
    return hit ? hit : this;
}

}  // namespace kit::display
