/*
 * Declares a mapping that is created through make() and then used through the base's virtual
 * translation methods.
 */
#pragma once

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

// The mapping of Logitech pads, labelled by the numbers printed on them.
class LogitechMapping : public QvTypedGamepadMapping {
public:
    static std::shared_ptr<LogitechMapping> make(
        std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        // The attachment is passed on unchanged; nullopt means the caller named none.
        return makeMapping<LogitechMapping>(attachment);
    }

    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    QvGamepadMappedInput getMappedInput(int id) const override;
    std::optional<std::string> getInputLabel(int id) const override;

protected:
    // Gives the base access to the protected constructor, so that makeMapping can build the
    // object.
    friend class QvTypedGamepadMapping;
    LogitechMapping() = default;
};

}  // namespace quorvane::input::gamepad::mappings
