#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "quorvane/QvBasic.h"
#include "quorvane/util/QvPrefetch.h"
#include "quorvane/util/QvSignal1.h"
#include "runtime/RegisteredClass.h"

namespace quorvane::group {

/// What the overlap code, the quad tree and the pointers need of any group, whatever its member
/// type: a walk over the member slots.
class QvTypedGroupBase : public QvBasic {
public:
    QvTypedGroupBase() { quorvaneType = GROUP_KIND; }

    /// The member in that slot; null for an empty slot or past the end.
    virtual QvBasic* memberAt(int index) const = 0;
    /// The same member as a shared reference, for callers that keep it (the debugger's picking).
    virtual std::shared_ptr<QvBasic> sharedMemberAt(int index) const = 0;
    /// Empties the member's slot (the length stays); false when it is not a member.
    virtual bool removeBasic(QvBasic* member) = 0;

    /// True at the first member (empty slots skipped) for which the test is true.
    template <class F>
    /// Whether the test accepts some member.
    bool any(F&& test) const {
        for (int i = 0; i < length; ++i) {
            QvBasic* member = memberAt(i);
            if (member && test(member)) return true;
        }
        return false;
    }

    /// The group behind an object: itself for a group, a sprite group's inner group, else null.
    static QvTypedGroupBase* resolveGroup(QvBasic* basic);
    /// resolveGroup, for the debugger's selection.
    static QvTypedGroupBase* resolveSelectionGroup(QvBasic* basic) { return resolveGroup(basic); }

    /// The number of slots, empty ones included; written only by the group.
    int length = 0;

protected:
    /// The sprite group's inner group; set by the sprite group so that resolveGroup reaches it.
    static QvTypedGroupBase* (*innerGroupOf)(QvBasic* spriteGroup);
    /// Warns of a null passed to add.
    static void warnNullAdd();
    /// Warns of a null passed to insert.
    static void warnNullInsert();
    /// The cameras new members draw to by default.
    static std::shared_ptr<QvCameraList> defaultCameras();
    /// Sets the cameras new members draw to by default.
    static void setDefaultCameras(std::shared_ptr<QvCameraList> list);
    /// A random slot index between start and end.
    static std::size_t randomSlot(std::size_t size, int start, int end);
    /// The slots 0 to size - 1 in the stable order `before` gives; the sort itself is the library's,
    /// so a game's files that include a group do without the standard algorithms.
    static std::vector<std::size_t> stableSlotOrder(
        std::size_t size, const std::function<bool(std::size_t, std::size_t)>& before);

    template <class T>
    friend class QvTypedGroupIterator;
};

/// Walks a group's slots as they were when it was made: slots appended later are not reached.
template <class T>
class QvTypedGroupIterator {
public:
    /// Which members the walk answers; none: every member.
    using Filter = std::function<bool(const std::shared_ptr<T>&)>;
    /// A walk over the slots, skipping empty ones and those the filter refuses.
    QvTypedGroupIterator(const std::vector<std::shared_ptr<T>>& groupMembers, Filter filter = nullptr)
        : _groupMembers(groupMembers),
          _filter(std::move(filter)),
          _length(static_cast<int>(groupMembers.size())) {}

    /// Whether another member is left.
    bool hasNext() {
        skip();
        return _cursor < _length;
    }
    /// The next member, or null at the end.
    std::shared_ptr<T> next() {
        skip();
        if (_cursor < _length) return slot(_cursor++);
        return nullptr;
    }

private:
    std::shared_ptr<T> slot(int i) const {
        return i < static_cast<int>(_groupMembers.size()) ? _groupMembers[static_cast<std::size_t>(i)]
                                                          : nullptr;
    }
    void skip() {
        while (_cursor < _length) {
            std::shared_ptr<T> member = slot(_cursor);
            if (member && (!_filter || _filter(member))) break;
            ++_cursor;
        }
    }

