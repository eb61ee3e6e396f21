#pragma once

#include "quorvane/QvBasic.h"
#include "runtime/Class.h"

namespace quorvane::text {

// Least declaration for the plugin front end; the manager's own work replaces it.
class QvInputTextManager : public QvBasic {
    QV_OBJECT
};

inline const runtime::Class& QvInputTextManager::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<QvInputTextManager>("quorvane.text.QvInputTextManager")
                                         .parent<QvBasic>()
                                         .factory()
                                         .done();
    return c;
}

}  // namespace quorvane::text
