#pragma once

#include "quorvane/input/QvInputStatus.h"

namespace quorvane::input {

class QvBaseKeyManager;

/// A view over a key manager for one status: asks single codes or all keys at once. It holds no
/// state of its own, so every answer reflects the cells at the moment of asking.
class QvBaseKeyList {
public:
    /// The list of one status (pressed, just pressed, just released) of a key manager.
    QvBaseKeyList(QvInputStatus status, QvBaseKeyManager* keyManager)
        : status(status), keyManager(keyManager) {}
    virtual ~QvBaseKeyList() = default;

    /// Some cell of the manager has the list's status.
    bool get_ANY() const;
    /// No cell has it; always the negation of ANY.
    bool get_NONE() const { return !get_ANY(); }
    /// Whether the key of that code has the list's status.
    bool check(int code) const;

    /// The status the list answers for.
    QvInputStatus status;
    /// Not owned: the manager owns its lists.
    QvBaseKeyManager* keyManager;
};

}  // namespace quorvane::input
