/*
 * Builds the values that tell a path finder how to thin a path: each wraps one variant alternative
 * with its arguments, and the path finder branches on that alternative later. No point is touched
 * and no argument is checked here.
 */
#include "quorvane/path/QvPathSimplifier.h"

namespace quorvane::path {

QvPathSimplifier::QvPathSimplifier(Value value) : value(std::move(value)) {}
QvPathSimplifier::QvPathSimplifier(const QvPathSimplifier& other) = default;
QvPathSimplifier::QvPathSimplifier(QvPathSimplifier&& other) noexcept = default;
QvPathSimplifier& QvPathSimplifier::operator=(const QvPathSimplifier& other) = default;
QvPathSimplifier& QvPathSimplifier::operator=(QvPathSimplifier&& other) noexcept = default;
QvPathSimplifier::~QvPathSimplifier() = default;

QvPathSimplifier QvPathSimplifier::RAY_STEP(double resolution) {
    return QvPathSimplifier(RayStep{resolution});
}

QvPathSimplifier QvPathSimplifier::RAY_BOX(double width, double height) {
    return QvPathSimplifier(RayBox{width, height});
}

QvPathSimplifier QvPathSimplifier::CUSTOM(Function function) {
    return QvPathSimplifier(Custom{std::move(function)});
}

// These are set up with the program's other globals, in no fixed order across source files, so a
// global's initialiser elsewhere must not read them.
const QvPathSimplifier QvPathSimplifier::NONE{QvPathSimplifier::None{}};
const QvPathSimplifier QvPathSimplifier::LINE{QvPathSimplifier::Line{}};
const QvPathSimplifier QvPathSimplifier::RAY{QvPathSimplifier::Ray{}};

}  // namespace quorvane::path
