#pragma once

#include "quorvane/util/QvBaseSignal.h"

namespace quorvane::util {

/// A signal whose listeners take four values.
template <class T1, class T2, class T3, class T4>
class QvSignal4 : public QvBaseSignal<void(T1, T2, T3, T4)> {};

}  // namespace quorvane::util
