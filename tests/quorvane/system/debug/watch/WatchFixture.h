#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "quorvane/QvG.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"

namespace quorvane::system::debug::watch::testbed {

// A keyboard of the test's own, so a test can see it switched off and on; the debugger's precision
// at its default of 3. Both are put back after.
class WatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedKeys = QvG::keys;
        QvG::keys = std::make_shared<input::keyboard::QvKeyboard>();
        savedPrecision = QvG::debugger->precision;
        QvG::debugger->precision = 3;
    }
    void TearDown() override {
        QvG::keys = savedKeys;
        QvG::debugger->precision = savedPrecision;
    }

    std::shared_ptr<input::keyboard::QvKeyboard> savedKeys;
    int savedPrecision = 3;
};

}  // namespace quorvane::system::debug::watch::testbed
