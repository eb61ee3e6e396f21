/*
 * Stores a kind and its moved-in split conditions in one immutable value.
 */
#include "quorvane/text/Wrap.h"

#include <utility>

namespace quorvane::text {

Wrap::Wrap(Kind kind, WordSplitConditions conditions)
    : value(std::make_shared<const Value>(Value{kind, std::move(conditions)})) {}

}  // namespace quorvane::text