    const std::vector<std::shared_ptr<T>>& _groupMembers;
    Filter _filter;
    int _cursor = 0;
    int _length;
};

/// An ordered list of members that is itself an engine object: it passes update and draw on to its
/// members, recycles dead members, keeps an optional size limit and announces additions and
/// removals through two signals made on first read. It never records itself in its members; the
/// member container does. Slots may be empty (null); `length` counts slots, not members.
template <class T>
class QvTypedGroup : public QvTypedGroupBase {
public:
    /// A shared member.
    using Member = std::shared_ptr<T>;
    /// Announces a member added or removed.
    using Signal = util::QvSignal1<Member>;
    /// A test of a member.
    using Predicate = std::function<bool(const Member&)>;
    /// What the forEach walks call with each member.
    using Function = std::function<void(const Member&)>;
    /// Makes a new member for recycle.
    using Factory = std::function<Member()>;
    /// Orders two members for sort (the order is passed in as the first argument).
    using Comparison = std::function<int(int, const Member&, const Member&)>;

    /// A group, limited to maxSize members when above 0: a pool, see recycle.
    explicit QvTypedGroup(int maxSize = 0) { set_maxSize(maxSize); }

    /// The most members the group holds (0: no limit); members past a new limit are destroyed.
    int set_maxSize(int size);

    /// Dispatched with each member added.
    std::shared_ptr<Signal> get_memberAdded();
    /// Dispatched with each member removed.
    std::shared_ptr<Signal> get_memberRemoved();

    /// Called with each member added; dispatches memberAdded.
    virtual void onMemberAdd(const Member& member);
    /// Called with each member removed; dispatches memberRemoved.
    virtual void onMemberRemove(const Member& member);

    /// Adds a member in the first empty slot or at the end, and answers it; a member already in the group
    /// stays where it is, and a full group leaves it out (a null is refused with a warning).
    Member add(const Member& object);

    /// Adds a member at a slot (an empty slot there is filled), unless the group is full.
    Member insert(int position, const Member& object);

    /// Takes a member out, leaving its slot empty or (splice) closing it; answers it, or null when it was no
    /// member. It is not destroyed.
    Member remove(const Member& object, bool splice = false);

    /// Puts a new member in an old one's slot; null when the old one is no member.
    Member replace(const Member& oldObject, const Member& newObject);

    /// A member to use again. A full pool (maxSize reached) answers its members in turn, living or not,
    /// revived; without a limit, the first dead member revived; otherwise a new member from the factory or
    /// the class, added. Null when there is none of these.
    Member recycle(const runtime::Class* objectClass = nullptr, const Factory& objectFactory = nullptr,
                   bool force = false, bool revive = true);

    /// Takes every member out, without destroying them.
    virtual void clear();

    /// The first empty slot, -1 when none.
    int getFirstNull() const {
        for (std::size_t i = 0; i < members.size(); ++i)
            if (!members[i]) return static_cast<int>(i);
        return -1;
    }

