#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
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

// One input of a model: its raw id, its label (null for none) and whether getID gives the input back.
struct Row {
    int id;
    int raw;
    const char* label;
    bool back = true;
};

std::string text(const std::optional<std::string>& s) { return s ? *s : "(none)"; }

void expectRows(const QvTypedGamepadMapping& mapping, const std::vector<Row>& rows, const char* name) {
    for (const Row& row : rows) {
        const std::string input = text(ID::toString(row.id));
        EXPECT_EQ(mapping.getRawID(row.id), row.raw) << name << " " << input;
        EXPECT_EQ(text(mapping.getInputLabel(row.id)), row.label ? row.label : "(none)")
            << name << " " << input;
        if (row.back) {
            EXPECT_EQ(mapping.getID(row.raw), row.id) << name << " raw " << row.raw;
        }
    }
}

// The eight stick directions, up right down left per stick, with their base labels.
std::vector<Row> sticks(std::vector<int> left, std::vector<int> right) {
    const char* const labels[] = {"ls-up", "ls-right", "ls-down", "ls-left",
                                  "rs-up", "rs-right", "rs-down", "rs-left"};
    std::vector<Row> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back({ID::LEFT_STICK_DIGITAL_UP + i, left.empty() ? -1 : left[i],
                        left.empty() ? nullptr : labels[i], !left.empty()});
    for (int i = 0; i < 4; ++i)
        rows.push_back({ID::RIGHT_STICK_DIGITAL_UP + i, right.empty() ? -1 : right[i],
                        right.empty() ? nullptr : labels[4 + i], !right.empty()});
    return rows;
}

