/*
 * Compiles the container's members for QvBasic once, for every includer.
 */
#include "quorvane/group/QvTypedContainer.h"

namespace quorvane::group {

template class QvTypedContainer<QvBasic>;

}  // namespace quorvane::group
