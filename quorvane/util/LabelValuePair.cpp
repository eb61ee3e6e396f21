#include "quorvane/util/LabelValuePair.h"

namespace quorvane::util {

namespace {
LabelValuePair* makePair() { return new LabelValuePair(); }
}  // namespace

// Initialised at compile time, so debug strings work from any static initialiser.
constinit QvPool<LabelValuePair> LabelValuePair::_pool{PoolFactory<LabelValuePair>::fromFunction(makePair)};

}  // namespace quorvane::util