    /// The first member that does not exist (of the class, when one is given), or null.
    Member getFirstAvailable(const runtime::Class* objectClass = nullptr, bool force = false) const {
        return getFirst([&](const Member& m) {
            if (m->exists) return false;
            if (!objectClass) return !force;
            if (!objectClass->isInstance(*m)) return false;
            return !force || m->getClass().name() == objectClass->name();
        });
    }
    /// The first member that exists, or null.
    Member getFirstExisting() const {
        return getFirst([](const Member& m) { return m->exists; });
    }
    /// The first living member, or null.
    Member getFirstAlive() const {
        return getFirst([](const Member& m) { return m->exists && m->alive; });
    }
    /// The first dead member, or null.
    Member getFirstDead() const {
        return getFirst([](const Member& m) { return !m->alive; });
    }
    template <class F>
    /// The first member the test accepts, or null.
    Member getFirst(F&& test) const {
        int i = getFirstIndex(test);
        return i < 0 ? nullptr : members[static_cast<std::size_t>(i)];
    }
    template <class F>
    /// getFirst.
    Member getFirstHelper(F&& test) const {
        return getFirst(test);
    }
    template <class F>
    /// The last member the test accepts, or null.
    Member getLast(F&& test) const {
        int i = getLastIndex(test);
        return i < 0 ? nullptr : members[static_cast<std::size_t>(i)];
    }
    template <class F>
    /// The slot of the first member the test accepts, -1 when none.
    int getFirstIndex(F&& test) const {
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i] && test(members[i])) return static_cast<int>(i);
        return -1;
    }
    template <class F>
    /// The slot of the last member the test accepts, -1 when none.
    int getLastIndex(F&& test) const {
        for (std::size_t i = members.size(); i-- > 0;) {
            if (i >= members.size()) continue;
            if (members[i] && test(members[i])) return static_cast<int>(i);
        }
        return -1;
    }
    /// Whether the test accepts some member (empty slots skipped).
    template <class F>
    bool any(F&& test) const {
        return getFirstIndex(test) >= 0;
    }
    template <class F>
    /// Whether the test accepts every member.
    bool every(F&& test) const {
        return getFirstIndex([&](const Member& m) { return !test(m); }) < 0;
    }

    /// How many members exist and are alive, -1 for a group with no member.
    int countLiving() const {
        return count([](const Member& m) { return m->exists && m->alive; });
    }
    /// How many members are dead, -1 for a group with no member.
    int countDead() const {
        return count([](const Member& m) { return !m->alive; });
    }

    /// The member of a random slot between startIndex and end (0: the last slot); null for an empty slot or
    /// group.
    Member getRandom(int startIndex = 0, int end = 0) const {
        if (members.empty()) return nullptr;
        return members[randomSlot(members.size(), startIndex, end <= 0 ? length : end)];
    }

    /// Calls the function with every member (and, recursing, the members of member groups).
    void forEach(const Function& function, bool recurse = false) {
        loop([](const Member&) { return true; }, function, recurse);
    }
    /// forEach over living members.
    void forEachAlive(const Function& function, bool recurse = false) {
        loop([](const Member& m) { return m->exists && m->alive; }, function, recurse);
    }
    /// forEach over dead members.
    void forEachDead(const Function& function, bool recurse = false) {
        loop([](const Member& m) { return !m->alive; }, function, recurse);
    }
    /// forEach over existing members.
    void forEachExists(const Function& function, bool recurse = false) {
        loop([](const Member& m) { return m->exists; }, function, recurse);
    }
    /// forEach over members of a class.
    void forEachOfType(const runtime::Class& objectClass, const Function& function, bool recurse = false) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            Member member = members[i];
            if (!member) continue;
            if (recurse) {
                if (auto* inner = dynamic_cast<QvTypedGroup<T>*>(resolveGroup(member.get())))
                    inner->forEachOfType(objectClass, function, true);
            }
            if (objectClass.isInstance(*member)) function(member);
        }
    }

    /// Kills every member, leaving the group alive.
    void killMembers() {
        for (std::size_t i = 0; i < members.size(); ++i) {
            Member member = members[i];
            if (member && member->exists) member->kill();
        }
    }
    /// Revives every member.
    void reviveMembers() {
        for (std::size_t i = 0; i < members.size(); ++i) {
            Member member = members[i];
            if (member && !member->exists) member->revive();
        }
    }

    /// Stable: slots that compare equal keep their order. Empty slots are passed to the comparison.
    void sort(const Comparison& function, int order = -1) {
        std::vector<std::size_t> slots = stableSlotOrder(members.size(), [&](std::size_t a, std::size_t b) {
            return function(order, members[a], members[b]) < 0;
        });
        std::vector<Member> sorted;
        sorted.reserve(slots.size());
        for (std::size_t slot : slots) sorted.push_back(std::move(members[slot]));
        members.swap(sorted);
    }

    /// A walk over the members the filter accepts.
    QvTypedGroupIterator<T> iterator(typename QvTypedGroupIterator<T>::Filter filter = nullptr) const {
        return QvTypedGroupIterator<T>(members, std::move(filter));
    }
    /// Every slot with its index, empty slots included.
    const std::vector<Member>& keyValueIterator() const { return members; }

    /// The walks hold plain pointers: a member dropped meanwhile is kept alive by the walk (see
    /// keepWhileWalking), so no member's reference count is touched per step.
    void update(double elapsed) override;

    /// Draws every existing, visible member in slot order.
    void draw() override;

    /// Kills every member, then the group.
    void kill() override;
    /// Revives every member, then the group.
    void revive() override;

    /// Destroys every member and drops the list.
    void destroy() override;

    /// The member in a slot; null for an empty slot or past the end.
    QvBasic* memberAt(int index) const override;
    /// The member in a slot as a shared reference.
    std::shared_ptr<QvBasic> sharedMemberAt(int index) const override;
    /// Empties the member's slot; false when it is not a member.
    bool removeBasic(QvBasic* member) override;

    /// The slots; empty after destroy, when the group has no list any more.
    std::vector<Member> members;
    /// The most members the group holds; 0: no limit. Set it with set_maxSize.
    int maxSize = 0;
    std::shared_ptr<Signal> _memberAdded;
    std::shared_ptr<Signal> _memberRemoved;
    int _marker = 0;

