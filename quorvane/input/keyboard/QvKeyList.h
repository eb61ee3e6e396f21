#pragma once

#include "quorvane/input/QvBaseKeyList.h"
#include "quorvane/input/QvKeyManager.h"
#include "quorvane/input/keyboard/QvKeyTable.h"

namespace quorvane::input::keyboard {

/// The keyboard's status list: one getter per named key (pressed.SPACE is get_SPACE of the pressed
/// list), each answering for its own code through the manager's unchecked status test.
///
/// The getters are made from the key table (QvKeyTable.h), so this page does not show them: there
/// is a `get_NAME()` for every name \ref key_names lists, `get_CONTROL()` and `get_F1()` among them.
class QvKeyList : public QvBaseKeyList {
public:
    /// A list asking the manager's cells for the status; the keyboard makes its four so.
    QvKeyList(QvInputStatus status, QvBaseKeyManager* keyManager) : QvBaseKeyList(status, keyManager) {}

#define QV_KEY_GETTER(name, code) \
    bool get_##name() const { return keyManager->checkStatusUnsafe(code, status); }
    QV_KEY_TABLE(QV_KEY_GETTER)
#undef QV_KEY_GETTER
};

}  // namespace quorvane::input::keyboard
