#pragma once

namespace quorvane::input::gamepad {

/// A raw id tagged with the model family whose table it belongs to; the UNKNOWN kind carries an input
/// id instead.
class QvGamepadMappedInput {
public:
    enum class Kind {
        LOGITECH,
        MAYFLASH_WII,
        MFI,
        OUYA,
        PS4,
        PS_VITA,
        SWITCH_JOYCON_LEFT,
        SWITCH_JOYCON_RIGHT,
        SWITCH_PRO,
        WII,
        X_INPUT,
        UNKNOWN
    };

    constexpr QvGamepadMappedInput(Kind kind, int value) : kind(kind), value(value) {}

    static constexpr QvGamepadMappedInput LOGITECH(int raw) { return {Kind::LOGITECH, raw}; }
    static constexpr QvGamepadMappedInput MAYFLASH_WII(int raw) { return {Kind::MAYFLASH_WII, raw}; }
    static constexpr QvGamepadMappedInput MFI(int raw) { return {Kind::MFI, raw}; }
    static constexpr QvGamepadMappedInput OUYA(int raw) { return {Kind::OUYA, raw}; }
    static constexpr QvGamepadMappedInput PS4(int raw) { return {Kind::PS4, raw}; }
    static constexpr QvGamepadMappedInput PS_VITA(int raw) { return {Kind::PS_VITA, raw}; }
    static constexpr QvGamepadMappedInput SWITCH_JOYCON_LEFT(int raw) {
        return {Kind::SWITCH_JOYCON_LEFT, raw};
    }
    static constexpr QvGamepadMappedInput SWITCH_JOYCON_RIGHT(int raw) {
        return {Kind::SWITCH_JOYCON_RIGHT, raw};
    }
    static constexpr QvGamepadMappedInput SWITCH_PRO(int raw) { return {Kind::SWITCH_PRO, raw}; }
    static constexpr QvGamepadMappedInput WII(int raw) { return {Kind::WII, raw}; }
    static constexpr QvGamepadMappedInput X_INPUT(int raw) { return {Kind::X_INPUT, raw}; }
    static constexpr QvGamepadMappedInput UNKNOWN(int id) { return {Kind::UNKNOWN, id}; }

    friend constexpr bool operator==(const QvGamepadMappedInput&, const QvGamepadMappedInput&) = default;

    Kind kind;
    int value;
};

}  // namespace quorvane::input::gamepad
