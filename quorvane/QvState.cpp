/*
 * Runs a container of objects as one state that can hold a nested substate. openSubState only
 * stores the request; the next tryUpdate carries it out between the state's own update and the
 * substate's, so the swap does not cut into the update of the members. persistentUpdate and
 * persistentDraw decide whether the state goes on beneath an open substate. The opened and closed
 * signals are made on first request, hence the null tests before they are dispatched.
 */
#include "quorvane/QvState.h"

#include "quorvane/QvG.h"
#include "quorvane/QvSubState.h"
#include "quorvane/system/frontEnds/CameraFrontEnd.h"
#include "quorvane/system/frontEnds/InputFrontEnd.h"
#include "runtime/Class.h"
#include "runtime/Error.h"

namespace quorvane {

const runtime::Class& QvState::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvState>("quorvane.QvState").parent<QvBasic>().factory().done();
    return c;
}
QV_REGISTER_CLASS(QvState)

QvState::QvState() : group::QvTypedContainer<QvBasic>(0) {}

void QvState::startOutro(const Completion& onOutroComplete) { onOutroComplete(); }

int QvState::get_bgColor() { return QvG::cameras->get_bgColor(); }

int QvState::set_bgColor(int color) { return QvG::cameras->set_bgColor(color); }

void QvState::tryUpdate(double elapsed) {
    if (persistentUpdate || !subState) update(elapsed);
    if (_requestSubStateReset) {
        // Cleared before the call, so a request made while the new substate opens stays pending
        // until the next tryUpdate.
        _requestSubStateReset = false;
        resetSubState();
    }
    if (subState) subState->tryUpdate(elapsed);
}

void QvState::openSubState(std::shared_ptr<QvSubState> requested) {
    _requestSubStateReset = true;
    _requestedSubState = std::move(requested);
}

void QvState::resetSubState() {
    // The local pointer keeps the old substate alive while its callbacks run. A null request only
    // closes it.
    if (std::shared_ptr<QvSubState> closing = subState) {
        if (closing->closeCallback) closing->closeCallback();
        if (_subStateClosed) _subStateClosed->dispatch(closing);
        if (destroySubStates) closing->destroy();
    }
    subState = std::move(_requestedSubState);
    _requestedSubState = nullptr;
    if (std::shared_ptr<QvSubState> opening = subState) {
        if (!persistentUpdate) QvG::inputs->onStateSwitch();
        opening->_parentState = this;
        // A substate that was kept because destroySubStates is false can be opened again without a
        // second create.
        if (!opening->_created) {
            opening->_created = true;
            opening->create();
        }
        if (opening->openCallback) opening->openCallback();
        if (_subStateOpened) _subStateOpened->dispatch(opening);
    }
}

std::shared_ptr<QvState::SubStateSignal> QvState::get_subStateOpened() {
    if (!_subStateOpened) _subStateOpened = std::make_shared<SubStateSignal>();
    return _subStateOpened;
}

std::shared_ptr<QvState::SubStateSignal> QvState::get_subStateClosed() {
    if (!_subStateClosed) _subStateClosed = std::make_shared<SubStateSignal>();
    return _subStateClosed;
}

void QvState::draw() {
    if (persistentDraw || !subState) group::QvTypedContainer<QvBasic>::draw();
    if (subState) subState->draw();
}

void QvState::destroy() {
    _constructor = Maker([]() -> std::shared_ptr<QvState> {
        throw runtime::Error("Attempting to resetState while the current state is destroyed");
    });
    if (_subStateOpened) _subStateOpened->destroy();
    if (_subStateClosed) _subStateClosed->destroy();
    _subStateOpened = nullptr;
    _subStateClosed = nullptr;
    if (subState) {
        // Moved out first, so subState is already null while the substate is being destroyed.
        std::shared_ptr<QvSubState> open = std::move(subState);
        subState = nullptr;
        open->destroy();
    }
    group::QvTypedContainer<QvBasic>::destroy();
}

}  // namespace quorvane
