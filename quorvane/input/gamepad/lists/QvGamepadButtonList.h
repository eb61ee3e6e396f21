#pragma once

#include "quorvane/input/gamepad/lists/QvBaseGamepadList.h"

// Every input that a button list names, in the order of its id.
#define QV_GAMEPAD_BUTTON_LIST_INPUTS(ENTRY) \
    ENTRY(A)                                 \
    ENTRY(B)                                 \
    ENTRY(X)                                 \
    ENTRY(Y)                                 \
    ENTRY(LEFT_SHOULDER)                     \
    ENTRY(RIGHT_SHOULDER)                    \
    ENTRY(BACK)                              \
    ENTRY(START)                             \
    ENTRY(LEFT_STICK_CLICK)                  \
    ENTRY(RIGHT_STICK_CLICK)                 \
    ENTRY(GUIDE)                             \
    ENTRY(DPAD_UP)                           \
    ENTRY(DPAD_DOWN)                         \
    ENTRY(DPAD_LEFT)                         \
    ENTRY(DPAD_RIGHT)                        \
    ENTRY(LEFT_TRIGGER_BUTTON)               \
    ENTRY(RIGHT_TRIGGER_BUTTON)              \
    ENTRY(LEFT_TRIGGER)                      \
    ENTRY(RIGHT_TRIGGER)                     \
    ENTRY(LEFT_ANALOG_STICK)                 \
    ENTRY(RIGHT_ANALOG_STICK)                \
    ENTRY(DPAD)                              \
    ENTRY(TILT_PITCH)                        \
    ENTRY(TILT_ROLL)                         \
    ENTRY(POINTER_X)                         \
    ENTRY(POINTER_Y)                         \
    ENTRY(EXTRA_0)                           \
    ENTRY(EXTRA_1)                           \
    ENTRY(EXTRA_2)                           \
    ENTRY(EXTRA_3)                           \
    ENTRY(LEFT_STICK_DIGITAL_UP)             \
    ENTRY(LEFT_STICK_DIGITAL_RIGHT)          \
    ENTRY(LEFT_STICK_DIGITAL_DOWN)           \
    ENTRY(LEFT_STICK_DIGITAL_LEFT)           \
    ENTRY(RIGHT_STICK_DIGITAL_UP)            \
    ENTRY(RIGHT_STICK_DIGITAL_RIGHT)         \
    ENTRY(RIGHT_STICK_DIGITAL_DOWN)          \
    ENTRY(RIGHT_STICK_DIGITAL_LEFT)          \
    ENTRY(ACCEPT)                            \
    ENTRY(CANCEL)

namespace quorvane::input::gamepad::lists {

// One status question per named input: whether the cell at the input's raw id (through the
// controller's mapping) has the list's status. An input the model lacks is never in any status.
class QvGamepadButtonList : public QvBaseGamepadList {
public:
    QvGamepadButtonList(QvInputStatus status, QvGamepad* gamepad) : QvBaseGamepadList(status, gamepad) {}

#define QV_GAMEPAD_BUTTON_GETTER(name) bool get_##name() const;
    QV_GAMEPAD_BUTTON_LIST_INPUTS(QV_GAMEPAD_BUTTON_GETTER)
#undef QV_GAMEPAD_BUTTON_GETTER
};

}  // namespace quorvane::input::gamepad::lists
