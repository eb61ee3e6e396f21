#pragma once

#include "quorvane/group/QvTypedGroup.h"

namespace quorvane::group {

/// A typed group that owns its members: each member's container link names it, so an object lies
/// in at most one container. Adding an object takes it out of the container it was in (its slot
/// there is emptied, not cut); removing it clears the link.
template <class T>
class QvTypedContainer : public QvTypedGroup<T>, public IQvContainer {
public:
    /// A shared member, as the group holds it.
    using Member = typename QvTypedGroup<T>::Member;

    /// An empty container, limited to maxSize members when above 0 (see QvTypedGroup).
    explicit QvTypedContainer(int maxSize = 0) : QvTypedGroup<T>(maxSize) {}
    /// Members that outlive a container dropped without destroy or clear must not keep a link to it.
    ~QvTypedContainer() override;

    /// Takes the new member out of the container it was in, links it here, then dispatches memberAdded.
    void onMemberAdd(const Member& member) override;

    /// Clears the member's link when it names this container, then dispatches memberRemoved.
    void onMemberRemove(const Member& member) override;

    /// Every member's link goes, whether or not anyone listens to the removals.
    void clear() override;

    /// A member leaving on its own (its destroy, or a move to another container) empties its
    /// first slot here; the length stays.
    void removeMember(QvBasic& member) override;

    /// This container's getCameras, which members without cameras of their own draw to.
    std::shared_ptr<QvCameraList> containerCameras() override;
};

template <class T>
QvTypedContainer<T>::~QvTypedContainer() {
    for (const Member& member : this->members)
        if (member && member->container == this) member->container = nullptr;
}

template <class T>
void QvTypedContainer<T>::onMemberAdd(const Member& member) {
    if (!member) return;
    if (IQvContainer* previous = member->container) previous->removeMember(*member);
    member->container = this;
    QvTypedGroup<T>::onMemberAdd(member);
}

template <class T>
void QvTypedContainer<T>::onMemberRemove(const Member& member) {
    if (member && member->container == this) member->container = nullptr;
    QvTypedGroup<T>::onMemberRemove(member);
}

template <class T>
void QvTypedContainer<T>::clear() {
    for (const Member& member : this->members)
        if (member && member->container == this) member->container = nullptr;
    QvTypedGroup<T>::clear();
}

template <class T>
void QvTypedContainer<T>::removeMember(QvBasic& member) {
    int index = this->indexOf(&member);
    if (index < 0) {
        if (member.container == this) member.container = nullptr;
        return;
    }
    Member held = this->members[static_cast<std::size_t>(index)];
    this->remove(held, false);
}

template <class T>
std::shared_ptr<QvCameraList> QvTypedContainer<T>::containerCameras() {
    return this->getCameras();
}

// Every state is one: made once, in the library.
extern template class QvTypedContainer<QvBasic>;

}  // namespace quorvane::group