std::vector<Row> operator+(std::vector<Row> a, const std::vector<Row>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Row> kDpad17 = {{ID::DPAD_UP, 17, "up"},
                                  {ID::DPAD_DOWN, 18, "down"},
                                  {ID::DPAD_LEFT, 19, "left"},
                                  {ID::DPAD_RIGHT, 20, "right"}};

// Inputs no standard model has; none of them has a label either.
const std::vector<Row> kNeverMapped = {
    {ID::ANY, -1, nullptr, false},
    {ID::NONE, -1, nullptr, false},
    {ID::LEFT_TRIGGER_BUTTON, -1, nullptr, false},
    {ID::LEFT_ANALOG_STICK, -1, nullptr, false},
    {ID::DPAD, -1, nullptr, false},
    {23, -1, nullptr, false},
    {ID::TILT_PITCH, -1, nullptr, false},
    {ID::POINTER_X, -1, nullptr, false},
    {ID::EXTRA_3, -1, nullptr, false},
};

TEST(QvGamepadMappings, StandardModelsBothWaysWithLabels) {
    struct Model {
        const char* name;
        std::shared_ptr<QvTypedGamepadMapping> mapping;
        std::vector<Row> rows;
    };
    const std::vector<Model> models = {
        {"XInput", XInputMapping::make(),
         std::vector<Row>{{ID::A, 6, "a"},
                          {ID::B, 7, "b"},
                          {ID::X, 8, "x"},
                          {ID::Y, 9, "y"},
                          {ID::LEFT_SHOULDER, 15, "lb"},
                          {ID::RIGHT_SHOULDER, 16, "rb"},
                          {ID::BACK, 10, "back"},
                          {ID::START, 12, "start"},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                          {ID::GUIDE, -1, nullptr},  // no raw id, no label, yet getID(-1) is GUIDE
                          {ID::LEFT_TRIGGER, 4, "lt"},
                          {ID::RIGHT_TRIGGER, 5, "rt"}} +
             kDpad17 + sticks({21, 24, 22, 23}, {25, 28, 26, 27}) + kNeverMapped},
        {"PS4", PS4Mapping::make(),
         std::vector<Row>{{ID::A, 6, "x"},
                          {ID::B, 7, "circle"},
                          {ID::X, 8, "square"},
                          {ID::Y, 9, "triangle"},
                          {ID::LEFT_SHOULDER, 15, "l1"},
                          {ID::RIGHT_SHOULDER, 16, "r1"},
                          {ID::BACK, 10, "share"},
                          {ID::START, 12, "options"},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                          {ID::GUIDE, 11, "ps"},
                          {ID::LEFT_TRIGGER, 4, "l2"},
                          {ID::RIGHT_TRIGGER, 5, "r2"}} +
             kDpad17 + sticks({22, 25, 23, 24}, {26, 29, 27, 28}) + kNeverMapped},
        {"Logitech", LogitechMapping::make(),
         std::vector<Row>{{ID::A, 1, "2"},
                          {ID::B, 2, "3"},
                          {ID::X, 0, "1"},
                          {ID::Y, 3, "4"},
                          {ID::LEFT_SHOULDER, 4, "5"},
                          {ID::RIGHT_SHOULDER, 5, "6"},
                          {ID::BACK, 8, "9"},
                          {ID::START, 9, "10"},
                          {ID::LEFT_STICK_CLICK, 10, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 11, "rs-click"},
                          {ID::GUIDE, -5, "logitech"},
                          {ID::DPAD_UP, 16, "up"},
                          {ID::DPAD_DOWN, 17, "down"},
                          {ID::DPAD_LEFT, 18, "left"},
                          {ID::DPAD_RIGHT, 19, "right"},
                          {ID::LEFT_TRIGGER, 6, "7"},
                          {ID::RIGHT_TRIGGER, 7, "8"}} +
             sticks({24, 27, 25, 26}, {28, 31, 29, 30}) + kNeverMapped},
        {"OUYA", OUYAMapping::make(),
         std::vector<Row>{{ID::A, 6, "o"},
                          {ID::B, 7, "a"},
                          {ID::X, 8, "u"},
                          {ID::Y, 9, "y"},
                          {ID::LEFT_SHOULDER, 15, "lb"},
                          {ID::RIGHT_SHOULDER, 16, "rb"},
                          {ID::BACK, -1, nullptr, false},
                          {ID::START, -1, nullptr, false},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                          {ID::GUIDE, 16777234, "home"},
                          {ID::LEFT_TRIGGER, 4, "lt"},
                          {ID::RIGHT_TRIGGER, 5, "rt"}} +
             kDpad17 + sticks({23, 26, 24, 25}, {27, 30, 28, 29}) + kNeverMapped},
        {"MFi", MFiMapping::make(),
         std::vector<Row>{{ID::A, 6, "a"},
                          {ID::B, 7, "b"},
                          {ID::X, 8, "x"},
                          {ID::Y, 9, "y"},
                          {ID::LEFT_SHOULDER, 15, "lb"},
                          {ID::RIGHT_SHOULDER, 16, "rb"},
                          {ID::BACK, 10, "back"},
                          {ID::START, 12, "start"},
                          {ID::GUIDE, 11, "guide"},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                          {ID::LEFT_TRIGGER, 4, "lt"},
                          {ID::RIGHT_TRIGGER, 5, "rt"}} +
             kDpad17 + sticks({21, 24, 22, 23}, {25, 28, 26, 27}) + kNeverMapped},
        {"PS Vita", PSVitaMapping::make(),
         std::vector<Row>{{ID::A, 6, "x"},
                          {ID::B, 7, "circle"},
                          {ID::X, 8, "square"},
                          {ID::Y, 9, "triangle"},
                          {ID::LEFT_SHOULDER, 15, "l1"},
                          {ID::RIGHT_SHOULDER, 16, "r1"},
                          {ID::BACK, 10, "select"},
                          {ID::START, 12, "start"},
                          // Labels without raw ids; the raw id -1 translates to nothing.
                          {ID::LEFT_TRIGGER, -1, "l2", false},
                          {ID::RIGHT_TRIGGER, -1, "r2", false},
                          {ID::LEFT_STICK_CLICK, -1, nullptr, false},
                          {ID::GUIDE, -1, nullptr, false}} +
             kDpad17 + sticks({21, 24, 22, 23}, {25, 28, 26, 27}) + kNeverMapped},
        {"Switch Pro", SwitchProMapping::make(),
         std::vector<Row>{{ID::A, 6, "b"},
                          {ID::B, 7, "a"},
                          {ID::X, 8, "y"},
                          {ID::Y, 9, "x"},
                          {ID::LEFT_SHOULDER, 15, "l"},
                          {ID::RIGHT_SHOULDER, 16, "r"},
                          {ID::BACK, 10, "minus"},
                          {ID::START, 12, "plus"},
                          {ID::GUIDE, 11, "home"},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                          {ID::LEFT_TRIGGER, 4, "zl"},
                          {ID::RIGHT_TRIGGER, 5, "zr"},
                          {ID::EXTRA_0, 21, "capture"}} +
             kDpad17 + sticks({22, 25, 23, 24}, {26, 29, 27, 28}) + kNeverMapped},
        {"Joy-Con left", SwitchJoyconLeftMapping::make(),
         std::vector<Row>{{ID::A, 6, "down"},
                          {ID::B, 7, "right"},
                          {ID::X, 8, "left"},
                          {ID::Y, 9, "up"},
                          {ID::LEFT_SHOULDER, 15, "sl"},
                          {ID::RIGHT_SHOULDER, 16, "sr"},
                          {ID::START, 12, "minus"},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::LEFT_TRIGGER, 4, "zl"},
                          {ID::EXTRA_0, 10, "l"},
                          {ID::BACK, -1, nullptr, false},
                          {ID::GUIDE, -1, nullptr, false},
                          {ID::RIGHT_TRIGGER, -1, nullptr, false},
                          {ID::DPAD_UP, -1, nullptr, false}} +
             sticks({22, 25, 23, 24}, {}) + kNeverMapped},
        {"Joy-Con right", SwitchJoyconRightMapping::make(),
         std::vector<Row>{{ID::A, 6, "a"},
                          {ID::B, 7, "x"},
                          {ID::X, 8, "b"},
                          {ID::Y, 9, "y"},
                          {ID::LEFT_SHOULDER, 15, "sl"},
                          {ID::RIGHT_SHOULDER, 16, "sr"},
                          {ID::START, 12, "plus"},
                          {ID::GUIDE, 11, "home"},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::RIGHT_TRIGGER, 5, "zr"},
                          {ID::EXTRA_0, 10, "r"},
                          {ID::LEFT_TRIGGER, -1, nullptr, false}} +
             sticks({22, 25, 23, 24}, {}) + kNeverMapped},
    };
    for (const Model& model : models) {
        expectRows(*model.mapping, model.rows, model.name);
        // Axes and unnamed raw ids translate to nothing.
        for (int raw : {2, 3, 1000}) {
            if (std::string(model.name) == "Logitech") continue;  // its buttons start at 0
            EXPECT_EQ(model.mapping->getID(raw), ID::NONE) << model.name << " raw " << raw;
        }
        EXPECT_EQ(model.mapping->attachment, Attachment::NONE) << model.name;
        EXPECT_FALSE(model.mapping->manufacturer.has_value()) << model.name;
    }
    EXPECT_EQ(XInputMapping::make()->getID(-1), ID::GUIDE);
    EXPECT_EQ(XInputMapping::make()->getID(11), ID::NONE);
    EXPECT_EQ(PSVitaMapping::make()->getID(-1), ID::NONE);
    EXPECT_EQ(PS4Mapping::make()->getID(30), ID::NONE);  // the touchpad click
    EXPECT_EQ(PS4Mapping::make()->getID(21), ID::NONE);
    EXPECT_EQ(SwitchJoyconLeftMapping::make()->getID(21), ID::NONE);  // its capture button
    EXPECT_EQ(OUYAMapping::make()->getID(11), ID::NONE);
}

