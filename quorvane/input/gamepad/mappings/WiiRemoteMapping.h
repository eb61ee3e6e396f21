#pragma once

#include <span>

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

/// What sets one remote model apart: a table of inputs per attachment, its sticks and flags. The
/// sticks point at the model's raw-ID class.
struct QvWiiModelTable {
    std::span<const QvTypedGamepadMapping::Row> remote;
    std::span<const QvTypedGamepadMapping::Row> nunchuk;
    std::span<const QvTypedGamepadMapping::Row> classic;
    const QvGamepadStick* remoteDpad;
    const QvGamepadStick* leftStick;
    const QvGamepadStick* rightStick;
    QvGamepadMappedInput::Kind kind;
    bool supportsMotion = false;
    bool supportsPointer = false;
};

/// A remote whose raw ids, sticks and labels follow the attachment the controller last set.
class QvWiiGamepadMapping : public QvTypedGamepadMapping {
public:
    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    /// Sets the sticks for the attachment, then stores it.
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
    explicit QvWiiGamepadMapping(const QvWiiModelTable& table) : table(table) {}

private:
    const QvWiiModelTable& table;
};

/// A remote reported directly; it reports motion.
class WiiRemoteMapping : public QvWiiGamepadMapping {
public:
    static std::shared_ptr<WiiRemoteMapping> make(
        std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<WiiRemoteMapping>(attachment);
    }

    /// Raw axis 4 alone, whatever the attachment.
    bool isAxisFlipped(int axisID) const override;
    /// The tilt axes 2 and 3, except with the two-stick attachment.
    bool isAxisForMotion(int axisID) const override;

    /// Labels shared by both remote models; an entry wins even where the attachment gives no raw id.
    static std::optional<std::string> getWiiInputLabel(int id, QvGamepadAttachment attachment);
    static std::optional<std::string> getLabelClassicController(int id);
    static std::optional<std::string> getLabelNunchuk(int id);
    static std::optional<std::string> getLabelDefault(int id);

protected:
    friend class QvTypedGamepadMapping;
    WiiRemoteMapping();
};

/// A remote seen through the PC adapter; it reports a pointer.
class MayflashWiiRemoteMapping : public QvWiiGamepadMapping {
public:
    static std::shared_ptr<MayflashWiiRemoteMapping> make(
        std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<MayflashWiiRemoteMapping>(attachment);
    }

protected:
    friend class QvTypedGamepadMapping;
    MayflashWiiRemoteMapping();
};

}  // namespace quorvane::input::gamepad::mappings
