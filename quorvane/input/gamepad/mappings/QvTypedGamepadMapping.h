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

    static std::shared_ptr<QvTypedGamepadMapping> make(
        std::optional<QvGamepadAttachment> attachment = std::nullopt) {
        return makeMapping<QvTypedGamepadMapping>(attachment);
    }

    virtual void initValues() {}
    virtual int getID(int rawID) const;
    virtual int getRawID(int id) const;
    virtual bool isAxisFlipped(int axisID) const;
    virtual bool isAxisForMotion(int rawID) const;
    virtual QvGamepadAttachment set_attachment(QvGamepadAttachment attachment);
    virtual QvGamepadMappedInput getMappedInput(int id) const;
    virtual std::optional<std::string> getInputLabel(int id) const;

    /// leftStick for LEFT_ANALOG_STICK, rightStick for RIGHT_ANALOG_STICK, else null.
    const QvGamepadStick& getAnalogStick(int id) const;
    /// Whether the accept rule picks A: by the manager's accept mode, by bottomIsAccept when the mode
    /// leaves it to the mapping or there is no manager.
    bool getGlobalBottomIsAccept() const;

    bool supportsMotion = false;
    bool supportsPointer = false;
    QvGamepadStick leftStick;
    QvGamepadStick rightStick;
    QvGamepadAttachment attachment = QvGamepadAttachment::NONE;
    std::optional<Manufacturer> manufacturer;
    bool bottomIsAccept = true;

    /// One input of a model's table. Labels are null where the base label applies; one-way rows
    /// (axes, and inputs a model has no control for) do not translate back.
    struct Row {
        int id;
        int raw;
        const char* label = nullptr;
        bool oneWay = false;
    };

protected:
    QvTypedGamepadMapping() = default;
    virtual void init(std::optional<QvGamepadAttachment> attachment);

    template <class T>
    static std::shared_ptr<T> makeMapping(std::optional<QvGamepadAttachment> attachment) {
        std::shared_ptr<T> mapping(new T());
        mapping->init(attachment);
        return mapping;
    }

    /// The raw id of the id's row, when it has one.
    static std::optional<int> rawOfRow(std::span<const Row> rows, int id);
    /// The id of the first two-way row with that raw id, when there is one.
    static std::optional<int> idOfRow(std::span<const Row> rows, int rawID);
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
