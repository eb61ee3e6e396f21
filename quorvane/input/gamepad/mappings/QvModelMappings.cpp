/*
 * Drives nine pad models from data: each has a table naming its rows, sticks, input kind and
 * feature flags, and its constructor does nothing but pass that table on. The
 * QvTableGamepadMapping methods then answer from the table, so the models here differ in data and
 * not in code. initValues copies the sticks and flags into the base's fields, while the id, axis
 * and label queries read the table directly. A change to one model therefore belongs in its rows
 * or table, and a change to a method affects them all.
 */
#include "quorvane/input/gamepad/mappings/QvModelMappings.h"

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/LogitechID.h"
#include "quorvane/input/gamepad/id/MFiID.h"
#include "quorvane/input/gamepad/id/OUYAID.h"
#include "quorvane/input/gamepad/id/PS4ID.h"
#include "quorvane/input/gamepad/id/PSVitaID.h"
#include "quorvane/input/gamepad/id/SwitchJoyconLeftID.h"
#include "quorvane/input/gamepad/id/SwitchJoyconRightID.h"
#include "quorvane/input/gamepad/id/SwitchProID.h"
#include "quorvane/input/gamepad/id/XInputID.h"

namespace quorvane::input::gamepad::mappings {

using ID = QvGamepadInputID;
using Kind = QvGamepadMappedInput::Kind;
using LogitechRaw = id::LogitechID;
using MFiRaw = id::MFiID;
using OUYARaw = id::OUYAID;
using PS4Raw = id::PS4ID;
using PSVitaRaw = id::PSVitaID;
using SwitchJoyconLeftRaw = id::SwitchJoyconLeftID;
using SwitchJoyconRightRaw = id::SwitchJoyconRightID;
using SwitchProRaw = id::SwitchProID;
using XInputRaw = id::XInputID;

namespace {

// The raw names follow the pad's numbers, not the standard order: ONE is X, TWO is A, and SEVEN
// and EIGHT serve as the triggers. Rows without a third value carry no label of their own.
const QvTypedGamepadMapping::Row kLogitechRows[] = {
    {ID::A, LogitechRaw::TWO, "2"},
    {ID::B, LogitechRaw::THREE, "3"},
    {ID::X, LogitechRaw::ONE, "1"},
    {ID::Y, LogitechRaw::FOUR, "4"},
    {ID::LEFT_SHOULDER, LogitechRaw::FIVE, "5"},
    {ID::RIGHT_SHOULDER, LogitechRaw::SIX, "6"},
    {ID::BACK, LogitechRaw::NINE, "9"},
    {ID::START, LogitechRaw::TEN, "10"},
    {ID::LEFT_STICK_CLICK, LogitechRaw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, LogitechRaw::RIGHT_STICK_CLICK},
    {ID::GUIDE, LogitechRaw::LOGITECH, "logitech"},
    {ID::DPAD_UP, LogitechRaw::DPAD_UP},
    {ID::DPAD_DOWN, LogitechRaw::DPAD_DOWN},
    {ID::DPAD_LEFT, LogitechRaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, LogitechRaw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, LogitechRaw::SEVEN, "7"},
    {ID::RIGHT_TRIGGER, LogitechRaw::EIGHT, "8"},
};

// The table holds the addresses of the sticks, which are read when a mapping is used. Its sticks
// thus do not depend on the order in which static objects of different source files are
// initialised.
const QvGamepadModelTable kLogitech = {.rows = kLogitechRows,
                                       .leftStick = &LogitechRaw::LEFT_ANALOG_STICK,
                                       .rightStick = &LogitechRaw::RIGHT_ANALOG_STICK,
                                       .kind = Kind::LOGITECH};

// No row has a label, so a search of these rows finds no text of the model's own.
const QvTypedGamepadMapping::Row kMFiRows[] = {
    {ID::A, MFiRaw::A},
    {ID::B, MFiRaw::B},
    {ID::X, MFiRaw::X},
    {ID::Y, MFiRaw::Y},
    {ID::LEFT_SHOULDER, MFiRaw::LB},
    {ID::RIGHT_SHOULDER, MFiRaw::RB},
    {ID::BACK, MFiRaw::BACK},
    {ID::START, MFiRaw::START},
    {ID::GUIDE, MFiRaw::GUIDE},
    {ID::LEFT_STICK_CLICK, MFiRaw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, MFiRaw::RIGHT_STICK_CLICK},
    {ID::DPAD_UP, MFiRaw::DPAD_UP},
    {ID::DPAD_DOWN, MFiRaw::DPAD_DOWN},
    {ID::DPAD_LEFT, MFiRaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, MFiRaw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, MFiRaw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, MFiRaw::RIGHT_TRIGGER},
};

// Fields not named here, such as lackingLabels and flipsStickY, take the defaults declared in
// QvGamepadModelTable.
const QvGamepadModelTable kMFi = {.rows = kMFiRows,
                                  .leftStick = &MFiRaw::LEFT_ANALOG_STICK,
                                  .rightStick = &MFiRaw::RIGHT_ANALOG_STICK,
                                  .kind = Kind::MFI};

// There are no rows for BACK and START. Raw A is the standard B, and the standard A is raw O.
const QvTypedGamepadMapping::Row kOUYARows[] = {
    {ID::A, OUYARaw::O, "o"},
    {ID::B, OUYARaw::A, "a"},
    {ID::X, OUYARaw::U, "u"},
    {ID::Y, OUYARaw::Y, "y"},
    {ID::LEFT_SHOULDER, OUYARaw::LB},
    {ID::RIGHT_SHOULDER, OUYARaw::RB},
    {ID::LEFT_STICK_CLICK, OUYARaw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, OUYARaw::RIGHT_STICK_CLICK},
    {ID::GUIDE, OUYARaw::HOME, "home"},
    {ID::DPAD_UP, OUYARaw::DPAD_UP},
    {ID::DPAD_DOWN, OUYARaw::DPAD_DOWN},
    {ID::DPAD_LEFT, OUYARaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, OUYARaw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, OUYARaw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, OUYARaw::RIGHT_TRIGGER},
};

// The kind must belong to the same model as the rows, since getMappedInput joins it to a raw id
// taken from them.
const QvGamepadModelTable kOUYA = {.rows = kOUYARows,
                                   .leftStick = &OUYARaw::LEFT_ANALOG_STICK,
                                   .rightStick = &OUYARaw::RIGHT_ANALOG_STICK,
                                   .kind = Kind::OUYA};

// Raw X is the standard A and SQUARE the standard X, so the two X names mean different buttons.
const QvTypedGamepadMapping::Row kPS4Rows[] = {
    {ID::A, PS4Raw::X, "x"},
    {ID::B, PS4Raw::CIRCLE, "circle"},
    {ID::X, PS4Raw::SQUARE, "square"},
    {ID::Y, PS4Raw::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, PS4Raw::L1, "l1"},
    {ID::RIGHT_SHOULDER, PS4Raw::R1, "r1"},
    {ID::BACK, PS4Raw::SHARE, "share"},
    {ID::START, PS4Raw::OPTIONS, "options"},
    {ID::LEFT_STICK_CLICK, PS4Raw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, PS4Raw::RIGHT_STICK_CLICK},
    {ID::GUIDE, PS4Raw::PS, "ps"},
    {ID::DPAD_UP, PS4Raw::DPAD_UP},
    {ID::DPAD_DOWN, PS4Raw::DPAD_DOWN},
    {ID::DPAD_LEFT, PS4Raw::DPAD_LEFT},
    {ID::DPAD_RIGHT, PS4Raw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, PS4Raw::L2, "l2"},
    {ID::RIGHT_TRIGGER, PS4Raw::R2, "r2"},
};

// Both flags are stated for the model, not derived from its rows: no row maps a pointer input, yet
// supportsPointer is true.
const QvGamepadModelTable kPS4 = {.rows = kPS4Rows,
                                  .leftStick = &PS4Raw::LEFT_ANALOG_STICK,
                                  .rightStick = &PS4Raw::RIGHT_ANALOG_STICK,
                                  .kind = Kind::PS4,
                                  .supportsMotion = true,
                                  .supportsPointer = true};

// The triggers, stick clicks and GUIDE have no rows. Trigger labels are kept in a table of their
// own so that their raw value of -1 takes no part in id translation.
const QvTypedGamepadMapping::Row kPSVitaRows[] = {
    {ID::A, PSVitaRaw::X, "x"},
    {ID::B, PSVitaRaw::CIRCLE, "circle"},
    {ID::X, PSVitaRaw::SQUARE, "square"},
    {ID::Y, PSVitaRaw::TRIANGLE, "triangle"},
    {ID::LEFT_SHOULDER, PSVitaRaw::L, "l1"},
    {ID::RIGHT_SHOULDER, PSVitaRaw::R, "r1"},
    {ID::BACK, PSVitaRaw::SELECT, "select"},
    {ID::START, PSVitaRaw::START},
    {ID::DPAD_UP, PSVitaRaw::DPAD_UP},
    {ID::DPAD_DOWN, PSVitaRaw::DPAD_DOWN},
    {ID::DPAD_LEFT, PSVitaRaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, PSVitaRaw::DPAD_RIGHT},
};

// Labels of triggers the model lacks.
const QvTypedGamepadMapping::Row kTriggerLabels[] = {
    {ID::LEFT_TRIGGER, -1, "l2"},
    {ID::RIGHT_TRIGGER, -1, "r2"},
};

// The one table that names lackingLabels and flipsStickY: getInputLabel reads the first,
// isAxisFlipped the second.
const QvGamepadModelTable kPSVita = {.rows = kPSVitaRows,
                                     .leftStick = &PSVitaRaw::LEFT_ANALOG_STICK,
                                     .rightStick = &PSVitaRaw::RIGHT_ANALOG_STICK,
                                     .kind = Kind::PS_VITA,
                                     .lackingLabels = kTriggerLabels,
                                     .flipsStickY = true};

// The four direction buttons are mapped as face buttons, raw DOWN being A, so there are no D-pad
// rows. START is MINUS, and BACK and GUIDE have no row.
const QvTypedGamepadMapping::Row kSwitchJoyconLeftRows[] = {
    {ID::A, SwitchJoyconLeftRaw::DOWN, "down"},
    {ID::B, SwitchJoyconLeftRaw::RIGHT, "right"},
    {ID::X, SwitchJoyconLeftRaw::LEFT, "left"},
    {ID::Y, SwitchJoyconLeftRaw::UP, "up"},
    {ID::LEFT_SHOULDER, SwitchJoyconLeftRaw::SL, "sl"},
    {ID::RIGHT_SHOULDER, SwitchJoyconLeftRaw::SR, "sr"},
    {ID::START, SwitchJoyconLeftRaw::MINUS, "minus"},
    {ID::LEFT_STICK_CLICK, SwitchJoyconLeftRaw::LEFT_STICK_CLICK},
    {ID::LEFT_TRIGGER, SwitchJoyconLeftRaw::ZL, "zl"},
    {ID::EXTRA_0, SwitchJoyconLeftRaw::L, "l"},
};

// The model has a single stick, given as the left one; stickAt turns the null rightStick into an
// empty stick.
const QvGamepadModelTable kSwitchJoyconLeft = {.rows = kSwitchJoyconLeftRows,
                                               .leftStick = &SwitchJoyconLeftRaw::LEFT_ANALOG_STICK,
                                               .rightStick = nullptr,
                                               .kind = Kind::SWITCH_JOYCON_LEFT,
                                               .supportsMotion = true,
                                               .bottomIsAccept = false};

// Raw X is the standard B and raw B the standard X, while A and Y keep their names. ZR is the
// right trigger and no row gives a left one, the reverse of the left Joy-Con.
const QvTypedGamepadMapping::Row kSwitchJoyconRightRows[] = {
    {ID::A, SwitchJoyconRightRaw::A, "a"},
    {ID::B, SwitchJoyconRightRaw::X, "x"},
    {ID::X, SwitchJoyconRightRaw::B, "b"},
    {ID::Y, SwitchJoyconRightRaw::Y, "y"},
    {ID::LEFT_SHOULDER, SwitchJoyconRightRaw::SL, "sl"},
    {ID::RIGHT_SHOULDER, SwitchJoyconRightRaw::SR, "sr"},
    {ID::START, SwitchJoyconRightRaw::PLUS, "plus"},
    {ID::GUIDE, SwitchJoyconRightRaw::HOME, "home"},
    {ID::LEFT_STICK_CLICK, SwitchJoyconRightRaw::LEFT_STICK_CLICK},
    {ID::RIGHT_TRIGGER, SwitchJoyconRightRaw::ZR, "zr"},
    {ID::EXTRA_0, SwitchJoyconRightRaw::R, "r"},
};

// The stick counts as the left one here too, though this is the right Joy-Con, so rightStick ends
// up empty.
const QvGamepadModelTable kSwitchJoyconRight = {.rows = kSwitchJoyconRightRows,
                                                .leftStick = &SwitchJoyconRightRaw::LEFT_ANALOG_STICK,
                                                .rightStick = nullptr,
                                                .kind = Kind::SWITCH_JOYCON_RIGHT,
                                                .supportsMotion = true,
                                                .bottomIsAccept = false};

// A and B change places against the standard names, and so do X and Y: raw B is A, raw X is Y.
// CAPTURE goes to EXTRA_0.
const QvTypedGamepadMapping::Row kSwitchProRows[] = {
    {ID::A, SwitchProRaw::B, "b"},
    {ID::B, SwitchProRaw::A, "a"},
    {ID::X, SwitchProRaw::Y, "y"},
    {ID::Y, SwitchProRaw::X, "x"},
    {ID::LEFT_SHOULDER, SwitchProRaw::L, "l"},
    {ID::RIGHT_SHOULDER, SwitchProRaw::R, "r"},
    {ID::BACK, SwitchProRaw::MINUS, "minus"},
    {ID::START, SwitchProRaw::PLUS, "plus"},
    {ID::GUIDE, SwitchProRaw::HOME, "home"},
    {ID::LEFT_STICK_CLICK, SwitchProRaw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, SwitchProRaw::RIGHT_STICK_CLICK},
    {ID::DPAD_UP, SwitchProRaw::DPAD_UP},
    {ID::DPAD_DOWN, SwitchProRaw::DPAD_DOWN},
    {ID::DPAD_LEFT, SwitchProRaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, SwitchProRaw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, SwitchProRaw::ZL, "zl"},
    {ID::RIGHT_TRIGGER, SwitchProRaw::ZR, "zr"},
    {ID::EXTRA_0, SwitchProRaw::CAPTURE, "capture"},
};

// The three Switch tables are the ones that set bottomIsAccept to false by name; initValues copies
// it to the base's field.
const QvGamepadModelTable kSwitchPro = {.rows = kSwitchProRows,
                                        .leftStick = &SwitchProRaw::LEFT_ANALOG_STICK,
                                        .rightStick = &SwitchProRaw::RIGHT_ANALOG_STICK,
                                        .kind = Kind::SWITCH_PRO,
                                        .supportsMotion = true,
                                        .bottomIsAccept = false};

// The names agree with the standard ones apart from LB and RB, the shoulders.
const QvTypedGamepadMapping::Row kXInputRows[] = {
    {ID::A, XInputRaw::A},
    {ID::B, XInputRaw::B},
    {ID::X, XInputRaw::X},
    {ID::Y, XInputRaw::Y},
    {ID::LEFT_SHOULDER, XInputRaw::LB},
    {ID::RIGHT_SHOULDER, XInputRaw::RB},
    {ID::BACK, XInputRaw::BACK},
    {ID::START, XInputRaw::START},
    {ID::LEFT_STICK_CLICK, XInputRaw::LEFT_STICK_CLICK},
    {ID::RIGHT_STICK_CLICK, XInputRaw::RIGHT_STICK_CLICK},
    {ID::GUIDE, XInputRaw::GUIDE},
    {ID::DPAD_UP, XInputRaw::DPAD_UP},
    {ID::DPAD_DOWN, XInputRaw::DPAD_DOWN},
    {ID::DPAD_LEFT, XInputRaw::DPAD_LEFT},
    {ID::DPAD_RIGHT, XInputRaw::DPAD_RIGHT},
    {ID::LEFT_TRIGGER, XInputRaw::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER, XInputRaw::RIGHT_TRIGGER},
};

// Names the same four fields as the Logitech, MFi and OUYA tables, so these models differ in rows,
// sticks and kind alone.
const QvGamepadModelTable kXInput = {.rows = kXInputRows,
                                     .leftStick = &XInputRaw::LEFT_ANALOG_STICK,
                                     .rightStick = &XInputRaw::RIGHT_ANALOG_STICK,
                                     .kind = Kind::X_INPUT};

// A table's stick; the empty one where the model has none.
const QvGamepadStick& stickAt(const QvGamepadStick* stick) {
    // Static, because the function returns a reference that has to outlive the call.
    static const QvGamepadStick none;
    return stick ? *stick : none;
}

}  // namespace

// The constructors are defined here because the tables are visible in this file alone. The tables
// have static storage, so a mapping may go on using its table after construction.
LogitechMapping::LogitechMapping() : QvModelMapping(kLogitech) {}
MFiMapping::MFiMapping() : QvModelMapping(kMFi) {}
OUYAMapping::OUYAMapping() : QvModelMapping(kOUYA) {}
PS4Mapping::PS4Mapping() : QvModelMapping(kPS4) {}
PSVitaMapping::PSVitaMapping() : QvModelMapping(kPSVita) {}
SwitchJoyconLeftMapping::SwitchJoyconLeftMapping() : QvModelMapping(kSwitchJoyconLeft) {}
SwitchJoyconRightMapping::SwitchJoyconRightMapping() : QvModelMapping(kSwitchJoyconRight) {}
SwitchProMapping::SwitchProMapping() : QvModelMapping(kSwitchPro) {}
XInputMapping::XInputMapping() : QvModelMapping(kXInput) {}

// Changing the copied stick fields later does not affect getRawID, which reads the table again.
void QvTableGamepadMapping::initValues() {
    // Dereferenced without a test, so a table must set leftStick, while rightStick may be null.
    leftStick = *table.leftStick;
    rightStick = stickAt(table.rightStick);
    supportsMotion = table.supportsMotion;
    supportsPointer = table.supportsPointer;
    bottomIsAccept = table.bottomIsAccept;
}

// With the Switch Pro table, raw B comes out as A and CAPTURE as EXTRA_0.
int QvTableGamepadMapping::getID(int rawID) const { return standardID(table.rows, rawID); }

int QvTableGamepadMapping::getRawID(int id) const {
    return standardRawID(table.rows, id, *table.leftStick, stickAt(table.rightStick));
}

bool QvTableGamepadMapping::isAxisFlipped(int axisID) const {
    // Unless the table asks for the flip, no axis is compared.
    if (!table.flipsStickY) return false;
    // The right stick's address is tested first, so && stops before dereferencing a null one for a
    // single-stick model.
    return axisID == (*table.leftStick)->y || (table.rightStick && axisID == (*table.rightStick)->y);
}

QvGamepadMappedInput QvTableGamepadMapping::getMappedInput(int id) const {
    // The kind goes along because a raw id has meaning only within its own model's set of ids.
    return {table.kind, getRawID(id)};
}

std::optional<std::string> QvTableGamepadMapping::getInputLabel(int id) const {
    // Searched before the main rows: on the Vita LEFT_TRIGGER stops here with "l2", while START
    // passes on to standardLabel.
    if (const char* label = labelOfRow(table.lackingLabels, id)) return std::string(label);
    return standardLabel(table.rows, id);
}
}  // namespace quorvane::input::gamepad::mappings
