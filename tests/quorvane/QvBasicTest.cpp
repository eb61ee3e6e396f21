/*
 * Checks how QvBasic counts its objects, switches its flags, finds its cameras and leaves its
 * container. One subclass logs the setters as they run, and another owns members the way a group
 * does. An object with no camera list of its own falls back to its container's list or to the
 * static default list, depending on the getter called. That default list and QvG::camera are
 * shared by the whole process, so the fixture saves both before a test and restores them after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "quorvane/IQvBasic.h"
#include "quorvane/QvBasic.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"

namespace {

using quorvane::QvBasic;
using quorvane::QvCamera;
using quorvane::QvCameraList;

static_assert(quorvane::IQvBasic<QvBasic>);

// The overrides log before they forward, so the log holds the order of the calls while the base
// still changes the flags.
struct Recording : QvBasic {
    std::vector<std::string> log;
    bool set_alive(bool v) override {
        log.push_back("alive");
        return QvBasic::set_alive(v);
    }
    bool set_exists(bool v) override {
        log.push_back("exists");
        return QvBasic::set_exists(v);
    }
};

// A container as the groups hold their members: the list owns them, the link does not.
struct Container : QvBasic, quorvane::group::IQvContainer {
    std::vector<std::shared_ptr<QvBasic>> members;
    // The list shares ownership, while the member gets only a bare pointer back. The container
    // must therefore outlive the link or clear it.
    void hold(const std::shared_ptr<QvBasic>& member) {
        members.push_back(member);
        member->container = this;
    }
    // The link is cleared before the erase, because erasing invalidates the iterator and may drop
    // the last owner of the member. A member that is not in the list changes nothing.
    void removeMember(QvBasic& member) override {
        auto it = std::find_if(members.begin(), members.end(), [&](auto& m) { return m.get() == &member; });
        if (it == members.end()) return;
        (*it)->container = nullptr;
        members.erase(it);
    }
    std::shared_ptr<QvCameraList> containerCameras() override { return getCameras(); }
};

class QvBasicTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDefaults = QvCamera::_defaultCameras;
        savedCamera = quorvane::QvG::camera;
    }
    void TearDown() override {
        QvCamera::_defaultCameras = savedDefaults;
        quorvane::QvG::camera = savedCamera;
    }
    std::shared_ptr<QvCameraList> savedDefaults;
    std::shared_ptr<QvCamera> savedCamera;
};

TEST_F(QvBasicTest, IdsCountEveryConstruction) {
    // The counter runs across the whole process, so the expected IDs are relative to its value
    // here. A subclass object takes one number like any other.
    int first = QvBasic::idEnumerator;
    QvBasic a;
    Recording b;
    QvBasic c;
    EXPECT_EQ(a.ID, first);
    EXPECT_EQ(b.ID, first + 1);
    EXPECT_EQ(c.ID, first + 2);
    EXPECT_EQ(QvBasic::idEnumerator, first + 3);
    EXPECT_TRUE(a.active && a.visible && a.alive && a.exists);
    EXPECT_EQ(a.quorvaneType, QvBasic::BASIC_KIND);
}

TEST_F(QvBasicTest, KillAndReviveRunTheSettersAliveFirst) {
    Recording r;
    EXPECT_TRUE(r.log.empty());
    r.kill();
    EXPECT_FALSE(r.alive);
    EXPECT_FALSE(r.exists);
    EXPECT_TRUE(r.active && r.visible);
    r.revive();
    EXPECT_TRUE(r.alive && r.exists);
    EXPECT_EQ(r.log, (std::vector<std::string>{"alive", "exists", "alive", "exists"}));
}

TEST_F(QvBasicTest, CameraListsAreShared) {
    auto c1 = std::make_shared<QvCamera>(), c2 = std::make_shared<QvCamera>(),
         c3 = std::make_shared<QvCamera>();
    auto other = std::make_shared<QvCamera>();
    QvBasic a, b;
    auto list = std::make_shared<QvCameraList>(QvCameraList{c1, c2, c3});
    a.set_cameras(list);
    b.set_cameras(list);
    a.set_camera(other);
    // set_camera replaces the first entry inside the shared list and makes no copy, which is why b
    // sees the new camera too.
    EXPECT_EQ(*list, (QvCameraList{other, c2, c3}));
    EXPECT_EQ(b.get_camera(), other);

    QvBasic e;
    e.set_cameras(std::make_shared<QvCameraList>());
    e.set_camera(c1);
    EXPECT_EQ(e.get_cameras()->size(), 1u);

    // With no list at all, set_camera has to make one. The empty list above gets its first entry
    // instead.
    QvBasic fresh;
    fresh.set_camera(c2);
    EXPECT_EQ(*fresh._cameras, (QvCameraList{c2}));
}

TEST_F(QvBasicTest, DefaultCamerasAndTheContainer) {
    auto main = std::make_shared<QvCamera>(), groupCamera = std::make_shared<QvCamera>();
    QvCamera::_defaultCameras = std::make_shared<QvCameraList>(QvCameraList{main});
    quorvane::QvG::camera = main;
    auto container = std::make_shared<Container>();
    container->set_cameras(std::make_shared<QvCameraList>(QvCameraList{groupCamera}));
    auto member = std::make_shared<QvBasic>();
    container->hold(member);
    // getCameras and getDefaultCamera ask the container first, while get_cameras, get_camera and
    // getCamerasLegacy skip it and use the default list.
    EXPECT_EQ(member->getCameras()->front(), groupCamera);
    EXPECT_EQ(member->getDefaultCamera(), groupCamera);
    EXPECT_EQ(member->get_cameras()->front(), main);
    EXPECT_EQ(member->get_camera(), main);
    EXPECT_EQ(member->getCamerasLegacy()->front(), main);

    QvCamera::_defaultCameras = std::make_shared<QvCameraList>();
    QvBasic alone;
    EXPECT_EQ(alone.get_camera(), nullptr);
    EXPECT_EQ(alone.getDefaultCamera(), main);
}

TEST_F(QvBasicTest, DestroyCutsTheMemberOutAndIsHarmlessTwice) {
    auto container = std::make_shared<Container>();
    auto a = std::make_shared<QvBasic>(), b = std::make_shared<QvBasic>();
    container->hold(a);
    container->hold(b);
    a->set_camera(std::make_shared<QvCamera>());
    a->destroy();
    EXPECT_EQ(container->members, (std::vector<std::shared_ptr<QvBasic>>{b}));
    EXPECT_EQ(a->get_container(), nullptr);
    EXPECT_FALSE(a->exists);
    EXPECT_TRUE(a->alive && a->active && a->visible);
    EXPECT_EQ(a->_cameras, nullptr);
    // The first destroy already cut the link to the container, so this one finds nothing to remove
    // and b stays the single member.
    a->destroy();
    EXPECT_EQ(container->members.size(), 1u);
    a->revive();
    EXPECT_TRUE(a->exists);
}

}  // namespace
