#pragma once

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

// The mapping of XInput pads, and every pad whose model is unknown.
class XInputMapping : public QvTypedGamepadMapping {
public:
    static std::shared_ptr<XInputMapping> make(std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<XInputMapping>(attachment);
    }

    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    QvGamepadMappedInput getMappedInput(int id) const override;

protected:
    friend class QvTypedGamepadMapping;
    XInputMapping() = default;
};

}  // namespace quorvane::input::gamepad::mappings
