/*
 * Keeps one program-wide pointer to the host and answers the utilities through it. Each helper
 * tests the pointer anew on every call, so a change of host takes effect with the next call.
 */
#include "quorvane/util/QvUtilHost.h"

#include "quorvane/util/QvSignal0.h"

namespace quorvane::util {

namespace {
// Constant-initialised, so a host installed during static start-up is never overwritten.
QvUtilHost* installed = nullptr;
}  // namespace

QvUtilHost* QvUtilHost::current() { return installed; }

// Only the pointer is swapped: the earlier host is neither deleted nor told.
void QvUtilHost::install(QvUtilHost* host) { installed = host; }

void utilLog(QvUtilHost::Level level, const runtime::Dynamic& data,
             const system::debug::log::QvSourcePos& pos) {
    if (installed) installed->log(level, data, pos);
}

int utilGameWidth() { return installed ? installed->gameWidth() : 0; }

int utilGameHeight() { return installed ? installed->gameHeight() : 0; }

math::QvRect* utilWorldBounds() { return installed ? installed->worldBounds() : nullptr; }

std::shared_ptr<QvSignal0> utilPreStateSwitch() { return installed ? installed->preStateSwitch() : nullptr; }

int utilDebugPrecision() { return installed ? installed->debugPrecision() : 3; }

}  // namespace quorvane::util
