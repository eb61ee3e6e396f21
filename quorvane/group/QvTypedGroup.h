#pragma once

#include <memory>
#include <vector>

#include "quorvane/QvBasic.h"

namespace quorvane::group {

// The group's declaration as far as the overlap code and the quad tree need it: a walk over the
// member slots of any group, whatever its member type.
class QvTypedGroupBase : public QvBasic {
public:
    QvTypedGroupBase() { quorvaneType = GROUP_KIND; }

    // The member in that slot; null for an empty slot or past the end.
    virtual QvBasic* memberAt(int index) const = 0;

    // True at the first member (empty slots skipped) for which the test is true.
    template <class F>
    bool any(F&& test) const {
        for (int i = 0; i < length; ++i) {
            QvBasic* member = memberAt(i);
            if (member && test(member)) return true;
        }
        return false;
    }

    // The group behind a basic: itself when it is a group, else null.
    static QvTypedGroupBase* resolveGroup(QvBasic* basic) {
        if (basic && basic->quorvaneType == GROUP_KIND) return dynamic_cast<QvTypedGroupBase*>(basic);
        return nullptr;
    }

    // The number of slots, empty ones included.
    int length = 0;
};

template <class T>
class QvTypedGroup : public QvTypedGroupBase {
public:
    std::shared_ptr<T> add(const std::shared_ptr<T>& object) {
        members.push_back(object);
        length = static_cast<int>(members.size());
        return object;
    }

    QvBasic* memberAt(int index) const override {
        if (index < 0 || index >= static_cast<int>(members.size())) return nullptr;
        return members[static_cast<std::size_t>(index)].get();
    }

    std::vector<std::shared_ptr<T>> members;
};

}  // namespace quorvane::group
