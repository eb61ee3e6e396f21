/*
 * Tests the index logic and signals of the base path apart from any real movement. Walker replaces
 * the arrival test with a flag, so each update on a running path counts as one arrival and moves
 * the pair of current and next index one step on. The tests compare those pairs and the logged
 * order of signals, then cover finished, destroyed and empty paths and the base class's own
 * arrival test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/QvObject.h"
#include "quorvane/math/QvBasePoint.h"
#include "quorvane/path/QvBasePath.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/util/QvPool.h"
#include "tests/quorvane/SpriteFixture.h"

using quorvane::QvObject;
using quorvane::math::QvBasePoint;
using quorvane::path::QvPathDirection;
using quorvane::path::QvPathLoopKind;

namespace {
using Base = quorvane::path::QvTypedBasePath<QvBasePoint, QvObject>;

// A walker whose target arrives whenever the test says so, logging the signals in order.
class Walker : public Base {
public:
    // Builds the nodes itself and then attaches the listeners, so signals sent while Base is being
    // constructed are not in the log.
    Walker(int nodeCount, QvObject* target, QvPathDirection direction = QvPathDirection::FORWARD)
        : Base(makeNodes(nodeCount), target, direction) {
        onEndReached->add(Signal::Listener([this](Base*) { log.push_back("end"); }));
        onNodeReached->add(Signal::Listener([this](Base*) { log.push_back("node"); }));
        onFinish->add(Signal::Listener([this](Base*) { log.push_back("finish"); }));
    }
    // Gives the nodes back to the pool. After a test that has already called destroy this is a
    // second call, so destroy must tolerate being repeated.
    ~Walker() override { destroy(); }
    bool isTargetAtNext(double) override { return arrives; }
    void updateTarget(double) override { ++steered; }

    // The nodes lie at (0, 0), (1, 0) and so on, but Walker ignores positions when it decides on
    // arrival.
    static std::shared_ptr<NodeList> makeNodes(int count) {
        auto nodes = std::make_shared<NodeList>();
        for (int i = 0; i < count; ++i) nodes->push_back(QvBasePoint::get(i, 0));
        return nodes;
    }
    std::pair<int, int> indices() const { return {currentIndex, nextIndex}; }

    bool arrives = true;
    int steered = 0;
    std::vector<std::string> log;
};
}  // namespace

class QvBasePathTest : public ::testing::Test {
protected:
    // Walkers hold this object as a raw pointer; as a fixture member it outlives those declared
    // inside a test.
    std::shared_ptr<QvObject> target = QvObject::make();
};

// Each case lists the (current, next) pairs. Turning on four nodes goes from {2, 3} to {3, 2},
// wrapping goes to {3, 0}, and stopping gives a next index of -1. A single node wraps onto itself
// but finishes at once under the other two kinds.
TEST_F(QvBasePathTest, IndicesWalkByLoopKindAndDirection) {
    struct Case {
        const char* name;
        int nodes;
        int loop;
        QvPathDirection direction;
        std::vector<std::pair<int, int>> walk;  // after restart, then after each arrival
    };
    const auto F = QvPathDirection::FORWARD;
    const auto B = QvPathDirection::BACKWARD;
    for (const Case& c : {
             Case{"turn",
                  4,
                  QvPathLoopKind::TURN_AT_ENDS,
                  F,
                  {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {2, 1}, {1, 0}, {0, 1}}},
             Case{"wrap", 4, QvPathLoopKind::WRAP_AROUND, F, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 1}}},
             Case{"wrap backwards", 3, QvPathLoopKind::WRAP_AROUND, B, {{2, 1}, {1, 0}, {0, 2}}},
             Case{"stop", 3, QvPathLoopKind::STOP_AT_END, F, {{0, 1}, {1, 2}, {2, -1}}},
             Case{"stop backwards", 3, QvPathLoopKind::STOP_AT_END, B, {{2, 1}, {1, 0}, {0, -1}}},
             Case{"two nodes turning", 2, QvPathLoopKind::TURN_AT_ENDS, F, {{0, 1}, {1, 0}, {0, 1}}},
             Case{"loop type 5 wraps", 3, 5, F, {{0, 1}, {1, 2}, {2, 0}}},
             Case{"one node wraps", 1, QvPathLoopKind::WRAP_AROUND, F, {{0, 0}, {0, 0}}},
             Case{"one node stops", 1, QvPathLoopKind::STOP_AT_END, F, {{0, -1}}},
             Case{"one node turns", 1, QvPathLoopKind::TURN_AT_ENDS, F, {{0, -1}}},
         }) {
        SCOPED_TRACE(c.name);
        // Built without a target so that nothing starts yet; the target and loop type are in place
        // before restart sets the first pair.
        Walker w(c.nodes, nullptr, c.direction);
        w.target = target.get();
        w.loopType = c.loop;
        w.restart();
        std::vector<std::pair<int, int>> seen{w.indices()};
        for (std::size_t i = 1; i < c.walk.size(); ++i) {
            w.update(0.1);
            seen.push_back(w.indices());
        }
        EXPECT_EQ(seen, c.walk);
    }
}

TEST_F(QvBasePathTest, ArrivalAtTheLastNodeSignalsEndThenNodeThenFinish) {
    Walker w(3, target.get());
    w.loopType = QvPathLoopKind::STOP_AT_END;
    w.restart();
    w.update(0.1);
    // Drops the signals of the start and of the first arrival, so the log holds just those of the
    // last node.
    w.log.clear();
    int steered = w.steered;
    w.update(0.1);
    EXPECT_EQ(w.log, (std::vector<std::string>{"end", "node", "finish"}));
    EXPECT_EQ(w.get_current(), (*w.nodes)[2]);
    EXPECT_EQ(w.get_next(), nullptr);
    EXPECT_EQ(w.steered, steered);  // not moved in the update that finishes
    EXPECT_TRUE(w.get_finished());
}

TEST_F(QvBasePathTest, StartingOnAnEndInTheTravelDirectionReachesItAtOnce) {
    Walker w(3, target.get());
    w.log.clear();
    // Node 2 is the last one going forwards, so the end is signalled without an update and without
    // a node signal. The path still goes on to index 0, since it wraps unless told otherwise.
    w.startAt(2);
    EXPECT_EQ(w.log, (std::vector<std::string>{"end"}));
    EXPECT_EQ(w.nextIndex, 0);
}

// Plain signed addition past INT_MAX is undefined in C++, so the step has to wrap explicitly.
// Neither start sends a signal, because no node exists at such an index.
TEST_F(QvBasePathTest, AnIndexOutsideTheListStepsWithWrappingIntegers) {
    Walker w(3, target.get());
    w.log.clear();
    w.startAt(INT_MAX);  // forwards: one past it wraps to INT_MIN, which leaves the path finished
    EXPECT_EQ(w.indices(), std::make_pair(INT_MAX, INT_MIN));
    EXPECT_EQ(w.get_current(), nullptr);
    EXPECT_TRUE(w.get_finished());
    w.direction = QvPathDirection::BACKWARD;
    w.startAt(INT_MIN);
    EXPECT_EQ(w.indices(), std::make_pair(INT_MIN, INT_MAX));
    EXPECT_EQ(w.get_next(), nullptr);
    EXPECT_TRUE(w.log.empty());
}

TEST_F(QvBasePathTest, WithoutTargetOrNodesNothingStarts) {
    // Having nodes is not enough: without a target the path stays finished, has no current node
    // and ignores updates.
    Walker noTarget(3, nullptr);
    EXPECT_TRUE(noTarget.get_finished());
    EXPECT_EQ(noTarget.get_current(), nullptr);
    noTarget.update(0.1);
    EXPECT_TRUE(noTarget.log.empty());
    Base none;
    EXPECT_EQ(none.get_totalNodes(), 0);
    EXPECT_EQ(none.get_next(), nullptr);
}

TEST_F(QvBasePathTest, AdvancingAFinishedPathOnlyWarns) {
    // Created before the path, so it catches each warning from restart onwards. The single node
    // with STOP_AT_END is finished at once, and advance must leave the index at 0.
    LogCapture warnings{quorvane::QvG::log->styles->warning};
    Walker w(1, target.get());
    w.loopType = QvPathLoopKind::STOP_AT_END;
    w.restart();
    w.advance();
    EXPECT_EQ(warnings.messages, (std::vector<std::string>{"Cannot advance after path is finished"}));
    EXPECT_EQ(w.currentIndex, 0);
}

TEST_F(QvBasePathTest, DestroyPutsTheNodesBackAndKeepsAllButTheEndListeners) {
    Walker w(3, target.get());
    // Counted after the walker took its three nodes, so destroy must raise the number by exactly
    // 3.
    int spares = QvBasePoint::pool().get_length();
    w.destroy();
    EXPECT_EQ(QvBasePoint::pool().get_length(), spares + 3);
    EXPECT_EQ(w.get_totalNodes(), 0);
    EXPECT_TRUE(w.onEndReached->handlers.empty());
    EXPECT_EQ(w.onNodeReached->handlers.size(), 1u);
    EXPECT_EQ(w.onFinish->handlers.size(), 1u);
    // Neither call may fail or bring back a node once the list is empty.
    w.update(0.1);
    w.advance();
    EXPECT_EQ(w.get_current(), nullptr);
}

TEST_F(QvBasePathTest, CamerasComeFromTheTargetOrTheDefaults) {
    Base alone;
    // Both comparisons are on the list pointer, so the very same list is expected, not an equal
    // copy.
    EXPECT_EQ(alone.getCameras(), quorvane::QvCamera::_defaultCameras);
    auto own = std::make_shared<quorvane::QvCameraList>();
    target->set_cameras(own);
    Walker w(2, target.get());
    EXPECT_EQ(w.getCameras(), own);
}

TEST_F(QvBasePathTest, TheBaseArrivalTestMustBeOverridden) {
    Base base(Walker::makeNodes(2), target.get());
    try {
        base.update(0.1);
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "isTargetAtNext is not implemented");
    }
    // A plain Base has no destructor like Walker's that calls destroy, so the test does it.
    base.destroy();
}
