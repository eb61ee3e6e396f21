#pragma once

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

// The mapping of a Wii remote seen through the Mayflash PC adapter. Raw ids, sticks and labels follow the
// attachment the controller last set.
class MayflashWiiRemoteMapping : public QvTypedGamepadMapping {
public:
    static std::shared_ptr<MayflashWiiRemoteMapping> make(
        std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<MayflashWiiRemoteMapping>(attachment);
    }

    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    // Sets the sticks for the attachment, then stores it.
    QvGamepadAttachment set_attachment(QvGamepadAttachment attachment) override;
    QvGamepadMappedInput getMappedInput(int id) const override;
    std::optional<std::string> getInputLabel(int id) const override;

    int getIDNunchuk(int rawID) const;
    int getIDClassicController(int rawID) const;
    int getIDDefault(int rawID) const;
    int getRawNunchuk(int id) const;
    int getRawClassicController(int id) const;
    int getRawDefault(int id) const;

protected:
    friend class QvTypedGamepadMapping;
    MayflashWiiRemoteMapping() = default;
};

}  // namespace quorvane::input::gamepad::mappings
