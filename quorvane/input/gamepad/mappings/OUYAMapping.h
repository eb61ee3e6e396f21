/*
 * Declares the OUYA mapping: built by make(), then asked for ids, mapped inputs and labels through
 * the base's virtual methods.
 */
#pragma once

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

// The mapping of OUYA pads, which have no BACK and no START.
class OUYAMapping : public QvTypedGamepadMapping {
public:
    static std::shared_ptr<OUYAMapping> make(std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<OUYAMapping>(attachment);
    }

    // Being virtual, this override is reached only once the object is built; a call from a base
    // constructor would miss it.
    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    QvGamepadMappedInput getMappedInput(int id) const override;
    std::optional<std::string> getInputLabel(int id) const override;

protected:
    friend class QvTypedGamepadMapping;
    OUYAMapping() = default;
};

}  // namespace quorvane::input::gamepad::mappings
