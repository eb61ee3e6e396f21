/*
 * Drives a loading display from its making to its removal. Making it stamps the start time and
 * marks it loaded; onInit then prepares the stage, lets the subclass build its pictures and adds
 * the frame listener. From there onEnterFrame compares the clock with the start time, passes the
 * progress to update and, on the last frame, ends the display. The start time and the frames read
 * the same replaceable clock, so it has to be replaced before the display is made.
 */
#include "quorvane/system/QvBasePreloader.h"

#include <chrono>

#include "kit/display/Bitmap.h"
#include "kit/display/BitmapData.h"
#include "kit/display/Stage.h"
#include "kit/events/Event.h"
#include "quorvane/system/QvAssetValue.h"
#include "runtime/Class.h"

namespace quorvane::system {

using kit::events::Event;
using kit::events::Listener;

namespace {
double systemNow() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::shared_ptr<kit::display::BitmapData> makePicture(const runtime::Class& imageClass) {
    if (!imageClass.hasFactory()) return nullptr;
    return QvAssetValue::as<kit::display::BitmapData>(runtime::Dynamic(imageClass.create()));
}
}  // namespace

runtime::Callback<double()> QvBasePreloader::clock = &systemNow;

QvBasePreloader::QvBasePreloader(double minDisplayTime) : minDisplayTime(minDisplayTime) {}

std::shared_ptr<QvBasePreloader> QvBasePreloader::make(double minDisplayTime) {
    return makeAs(std::shared_ptr<QvBasePreloader>(new QvBasePreloader(minDisplayTime)));
}

void QvBasePreloader::init() {
    // Taken when the display is made, so time that passes before onInit already counts towards the
    // minimum.
    _startTime = clock();
    onLoaded();
}

void QvBasePreloader::onInit() {
    DefaultPreloader::onInit();
    if (kit::display::Stage* stage = get_stage()) {
        stage->set_scaleMode(kit::display::StageScaleMode::NO_SCALE);
        stage->set_align(kit::display::StageAlign::TOP_LEFT);
    }
    create();
    // Added after create, so that update does not meet pictures that are not built yet.
    addEventListener(Event::ENTER_FRAME, Listener::bind(this, &QvBasePreloader::onEnterFrame));
}

void QvBasePreloader::onUpdate(int bytesLoaded, int bytesTotal) {
    DefaultPreloader::onUpdate(bytesLoaded, bytesTotal);
}

void QvBasePreloader::onLoaded() {
    _loaded = true;
    _percent = 1;
}

void QvBasePreloader::onEnterFrame(Event&) {
    const double elapsed = clock() - _startTime;
    const double span = 1000 * minDisplayTime;
    double shown = _percent;
    // With a minimum of 2 seconds the span is 2000: after 500 ms a progress of 1 is shown as 0.25,
    // and from 2000 ms on as 1. The test for a positive span also keeps the division from meeting
    // zero.
    if (span > 0 && _percent > elapsed / span) shown = elapsed / span;
    if (!_destroyed) update(shown);
    if (_loaded && (span <= 0 || elapsed / span >= 1)) {
        removeEventListener(Event::ENTER_FRAME, Listener::bind(this, &QvBasePreloader::onEnterFrame));
        // Named with its class because the override here only sets the loaded state; the base
        // version does the finishing, before the pictures are taken down.
        DefaultPreloader::onLoaded();
        destroy();
        _destroyed = true;
    }
}

std::shared_ptr<kit::display::Bitmap> QvBasePreloader::createBitmap(
    const runtime::Class& imageClass,
    const runtime::Callback<void(const std::shared_ptr<kit::display::Bitmap>&)>& callback) {
    auto bitmap = std::make_shared<kit::display::Bitmap>(makePicture(imageClass));
    callback(bitmap);
    return bitmap;
}

std::shared_ptr<kit::display::BitmapData> QvBasePreloader::loadBitmapData(
    const runtime::Class& imageClass,
    const runtime::Callback<void(const std::shared_ptr<kit::display::BitmapData>&)>& callback) {
    auto picture = makePicture(imageClass);
    // The callback runs before the return and is called for a null picture too, so it must accept
    // null.
    callback(picture);
    return picture;
}

}  // namespace quorvane::system