protected:
    /// The member's slot, -1 when it is no member.
    int indexOf(const QvBasic* object) const {
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].get() == object) return static_cast<int>(i);
        return -1;
    }
    template <class F>
    /// How many members the test accepts, -1 for a group with no member.
    int count(F&& test) const {
        int result = -1;
        for (const Member& m : members) {
            if (!m) continue;
            if (result < 0) result = 0;
            if (test(m)) result++;
        }
        return result;
    }
    template <class P>
    /// The walk behind the forEach calls.
    void loop(P&& pass, const Function& function, bool recurse) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            Member member = members[i];
            if (!member || !pass(member)) continue;
            if (recurse) {
                if (auto* inner = dynamic_cast<QvTypedGroup<T>*>(resolveGroup(member.get())))
                    inner->loop(pass, function, true);
            }
            function(member);
        }
    }

    /// Set by destroy: the group has no member list and acts empty.
    bool _membersNull = false;

    /// A member leaving the list while update or draw walks it lives on until the walk ends, so a
    /// member that removes or destroys itself (or others) in its own update is never freed under it.
    void keepWhileWalking(const Member& member) {
        if (_walks > 0 && member) _released.push_back(member);
    }

private:
    /// The cache lines of a sprite an update (or a draw) reads among its fields, bit n for line n: a
    /// sprite starts on a line, so they follow from its layout. Up to the values its setters stored
    /// (a draw, up to the colour transform), less the line of the collision fields (and for a draw the
    /// two of the motion's).
    template <bool drawing>
    static constexpr std::uint32_t spriteLines() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
        constexpr std::size_t end =
            drawing ? offsetof(T, colorTransform) + sizeof(T::colorTransform) : offsetof(T, _stored) + sizeof(T::_stored);
        constexpr std::size_t collisions = offsetof(T, health) / 64;
        constexpr std::size_t motion = offsetof(T, acceleration) / 64;
        constexpr std::size_t path = offsetof(T, path) / 64;
#pragma GCC diagnostic pop
        static_assert(end <= 32 * 64);
        std::uint32_t lines = 0;
        for (std::size_t line = 0; line < (end + 63) / 64; ++line)
            if (line != collisions && (!drawing || (line != motion && line != path))) lines |= 1u << line;
        return lines;
    }

    /// Asks for the lines of `lines` from start, each a prefetch of its own, none tested at run time.
    template <std::uint32_t lines, std::size_t... L>
    [[gnu::always_inline]] static void prefetchLines(const char* start, std::index_sequence<L...>) {
        ((lines >> L & 1 ? util::prefetch(start + 64 * L) : void()), ...);
    }

    /// A large group's walk waits on memory, not on arithmetic: a member's own first lines (a
    /// sprite's up to the values its setters stored) are asked for eight members ahead, and the
    /// points and rectangles they name (read by then) four ahead, and what those name two ahead, so
    /// they arrive while the members before them step. Only a hint: nothing is read past the end.
    /// Inlined into each walk, where `drawing` is known.
    [[gnu::always_inline]] void prefetchAhead(std::size_t i, bool drawing) const {
        constexpr std::size_t kNext = 2;
        constexpr std::size_t kNear = 4;
        constexpr std::size_t kFar = 8;
        if (i + kFar < members.size()) {
            const T* far = members[i + kFar].get();
            // A sprite's update and draw both start by comparing its fields with the values its
            // setters stored, which follow them; a draw goes on to the colour transform.
            if constexpr (requires(const T* t) {
                              t->_stored;
                              t->colorTransform;
                          }) {
                if (far) {
                    const char* start = reinterpret_cast<const char*>(far);
                    if (drawing)
                        prefetchLines<spriteLines<true>()>(start, std::make_index_sequence<32>());
                    else
                        prefetchLines<spriteLines<false>()>(start, std::make_index_sequence<32>());
                }
            } else {
                util::prefetchLines(far, drawing ? 9 : 5);
            }
        }
        // A sprite's frame, asked for near, names the rectangle its draw reads last.
        if constexpr (requires(const T* t) { t->prefetchFrameRect(); }) {
            if (drawing && i + kNext < members.size())
                if (const T* next = members[i + kNext].get()) next->prefetchFrameRect();
        }
        if (i + kNear >= members.size()) return;
        const T* near = members[i + kNear].get();
        if (!near) return;
        if constexpr (requires(const T* t) { t->prefetchParts(drawing); }) near->prefetchParts(drawing);
        if constexpr (requires(const T* t) {
                          t->animation.get();
                          t->_frame.get();
                          t->origin;
                          t->_lastClipRect;
                      }) {
            util::prefetch(near->animation.get());
            if (drawing) {
                for (const void* part :
                     {(const void*)near->origin, (const void*)near->offset, (const void*)near->scale,
                      (const void*)near->_scaledOrigin, (const void*)near->_lastClipRect})
                    util::prefetch(part);
                // The frame the sprite shows (its own copy).
                util::prefetchLines(near->_frame.get(), 4);
            }
        }
    }

    struct Walk {
        QvTypedGroup& group;
        explicit Walk(QvTypedGroup& g) : group(g) { ++group._walks; }
        ~Walk() {
            if (--group._walks == 0 && !group._released.empty()) {
                // Released in a local, so a destructor that reaches this group sees an empty list.
                std::vector<Member> released;
                released.swap(group._released);
            }
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    };
    int _walks = 0;
    std::vector<Member> _released;
};

