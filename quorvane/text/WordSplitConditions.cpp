/*
 * Stores a kind and its minimum in one immutable, shared value.
 */
#include "quorvane/text/WordSplitConditions.h"

namespace quorvane::text {

WordSplitConditions::WordSplitConditions(Kind kind, double minimum)
    : value(std::make_shared<const Value>(Value{kind, minimum})) {}

}  // namespace quorvane::text
