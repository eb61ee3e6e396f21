#pragma once

#include "quorvane/util/QvBaseSignal.h"

namespace quorvane::util {

/// A signal whose listeners take two values.
template <class T1, class T2>
class QvSignal2 : public QvBaseSignal<void(T1, T2)> {};

}  // namespace quorvane::util