template <class T>
int QvTypedGroup<T>::set_maxSize(int size) {
    // The magnitude of INT_MIN does not fit: the largest limit stands for it.
    maxSize = size == INT_MIN ? INT_MAX : size < 0 ? -size : size;
    if (_marker >= maxSize) _marker = 0;
    if (maxSize == 0 || _membersNull || length <= maxSize) return maxSize;
    while (length > maxSize) {
        // The same index is cut each time, so the last member survives.
        auto at = members.begin() + (maxSize - 1);
        Member member = *at;
        keepWhileWalking(member);
        members.erase(at);
        length--;
        if (member) {
            onMemberRemove(member);
            member->destroy();
        }
    }
    return maxSize;
}

template <class T>
std::shared_ptr<typename QvTypedGroup<T>::Signal> QvTypedGroup<T>::get_memberAdded() {
    if (!_memberAdded) _memberAdded = std::make_shared<Signal>();
    return _memberAdded;
}

template <class T>
std::shared_ptr<typename QvTypedGroup<T>::Signal> QvTypedGroup<T>::get_memberRemoved() {
    if (!_memberRemoved) _memberRemoved = std::make_shared<Signal>();
    return _memberRemoved;
}

template <class T>
void QvTypedGroup<T>::onMemberAdd(const Member& member) {
    if (_memberAdded) _memberAdded->dispatch(member);
}

template <class T>
void QvTypedGroup<T>::onMemberRemove(const Member& member) {
    if (_memberRemoved) _memberRemoved->dispatch(member);
}

template <class T>
typename QvTypedGroup<T>::Member QvTypedGroup<T>::add(const Member& object) {
    if (!object) {
        warnNullAdd();
        return nullptr;
    }
    if (_membersNull) return nullptr;
    if (indexOf(object.get()) >= 0) return object;
    int index = getFirstNull();
    if (index != -1) {
        members[static_cast<std::size_t>(index)] = object;
        if (index >= length) length = index + 1;
        onMemberAdd(object);
        return object;
    }
    if (maxSize > 0 && length >= maxSize) return object;
    members.push_back(object);
    length++;
    onMemberAdd(object);
    return object;
}

template <class T>
typename QvTypedGroup<T>::Member QvTypedGroup<T>::insert(int position, const Member& object) {
    if (!object) {
        warnNullInsert();
        return nullptr;
    }
    if (_membersNull) return nullptr;
    if (indexOf(object.get()) >= 0) return object;
    if (position < 0) position = 0;
    if (position < length && !members[static_cast<std::size_t>(position)]) {
        members[static_cast<std::size_t>(position)] = object;
        onMemberAdd(object);
        return object;
    }
    if (maxSize == 0 || length < maxSize) {
        auto at = position >= length ? members.end() : members.begin() + position;
        members.insert(at, object);
        length++;
        onMemberAdd(object);
        return object;
    }
    return object;
}

template <class T>
typename QvTypedGroup<T>::Member QvTypedGroup<T>::remove(const Member& object, bool splice) {
    if (_membersNull || !object) return nullptr;
    int index = indexOf(object.get());
    if (index < 0) return nullptr;
    Member held = object;
    keepWhileWalking(held);
    if (splice) {
        members.erase(members.begin() + index);
        length--;
    } else {
        members[static_cast<std::size_t>(index)] = nullptr;
    }
    onMemberRemove(held);
    return held;
}

