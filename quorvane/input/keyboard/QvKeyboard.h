#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "quorvane/input/QvKeyManager.h"
#include "quorvane/input/keyboard/QvKeyList.h"
#include "quorvane/system/replay/CodeValuePair.h"

namespace quorvane::input::keyboard {

// The engine's keyboard (QvG::keys): one cell per named key, the platform's odd key codes corrected
// through a table keyed by "charCode_keyCode", and replay records of the held keys.
// A key let go before any step has seen it go down (a quick tap in a slow frame, whose two events
// arrive together) is released only after the next step: that step sees it just pressed, the one
// after just released, so the tap is never lost.
class QvKeyboard : public QvKeyManager<QvKeyList> {
public:
    QvKeyboard();

    void onKeyUp(kit::events::Event& event) override;
    void onKeyDown(kit::events::Event& event) override;
    // The releases held back until a step had seen their press, then every cell's step.
    void update() override;
    // Releases every cell at once, held-back releases included.
    void reset() override;
    // The corrected code of the (charCode, keyCode) pair; the keyCode itself when it is not listed.
    int resolveKeyCode(const kit::events::KeyboardEvent& event) const override;

    // One record per held key in cell order; none when no key is down.
    std::optional<std::vector<system::replay::CodeValuePair>> record() const;
    // Writes each record's status into its cell's current (last untouched); records whose code has
    // no cell are skipped, as replay data comes from outside.
    void playback(const std::vector<system::replay::CodeValuePair>& records);

    std::unordered_map<std::string, int> _nativeCorrection;

private:
    // The cell of a key event the keyboard acts on; null when disabled or the code has no cell.
    QvInput* cellOf(kit::events::Event& event);

    // Codes of keys let go before a step saw them go down, released at the start of the step after.
    std::vector<int> _releaseAfterStep;
};

}  // namespace quorvane::input::keyboard
