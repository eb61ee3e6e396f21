#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "quorvane/input/gamepad/QvGamepadAttachment.h"
#include "quorvane/input/gamepad/QvGamepadMappedInput.h"
#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"
#include "quorvane/input/gamepad/mappings/Manufacturer.h"

namespace quorvane::input::gamepad::mappings {

/// The one place that knows how a controller model numbers its controls: input id to raw id and back,
/// the model's sticks, flipped and motion axes, labels. The base resolves ACCEPT and CANCEL by the
/// accept rule and answers -1, NONE or no label for the rest; each model overrides what it has.
///
/// Made with make: init applies a given attachment through set_attachment (a remote mapping sets its
/// sticks there) and only then runs initValues, both through the virtual slots.
class QvTypedGamepadMapping {
public:
    virtual ~QvTypedGamepadMapping() = default;
    QvTypedGamepadMapping(const QvTypedGamepadMapping&) = delete;
    QvTypedGamepadMapping& operator=(const QvTypedGamepadMapping&) = delete;

    /// The base mapping alone, of no model: no input has a raw id, getID answers NONE and getMappedInput
    /// the UNKNOWN kind. A given attachment is applied before initValues.
    static std::shared_ptr<QvTypedGamepadMapping> make(
        std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<QvTypedGamepadMapping>(attachment);
    }

    /// Sets the model's sticks and flags; run once by init, after the attachment. The base sets nothing.
    virtual void initValues() {}
    /// The input id (QvGamepadInputID) that a raw id stands for, NONE when it names none; the controller's
    /// firstPressedID and the like ask it. The base answers NONE.
    virtual int getID(int rawID) const;
    /// The model's raw id of an input id, -1 when the model lacks the input; every status question by
    /// input id goes through it. The base resolves ACCEPT and CANCEL by the accept rule, asking this slot
    /// again for A or B, and answers -1 for every other id.
    virtual int getRawID(int id) const;
    /// Whether the controller negates that axis's value before anything reads it; false in the base.
    virtual bool isAxisFlipped(int axisID) const;
    /// Whether the raw id is a tilt axis of the model; false in the base.
    virtual bool isAxisForMotion(int rawID) const;
    /// Stores what is plugged into the pad and returns it; the controller calls it on every change of its
    /// attachment. A remote mapping also sets its sticks here.
    virtual QvGamepadAttachment set_attachment(QvGamepadAttachment attachment);
    /// getRawID of the input tagged with the model's kind (-1 for an input the model lacks); the base
    /// gives the UNKNOWN kind carrying the input id itself.
    virtual QvGamepadMappedInput getMappedInput(int id) const;
    /// A short lower-case name to show for the input ("a", "lb", "ls-up"); none when the model has no raw
    /// id for it or the id has no label. ACCEPT and CANCEL take the label of the button they resolve to.
    virtual std::optional<std::string> getInputLabel(int id) const;

    /// leftStick for LEFT_ANALOG_STICK, rightStick for RIGHT_ANALOG_STICK, else null.
    const QvGamepadStick& getAnalogStick(int id) const;
    /// Whether the accept rule picks A: by the manager's accept mode, by bottomIsAccept when the mode
    /// leaves it to the mapping or there is no manager.
    bool getGlobalBottomIsAccept() const;

    /// The model reports tilt; without it the motion list reads 0 whatever the device says.
    bool supportsMotion = false;
    /// The model reports a pointer; without it the pointer list reads 0.
    bool supportsPointer = false;
    /// The model's left stick, the raw-ID table's shared object; null until initValues has run (for a
    /// remote, until set_attachment).
    QvGamepadStick leftStick;
    /// The model's right stick; null for a model or attachment with one stick.
    QvGamepadStick rightStick;
    /// What is plugged into the pad, NONE unless the controller sets one; change it through set_attachment.
    QvGamepadAttachment attachment = QvGamepadAttachment::NONE;
    /// Empty unless a user of the engine sets it; no translation reads it.
    std::optional<Manufacturer> manufacturer;
    /// Whether A accepts (true) or B, where the manager's accept mode leaves it to the mapping
    /// (USE_MAPPING) or there is no manager yet. False on the Switch and Joy-Con models.
    bool bottomIsAccept = true;

    /// One input of a model's table. Labels are null where the base label applies; one-way rows
    /// (axes, and inputs a model has no control for) do not translate back.
    struct Row {
        /// The input id (QvGamepadInputID) of the row.
        int id;
        /// The model's raw id for it; -1 where the model has no such control.
        int raw;
        /// The model's own label; null where the base label applies.
        const char* label = nullptr;
        /// Translates only from input to raw id, so getID never answers this row.
        bool oneWay = false;
    };

protected:
    QvTypedGamepadMapping() = default;
    /// Applies a given attachment through set_attachment, then runs initValues, both through the
    /// virtual slots, so a model's overrides are in place when they run.
    virtual void init(std::optional<QvGamepadAttachment> attachment);

    template <class T>
    /// Makes a mapping of type T and runs init on it: how every mapping is made.
    static std::shared_ptr<T> makeMapping(std::optional<QvGamepadAttachment> attachment) {
        std::shared_ptr<T> mapping(new T());
        mapping->init(attachment);
        return mapping;
    }

    /// The raw id of the id's row, when it has one.
    static std::optional<int> rawOfRow(std::span<const Row> rows, int id);
    /// The id of the first two-way row with that raw id, when there is one.
    static std::optional<int> idOfRow(std::span<const Row> rows, int rawID);
    /// The label of the id's row; null when the row has none or there is no row.
    static const char* labelOfRow(std::span<const Row> rows, int id);
    /// The raw id of a stick-direction id on the given sticks; none for another id or a missing stick.
    static std::optional<int> stickDirectionRaw(int id, const QvGamepadStick& left,
                                                const QvGamepadStick& right);
    /// A direction raw id of leftStick, then rightStick (up, down, left, right), as its input id; NONE
    /// when it is none of them.
    int stickDirectionID(int rawID) const;
    /// The standard models' getID: their buttons, then their sticks' directions.
    int standardID(std::span<const Row> rows, int rawID) const;
    /// The standard models' getRawID: their buttons, their table's stick directions, then the base.
    int standardRawID(std::span<const Row> rows, int id, const QvGamepadStick& left,
                      const QvGamepadStick& right) const;
    /// A model's own label, else the base label.
    std::optional<std::string> standardLabel(std::span<const Row> rows, int id) const;
};

}  // namespace quorvane::input::gamepad::mappings
