#pragma once

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

// The mapping of the PS Vita's built-in controls; both sticks' y axes are reversed, and the triggers it lacks
// still have labels.
class PSVitaMapping : public QvTypedGamepadMapping {
public:
    static std::shared_ptr<PSVitaMapping> make(std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<PSVitaMapping>(attachment);
    }

    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    bool isAxisFlipped(int axisID) const override;
    QvGamepadMappedInput getMappedInput(int id) const override;
    std::optional<std::string> getInputLabel(int id) const override;

protected:
    friend class QvTypedGamepadMapping;
    PSVitaMapping() = default;
};

}  // namespace quorvane::input::gamepad::mappings
