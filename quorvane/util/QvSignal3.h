#pragma once

#include "quorvane/util/QvBaseSignal.h"

namespace quorvane::util {

/// A signal whose listeners take three values.
template <class T1, class T2, class T3>
class QvSignal3 : public QvBaseSignal<void(T1, T2, T3)> {};

}  // namespace quorvane::util
