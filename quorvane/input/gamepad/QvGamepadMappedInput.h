#pragma once

namespace quorvane::input::gamepad {

/// A raw id tagged with the model family whose table it belongs to; the UNKNOWN kind carries an input
/// id instead.
class QvGamepadMappedInput {
public:
    /// The model family a raw id belongs to, one per raw-ID table; UNKNOWN is the base mapping's, whose
    /// value is an input id. QvGamepadMappedInputTools::toModel turns a kind into its controller model.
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

    /// A value of that kind; the table mappings make theirs so, from their table's kind.
    constexpr QvGamepadMappedInput(Kind kind, int value) : kind(kind), value(value) {}

    /// A raw id of that model's table (-1 for an input the model lacks), as that model's mapping tags it
    /// in getMappedInput.
    ///@{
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
    ///@}
    /// An input id itself, as the base mapping of no model tags it.
    static constexpr QvGamepadMappedInput UNKNOWN(int id) { return {Kind::UNKNOWN, id}; }

    /// Same kind and same value.
    friend constexpr bool operator==(const QvGamepadMappedInput&, const QvGamepadMappedInput&) = default;

    /// The model family of the value.
    Kind kind;
    /// The raw id of that family's table, or for UNKNOWN the input id.
    int value;
};

}  // namespace quorvane::input::gamepad