template <class T>
typename QvTypedGroup<T>::Member QvTypedGroup<T>::replace(const Member& oldObject, const Member& newObject) {
    if (_membersNull || !oldObject || !newObject) return nullptr;
    int index = indexOf(oldObject.get());
    if (index < 0) return nullptr;
    Member held = oldObject;
    keepWhileWalking(held);
    members[static_cast<std::size_t>(index)] = newObject;
    onMemberRemove(held);
    onMemberAdd(newObject);
    return newObject;
}

template <class T>
typename QvTypedGroup<T>::Member QvTypedGroup<T>::recycle(const runtime::Class* objectClass,
                                                          const Factory& objectFactory, bool force,
                                                          bool revive) {
    if (_membersNull) return nullptr;
    if (maxSize > 0 && length >= maxSize) {
        Member member = members[static_cast<std::size_t>(_marker)];
        if (++_marker >= maxSize) _marker = 0;
        if (member && revive) member->revive();
        return member;
    }
    if (maxSize == 0) {
        if (Member found = getFirstAvailable(objectClass, force)) {
            if (revive) found->revive();
            return found;
        }
    }
    if (objectFactory) return add(objectFactory());
    if (objectClass) return add(std::dynamic_pointer_cast<T>(objectClass->create()));
    return nullptr;
}

template <class T>
void QvTypedGroup<T>::clear() {
    for (const Member& member : members) keepWhileWalking(member);
    length = 0;
    if (_memberRemoved) {
        for (std::size_t i = 0; i < members.size(); ++i) onMemberRemove(members[i]);
    }
    members.clear();
}

template <class T>
void QvTypedGroup<T>::update(double elapsed) {
    Walk walk(*this);
    for (std::size_t i = 0; i < members.size(); ++i) {
        prefetchAhead(i, false);
        T* member = members[i].get();
        if (member && member->exists && member->active) member->update(elapsed);
    }
}

template <class T>
void QvTypedGroup<T>::draw() {
    std::shared_ptr<QvCameraList> kept = defaultCameras();
    if (_cameras) setDefaultCameras(_cameras);
    {
        Walk walk(*this);
        for (std::size_t i = 0; i < members.size(); ++i) {
            prefetchAhead(i, true);
            T* member = members[i].get();
            if (member && member->exists && member->visible) member->draw();
        }
    }
    setDefaultCameras(std::move(kept));
}

template <class T>
void QvTypedGroup<T>::kill() {
    killMembers();
    QvBasic::kill();
}

template <class T>
void QvTypedGroup<T>::revive() {
    reviveMembers();
    QvBasic::revive();
}

template <class T>
void QvTypedGroup<T>::destroy() {
    QvBasic::destroy();
    if (_memberAdded) _memberAdded->destroy();
    if (_memberRemoved) _memberRemoved->destroy();
    _memberAdded = nullptr;
    _memberRemoved = nullptr;
    if (!_membersNull) {
        for (int i = length; i > 0 && !members.empty(); --i) {
            Member member = members.front();
            keepWhileWalking(member);
            members.erase(members.begin());
            if (member) member->destroy();
        }
        members.clear();
        _membersNull = true;
    }
    length = 0;
}

template <class T>
QvBasic* QvTypedGroup<T>::memberAt(int index) const {
    if (index < 0 || index >= static_cast<int>(members.size())) return nullptr;
    return members[static_cast<std::size_t>(index)].get();
}

template <class T>
std::shared_ptr<QvBasic> QvTypedGroup<T>::sharedMemberAt(int index) const {
    if (index < 0 || index >= static_cast<int>(members.size())) return nullptr;
    return members[static_cast<std::size_t>(index)];
}

template <class T>
bool QvTypedGroup<T>::removeBasic(QvBasic* member) {
    int index = member ? indexOf(member) : -1;
    if (index < 0) return false;
    return remove(members[static_cast<std::size_t>(index)]) != nullptr;
}

}  // namespace quorvane::group

namespace quorvane {
class QvSprite;
}
namespace quorvane::group {
// The engine's own groups are made once, in the library, so a game's files do not compile them again.
extern template class QvTypedGroup<QvBasic>;
extern template class QvTypedGroup<QvSprite>;
}  // namespace quorvane::group
