#pragma once

#include "quorvane/QvBasic.h"
#include "runtime/Class.h"

namespace quorvane::input::mouse {

// Least declaration for the plugin front end; the manager's own work replaces it.
class QvMouseEventManager : public QvBasic {
    QV_OBJECT
};

inline const runtime::Class& QvMouseEventManager::staticClass() {
    static const runtime::Class& c =
        runtime::ClassDef<QvMouseEventManager>("quorvane.input.mouse.QvMouseEventManager")
            .parent<QvBasic>()
            .factory()
            .done();
    return c;
}

}  // namespace quorvane::input::mouse
