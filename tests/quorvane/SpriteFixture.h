#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/QvSprite.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"

// Collects the texts one log style receives while it lives.
struct LogCapture {
    using Listener = quorvane::system::debug::log::QvLogStyle::LogListener;
    std::vector<std::string> messages;
    std::shared_ptr<quorvane::system::debug::log::QvLogStyle> style;
    Listener listener = [this](const runtime::Dynamic& d, const quorvane::system::debug::log::QvSourcePos&) {
        messages.push_back(d.toString());
    };
    explicit LogCapture(std::shared_ptr<quorvane::system::debug::log::QvLogStyle> style)
        : style(std::move(style)) {
        this->style->onLog->add(listener);
    }
    ~LogCapture() { style->onLog->remove(listener); }
};

// Sprites in a chosen render mode, with the warnings and errors they log; the mode is put back after.
class SpriteFixture : public ::testing::Test {
protected:
    void SetUp() override { setBlit(false); }
    void TearDown() override {
        for (auto& s : sprites) s->destroy();
        setBlit(false);
    }
    static void setBlit(bool blit) {
        quorvane::QvG::renderBlit = blit;
        quorvane::QvG::renderTile = !blit;
    }
    // Kept for destruction at the end of the test.
    std::shared_ptr<quorvane::QvSprite> keep(std::shared_ptr<quorvane::QvSprite> sprite) {
        sprites.push_back(sprite);
        return sprite;
    }
    std::shared_ptr<quorvane::QvSprite> sprite(double x = 0, double y = 0) {
        return keep(quorvane::QvSprite::make(x, y));
    }
    // A bitmap whose pixel (x, y) is 0xFF000000 | x << 8 | y, so every read names its position.
    static std::shared_ptr<kit::display::BitmapData> sheet(int width, int height) {
        auto bitmap = std::make_shared<kit::display::BitmapData>(width, height, true, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap->setPixel32(x, y, 0xFF000000u | unsigned(x) << 8 | unsigned(y));
        return bitmap;
    }
    // A sprite showing a strip of square frames of a fresh sheet.
    std::shared_ptr<quorvane::QvSprite> strip(int count, int side = 16) {
        auto s = sprite();
        s->loadGraphic(sheet(count * side, side), true, side, side);
        return s;
    }

    LogCapture warnings{quorvane::QvG::log->styles->warning};
    LogCapture errors{quorvane::QvG::log->styles->error};
    std::vector<std::shared_ptr<quorvane::QvSprite>> sprites;
};
