#pragma once

#include <span>

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

/// What sets one model apart: its table of inputs, its sticks and flags. The sticks point at the
/// model's raw-ID class, so a table is a constant with no start-up order of its own.
struct QvGamepadModelTable {
    std::span<const QvTypedGamepadMapping::Row> rows;
    const QvGamepadStick* leftStick;
    const QvGamepadStick* rightStick;  ///< null for a model with one stick
    QvGamepadMappedInput::Kind kind;
    bool supportsMotion = false;
    bool supportsPointer = false;
    bool bottomIsAccept = true;
    /// Labels of controls the model lacks, asked before the rows.
    std::span<const QvTypedGamepadMapping::Row> lackingLabels = {};
    /// Whether both sticks' y axes read reversed.
    bool flipsStickY = false;
};

/// A model whose translation is its table alone: no attachment changes it. getID reads the rows,
/// then the sticks' directions; getRawID the rows, the table's stick directions, then the accept rule;
/// a row's label wins over the base label.
class QvTableGamepadMapping : public QvTypedGamepadMapping {
public:
    void initValues() override;
    int getID(int rawID) const override;
    int getRawID(int id) const override;
    bool isAxisFlipped(int axisID) const override;
    QvGamepadMappedInput getMappedInput(int id) const override;
    std::optional<std::string> getInputLabel(int id) const override;

protected:
    explicit QvTableGamepadMapping(const QvGamepadModelTable& table) : table(table) {}

private:
    const QvGamepadModelTable& table;
};

/// A named model: its make answers its own type, its constructor hands over its table.
template <class Self>
class QvModelMapping : public QvTableGamepadMapping {
public:
    static std::shared_ptr<Self> make(std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<Self>(attachment);
    }

protected:
    using QvTableGamepadMapping::QvTableGamepadMapping;
};

/// Labelled by the numbers printed on the pad.
class LogitechMapping : public QvModelMapping<LogitechMapping> {
protected:
    friend class QvTypedGamepadMapping;
    LogitechMapping();
};
class MFiMapping : public QvModelMapping<MFiMapping> {
protected:
    friend class QvTypedGamepadMapping;
    MFiMapping();
};
/// No BACK and no START.
class OUYAMapping : public QvModelMapping<OUYAMapping> {
protected:
    friend class QvTypedGamepadMapping;
    OUYAMapping();
};
/// Motion and a pointer reported, though no input maps to either.
class PS4Mapping : public QvModelMapping<PS4Mapping> {
protected:
    friend class QvTypedGamepadMapping;
    PS4Mapping();
};
/// Both sticks' y axes reversed; the triggers it lacks still have labels.
class PSVitaMapping : public QvModelMapping<PSVitaMapping> {
protected:
    friend class QvTypedGamepadMapping;
    PSVitaMapping();
};
/// One half held sideways, with one stick.
class SwitchJoyconLeftMapping : public QvModelMapping<SwitchJoyconLeftMapping> {
protected:
    friend class QvTypedGamepadMapping;
    SwitchJoyconLeftMapping();
};
class SwitchJoyconRightMapping : public QvModelMapping<SwitchJoyconRightMapping> {
protected:
    friend class QvTypedGamepadMapping;
    SwitchJoyconRightMapping();
};
/// The right face button accepts when the mapping decides.
class SwitchProMapping : public QvModelMapping<SwitchProMapping> {
protected:
    friend class QvTypedGamepadMapping;
    SwitchProMapping();
};
/// Also every pad whose model is unknown.
class XInputMapping : public QvModelMapping<XInputMapping> {
protected:
    friend class QvTypedGamepadMapping;
    XInputMapping();
};

}  // namespace quorvane::input::gamepad::mappings
