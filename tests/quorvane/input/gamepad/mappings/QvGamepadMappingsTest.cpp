/*
 * Checks the gamepad mappings from two sides. The first tests sweep input ids over the list from
 * models() and hold each mapping to its own answers: raw ids must translate back, stick directions
 * must match the sticks, and labels and mapped inputs must follow the raw ids. The later tests pin
 * single answers in tables of expected values, then cover the base mapping, a Wii mapping whose
 * attachment changes, and the Wii label functions. No gamepad manager takes part, so accept and
 * cancel rest on each mapping's own bottomIsAccept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/QvGamepadMappedInputTools.h"
#include "quorvane/input/gamepad/id/LogitechID.h"
#include "quorvane/input/gamepad/id/XInputID.h"
#include "quorvane/input/gamepad/mappings/QvModelMappings.h"
#include "quorvane/input/gamepad/mappings/WiiRemoteMapping.h"

namespace {

using namespace quorvane::input::gamepad;
using namespace quorvane::input::gamepad::mappings;
using ID = QvGamepadInputID;
using Attachment = QvGamepadAttachment;
using Mapping = std::shared_ptr<QvTypedGamepadMapping>;

// Every model's mapping, the Wii ones once per attachment. The remote alone steers with its d-pad,
// whose stick has no stick-direction ids.
struct Model {
    // Used for more than failure messages: LabelsGoWithTheInputs looks its exceptions up by this
    // exact text, so renaming a row here means renaming it there too.
    std::string name;
    Mapping mapping;
    // The model that toModel must give back for each mapped input of this mapping.
    QvGamepadModel model;
    // False means the eight stick-direction ids must have no raw id even though the mapping has a
    // left stick.
    bool stickDirections = true;
};

// Nine models with one row each, plus two Wii rows for each of three attachments, make 15 rows.
// Each call asks for its mappings through make() again.
std::vector<Model> models() {
    std::vector<Model> all = {
        {"XInput", XInputMapping::make(), QvGamepadModel::XINPUT},
        {"PS4", PS4Mapping::make(), QvGamepadModel::PS4},
        {"Logitech", LogitechMapping::make(), QvGamepadModel::LOGITECH},
        {"OUYA", OUYAMapping::make(), QvGamepadModel::OUYA},
        {"MFi", MFiMapping::make(), QvGamepadModel::MFI},
        {"PS Vita", PSVitaMapping::make(), QvGamepadModel::PSVITA},
        {"Switch Pro", SwitchProMapping::make(), QvGamepadModel::SWITCH_PRO},
        {"Joy-Con left", SwitchJoyconLeftMapping::make(), QvGamepadModel::SWITCH_JOYCON_LEFT},
        {"Joy-Con right", SwitchJoyconRightMapping::make(), QvGamepadModel::SWITCH_JOYCON_RIGHT},
    };
    // The Wii mappings need a row per attachment because the same raw id changes meaning with it:
    // raw 9 is X on the bare remote, A with the Nunchuk and B with the classic controller.
    for (Attachment a : {Attachment::NONE, Attachment::WII_NUNCHUCK, Attachment::WII_CLASSIC_CONTROLLER}) {
        // Doubles as the stickDirections value of both rows pushed below, so it is false for the
        // remote alone.
        const bool attached = a != Attachment::NONE;
        all.push_back(
            {"Wii " + toString(a), WiiRemoteMapping::make(a), QvGamepadModel::WII_REMOTE, attached});
        // The name takes in toString(a), giving for example "Mayflash WII_CLASSIC_CONTROLLER", the
        // spelling the label exceptions rely on.
        all.push_back({"Mayflash " + toString(a), MayflashWiiRemoteMapping::make(a),
                       QvGamepadModel::MAYFLASH_WII_REMOTE, attached});
    }
    return all;
}

// Motion and pointer axes have raw ids that name no button.
bool isAxis(int id) {
    // For these ids getRawID gives an axis number, not a button code. With the Nunchuk TILT_PITCH
    // has raw id 3, and getID(3) must still answer NONE, so round-trip checks have to treat them
    // apart.
    return id == ID::TILT_PITCH || id == ID::TILT_ROLL || id == ID::POINTER_X || id == ID::POINTER_Y;
}

// First index is the side, left then right; second is up, right, down, left.
// StickDirectionsAreTheSticksCells lists a stick's cells in the same order, and the two must stay
// in step.
const int kStickDirections[2][4] = {{ID::LEFT_STICK_DIGITAL_UP, ID::LEFT_STICK_DIGITAL_RIGHT,
                                     ID::LEFT_STICK_DIGITAL_DOWN, ID::LEFT_STICK_DIGITAL_LEFT},
                                    {ID::RIGHT_STICK_DIGITAL_UP, ID::RIGHT_STICK_DIGITAL_RIGHT,
                                     ID::RIGHT_STICK_DIGITAL_DOWN, ID::RIGHT_STICK_DIGITAL_LEFT}};

// Each button a model has translates back from its raw id, and no two share one; the axes and raw
// ids of no input translate to nothing.
TEST(QvGamepadMappings, EveryRawIDTranslatesBack) {
    for (const Model& m : models()) {
        // Remembers which input id first claimed each raw id, so that a second claim can be
        // reported with both ids.
        std::map<int, int> owner;
        // Stops before ACCEPT because ACCEPT and CANCEL borrow the raw ids of A and B and would be
        // reported as sharing them.
        for (int id = ID::A; id < ID::ACCEPT; ++id) {
            const int raw = m.mapping->getRawID(id);
            // Compare with -1 exactly, not with "below zero": Logitech's GUIDE has the raw id -5
            // and must go through the checks below.
            if (raw == -1) continue;
            if (isAxis(id)) {
                EXPECT_EQ(m.mapping->getID(raw), ID::NONE) << m.name << " axis " << id;
                continue;
            }
            EXPECT_EQ(m.mapping->getID(raw), id) << m.name << " id " << id << " raw " << raw;
            // emplace leaves an existing entry alone and returns an iterator to it, so on a clash
            // the message names the earlier owner next to the current id.
            const auto [at, fresh] = owner.emplace(raw, id);
            EXPECT_TRUE(fresh) << m.name << ": ids " << at->second << " and " << id << " share raw " << raw;
        }
        // A mapping that answered nothing would pass the rest.
        EXPECT_GE(owner.size(), 11u) << m.name;
        // Being large does not by itself make a raw id unknown, since OUYA's GUIDE is 16777234.
        // These two values are ones that no listed model uses.
        for (int raw : {1000, 1 << 20})
            EXPECT_EQ(m.mapping->getID(raw), ID::NONE) << m.name << " raw " << raw;
        // Here 22 to 25 are input ids, not raw ids; as raw ids some of them do exist, such as 22
        // for DPAD_UP on the bare Wii remote. ANY and NONE have neither raw id nor label of their
        // own.
        for (int id : {ID::ANY, ID::NONE, 22, 23, 24, 25, ID::CANCEL + 1}) {
            EXPECT_EQ(m.mapping->getRawID(id), -1) << m.name << " id " << id;
            EXPECT_EQ(m.mapping->getInputLabel(id), std::nullopt) << m.name << " id " << id;
        }
    }
}

// The stick-direction ids are the cells of the mapping's own sticks, which every mapping of a
// model shares; a model without a stick has none.
TEST(QvGamepadMappings, StickDirectionsAreTheSticksCells) {
    for (const Model& m : models()) {
        const auto& mapping = *m.mapping;
        // Holds for a model without a right stick as well: both sides of the second comparison are
        // then null.
        EXPECT_EQ(mapping.getAnalogStick(ID::LEFT_ANALOG_STICK), mapping.leftStick) << m.name;
        EXPECT_EQ(mapping.getAnalogStick(ID::RIGHT_ANALOG_STICK), mapping.rightStick) << m.name;
        EXPECT_EQ(mapping.getAnalogStick(ID::A), nullptr) << m.name;
        // An array, so that one side index picks both the stick and its row in kStickDirections.
        const QvGamepadStick sticks[2] = {mapping.leftStick, mapping.rightStick};
        for (int side = 0; side < 2; ++side) {
            const auto& stick = sticks[side];
            // A missing stick counts as four cells of -1, the same value getRawID gives for an
            // input the model lacks, so one comparison below serves both cases.
            const int cells[4] = {stick ? stick->rawUp : -1, stick ? stick->rawRight : -1,
                                  stick ? stick->rawDown : -1, stick ? stick->rawLeft : -1};
            for (int d = 0; d < 4; ++d) {
                const int id = kStickDirections[side][d];
                // The bare Wii remote shows why the flag is needed: its left stick has rawUp 22,
                // but raw 22 belongs to DPAD_UP, so LEFT_STICK_DIGITAL_UP must answer -1 instead
                // of 22. With the Nunchuk the flag is true and the id must equal the cell.
                EXPECT_EQ(mapping.getRawID(id), m.stickDirections ? cells[d] : -1) << m.name << " id " << id;
                if (stick) {
                    // Without this a stick whose cell was left at -1 would agree with a getRawID
                    // of -1 above and pass unnoticed.
                    EXPECT_NE(cells[d], -1) << m.name << " side " << side;
                }
            }
        }
    }
    EXPECT_EQ(XInputMapping::make()->leftStick, XInputMapping::make()->leftStick);
    EXPECT_EQ(XInputMapping::make()->rightStick, id::XInputID::RIGHT_ANALOG_STICK);
    EXPECT_EQ(LogitechMapping::make()->leftStick, id::LogitechID::LEFT_ANALOG_STICK);
}

// A label goes with an input the model has, except the few the models name without a control; ACCEPT
// and CANCEL take the labels and raw ids of A and B (no manager: by the mapping's own choice).
TEST(QvGamepadMappings, LabelsGoWithTheInputs) {
    // Pairs of a Model name and an input id. An entry makes the label required, not just allowed:
    // PS Vita's LEFT_TRIGGER has raw id -1 and must still be called "l2".
    const std::set<std::pair<std::string, int>> namedWithoutControl = {
        {"PS Vita", ID::LEFT_TRIGGER},
        {"PS Vita", ID::RIGHT_TRIGGER},
        {"Mayflash WII_CLASSIC_CONTROLLER", ID::EXTRA_0},
        {"Mayflash WII_CLASSIC_CONTROLLER", ID::EXTRA_1}};
    for (const Model& m : models()) {
        for (int id = ID::A; id < ID::ACCEPT; ++id) {
            // Axes have raw ids but are no buttons, so whether they carry a label is not asked
            // here.
            if (isAxis(id)) continue;
            const bool hasControl = m.mapping->getRawID(id) != -1;
            const bool named = namedWithoutControl.count({m.name, id}) > 0;
            // An equality, so it fails both for a control without a label and for a label without
            // a control.
            EXPECT_EQ(m.mapping->getInputLabel(id).has_value(), hasControl || named)
                << m.name << " id " << id;
        }
        // XInput has bottomIsAccept true, so ACCEPT must answer like A, raw 6. Switch Pro has it
        // false, so ACCEPT must answer like B, which there is raw 7 with the label "a".
        const int accept = m.mapping->bottomIsAccept ? ID::A : ID::B;
        const int cancel = m.mapping->bottomIsAccept ? ID::B : ID::A;
        EXPECT_EQ(m.mapping->getRawID(ID::ACCEPT), m.mapping->getRawID(accept)) << m.name;
        EXPECT_EQ(m.mapping->getRawID(ID::CANCEL), m.mapping->getRawID(cancel)) << m.name;
        EXPECT_EQ(m.mapping->getInputLabel(ID::ACCEPT), m.mapping->getInputLabel(accept)) << m.name;
        EXPECT_EQ(m.mapping->getInputLabel(ID::CANCEL), m.mapping->getInputLabel(cancel)) << m.name;
    }
}

// Every mapped input is the model's kind carrying the raw id, -1 for an input the model lacks.
TEST(QvGamepadMappings, MappedInputsCarryTheRawID) {
    for (const Model& m : models()) {
        // Runs from ANY through CANCEL inclusive, so it also takes in the ids without an input and
        // the two that stand for A and B.
        for (int id = ID::ANY; id <= ID::CANCEL; ++id) {
            const QvGamepadMappedInput mapped = m.mapping->getMappedInput(id);
            EXPECT_EQ(mapped.value, m.mapping->getRawID(id)) << m.name << " id " << id;
            // Checked even when the value is -1: an input the model lacks still says which model
            // it was asked of.
            EXPECT_EQ(QvGamepadMappedInputTools::toModel(mapped), m.model) << m.name;
        }
    }
    // The base mapping is not in models() and behaves differently: its mapped input is UNKNOWN
    // wrapping the input id that was asked for, not a raw id of -1.
    const QvGamepadMappedInput unknown = QvTypedGamepadMapping::make()->getMappedInput(ID::A);
    EXPECT_EQ(unknown, QvGamepadMappedInput::UNKNOWN(ID::A));
    EXPECT_EQ(QvGamepadMappedInputTools::toModel(unknown), QvGamepadModel::UNKNOWN);
}

// The models' own cases, each asked one way.
TEST(QvGamepadMappings, ModelExamples) {
    // The question decides how a row's "of" is read: an input id for RAW_ID and LABEL, a raw id
    // for ID, and an axis number for FLIPPED and MOTION_AXIS. The enum is scoped, so its ID does
    // not collide with the ID alias above.
    enum class Ask { RAW_ID, ID, LABEL, FLIPPED, MOTION_AXIS };
    struct Case {
        // For failure messages only, so these names may be shorter than those in models().
        const char* model;
        std::shared_ptr<QvTypedGamepadMapping> mapping;
        Ask ask;
        int of;
        // LABEL rows do not read this and write 0 merely to reach the label, which comes after it
        // in the initializer.
        int number;                   // raw id, input id, or 0 and 1 for false and true
        const char* label = nullptr;  // for LABEL; null: none
    };
    const Mapping xinput = XInputMapping::make();
    const Mapping ps4 = PS4Mapping::make();
    const Mapping logitech = LogitechMapping::make();
    const Mapping ouya = OUYAMapping::make();
    const Mapping mfi = MFiMapping::make();
    const Mapping vita = PSVitaMapping::make();
    const Mapping pro = SwitchProMapping::make();
    const Mapping joyLeft = SwitchJoyconLeftMapping::make();
    const Mapping joyRight = SwitchJoyconRightMapping::make();
    // One mapping per attachment rather than one that is switched, so the rows below can be in any
    // order.
    const Mapping wii = WiiRemoteMapping::make(Attachment::NONE);
    const Mapping wiiNunchuk = WiiRemoteMapping::make(Attachment::WII_NUNCHUCK);
    const Mapping wiiClassic = WiiRemoteMapping::make(Attachment::WII_CLASSIC_CONTROLLER);
    const Mapping flash = MayflashWiiRemoteMapping::make(Attachment::NONE);
    const Mapping flashClassic = MayflashWiiRemoteMapping::make(Attachment::WII_CLASSIC_CONTROLLER);
    // Several rows guard against assuming that raw ids mean the same everywhere. Raw 0 is X on
    // Logitech but nothing on XInput; raw 21 is the left stick's up on XInput but nothing on PS4
    // or the left Joy-Con, whose up is 22. XInput's GUIDE has raw id -1, and asking getID(-1)
    // there gives GUIDE, not NONE, so -1 must be filtered out before translating back if it is
    // meant as "no input".
    const Case cases[] = {
        {"XInput", xinput, Ask::RAW_ID, ID::A, 6},
        {"XInput", xinput, Ask::RAW_ID, ID::GUIDE, -1},
        {"XInput", xinput, Ask::ID, -1, ID::GUIDE},
        {"XInput", xinput, Ask::LABEL, ID::GUIDE, 0},
        {"XInput", xinput, Ask::LABEL, ID::LEFT_ANALOG_STICK, 0},
        {"XInput", xinput, Ask::LABEL, ID::DPAD, 0},
        {"XInput", xinput, Ask::LABEL, ID::LEFT_TRIGGER_BUTTON, 0},
        {"XInput", xinput, Ask::ID, 21, ID::LEFT_STICK_DIGITAL_UP},
        {"XInput", xinput, Ask::ID, 24, ID::LEFT_STICK_DIGITAL_RIGHT},
        {"XInput", xinput, Ask::ID, 0, ID::NONE},
        {"XInput", xinput, Ask::ID, 11, ID::NONE},
        {"MFi", mfi, Ask::ID, 4, ID::LEFT_TRIGGER},
        {"MFi", mfi, Ask::ID, 5, ID::RIGHT_TRIGGER},
        {"MFi", mfi, Ask::RAW_ID, ID::ACCEPT, 6},
        {"PS Vita", vita, Ask::ID, 22, ID::LEFT_STICK_DIGITAL_DOWN},
        {"PS Vita", vita, Ask::ID, 26, ID::RIGHT_STICK_DIGITAL_DOWN},
        {"PS Vita", vita, Ask::RAW_ID, ID::LEFT_TRIGGER, -1},
        {"PS Vita", vita, Ask::LABEL, ID::LEFT_TRIGGER, 0, "l2"},
        {"PS Vita", vita, Ask::LABEL, ID::GUIDE, 0},
        {"PS Vita", vita, Ask::RAW_ID, ID::GUIDE, -1},
        {"PS Vita", vita, Ask::RAW_ID, ID::ACCEPT, 6},
        {"Switch Pro", pro, Ask::RAW_ID, ID::ACCEPT, 7},
        {"Switch Pro", pro, Ask::LABEL, ID::ACCEPT, 0, "a"},
        {"Switch Pro", pro, Ask::RAW_ID, ID::TILT_PITCH, -1},
        {"Joy-Con left", joyLeft, Ask::RAW_ID, ID::ACCEPT, 7},
        {"Joy-Con left", joyLeft, Ask::LABEL, ID::ACCEPT, 0, "right"},
        {"Joy-Con left", joyLeft, Ask::RAW_ID, ID::RIGHT_STICK_DIGITAL_UP, -1},
        {"Joy-Con left", joyLeft, Ask::RAW_ID, ID::LEFT_STICK_DIGITAL_UP, 22},
        {"Joy-Con left", joyLeft, Ask::RAW_ID, ID::LEFT_STICK_DIGITAL_RIGHT, 25},
        {"Joy-Con left", joyLeft, Ask::ID, 21, ID::NONE},
        {"Joy-Con left", joyLeft, Ask::RAW_ID, ID::TILT_ROLL, -1},
        {"Joy-Con right", joyRight, Ask::RAW_ID, ID::ACCEPT, 7},
        {"Joy-Con right", joyRight, Ask::LABEL, ID::ACCEPT, 0, "x"},
        {"Joy-Con right", joyRight, Ask::RAW_ID, ID::RIGHT_STICK_DIGITAL_UP, -1},
        {"Joy-Con right", joyRight, Ask::RAW_ID, ID::LEFT_STICK_DIGITAL_UP, 22},
        {"Joy-Con right", joyRight, Ask::RAW_ID, ID::LEFT_STICK_DIGITAL_RIGHT, 25},
        {"PS4", ps4, Ask::ID, 4, ID::LEFT_TRIGGER},
        {"PS4", ps4, Ask::ID, 5, ID::RIGHT_TRIGGER},
        {"PS4", ps4, Ask::ID, 30, ID::NONE},
        {"PS4", ps4, Ask::ID, 21, ID::NONE},
        {"PS4", ps4, Ask::RAW_ID, ID::TILT_PITCH, -1},
        {"PS4", ps4, Ask::LABEL, ID::ACCEPT, 0, "x"},
        {"PS4", ps4, Ask::LABEL, ID::CANCEL, 0, "circle"},
        {"Logitech", logitech, Ask::RAW_ID, ID::X, 0},
        {"Logitech", logitech, Ask::ID, 0, ID::X},
        {"Logitech", logitech, Ask::ID, -5, ID::GUIDE},
        {"Logitech", logitech, Ask::RAW_ID, ID::GUIDE, -5},
        {"Logitech", logitech, Ask::LABEL, ID::GUIDE, 0, "logitech"},
        {"OUYA", ouya, Ask::RAW_ID, ID::B, 7},
        {"OUYA", ouya, Ask::LABEL, ID::B, 0, "a"},
        {"OUYA", ouya, Ask::RAW_ID, ID::BACK, -1},
        {"OUYA", ouya, Ask::RAW_ID, ID::START, -1},
        {"OUYA", ouya, Ask::LABEL, ID::BACK, 0},
        {"OUYA", ouya, Ask::LABEL, ID::START, 0},
        {"OUYA", ouya, Ask::ID, 16777234, ID::GUIDE},
        {"Wii", wii, Ask::ID, 9, ID::X},
        {"Wii Nunchuk", wiiNunchuk, Ask::ID, 9, ID::A},
        {"Wii Classic", wiiClassic, Ask::ID, 9, ID::B},
        {"Wii", wii, Ask::RAW_ID, ID::DPAD_UP, 22},
        {"Wii", wii, Ask::RAW_ID, ID::LEFT_STICK_DIGITAL_UP, -1},
        {"Wii", wii, Ask::ID, 22, ID::DPAD_UP},
        {"Wii Classic", wiiClassic, Ask::RAW_ID, ID::TILT_PITCH, -1},
        {"Wii Classic", wiiClassic, Ask::MOTION_AXIS, 2, 0},
        {"Wii Classic", wiiClassic, Ask::MOTION_AXIS, 3, 0},
        {"Wii", wii, Ask::FLIPPED, 4, 1},
        {"Wii Nunchuk", wiiNunchuk, Ask::FLIPPED, 4, 1},
        {"Wii Classic", wiiClassic, Ask::FLIPPED, 4, 1},
        {"Wii", wii, Ask::FLIPPED, 1, 0},
        {"Mayflash Classic", flashClassic, Ask::FLIPPED, 4, 0},
        {"Mayflash Classic", flashClassic, Ask::RAW_ID, ID::EXTRA_0, -1},
        {"Mayflash Classic", flashClassic, Ask::LABEL, ID::EXTRA_0, 0, "1"},
        {"Wii", wii, Ask::LABEL, ID::LEFT_SHOULDER, 0},
        {"Mayflash", flash, Ask::LABEL, ID::LEFT_SHOULDER, 0},
        {"Wii", wii, Ask::LABEL, ID::BACK, 0, "minus"},
        {"Wii Nunchuk", wiiNunchuk, Ask::LABEL, ID::BACK, 0, "minus"},
        {"Wii Classic", wiiClassic, Ask::LABEL, ID::BACK, 0, "minus"},
        {"Wii", wii, Ask::RAW_ID, ID::ACCEPT, 11},
        {"Wii Nunchuk", wiiNunchuk, Ask::RAW_ID, ID::ACCEPT, 9},
        {"Wii Classic", wiiClassic, Ask::RAW_ID, ID::ACCEPT, 10},
    };
    for (const Case& c : cases) {
        const auto& m = *c.mapping;
        // The question appears as its enum number: "MFi 1 of 4" is Ask::ID for raw id 4, and "PS4
        // 2 of ..." would be a label row.
        const std::string what = std::string(c.model) + " " + std::to_string(static_cast<int>(c.ask)) +
                                 " of " + std::to_string(c.of);
        switch (c.ask) {
            case Ask::RAW_ID:
                EXPECT_EQ(m.getRawID(c.of), c.number) << what;
                break;
            case Ask::ID:
                EXPECT_EQ(m.getID(c.of), c.number) << what;
                break;
            case Ask::LABEL:
                // A null label has to be turned into nullopt by hand, because building a
                // std::string from a null pointer is undefined behaviour.
                EXPECT_EQ(m.getInputLabel(c.of), c.label ? std::optional<std::string>(c.label) : std::nullopt)
                    << what;
                break;
            case Ask::FLIPPED:
                EXPECT_EQ(m.isAxisFlipped(c.of), c.number == 1) << what;
                break;
            case Ask::MOTION_AXIS:
                EXPECT_EQ(m.isAxisForMotion(c.of), c.number == 1) << what;
                break;
        }
    }
    // Motion support does not imply tilt inputs: PS4 and Switch Pro set this flag while the table
    // above expects -1 for their TILT_PITCH.
    EXPECT_TRUE(ps4->supportsMotion);
    for (const auto& mapping : {pro, joyLeft, joyRight}) EXPECT_TRUE(mapping->supportsMotion);
    // x and y are axis numbers, not positions: the left stick reads axis 0 across and axis 1
    // along.
    for (const auto& mapping : {ps4, logitech, ouya}) {
        EXPECT_EQ(mapping->leftStick->x, 0);
        EXPECT_EQ(mapping->leftStick->y, 1);
    }
}

// Each row states the full expected outcome for one model, so a flag or flip that turns up where
// it should not fails just as a missing one does.
TEST(QvGamepadMappings, FlagsSticksAndFlips) {
    struct Case {
        const char* name;
        std::shared_ptr<QvTypedGamepadMapping> mapping;
        // Filled by position in the rows below; since all four are bool, reordering them would
        // still compile and quietly change what each row expects.
        bool motion, pointer, bottomIsAccept, rightStick;
        // The axes that must be flipped. Every other axis from 0 to 5 must not be.
        std::vector<int> flipped;
    };
    // The Wii remote and its Mayflash counterpart differ on purpose: the first has motion, no
    // pointer and a flipped axis 4, the second has a pointer, no motion and no flips.
    const Case cases[] = {
        {"XInput", XInputMapping::make(), false, false, true, true, {}},
        {"PS4", PS4Mapping::make(), true, true, true, true, {}},
        {"Logitech", LogitechMapping::make(), false, false, true, true, {}},
        {"OUYA", OUYAMapping::make(), false, false, true, true, {}},
        {"MFi", MFiMapping::make(), false, false, true, true, {}},
        {"PS Vita", PSVitaMapping::make(), false, false, true, true, {1, 3}},
        {"Switch Pro", SwitchProMapping::make(), true, false, false, true, {}},
        {"Joy-Con left", SwitchJoyconLeftMapping::make(), true, false, false, false, {}},
        {"Joy-Con right", SwitchJoyconRightMapping::make(), true, false, false, false, {}},
        {"Wii", WiiRemoteMapping::make(Attachment::NONE), true, false, true, false, {4}},
        {"Mayflash", MayflashWiiRemoteMapping::make(Attachment::NONE), false, true, true, false, {}},
    };
    for (const Case& c : cases) {
        const auto& m = *c.mapping;
        EXPECT_EQ(m.supportsMotion, c.motion) << c.name;
        EXPECT_EQ(m.supportsPointer, c.pointer) << c.name;
        EXPECT_EQ(m.bottomIsAccept, c.bottomIsAccept) << c.name;
        // With no manager to give a global setting, the answer must be the mapping's own value.
        EXPECT_EQ(m.getGlobalBottomIsAccept(), c.bottomIsAccept) << c.name << ": no manager";
        // ASSERT and not EXPECT, because the next lines dereference the stick. It leaves the whole
        // test, so the rows after a failing one are not checked.
        ASSERT_NE(m.leftStick, nullptr) << c.name;
        EXPECT_EQ(m.leftStick->x, 0) << c.name;
        EXPECT_EQ(m.leftStick->y, 1) << c.name;
        EXPECT_EQ(m.getAnalogStick(ID::LEFT_ANALOG_STICK), m.leftStick) << c.name;
        EXPECT_EQ(m.rightStick != nullptr, c.rightStick) << c.name;
        if (c.rightStick) {
            // The right stick's horizontal axis comes after axes 0 and 1 of the left stick.
            EXPECT_EQ(m.getAnalogStick(ID::RIGHT_ANALOG_STICK)->x, 2) << c.name;
        }
        EXPECT_EQ(m.getAnalogStick(ID::A), nullptr) << c.name;
        for (int axis = 0; axis < 6; ++axis) {
            // For PS Vita this is true at axes 1 and 3 and false at 0, 2, 4 and 5.
            const bool flipped = std::find(c.flipped.begin(), c.flipped.end(), axis) != c.flipped.end();
            EXPECT_EQ(m.isAxisFlipped(axis), flipped) << c.name << " axis " << axis;
        }
    }
    // Every mapping of a model refers to the table's own sticks.
    EXPECT_EQ(XInputMapping::make()->leftStick, XInputMapping::make()->leftStick);
    EXPECT_EQ(XInputMapping::make()->rightStick, id::XInputID::RIGHT_ANALOG_STICK);
    EXPECT_EQ(LogitechMapping::make()->leftStick, id::LogitechID::LEFT_ANALOG_STICK);
}

// The base mapping has no inputs at all, so ACCEPT and CANCEL get the same empty answers as A and
// ANY.
TEST(QvGamepadMappings, TheBaseAnswersAcceptAndCancelAlone) {
    const Mapping base = QvTypedGamepadMapping::make();
    for (int id : {ID::A, ID::ACCEPT, ID::CANCEL, ID::ANY}) {
        EXPECT_EQ(base->getRawID(id), -1) << id;
        EXPECT_EQ(base->getInputLabel(id), std::nullopt) << id;
        // The input id is passed here as if it were a raw id. It serves as just another number,
        // since the base translates none of these back.
        EXPECT_EQ(base->getID(id), ID::NONE) << id;
    }
    // A mapping may have no stick, so leftStick needs a null check before use.
    EXPECT_EQ(base->leftStick, nullptr);
    EXPECT_FALSE(base->isAxisFlipped(1));
    EXPECT_FALSE(base->isAxisForMotion(2));
}

// A Wii mapping follows the attachment it is told of: buttons, sticks and motion axes change with it.
TEST(QvGamepadMappings, WiiRemoteFollowsItsAttachment) {
    // A single mapping is switched through all attachments here, unlike in the tests above, to
    // show that each change replaces what the last one set up.
    const Mapping wii = WiiRemoteMapping::make(Attachment::NONE);
    EXPECT_EQ(wii->getID(9), ID::X);
    EXPECT_TRUE(wii->isAxisForMotion(2));
    // The setter returns the attachment now in force.
    EXPECT_EQ(wii->set_attachment(Attachment::WII_NUNCHUCK), Attachment::WII_NUNCHUCK);
    EXPECT_EQ(wii->getID(9), ID::A);
    // The Nunchuk swaps pitch and roll.
    EXPECT_EQ(wii->getRawID(ID::TILT_PITCH), 3);
    // The classic controller brings a right stick and takes the motion axes away, so axis 2, which
    // counted as motion on the bare remote, no longer does.
    wii->set_attachment(Attachment::WII_CLASSIC_CONTROLLER);
    EXPECT_EQ(wii->getID(9), ID::B);
    EXPECT_NE(wii->rightStick, nullptr);
    EXPECT_FALSE(wii->isAxisForMotion(2));
    // Going back matters: the classic controller's right stick has to be cleared, not left over,
    // and its direction ids must lose their raw ids with it.
    wii->set_attachment(Attachment::WII_NUNCHUCK);
    EXPECT_EQ(wii->rightStick, nullptr);
    EXPECT_EQ(wii->getRawID(ID::RIGHT_STICK_DIGITAL_UP), -1);

    // Alone, the remote's d-pad is its stick, digital only.
    const Mapping remote = WiiRemoteMapping::make(Attachment::NONE);
    ASSERT_NE(remote->leftStick, nullptr);
    // Raw 22 is also what DPAD_UP has on the bare remote, so the stick and the d-pad read the same
    // cell.
    EXPECT_EQ(remote->leftStick->rawUp, 22);
    EXPECT_EQ(remote->leftStick->mode, QvAnalogToDigitalMode::ONLY_DIGITAL);

    // Without an attachment a mapping is never told one: no sticks.
    const Mapping bare = WiiRemoteMapping::make();
    // make() and make(NONE) both report NONE but are not alike: the one given NONE explicitly has
    // the d-pad stick, this one has no left stick. The attachment value alone does not tell them
    // apart.
    EXPECT_EQ(bare->attachment, Attachment::NONE);
    EXPECT_EQ(bare->leftStick, nullptr);
}

// These functions are static and need no mapping. getWiiInputLabel is handed the attachment, while
// the other three each stand for one fixed label table; an input without a label gives nullopt,
// not an empty string.
TEST(QvGamepadMappings, WiiLabelTables) {
    EXPECT_EQ(WiiRemoteMapping::getWiiInputLabel(ID::BACK, Attachment::WII_CLASSIC_CONTROLLER), "minus");
    EXPECT_EQ(WiiRemoteMapping::getWiiInputLabel(ID::A, Attachment::NONE), std::nullopt);
    EXPECT_EQ(WiiRemoteMapping::getLabelDefault(ID::GUIDE), "home");
    EXPECT_EQ(WiiRemoteMapping::getLabelNunchuk(ID::LEFT_TRIGGER), "z");
    EXPECT_EQ(WiiRemoteMapping::getLabelNunchuk(ID::A), std::nullopt);
    EXPECT_EQ(WiiRemoteMapping::getLabelClassicController(ID::EXTRA_1), "2");
}

}  // namespace