TEST(QvGamepadMappings, FlagsSticksAndFlips) {
    struct Case {
        const char* name;
        std::shared_ptr<QvTypedGamepadMapping> mapping;
        bool motion, pointer, bottomIsAccept, rightStick;
        std::vector<int> flipped;
    };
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
        EXPECT_EQ(m.getGlobalBottomIsAccept(), c.bottomIsAccept) << c.name << ": no manager";
        ASSERT_NE(m.leftStick, nullptr) << c.name;
        EXPECT_EQ(m.leftStick->x, 0) << c.name;
        EXPECT_EQ(m.leftStick->y, 1) << c.name;
        EXPECT_EQ(m.getAnalogStick(ID::LEFT_ANALOG_STICK), m.leftStick) << c.name;
        EXPECT_EQ(m.rightStick != nullptr, c.rightStick) << c.name;
        if (c.rightStick) {
            EXPECT_EQ(m.getAnalogStick(ID::RIGHT_ANALOG_STICK)->x, 2) << c.name;
        }
        EXPECT_EQ(m.getAnalogStick(ID::A), nullptr) << c.name;
        for (int axis = 0; axis < 6; ++axis) {
            const bool flipped = std::find(c.flipped.begin(), c.flipped.end(), axis) != c.flipped.end();
            EXPECT_EQ(m.isAxisFlipped(axis), flipped) << c.name << " axis " << axis;
        }
    }
    // Every mapping of a model refers to the table's own sticks.
    EXPECT_EQ(XInputMapping::make()->leftStick, XInputMapping::make()->leftStick);
    EXPECT_EQ(XInputMapping::make()->rightStick, id::XInputID::RIGHT_ANALOG_STICK);
    EXPECT_EQ(LogitechMapping::make()->leftStick, id::LogitechID::LEFT_ANALOG_STICK);
}

