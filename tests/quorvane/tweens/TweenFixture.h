#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quorvane/tweens/QvTween.h"
#include "quorvane/tweens/QvTweenManager.h"
#include "quorvane/tweens/misc/NumTween.h"

// A manager that is also the global one, and a log of callback names in the order they ran.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        manager = quorvane::tweens::QvTweenManager::make();
        quorvane::tweens::QvTween::globalManager = manager;
    }
    void TearDown() override {
        manager->clear();
        quorvane::tweens::QvTween::globalManager = nullptr;
    }

    quorvane::tweens::QvTweenCallback logAs(std::string name) {
        return [this, name](quorvane::tweens::QvTween&) { events.push_back(name); };
    }
    // Options that log onStart, onUpdate and onComplete under a prefix.
    quorvane::tweens::QvTweenOptionSet logged(const std::string& prefix = "") {
        quorvane::tweens::QvTweenOptionSet o;
        o.onStart = logAs(prefix + "start");
        o.onUpdate = logAs(prefix + "update");
        o.onComplete = logAs(prefix + "complete");
        return o;
    }
    bool listed(const quorvane::tweens::QvTween::Ptr& t) const {
        for (auto& e : manager->_tweens)
            if (e == t) return true;
        return false;
    }

    std::shared_ptr<quorvane::tweens::QvTweenManager> manager;
    std::vector<std::string> events;
};
