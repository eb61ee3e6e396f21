#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/text/Font.h"
#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"
#include "quorvane/text/QvInputText.h"
#include "quorvane/text/QvInputTextManager.h"
#include "quorvane/text/QvText.h"

namespace quorvane::text::testbed {

// The fixture font: DejaVu Sans Mono, every advance 771/64 pixels at size 20.
inline const char* kMono = "DejaVu Sans Mono";
inline constexpr double kAdvance = 771.0 / 64.0;

inline void registerMono() {
    static const bool done = [] {
        kit::text::Font::registerFont(
            kit::text::Font::fromFile(std::string(QV_TEST_DATA) + "/fonts/DejaVuSansMono.ttf"));
        return true;
    }();
    (void)done;
}

// Collects the texts the error style receives while it lives.
struct ErrorLog {
    using Style = std::shared_ptr<system::debug::log::QvLogStyle>;
    using Listener = system::debug::log::QvLogStyle::LogListener;
    std::vector<std::string> messages;
    Style style = QvG::log->styles->error;
    Listener listener = [this](const runtime::Dynamic& d, const system::debug::log::QvSourcePos&) {
        messages.push_back(d.toString());
    };
    ErrorLog() { style->onLog->add(listener); }
    ~ErrorLog() { style->onLog->remove(listener); }
};

// Texts and input texts in the mono font at size 20, in tile rendering, each destroyed at the end;
// input texts register with a manager of the test's own.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerMono();
        QvG::renderTile = true;
        QvG::renderBlit = false;
    }
    void TearDown() override {
        for (auto& t : texts) t->destroy();
        texts.clear();
        manager->destroy();
    }

    std::shared_ptr<QvText> makeText(const std::string& value = "", double fieldWidth = 0) {
        auto t = QvText::make(0, 0, fieldWidth, value, 20);
        t->set_font(std::string(kMono));
        texts.push_back(t);
        return t;
    }
    std::shared_ptr<QvInputText> makeInput(const std::string& value = "", double fieldWidth = 0,
                                           util::QvColor background = 0) {
        auto t = QvInputText::make(0, 0, fieldWidth, value, 20, static_cast<int>(0xFF000000u), background,
                                   true, manager);
        t->set_font(std::string(kMono));
        texts.push_back(t);
        return t;
    }

    ErrorLog errors;
    std::shared_ptr<QvInputTextManager> manager = std::make_shared<QvInputTextManager>();
    std::vector<std::shared_ptr<QvText>> texts;
};

}  // namespace quorvane::text::testbed
