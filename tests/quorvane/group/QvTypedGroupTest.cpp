/*
 * Checks how a group keeps its members in numbered slots and how a container also links each
 * member back to itself. A plain remove empties a slot and a later add fills it again, while a
 * splice closes the gap; length counts slots, empty ones included. Members may join or leave while
 * the group is walking over them, and the tests fix what the walk then does. The members log their
 * updates and destroys by name into a vector owned by the test, so the order of calls can be
 * compared as a whole.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/group/QvTypedContainer.h"
#include "quorvane/group/QvTypedGroup.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/util/QvSort.h"
#include "tests/quorvane/support/LogCapture.h"

using namespace quorvane;
using Basic = std::shared_ptr<QvBasic>;
using Group = group::QvTypedGroup<QvBasic>;
using BasicContainer = group::QvTypedContainer<QvBasic>;

namespace {

// Records the updates and destroys of its instances by name.
class Named : public QvBasic {
public:
    Named(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    // The entry is written before the callback runs, since the callback may take this member out
    // of its group or destroy it. Nothing of the member is used after the callback returns.
    void update(double) override {
        log->push_back("update " + name);
        if (onUpdate) onUpdate();
    }
    void destroy() override {
        log->push_back("destroy " + name);
        QvBasic::destroy();
    }
    std::string name;
    // Not owned. The tests declare the vector ahead of the group, so it outlives members that log
    // while being destroyed.
    std::vector<std::string>* log;
    std::function<void()> onUpdate;
    // A sort key in one test, and in another a field to write to after the member has left its
    // container.
    double y = 0;
};

// The cast is unchecked, so this is only for groups filled with Named. An empty slot shows as
// "null" and keeps its place in the list.
std::vector<std::string> names(const Group& group) {
    std::vector<std::string> out;
    for (const auto& m : group.members) out.push_back(m ? static_cast<Named&>(*m).name : "null");
    return out;
}

}  // namespace

TEST(QvTypedGroupTest, NullObjectsWarnAndChangeNothing) {
    test::WarningCapture warnings;
    Group group;
    EXPECT_EQ(group.add(nullptr), nullptr);
    EXPECT_EQ(group.insert(0, nullptr), nullptr);
    EXPECT_EQ(group.remove(nullptr), nullptr);
    // A null old object makes replace give up silently, and the new one is not added either. Only
    // add and insert warn, so two messages are expected from four calls.
    EXPECT_EQ(group.replace(nullptr, std::make_shared<QvBasic>()), nullptr);
    EXPECT_EQ(warnings.texts, (std::vector<std::string>{"Cannot add a `null` object to a QvGroup.",
                                                        "Cannot insert a `null` object into a QvGroup."}));
    EXPECT_EQ(group.length, 0);
}

TEST(QvTypedGroupTest, ShrinkCutsTheSameIndexAndAnnouncesEachCut) {
    std::vector<std::string> log;
    Group group;
    for (const char* n : {"A", "B", "C", "D", "E"}) group.add(std::make_shared<Named>(n, &log));
    std::vector<std::string> removed;
    group.get_memberRemoved()->add(
        runtime::Callback<void(Basic)>([&](Basic m) { removed.push_back(static_cast<Named&>(*m).name); }));
    // Going from five to three takes two cuts, both at index 2. The first removes C and moves D
    // into its place, the second removes D, so the last member E survives. Each cut member is
    // reported and destroyed.
    group.set_maxSize(3);
    EXPECT_EQ(names(group), (std::vector<std::string>{"A", "B", "E"}));
    EXPECT_EQ(group.length, 3);
    EXPECT_EQ(removed, (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(log, (std::vector<std::string>{"destroy C", "destroy D"}));
}

TEST(QvTypedGroupTest, TheLimitIsTheMagnitudeOfTheSizeGiven) {
    // The magnitude of INT_MIN does not fit in 32 bits; it stands as the largest limit.
    const int cases[][2] = {{0, 0}, {3, 3}, {-3, 3}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    for (const auto& c : cases) {
        Group made(c[0]);
        EXPECT_EQ(made.maxSize, c[1]) << c[0];
        Group set;
        set.add(std::make_shared<QvBasic>());
        set.add(std::make_shared<QvBasic>());
        EXPECT_EQ(set.set_maxSize(c[0]), c[1]) << c[0];
        // A limit of 0 means no limit and cuts nothing, and the other limits are all above two, so
        // both members stay in each case.
        EXPECT_EQ(set.length, c[1] == 0 || c[1] > 2 ? 2 : c[1]) << c[0];
    }
}

TEST(QvTypedGroupTest, FullGroupRecyclesInRotationAndAnEmptyMarkerSlotGivesNull) {
    std::vector<std::string> log;
    Group group(3);
    for (const char* n : {"A", "B", "C"}) group.add(std::make_shared<Named>(n, &log));
    group.members[1]->kill();
    std::vector<std::string> handed;
    // A group at its limit hands out its slots in turn, whether the member is dead or not: A is
    // alive and still comes first. The fourth call wraps round to slot 0.
    for (int i = 0; i < 4; ++i) handed.push_back(static_cast<Named&>(*group.recycle()).name);
    EXPECT_EQ(handed, (std::vector<std::string>{"A", "B", "C", "A"}));
    EXPECT_TRUE(group.members[1]->exists);  // revived on the way out
    // The slot is emptied but still counts, so the group stays full and keeps rotating. The marker
    // stands at slot 1 after four calls, which gives B next and then the empty slot.
    group.remove(group.members[2]);
    EXPECT_EQ(group.recycle(), group.members[1]);
    EXPECT_EQ(group.recycle(), nullptr);  // slot 2 is empty
}

TEST(QvTypedGroupTest, RecycleOfAnUnlimitedGroupRevivesAMemberOfTheClassOrMakesOne) {
    Group group;
    auto dead = group.add(std::make_shared<QvBasic>());
    dead->kill();
    EXPECT_EQ(group.recycle(&QvBasic::staticClass()), dead);
    EXPECT_TRUE(dead->exists);
    // The first member exists again after the call above, so there is none to revive; the group
    // makes a new one and adds it, which brings the length to 2.
    Basic made = group.recycle(&QvBasic::staticClass());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, dead);
    EXPECT_EQ(group.length, 2);
    // With no limit to rotate within, no class to build from and no dead member, recycle has
    // nothing to give.
    EXPECT_EQ(group.recycle(), nullptr);
}

TEST(QvTypedGroupTest, CountsAnswerMinusOneWithoutMembers) {
    Group group;
    EXPECT_EQ(group.countLiving(), -1);
    auto a = group.add(std::make_shared<QvBasic>());
    a->kill();
    // Zero now means that there are members but none is alive, as opposed to -1 for no members at
    // all.
    EXPECT_EQ(group.countLiving(), 0);
    EXPECT_EQ(group.countDead(), 1);
    group.remove(a);
    EXPECT_EQ(group.countDead(), -1);  // only an empty slot left
}

TEST(QvTypedGroupTest, InsertRemoveAndAddSlots) {
    std::vector<std::string> log;
    Group group;
    auto a = group.add(std::make_shared<Named>("A", &log));
    auto b = group.add(std::make_shared<Named>("B", &log));
    group.insert(-3, std::make_shared<Named>("N", &log));  // a negative position counts as 0
    EXPECT_EQ(names(group), (std::vector<std::string>{"N", "A", "B"}));
    // A plain remove leaves a hole, so B keeps its index. The next add fills that hole instead of
    // appending, and only the splice further down shortens the list.
    group.remove(a);
    EXPECT_EQ(names(group), (std::vector<std::string>{"N", "null", "B"}));
    group.add(std::make_shared<Named>("F", &log));
    EXPECT_EQ(names(group), (std::vector<std::string>{"N", "F", "B"}));
    group.remove(b, true);
    EXPECT_EQ(group.length, 2);
}

TEST(QvTypedGroupTest, ClearReportsEverySlotOnlyOnceTheSignalExists) {
    Group group;
    group.add(std::make_shared<QvBasic>());
    // Nobody has asked for the removal signal yet, so clear has to work without one.
    group.clear();
    auto a = group.add(std::make_shared<QvBasic>());
    group.add(std::make_shared<QvBasic>());
    group.remove(a);
    std::vector<bool> reported;
    // A callback on this signal must accept null. Slot 0 was emptied before the connection, so
    // clear reports null for it and then the member in slot 1.
    group.get_memberRemoved()->add(
        runtime::Callback<void(Basic)>([&](Basic m) { reported.push_back(m != nullptr); }));
    group.clear();
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    EXPECT_EQ(group.length, 0);
    EXPECT_TRUE(group.members.empty());
}

TEST(QvTypedGroupTest, SpliceDuringUpdateSkipsTheNextMemberAndAppendsRunAtOnce) {
    std::vector<std::string> log;
    Group group;
    auto a = std::make_shared<Named>("A", &log);
    auto b = std::make_shared<Named>("B", &log);
    auto c = std::make_shared<Named>("C", &log);
    group.add(a);
    group.add(b);
    group.add(c);
    // Splicing A out of index 0 moves B to 0 and C to 1. The walk goes on at index 1, so B gets no
    // update this time.
    a->onUpdate = [&] { group.remove(a, true); };
    // Only B and C are left by now, so D lands at index 2. The walk checks the current length at
    // each step and therefore reaches D in the same pass.
    c->onUpdate = [&] {
        if (group.length == 2) group.add(std::make_shared<Named>("D", &log));
    };
    group.update(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"update A", "update C", "update D"}));
}

TEST(QvTypedContainerTest, AMemberLeavingInItsOwnUpdateLivesUntilTheWalkEnds) {
    // The container holds the only reference; the member goes on using itself after it left.
    struct Row {
        const char* name;
        std::function<void(BasicContainer&, Named&)> leave;
        // B is updated only where it keeps its slot. Destroying or replacing A leaves B at index
        // 1, a splice moves it to 0 where the walk has already been, and clear removes it.
        std::vector<std::string> log;
    };
    const std::vector<Row> rows{
        {"destroy", [](BasicContainer&, Named& m) { m.destroy(); }, {"update A", "destroy A", "alive", "update B"}},
        {"spliced out", [](BasicContainer& c, Named&) { c.remove(c.members[0], true); }, {"update A", "alive"}},
        {"replaced", [&](BasicContainer& c, Named&) { c.replace(c.members[0], std::make_shared<QvBasic>()); },
         {"update A", "alive", "update B"}},
        {"cleared", [](BasicContainer& c, Named&) { c.clear(); }, {"update A", "alive"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> log;
        BasicContainer box;
        std::weak_ptr<QvBasic> left;
        {
            auto a = std::make_shared<Named>("A", &log);
            box.add(a);
            box.add(std::make_shared<Named>("B", &log));
            left = a;
            // A raw pointer on purpose: a shared one stored in the member's own callback would
            // keep the member alive for good and spoil both checks on its lifetime.
            Named* self = a.get();
            a->onUpdate = [&, self] {
                row.leave(box, *self);
                self->y = 1;
                // The block's own reference to A is gone when this runs, so "alive" shows that the
                // container itself holds on to the member during the walk. After update returns
                // that hold must be dropped, as the check below the log shows.
                log.push_back(left.expired() ? "freed" : "alive");
            };
        }
        box.update(0.1);
        EXPECT_EQ(log, row.log);
        EXPECT_TRUE(left.expired());
    }
}

TEST(QvTypedGroupTest, DrawPutsTheGroupCamerasInPlaceAndBack) {
    auto defaults = std::make_shared<QvCameraList>();
    auto own = std::make_shared<QvCameraList>();
    QvCamera::_defaultCameras = defaults;
    std::shared_ptr<QvCameraList> seen;
    class Probe : public QvBasic {
    public:
        explicit Probe(std::shared_ptr<QvCameraList>* seen) : seen(seen) {}
        // Notes the list in force while a member is being drawn, as the group has put its own back
        // in order by the time draw returns.
        void draw() override { *seen = QvCamera::_defaultCameras; }
        std::shared_ptr<QvCameraList>* seen;
    };
    Group group;
    group.add(std::make_shared<Probe>(&seen));
    group._cameras = own;
    group.draw();
    EXPECT_EQ(seen, own);
    EXPECT_EQ(QvCamera::_defaultCameras, defaults);
    // The list is static and would otherwise carry over into later tests.
    QvCamera::_defaultCameras = nullptr;
}

TEST(QvTypedGroupTest, SortIsStableAndTheIteratorStopsAtItsLength) {
    std::vector<std::string> log;
    Group group;
    // Two pairs of equal keys make stability visible: B must stay ahead of D at 1, and A ahead of
    // C at 2.
    for (auto [n, y] : {std::pair{"A", 2.0}, {"B", 1.0}, {"C", 2.0}, {"D", 1.0}}) {
        auto m = std::make_shared<Named>(n, &log);
        m->y = y;
        group.add(m);
    }
    group.sort([](int order, const Basic& a, const Basic& b) {
        return util::QvSort::byValues(order, static_cast<Named&>(*a).y, static_cast<Named&>(*b).y);
    });
    EXPECT_EQ(names(group), (std::vector<std::string>{"B", "D", "A", "C"}));
    // The iterator takes the length of 4 when it is made, so E, added afterwards, is not walked. D
    // is left out by the filter.
    auto it = group.iterator([](const Basic& m) { return static_cast<Named&>(*m).name != "D"; });
    group.add(std::make_shared<Named>("E", &log));
    std::vector<std::string> walked;
    while (it.hasNext()) walked.push_back(static_cast<Named&>(*it.next()).name);
    EXPECT_EQ(walked, (std::vector<std::string>{"B", "A", "C"}));
}

TEST(QvTypedGroupTest, DestroyedGroupDestroysFirstToLastAndActsEmpty) {
    std::vector<std::string> log;
    Group group;
    auto a = group.add(std::make_shared<Named>("A", &log));
    auto b = group.add(std::make_shared<Named>("B", &log));
    group.add(std::make_shared<Named>("C", &log));
    // Leaves a hole in the middle, which destroy has to step over without logging or failing.
    group.remove(b);
    group.destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy A", "destroy C"}));
    // After destroy the calls answer as an empty group would, with null or -1, and add refuses the
    // member.
    EXPECT_EQ(group.remove(a), nullptr);
    EXPECT_EQ(group.add(a), nullptr);
    EXPECT_EQ(group.countLiving(), -1);
    EXPECT_EQ(group.getFirstExisting(), nullptr);
}

TEST(QvTypedContainerTest, MovingAMemberEmptiesItsOldSlotBeforeTheNewAddition) {
    BasicContainer a;
    BasicContainer b;
    std::vector<std::string> events;
    a.get_memberRemoved()->add(runtime::Callback<void(Basic)>([&](Basic) { events.push_back("A removed"); }));
    // When this runs, the link must already point to the new container, so a listener can rely on
    // it.
    b.get_memberAdded()->add(runtime::Callback<void(Basic)>(
        [&](Basic m) { events.push_back(m->container == &b ? "B added, linked" : "B added, unlinked"); }));
    auto member = a.add(std::make_shared<QvBasic>());
    a.add(std::make_shared<QvBasic>());
    b.add(member);
    EXPECT_EQ(events, (std::vector<std::string>{"A removed", "B added, linked"}));
    // The old container only empties the slot and keeps its length, so its other member stays at
    // index 1.
    EXPECT_EQ(a.length, 2);
    EXPECT_EQ(a.members[0], nullptr);
    EXPECT_EQ(member->container, &b);
}

TEST(QvTypedContainerTest, DestroyEmptiesTheSlotAndClearUnlinksWithoutTheSignal) {
    BasicContainer box;
    auto a = box.add(std::make_shared<QvBasic>());
    auto b = box.add(std::make_shared<QvBasic>());
    // The member uses its link to have its slot emptied. The slot stays, so the length is still 2.
    a->destroy();
    EXPECT_EQ(box.length, 2);
    EXPECT_EQ(box.members[0], nullptr);
    EXPECT_EQ(a->container, nullptr);
    // No one has asked for the removal signal here, so the unlinking must not depend on it.
    box.clear();
    EXPECT_EQ(b->container, nullptr);
    box.add(b);  // a stale link would empty the slot just filled
    EXPECT_EQ(box.members[0], b);
}

TEST(QvTypedContainerTest, MembersOutlivingADroppedContainerAreUnlinked) {
    auto member = std::make_shared<QvBasic>();
    {
        BasicContainer box;
        box.add(member);
        EXPECT_EQ(member->container, &box);
    }
    EXPECT_EQ(member->container, nullptr);
    member->destroy();  // must not reach the container that is gone
    EXPECT_FALSE(member->exists);
}
