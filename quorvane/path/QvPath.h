#pragma once

#include "quorvane/QvBasic.h"

namespace quorvane {
class QvObject;
}

namespace quorvane::path {

// The path's declaration as far as the object needs it: the object it moves, and update (the base
// object's slot), which the object calls while the path is active.
class QvPath : public QvBasic {
public:
    QvObject* set_object(QvObject* value) { return object = value; }

    // Not owned: the object holds the path.
    QvObject* object = nullptr;
};

}  // namespace quorvane::path
