#pragma once

#include "quorvane/QvBasic.h"
#include "runtime/Class.h"

namespace quorvane::tweens {

// Least declaration for the plugin front end; the manager's own work replaces it.
class QvTweenManager : public QvBasic {
    QV_OBJECT
};

inline const runtime::Class& QvTweenManager::staticClass() {
    static const runtime::Class& c = runtime::ClassDef<QvTweenManager>("quorvane.tweens.QvTweenManager")
                                         .parent<QvBasic>()
                                         .factory()
                                         .done();
    return c;
}

}  // namespace quorvane::tweens
