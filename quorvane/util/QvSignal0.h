#pragma once

#include "quorvane/util/QvBaseSignal.h"

namespace quorvane::util {

/// A signal whose listeners take no values.
class QvSignal0 : public QvBaseSignal<void()> {};

}  // namespace quorvane::util
