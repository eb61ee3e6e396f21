#pragma once

#include <memory>

#include "quorvane/util/QvSignal0.h"
#include "quorvane/util/QvSignal1.h"
#include "quorvane/util/QvSignal2.h"
#include "quorvane/util/QvSignal3.h"
#include "quorvane/util/QvSignal4.h"

namespace quorvane::util {

namespace detail {
template <class F>
struct SignalKind;
template <>
struct SignalKind<void()> {
    using type = QvSignal0;
};
template <class T1>
struct SignalKind<void(T1)> {
    using type = QvSignal1<T1>;
};
template <class T1, class T2>
struct SignalKind<void(T1, T2)> {
    using type = QvSignal2<T1, T2>;
};
template <class T1, class T2, class T3>
struct SignalKind<void(T1, T2, T3)> {
    using type = QvSignal3<T1, T2, T3>;
};
template <class T1, class T2, class T3, class T4>
struct SignalKind<void(T1, T2, T3, T4)> {
    using type = QvSignal4<T1, T2, T3, T4>;
};
}  // namespace detail

/// A signal named by its listener's type: QvTypedSignal<void(int, int)> is a QvSignal2<int, int>.
/// Signals are reference objects: owners hold them as std::shared_ptr, made with
/// makeSignal<F>() or std::make_shared.
template <class F>
using QvTypedSignal = typename detail::SignalKind<F>::type;

template <class F>
std::shared_ptr<QvTypedSignal<F>> makeSignal() {
    return std::make_shared<QvTypedSignal<F>>();
}

}  // namespace quorvane::util
