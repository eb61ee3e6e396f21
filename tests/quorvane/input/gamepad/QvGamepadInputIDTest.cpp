/*
 * Checks the fixed tables and texts of the gamepad code: input names against their ids, mapped
 * input kinds against controller models, enum constants against their texts, and the settings of a
 * virtual stick against its printed form. No device or manager is needed, as each test passes
 * values straight to a lookup or constructor. Most are tables of cases, so a new constant is
 * covered by adding a row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "quorvane/input/gamepad/QvAnalogToDigitalMode.h"
#include "quorvane/input/gamepad/QvGamepadAcceptMode.h"
#include "quorvane/input/gamepad/QvGamepadAttachment.h"
#include "quorvane/input/gamepad/QvGamepadDeadZoneMode.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/QvGamepadMappedInputTools.h"
#include "quorvane/input/gamepad/QvGamepadModel.h"
#include "quorvane/input/gamepad/QvTypedGamepadAnalogStick.h"
#include "quorvane/input/gamepad/mappings/Manufacturer.h"

namespace {

using namespace quorvane::input::gamepad;
using ID = QvGamepadInputID;

TEST(QvGamepadInputID, NamesBothWays) {
    // Lookup ignores case but does not trim, so "a" and "A" both give 0 while " A" is unknown and
    // gives -1.
    const std::pair<const char*, int> fromCases[] = {
        {"a", 0},
        {"A", 0},
        {"dpad_up", 11},
        {"any", -2},
        {"Cancel", 43},
        {"extra_3", 33},
        // NONE has no entry, so its own name gives it only as the answer for any unknown name.
        {"NONE", -1},
        {"", -1},
        {"SELECT", -1},
        {" A", -1},
    };
    for (const auto& [name, id] : fromCases) EXPECT_EQ(ID::fromString(name), id) << '"' << name << '"';

    // An id without a name answers with an empty optional, not with an empty text or "NONE".
    const std::pair<int, std::optional<std::string>> toCases[] = {
        {42, "ACCEPT"},     {-2, "ANY"},        {35, "LEFT_STICK_DIGITAL_RIGHT"},
        {21, "DPAD"},       {-1, std::nullopt}, {22, std::nullopt},
        {23, std::nullopt}, {25, std::nullopt}, {44, std::nullopt},
        {-3, std::nullopt},
    };
    for (const auto& [id, name] : toCases) EXPECT_EQ(ID::toString(id), name) << id;

    // Every name but NONE: ANY, 0 to 21 and 26 to 43.
    EXPECT_EQ(ID::fromStringMap.count("NONE"), 0u);
    // 1 for ANY, 22 for 0 to 21 and 18 for 26 to 43 make 41.
    EXPECT_EQ(ID::toStringMap.size(), 41u);
    // This also catches two names sharing an id, since an id gives back just one name and the
    // other would fail to match.
    for (const auto& [name, id] : ID::fromStringMap) EXPECT_EQ(ID::toString(id), name);
}

TEST(QvGamepadMappedInputTools, KindsGiveTheirModel) {
    using Kind = QvGamepadMappedInput::Kind;
    // Kind and model are separate enums whose names differ in places, such as WII and WII_REMOTE
    // or PS_VITA and PSVITA, so the pairs are written out instead of derived from the text.
    const std::pair<Kind, QvGamepadModel> cases[] = {
        {Kind::LOGITECH, QvGamepadModel::LOGITECH},
        {Kind::MAYFLASH_WII, QvGamepadModel::MAYFLASH_WII_REMOTE},
        {Kind::MFI, QvGamepadModel::MFI},
        {Kind::OUYA, QvGamepadModel::OUYA},
        {Kind::PS4, QvGamepadModel::PS4},
        {Kind::PS_VITA, QvGamepadModel::PSVITA},
        {Kind::SWITCH_JOYCON_LEFT, QvGamepadModel::SWITCH_JOYCON_LEFT},
        {Kind::SWITCH_JOYCON_RIGHT, QvGamepadModel::SWITCH_JOYCON_RIGHT},
        {Kind::SWITCH_PRO, QvGamepadModel::SWITCH_PRO},
        {Kind::WII, QvGamepadModel::WII_REMOTE},
        {Kind::X_INPUT, QvGamepadModel::XINPUT},
        {Kind::UNKNOWN, QvGamepadModel::UNKNOWN},
    };
    for (const auto& [kind, model] : cases)
        EXPECT_EQ(QvGamepadMappedInputTools::toModel({kind, 5}), model) << toString(model);
    // The factory functions must give the same answer as the kind and id pair above, and the id
    // has no say in the model, not even -1.
    EXPECT_EQ(QvGamepadMappedInputTools::toModel(QvGamepadMappedInput::WII(5)), QvGamepadModel::WII_REMOTE);
    EXPECT_EQ(QvGamepadMappedInputTools::toModel(QvGamepadMappedInput::X_INPUT(-1)), QvGamepadModel::XINPUT);
}

TEST(QvGamepadEnums, TextsAreTheConstantNames) {
    EXPECT_EQ(toString(QvGamepadModel::LOGITECH), "LOGITECH");
    EXPECT_EQ(toString(QvGamepadModel::XINPUT), "XINPUT");
    // The number is pinned as well as the text, so a constant inserted before this one fails the
    // test.
    EXPECT_EQ(static_cast<int>(QvGamepadModel::UNKNOWN), 12);
    EXPECT_EQ(toString(QvGamepadModel::UNKNOWN), "UNKNOWN");
    EXPECT_EQ(toString(QvGamepadModel::MAYFLASH_WII_REMOTE), "MAYFLASH_WII_REMOTE");
    // NONE is 2 and not 0, so a zero-initialized attachment is not NONE.
    EXPECT_EQ(static_cast<int>(QvGamepadAttachment::NONE), 2);
    EXPECT_EQ(toString(QvGamepadAttachment::NONE), "NONE");
    EXPECT_EQ(toString(QvGamepadAttachment::WII_CLASSIC_CONTROLLER), "WII_CLASSIC_CONTROLLER");
    EXPECT_EQ(toString(QvGamepadAcceptMode::USE_MAPPING), "USE_MAPPING");
    EXPECT_EQ(toString(QvAnalogToDigitalMode::ONLY_ANALOG), "ONLY_ANALOG");
    EXPECT_EQ(toString(QvGamepadDeadZoneMode::CIRCULAR), "CIRCULAR");
    EXPECT_EQ(toString(mappings::Manufacturer::AdobeWindows), "AdobeWindows");
}

TEST(QvTypedGamepadAnalogStick, SettingsAndText) {
    using Settings = QvTypedGamepadAnalogStick::Settings;
    struct Case {
        // An empty optional means no settings at all, while a Settings value may fill in just some
        // fields. Both must end in the same defaults: -1 for each raw id, 0.5 for the threshold
        // and BOTH for the mode.
        std::optional<Settings> settings;
        const char* text;
    };
    const Case cases[] = {
        {std::nullopt,
         "(x: 0 | y: 1 | rawUp: -1 | rawDown: -1 | rawLeft: -1 | rawRight: -1 | digitalThreshold: 0.5 | "
         "mode: BOTH)"},
        {Settings{.up = 21, .down = 22, .left = 23, .right = 24},
         "(x: 0 | y: 1 | rawUp: 21 | rawDown: 22 | rawLeft: 23 | rawRight: 24 | digitalThreshold: 0.5 | "
         "mode: BOTH)"},
        {Settings{.up = 3, .down = 4},
         "(x: 0 | y: 1 | rawUp: 3 | rawDown: 4 | rawLeft: -1 | rawRight: -1 | digitalThreshold: 0.5 | mode: "
         "BOTH)"},
        // An integer threshold is stored as a float.
        {Settings{.mode = QvAnalogToDigitalMode::ONLY_ANALOG, .threshold = 1},
         "(x: 0 | y: 1 | rawUp: -1 | rawDown: -1 | rawLeft: -1 | rawRight: -1 | digitalThreshold: 1 | mode: "
         "ONLY_ANALOG)"},
    };
    // The first two arguments are the x and y axis ids, printed ahead of the settings.
    for (const Case& c : cases) EXPECT_EQ(QvTypedGamepadAnalogStick(0, 1, c.settings).toString(), c.text);
    // The text shows a plain 1, so the stored number is compared on its own.
    EXPECT_EQ(QvTypedGamepadAnalogStick(0, 1, Settings{.threshold = 1}).digitalThreshold, 1.0);
}

}  // namespace
