#pragma once

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

// The mapping of the Switch Pro controller and a joined Joy-Con pair; its right face button accepts when the
// mapping decides.
class SwitchProMapping : public QvTypedGamepadMapping {
public:
    static std::shared_ptr<SwitchProMapping> make(
        std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<SwitchProMapping>(attachment);
    }

    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    QvGamepadMappedInput getMappedInput(int id) const override;
    std::optional<std::string> getInputLabel(int id) const override;

protected:
    friend class QvTypedGamepadMapping;
    SwitchProMapping() = default;
};

}  // namespace quorvane::input::gamepad::mappings
