#pragma once

#include "quorvane/util/QvBaseSignal.h"

namespace quorvane::util {

/// A signal whose listeners take one value.
template <class T1>
class QvSignal1 : public QvBaseSignal<void(T1)> {};

}  // namespace quorvane::util
