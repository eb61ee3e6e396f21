#pragma once

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

// The mapping of a Wii remote reported directly. Raw ids, sticks, labels and motion axes follow the
// attachment the controller last set.
class WiiRemoteMapping : public QvTypedGamepadMapping {
public:
    static std::shared_ptr<WiiRemoteMapping> make(
        std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<WiiRemoteMapping>(attachment);
    }

    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    // Raw axis 4 alone, whatever the attachment.
    bool isAxisFlipped(int axisID) const override;
    // The tilt axes 2 and 3, except with the Classic Controller.
    bool isAxisForMotion(int axisID) const override;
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

    // Labels shared by both Wii mappings; an entry wins even where the attachment gives no raw id.
    static std::optional<std::string> getWiiInputLabel(int id, QvGamepadAttachment attachment);
    static std::optional<std::string> getLabelClassicController(int id);
    static std::optional<std::string> getLabelNunchuk(int id);
    static std::optional<std::string> getLabelDefault(int id);

protected:
    friend class QvTypedGamepadMapping;
    WiiRemoteMapping() = default;
};

}  // namespace quorvane::input::gamepad::mappings
