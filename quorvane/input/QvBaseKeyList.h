#pragma once

#include "quorvane/input/QvInputStatus.h"

namespace quorvane::input {

class QvBaseKeyManager;

/// A view over a key manager for one status: asks single codes or all keys at once. It holds no
/// state of its own, so every answer reflects the cells at the moment of asking.
class QvBaseKeyList {
public:
    QvBaseKeyList(QvInputStatus status, QvBaseKeyManager* keyManager)
        : status(status), keyManager(keyManager) {}
    virtual ~QvBaseKeyList() = default;

    /// Some cell of the manager has the list's status.
    bool get_ANY() const;
    /// No cell has it; always the negation of ANY.
    bool get_NONE() const { return !get_ANY(); }
    bool check(int code) const;

    QvInputStatus status;
    /// Not owned: the manager owns its lists.
    QvBaseKeyManager* keyManager;
};

}  // namespace quorvane::input
