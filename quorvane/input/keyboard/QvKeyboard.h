#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "quorvane/input/QvKeyManager.h"
#include "quorvane/input/keyboard/QvKeyList.h"
#include "quorvane/system/replay/CodeValuePair.h"

namespace quorvane::input::keyboard {

/// The engine's keyboard (QvG::keys): one cell per named key (\ref key_names), the platform's odd
/// key codes corrected through a table keyed by "charCode_keyCode", and replay records of the held
/// keys. A key without a name has no cell and is never read.
class QvKeyboard : public QvKeyManager<QvKeyList> {
public:
    QvKeyboard();

    /// Marks a key released.
    void onKeyUp(kit::events::Event& event) override { QvKeyManager::onKeyUp(event); }
    /// Marks a key pressed.
    void onKeyDown(kit::events::Event& event) override { QvKeyManager::onKeyDown(event); }
    /// The corrected code of the (charCode, keyCode) pair; the keyCode itself when it is not listed.
    int resolveKeyCode(const kit::events::KeyboardEvent& event) const override;

    /// One record per held key in cell order; none when no key is down.
    std::optional<std::vector<system::replay::CodeValuePair>> record() const;
    /// Writes each record's status into its cell's current (last untouched); records whose code has
    /// no cell are skipped, as replay data comes from outside.
    void playback(const std::vector<system::replay::CodeValuePair>& records);

    std::unordered_map<std::string, int> _nativeCorrection;
};

}  // namespace quorvane::input::keyboard