TEST(QvGamepadMappings, MappedInputsCarryTheRawID) {
    struct Case {
        std::shared_ptr<QvTypedGamepadMapping> mapping;
        int id;
        QvGamepadMappedInput expected;
        QvGamepadModel model;
    };
    const Case cases[] = {
        {XInputMapping::make(), ID::A, QvGamepadMappedInput::X_INPUT(6), QvGamepadModel::XINPUT},
        {XInputMapping::make(), ID::DPAD, QvGamepadMappedInput::X_INPUT(-1), QvGamepadModel::XINPUT},
        {PS4Mapping::make(), ID::GUIDE, QvGamepadMappedInput::PS4(11), QvGamepadModel::PS4},
        {LogitechMapping::make(), ID::GUIDE, QvGamepadMappedInput::LOGITECH(-5), QvGamepadModel::LOGITECH},
        {OUYAMapping::make(), ID::GUIDE, QvGamepadMappedInput::OUYA(16777234), QvGamepadModel::OUYA},
        {OUYAMapping::make(), ID::BACK, QvGamepadMappedInput::OUYA(-1), QvGamepadModel::OUYA},
        {MFiMapping::make(), ID::GUIDE, QvGamepadMappedInput::MFI(11), QvGamepadModel::MFI},
        {PSVitaMapping::make(), ID::GUIDE, QvGamepadMappedInput::PS_VITA(-1), QvGamepadModel::PSVITA},
        {SwitchProMapping::make(), ID::A, QvGamepadMappedInput::SWITCH_PRO(6), QvGamepadModel::SWITCH_PRO},
        {SwitchJoyconLeftMapping::make(), ID::A, QvGamepadMappedInput::SWITCH_JOYCON_LEFT(6),
         QvGamepadModel::SWITCH_JOYCON_LEFT},
        {SwitchJoyconRightMapping::make(), ID::B, QvGamepadMappedInput::SWITCH_JOYCON_RIGHT(7),
         QvGamepadModel::SWITCH_JOYCON_RIGHT},
        {WiiRemoteMapping::make(Attachment::NONE), ID::A, QvGamepadMappedInput::WII(11),
         QvGamepadModel::WII_REMOTE},
        {MayflashWiiRemoteMapping::make(Attachment::NONE), ID::A, QvGamepadMappedInput::MAYFLASH_WII(10),
         QvGamepadModel::MAYFLASH_WII_REMOTE},
        {QvTypedGamepadMapping::make(), ID::A, QvGamepadMappedInput::UNKNOWN(ID::A), QvGamepadModel::UNKNOWN},
    };
    for (const Case& c : cases) {
        const QvGamepadMappedInput mapped = c.mapping->getMappedInput(c.id);
        EXPECT_EQ(mapped, c.expected) << toString(c.model);
        EXPECT_EQ(QvGamepadMappedInputTools::toModel(mapped), c.model);
    }
}

