/*
 * Declares the MFi mapping, which overrides the id translation but leaves labels to its base.
 */
#pragma once

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

// The mapping of MFi pads.
class MFiMapping : public QvTypedGamepadMapping {
public:
    static std::shared_ptr<MFiMapping> make(std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<MFiMapping>(attachment);
    }

    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    QvGamepadMappedInput getMappedInput(int id) const override;

protected:
    // makeMapping needs this to reach the protected constructor; outside code goes through make()
    // instead.
    friend class QvTypedGamepadMapping;
    MFiMapping() = default;
};

}  // namespace quorvane::input::gamepad::mappings
