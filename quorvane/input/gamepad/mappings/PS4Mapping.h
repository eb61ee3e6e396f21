#pragma once

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

// The mapping of PS4 and PS5 pads; they report motion and a pointer, though no input maps to either.
class PS4Mapping : public QvTypedGamepadMapping {
public:
    static std::shared_ptr<PS4Mapping> make(std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<PS4Mapping>(attachment);
    }

    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    QvGamepadMappedInput getMappedInput(int id) const override;
    std::optional<std::string> getInputLabel(int id) const override;

protected:
    friend class QvTypedGamepadMapping;
    PS4Mapping() = default;
};

}  // namespace quorvane::input::gamepad::mappings