TEST(QvGamepadMappings, TheBaseAnswersAcceptAndCancelAlone) {
    const auto base = QvTypedGamepadMapping::make();
    for (int id : {ID::A, ID::ACCEPT, ID::CANCEL, ID::ANY}) {
        EXPECT_EQ(base->getRawID(id), -1) << id;
        EXPECT_EQ(base->getInputLabel(id), std::nullopt) << id;
        EXPECT_EQ(base->getID(id), ID::NONE) << id;
    }
    EXPECT_EQ(base->leftStick, nullptr);
    EXPECT_FALSE(base->isAxisFlipped(1));
    EXPECT_FALSE(base->isAxisForMotion(2));
}

// A Wii remote's raw ids, sticks, labels and motion axes follow the attachment.
TEST(QvGamepadMappings, WiiRemoteByAttachment) {
    struct Case {
        Attachment attachment;
        std::vector<Row> rows;
    };
    const std::vector<Row> none = {{ID::A, 11, "a"},
                                   {ID::B, 12, "b"},
                                   {ID::X, 9, "1"},
                                   {ID::Y, 10, "2"},
                                   {ID::BACK, 14, "minus"},
                                   {ID::START, 13, "plus"},
                                   {ID::GUIDE, 15, "home"},
                                   {ID::DPAD_UP, 22, "up"},
                                   {ID::DPAD_DOWN, 23, "down"},
                                   {ID::DPAD_LEFT, 24, "left"},
                                   {ID::DPAD_RIGHT, 25, "right"},
                                   {ID::LEFT_SHOULDER, -1, nullptr, false},
                                   {ID::LEFT_TRIGGER, -1, nullptr, false},
                                   {ID::TILT_PITCH, 2, nullptr, false},
                                   {ID::TILT_ROLL, 3, nullptr, false},
                                   {ID::EXTRA_0, -1, nullptr, false}};
    const std::vector<Row> nunchuk = {{ID::A, 9, "a"},
                                      {ID::B, 10, "b"},
                                      {ID::X, 13, "1"},
                                      {ID::Y, 14, "2"},
                                      {ID::LEFT_SHOULDER, 11, "c"},
                                      {ID::RIGHT_SHOULDER, -1, nullptr, false},
                                      {ID::BACK, 16, "minus"},
                                      {ID::START, 15, "plus"},
                                      {ID::GUIDE, 17, "home"},
                                      {ID::DPAD_UP, 5, "up"},
                                      {ID::DPAD_DOWN, 6, "down"},
                                      {ID::DPAD_LEFT, 7, "left"},
                                      {ID::DPAD_RIGHT, 8, "right"},
                                      {ID::LEFT_TRIGGER, 12, "z"},
                                      {ID::RIGHT_TRIGGER, -1, nullptr, false},
                                      // The Nunchuk swaps pitch and roll.
                                      {ID::TILT_PITCH, 3, nullptr, false},
                                      {ID::TILT_ROLL, 2, nullptr, false}};
    const std::vector<Row> classic = {{ID::A, 10, "b"},
                                      {ID::B, 9, "a"},
                                      {ID::X, 11, "y"},
                                      {ID::Y, 12, "x"},
                                      {ID::LEFT_SHOULDER, 15, "zl"},
                                      {ID::RIGHT_SHOULDER, 16, "zr"},
                                      {ID::BACK, 18, "minus"},
                                      {ID::START, 17, "plus"},
                                      {ID::GUIDE, 19, "home"},
                                      {ID::DPAD_UP, 5, "up"},
                                      {ID::DPAD_DOWN, 6, "down"},
                                      {ID::DPAD_LEFT, 7, "left"},
                                      {ID::DPAD_RIGHT, 8, "right"},
                                      {ID::LEFT_TRIGGER, 13, "l"},
                                      {ID::RIGHT_TRIGGER, 14, "r"},
                                      {ID::EXTRA_0, 20, "1"},
                                      {ID::EXTRA_1, 21, "2"},
                                      {ID::TILT_PITCH, -1, nullptr, false},
                                      {ID::TILT_ROLL, -1, nullptr, false}};
    const Case cases[] = {
        {Attachment::NONE, none + sticks({}, {})},
        {Attachment::WII_NUNCHUCK, nunchuk + sticks({28, 31, 29, 30}, {})},
        {Attachment::WII_CLASSIC_CONTROLLER, classic + sticks({28, 31, 29, 30}, {32, 35, 33, 34})},
    };
    for (const Case& c : cases) {
        const auto mapping = WiiRemoteMapping::make(c.attachment);
        expectRows(*mapping, c.rows, toString(c.attachment).c_str());
        const bool motion = c.attachment != Attachment::WII_CLASSIC_CONTROLLER;
        EXPECT_EQ(mapping->isAxisForMotion(2), motion);
        EXPECT_EQ(mapping->isAxisForMotion(3), motion);
        EXPECT_FALSE(mapping->isAxisForMotion(4));
        EXPECT_TRUE(mapping->isAxisFlipped(4));
        EXPECT_EQ(mapping->getID(2), ID::NONE);  // tilt axes translate to nothing
    }
    // Raw id 9 is a different button on each attachment.
    const auto wii = WiiRemoteMapping::make(Attachment::NONE);
    EXPECT_EQ(wii->getID(9), ID::X);
    EXPECT_EQ(wii->set_attachment(Attachment::WII_NUNCHUCK), Attachment::WII_NUNCHUCK);
    EXPECT_EQ(wii->getID(9), ID::A);
    wii->set_attachment(Attachment::WII_CLASSIC_CONTROLLER);
    EXPECT_EQ(wii->getID(9), ID::B);
    EXPECT_NE(wii->rightStick, nullptr);
    wii->set_attachment(Attachment::WII_NUNCHUCK);
    EXPECT_EQ(wii->rightStick, nullptr);
    EXPECT_EQ(wii->getRawID(ID::RIGHT_STICK_DIGITAL_UP), -1);

    // Alone, the remote's d-pad is its stick, yet the stick-direction ids have no raw id.
    const auto remote = WiiRemoteMapping::make(Attachment::NONE);
    ASSERT_NE(remote->leftStick, nullptr);
    EXPECT_EQ(remote->leftStick->rawUp, 22);
    EXPECT_EQ(remote->leftStick->mode, QvAnalogToDigitalMode::ONLY_DIGITAL);
    EXPECT_EQ(remote->getID(22), ID::DPAD_UP);

    // Without an attachment a mapping is never told one: no sticks.
    const auto bare = WiiRemoteMapping::make();
    EXPECT_EQ(bare->attachment, Attachment::NONE);
    EXPECT_EQ(bare->leftStick, nullptr);
}

