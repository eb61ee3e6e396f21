#pragma once

#include <span>

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

/// What sets one remote model apart: a table of inputs per attachment, its sticks and flags. The
/// sticks point at the model's raw-ID class.
struct QvWiiModelTable {
    /// The inputs of the bare remote, with a Nunchuk and with a Classic Controller attached.
    ///@{
    std::span<const QvTypedGamepadMapping::Row> remote;
    std::span<const QvTypedGamepadMapping::Row> nunchuk;
    std::span<const QvTypedGamepadMapping::Row> classic;
    ///@}
    /// The remote's direction pad as a stick: leftStick while nothing is attached.
    const QvGamepadStick* remoteDpad;
    /// The attachment's stick (the Classic Controller's left one): leftStick with either attached.
    const QvGamepadStick* leftStick;
    /// The Classic Controller's right stick: rightStick while it is attached.
    const QvGamepadStick* rightStick;
    /// The kind that getMappedInput tags the model's raw ids with.
    QvGamepadMappedInput::Kind kind;
    /// What initValues copies into the mapping's fields of the same names.
    ///@{
    bool supportsMotion = false;
    bool supportsPointer = false;
    ///@}
};

/// A remote whose raw ids, sticks and labels follow the attachment the controller last set.
class QvWiiGamepadMapping : public QvTypedGamepadMapping {
public:
    /// Copies the support flags; the sticks come from set_attachment.
    void initValues() override;
    /// The translation of the current attachment: getIDDefault, getIDNunchuk or getIDClassicController.
    int getID(int rawID) const override;
    /// The translation of the current attachment: getRawDefault, getRawNunchuk or
    /// getRawClassicController.
    int getRawID(int id) const override;
    /// Sets the sticks for the attachment, then stores it.
    QvGamepadAttachment set_attachment(QvGamepadAttachment attachment) override;
    /// The model's kind (WII or MAYFLASH_WII) carrying getRawID of the input.
    QvGamepadMappedInput getMappedInput(int id) const override;
    /// The remote label of the id for the current attachment (WiiRemoteMapping::getWiiInputLabel), else
    /// the base label, which is none where the attachment gives no raw id.
    std::optional<std::string> getInputLabel(int id) const override;

    /// With a Nunchuk: the row's input, else a direction of the table's left stick, else NONE.
    int getIDNunchuk(int rawID) const;
    /// With a Classic Controller: the row's input, else a direction of the mapping's two sticks, else
    /// NONE. getID asks it only while that attachment has set both sticks.
    int getIDClassicController(int rawID) const;
    /// With no attachment: the row's input (the direction pad's raw ids included), else NONE.
    int getIDDefault(int rawID) const;
    /// With a Nunchuk: the row's raw id, else a left-stick direction of the table's stick, else the
    /// accept rule or -1 (the right-stick directions get -1).
    int getRawNunchuk(int id) const;
    /// With a Classic Controller: the row's raw id, else a direction of the table's two sticks, else the
    /// accept rule or -1.
    int getRawClassicController(int id) const;
    /// With no attachment: the row's raw id, else the accept rule or -1; the stick directions have none.
    int getRawDefault(int id) const;

protected:
    /// Keeps a reference to the table, which must outlive the mapping (the model tables are constants).
    explicit QvWiiGamepadMapping(const QvWiiModelTable& table) : table(table) {}

private:
    const QvWiiModelTable& table;
};

/// A remote reported directly; it reports motion.
class WiiRemoteMapping : public QvWiiGamepadMapping {
public:
    /// A new mapping whose sticks and translations follow the attachment; without one it translates as
    /// for NONE but has no sticks until set_attachment.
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
    /// The Classic Controller's own labels (A "b", B "a", X "y", Y "x", the shoulders "zl" and "zr", the
    /// triggers "l" and "r", EXTRA_0 "1", EXTRA_1 "2"); none for any other id.
    static std::optional<std::string> getLabelClassicController(int id);
    /// The labels with a Nunchuk (X "1", Y "2", LEFT_SHOULDER "c", LEFT_TRIGGER "z"); none for others.
    static std::optional<std::string> getLabelNunchuk(int id);
    /// The bare remote's labels (X "1", Y "2", BACK "minus", START "plus", GUIDE "home"); none for others.
    static std::optional<std::string> getLabelDefault(int id);

protected:
    friend class QvTypedGamepadMapping;
    WiiRemoteMapping();
};

/// A remote seen through the PC adapter; it reports a pointer.
class MayflashWiiRemoteMapping : public QvWiiGamepadMapping {
public:
    /// A new mapping whose sticks and translations follow the attachment; without one it translates as
    /// for NONE but has no sticks until set_attachment.
    static std::shared_ptr<MayflashWiiRemoteMapping> make(
        std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<MayflashWiiRemoteMapping>(attachment);
    }

protected:
    friend class QvTypedGamepadMapping;
    MayflashWiiRemoteMapping();
};

}  // namespace quorvane::input::gamepad::mappings
