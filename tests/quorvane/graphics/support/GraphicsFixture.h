#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/system/debug/log/QvLogStyle.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "runtime/Dynamic.h"

namespace qvtest {

// Messages of one log style while alive.
class LogCapture {
public:
    explicit LogCapture(std::shared_ptr<quorvane::system::debug::log::QvLogStyle> style)
        : style_(std::move(style)) {
        listener_ = [this](const runtime::Dynamic& d, const quorvane::system::debug::log::QvSourcePos&) {
            messages.push_back(d.toString());
        };
        style_->onLog->add(listener_);
    }
    ~LogCapture() { style_->onLog->remove(listener_); }

    std::vector<std::string> messages;

private:
    std::shared_ptr<quorvane::system::debug::log::QvLogStyle> style_;
    quorvane::system::debug::log::QvLogStyle::LogListener listener_;
};

// Each test starts from an empty bitmap cache in the render mode it names; the mode and the
// measured texture size are put back afterwards.
class GraphicsTest : public testing::Test {
protected:
    void SetUp() override {
        useRenderMode(true);
        quorvane::QvG::bitmap->_lastUniqueKeyIndex = 0;
    }
    void TearDown() override {
        quorvane::QvG::bitmap->reset();
        useRenderMode(true);
        quorvane::system::frontEnds::BitmapFrontEnd::_maxTextureSize = -1;
    }

    static void useRenderMode(bool tile) {
        quorvane::QvG::renderTile = tile;
        quorvane::QvG::renderBlit = !tile;
    }

    static std::shared_ptr<kit::display::BitmapData> bitmap(int w, int h, std::uint32_t fill = 0xFF336699) {
        return std::make_shared<kit::display::BitmapData>(w, h, true, fill);
    }

    // A cached graphic under a key of its own.
    static std::shared_ptr<quorvane::graphics::QvGraphic> graphic(int w, int h, const std::string& key) {
        return quorvane::graphics::QvGraphic::fromBitmapData(bitmap(w, h), false, key);
    }
};

}  // namespace qvtest
