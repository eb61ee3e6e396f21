/*
 * Hooks a listener into the warning log style for the lifetime of one object, adding it in the
 * constructor and removing the same one in the destructor.
 */
#pragma once

#include <string>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/system/debug/log/QvLogStyle.h"
#include "quorvane/system/frontEnds/LogFrontEnd.h"
#include "quorvane/system/frontEnds/QvLogStylesList.h"

namespace quorvane::test {

// Collects the texts and positions of warnings while it lives.
class WarningCapture {
public:
    using Pos = system::debug::log::QvSourcePos;
    WarningCapture()
        : listener([this](const runtime::Dynamic& data, const Pos& pos) {
              // Data that isn't a string is stored as an empty text, so texts[i] and positions[i]
              // describe the same warning.
              texts.push_back(data.isString() ? data.asString() : std::string());
              positions.push_back(pos);
          }) {
        QvG::log->styles->warning->onLog->add(listener);
    }
    ~WarningCapture() { QvG::log->styles->warning->onLog->remove(listener); }
    // The listener captures this, so a copied one would still write into the original's lists.
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    std::vector<std::string> texts;
    std::vector<Pos> positions;

private:
    runtime::Callback<void(const runtime::Dynamic&, const Pos&)> listener;
};

}  // namespace quorvane::test
