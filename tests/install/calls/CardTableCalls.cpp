// The reference's card table: Ctrl+Z, and keys named by text.
#include <string>

#include "quorvane/QvG.h"
#include "quorvane/input/QvInputStatus.h"
#include "quorvane/input/keyboard/QvKey.h"
#include "quorvane/input/keyboard/QvKeyboard.h"

namespace cardtable {

// [keys]
// Ctrl+Z: a Control key held (CONTROL is either) and Z pressed in this step.
bool undoPressed() {
    return quorvane::QvG::keys->pressed->get_CONTROL() && quorvane::QvG::keys->justPressed->get_Z();
}

// A key named by a text, as a settings file names it ("z", "Space"): in any case, by the names of
// the list only. An unknown name answers NONE, and a check of NONE asks whether no key has the
// status, so it is caught before the check.
bool justPressedByName(const std::string& name) {
    using quorvane::input::keyboard::QvKey;
    const int code = QvKey::fromString(name);
    return code != QvKey::NONE && quorvane::QvG::keys->checkStatus(code, quorvane::input::INPUT_JUST_PRESSED);
}
// [keys]

}  // namespace cardtable
