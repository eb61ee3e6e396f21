/*
 * Declares the mapping of a sideways left Joy-Con, which is created through make so that init has
 * set its stick and flags before a caller sees it.
 */
#pragma once

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

// The mapping of a single left Joy-Con held sideways, with one stick.
class SwitchJoyconLeftMapping : public QvTypedGamepadMapping {
public:
    static std::shared_ptr<SwitchJoyconLeftMapping> make(
        std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<SwitchJoyconLeftMapping>(attachment);
    }

    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    QvGamepadMappedInput getMappedInput(int id) const override;
    std::optional<std::string> getInputLabel(int id) const override;

protected:
    // makeMapping belongs to the base class and calls new on this type, which the protected
    // constructor permits only to a friend.
    friend class QvTypedGamepadMapping;
    SwitchJoyconLeftMapping() = default;
};

}  // namespace quorvane::input::gamepad::mappings