TEST(QvGamepadMappings, MayflashByAttachment) {
    const std::vector<Row> none = {{ID::A, 10, "a"},
                                   {ID::B, 11, "b"},
                                   {ID::X, 8, "1"},
                                   {ID::Y, 9, "2"},
                                   {ID::BACK, 12, "minus"},
                                   {ID::START, 13, "plus"},
                                   {ID::GUIDE, 19, "home"},
                                   {ID::DPAD_UP, 22, "up"},
                                   {ID::DPAD_RIGHT, 25, "right"},
                                   {ID::LEFT_SHOULDER, -1, nullptr, false},
                                   {ID::POINTER_X, -1, nullptr, false}};
    const std::vector<Row> nunchuk = {{ID::A, 10, "a"},
                                      {ID::B, 11, "b"},
                                      {ID::X, 8, "1"},
                                      {ID::Y, 9, "2"},
                                      {ID::LEFT_SHOULDER, 15, "c"},
                                      {ID::BACK, 12, "minus"},
                                      {ID::START, 13, "plus"},
                                      {ID::GUIDE, 19, "home"},
                                      {ID::DPAD_UP, 4, "up"},
                                      {ID::DPAD_DOWN, 5, "down"},
                                      {ID::DPAD_LEFT, 6, "left"},
                                      {ID::DPAD_RIGHT, 7, "right"},
                                      {ID::LEFT_TRIGGER, 14, "z"},
                                      {ID::POINTER_X, 2, nullptr, false},
                                      {ID::POINTER_Y, 3, nullptr, false},
                                      {ID::TILT_PITCH, -1, nullptr, false}};
    const std::vector<Row> classic = {{ID::A, 10, "b"},
                                      {ID::B, 11, "a"},
                                      {ID::X, 8, "y"},
                                      {ID::Y, 9, "x"},
                                      {ID::LEFT_SHOULDER, 14, "zl"},
                                      {ID::RIGHT_SHOULDER, 15, "zr"},
                                      {ID::BACK, 16, "minus"},
                                      {ID::START, 17, "plus"},
                                      {ID::GUIDE, 19, "home"},
                                      {ID::DPAD_UP, 4, "up"},
                                      {ID::LEFT_TRIGGER, 12, "l"},
                                      {ID::RIGHT_TRIGGER, 13, "r"},
                                      // Labelled, though the adapter has no control for them.
                                      {ID::EXTRA_0, -1, "1", false},
                                      {ID::EXTRA_1, -1, "2", false},
                                      {ID::POINTER_X, -1, nullptr, false}};
    expectRows(*MayflashWiiRemoteMapping::make(Attachment::NONE), none + sticks({}, {}), "NONE");
    expectRows(*MayflashWiiRemoteMapping::make(Attachment::WII_NUNCHUCK),
               nunchuk + sticks({26, 29, 27, 28}, {}), "WII_NUNCHUCK");
    expectRows(*MayflashWiiRemoteMapping::make(Attachment::WII_CLASSIC_CONTROLLER),
               classic + sticks({26, 29, 27, 28}, {30, 33, 31, 32}), "WII_CLASSIC_CONTROLLER");
    EXPECT_EQ(MayflashWiiRemoteMapping::make(Attachment::WII_CLASSIC_CONTROLLER)->getID(-1), ID::NONE);
    EXPECT_EQ(MayflashWiiRemoteMapping::make(Attachment::WII_NUNCHUCK)->getID(2), ID::NONE);
    EXPECT_FALSE(MayflashWiiRemoteMapping::make(Attachment::NONE)->isAxisForMotion(2));
}

TEST(QvGamepadMappings, WiiLabelTables) {
    EXPECT_EQ(WiiRemoteMapping::getWiiInputLabel(ID::BACK, Attachment::WII_CLASSIC_CONTROLLER), "minus");
    EXPECT_EQ(WiiRemoteMapping::getWiiInputLabel(ID::A, Attachment::NONE), std::nullopt);
    EXPECT_EQ(WiiRemoteMapping::getLabelDefault(ID::GUIDE), "home");
    EXPECT_EQ(WiiRemoteMapping::getLabelNunchuk(ID::LEFT_TRIGGER), "z");
    EXPECT_EQ(WiiRemoteMapping::getLabelNunchuk(ID::A), std::nullopt);
    EXPECT_EQ(WiiRemoteMapping::getLabelClassicController(ID::EXTRA_1), "2");
}

}  // namespace
