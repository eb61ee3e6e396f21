#pragma once

#include <span>

#include "quorvane/input/gamepad/mappings/QvTypedGamepadMapping.h"

namespace quorvane::input::gamepad::mappings {

/// What sets one model apart: its table of inputs, its sticks and flags. The sticks point at the
/// model's raw-ID class, so a table is a constant with no start-up order of its own.
struct QvGamepadModelTable {
    /// The model's inputs, each with its raw id and its own label where it has one.
    std::span<const QvTypedGamepadMapping::Row> rows;
    /// The raw-ID table's left stick; never null.
    const QvGamepadStick* leftStick;
    const QvGamepadStick* rightStick;  ///< null for a model with one stick
    /// The kind that getMappedInput tags the model's raw ids with.
    QvGamepadMappedInput::Kind kind;
    /// What initValues copies into the mapping's fields of the same names.
    ///@{
    bool supportsMotion = false;
    bool supportsPointer = false;
    bool bottomIsAccept = true;
    ///@}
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
    /// Copies the table's sticks and flags into the mapping.
    void initValues() override;
    /// The id of the first two-way row with that raw id, else a direction of leftStick or rightStick,
    /// else NONE.
    int getID(int rawID) const override;
    /// The row's raw id, else the direction's raw id on the table's sticks, else the accept rule
    /// (ACCEPT, CANCEL) or -1.
    int getRawID(int id) const override;
    /// The sticks' y axes when the table flips them; no axis otherwise.
    bool isAxisFlipped(int axisID) const override;
    /// The table's kind carrying getRawID of the input.
    QvGamepadMappedInput getMappedInput(int id) const override;
    /// A label for a control the model lacks, else the row's own label, else the base label (none
    /// where the model has no raw id).
    std::optional<std::string> getInputLabel(int id) const override;

protected:
    /// Keeps a reference to the table, which must outlive the mapping (the model tables are constants).
    explicit QvTableGamepadMapping(const QvGamepadModelTable& table) : table(table) {}

private:
    const QvGamepadModelTable& table;
};

/// A named model: its make answers its own type, its constructor hands over its table.
template <class Self>
class QvModelMapping : public QvTableGamepadMapping {
public:
    /// A new mapping of the model; the attachment, when given, is stored but changes nothing.
    static std::shared_ptr<Self> make(std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<Self>(attachment);
    }

protected:
    /// The model's constructor hands its table on to QvTableGamepadMapping.
    using QvTableGamepadMapping::QvTableGamepadMapping;
};

/// Labelled by the numbers printed on the pad.
class LogitechMapping : public QvModelMapping<LogitechMapping> {
protected:
    friend class QvTypedGamepadMapping;
    LogitechMapping();
};
/// The standard layout with a guide button; every label is the base label.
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
/// The other half held sideways, with one stick, counted as the left one.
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
