#pragma once

#include "quorvane/group/QvTypedGroup.h"

namespace quorvane {

// The state's declaration as far as the world queries need it: a group of the state's members.
class QvState : public group::QvTypedGroup<QvBasic> {};

}  // namespace quorvane
