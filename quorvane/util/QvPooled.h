#pragma once

#include <memory>
#include <utility>

namespace quorvane::util {

/// Gives a pooled object back to its pool.
struct QvPutBack {
    template <class T>
    /// Calls put on the object, which hands it back to its own pool.
    void operator()(T* object) const {
        object->put();
    }
};

/// One pooled object held for a scope: it goes back to its pool however the scope ends, and only
/// once. release() hands it on to whoever puts it next.
template <class T>
using QvPooledPtr = std::unique_ptr<T, QvPutBack>;

/// Takes a pooled object into a holder.
template <class T>
QvPooledPtr<T> pooled(T* object) {
    return QvPooledPtr<T>(object);
}

/// A list of pooled objects held for a scope: every one goes back and the list is emptied when the
/// scope ends, unless release() handed the list on first.
template <class List>
class QvPooledList {
public:
    /// Holds the list (a pointer-like handle to a container of pooled objects) until the scope ends.
    explicit QvPooledList(List list) : _list(std::move(list)) {}
    QvPooledList(const QvPooledList&) = delete;
    QvPooledList& operator=(const QvPooledList&) = delete;
    ~QvPooledList() {
        if (!_list) return;
        for (auto* object : *_list)
            if (object) object->put();
        _list->clear();
    }

    /// The list held; null after release.
    const List& get() const { return _list; }
    /// Hands the list on and holds nothing more, so the scope's end puts nothing back.
    List release() { return std::exchange(_list, List()); }

private:
    List _list;
};

}  // namespace quorvane::util
