/*
 * These tests drive a gamepad object that has no device or manager behind it and check how it
 * answers questions about its inputs. State enters either by pressing a cell directly or by
 * passing old and new axis values to handleAxisMove, which presses and releases direction cells.
 * Questions then come back by raw id, by input id translated through the current mapping, or
 * through the pressed, released and just-changed lists, all reading the same cells. Each test
 * builds its own pads, but steps within a test build on earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quorvane/input/gamepad/QvGamepad.h"
#include "quorvane/input/gamepad/QvGamepadInputID.h"
#include "quorvane/input/gamepad/id/XInputID.h"
#include "quorvane/input/gamepad/mappings/QvModelMappings.h"
#include "quorvane/input/gamepad/mappings/WiiRemoteMapping.h"
#include "quorvane/math/QvPoint.h"

// Controller questions that need no device: cells made by hand or by stick movement.
namespace {

using namespace quorvane::input;
using namespace quorvane::input::gamepad;
using ID = QvGamepadInputID;
using XInputID = id::XInputID;

// Returns the state as text so that a cell never made ("none") stays distinct from one that exists
// and is released ("0"). In the tests below, "2" is a fresh press and "-1" a fresh release.
std::string status(const QvGamepad& pad, int raw) {
    const QvGamepadButton* cell = pad.cellAt(raw);
    return cell ? std::to_string(cell->current) : "none";
}

TEST(QvGamepad, ConstructionAndText) {
    QvGamepad pad(0, nullptr);
    EXPECT_EQ(pad.model, QvGamepadModel::XINPUT);
    EXPECT_EQ(pad.detectedModel, QvGamepadModel::XINPUT);
    EXPECT_EQ(pad.attachment, QvGamepadAttachment::NONE);
    EXPECT_NE(std::dynamic_pointer_cast<mappings::XInputMapping>(pad.mapping), nullptr);
    EXPECT_EQ(pad.get_name(), std::nullopt);
    EXPECT_TRUE(pad.connected);
    EXPECT_EQ(pad.axis, std::vector<double>(6, 0.0));
    EXPECT_EQ(pad.toString(), "(id: 0 | model: XINPUT | deadZone: 0.15)");
    EXPECT_EQ(pad.set_deadZone(0.25), 0.25);
    EXPECT_EQ(QvGamepad(3, nullptr, QvGamepadModel::PS5).toString(), "(id: 3 | model: PS5 | deadZone: 0.15)");

    // A model change swaps the mapping and keeps the cells.
    pad.getButton(6)->press();
    EXPECT_EQ(pad.set_model(QvGamepadModel::PS4), QvGamepadModel::PS4);
    EXPECT_NE(std::dynamic_pointer_cast<mappings::PS4Mapping>(pad.mapping), nullptr);
    // Only the model and mapping follow set_model; the detected model keeps its value from
    // construction.
    EXPECT_EQ(pad.detectedModel, QvGamepadModel::XINPUT);
    EXPECT_EQ(pad.getInputLabel(ID::A), "x");
    // Raw cell 6 was pressed while the pad was still XInput. Its state survives the swap, and the
    // PS4 mapping now resolves A to raw 6, so the old press answers for A.
    EXPECT_TRUE(pad.checkStatus(ID::A, INPUT_JUST_PRESSED));

    // The Wii mapping is made with the controller's attachment, so its sticks exist.
    QvGamepad wii(1, nullptr, QvGamepadModel::WII_REMOTE);
    ASSERT_NE(wii.mapping->leftStick, nullptr);
    EXPECT_EQ(wii.mapping->leftStick->rawUp, 22);
    EXPECT_EQ(wii.set_attachment(QvGamepadAttachment::WII_NUNCHUCK), QvGamepadAttachment::WII_NUNCHUCK);
    EXPECT_EQ(wii.mapping->attachment, QvGamepadAttachment::WII_NUNCHUCK);
    // The same stick direction moves from raw 22 to raw 28 once the nunchuck is attached, so a raw
    // id read before an attachment change must not be reused after it.
    EXPECT_EQ(wii.mapping->leftStick->rawUp, 28);
    EXPECT_EQ(wii.getMappedInput(ID::A), QvGamepadMappedInput::WII(9));
}

// Cells are made on first use only, and no raw id makes room by its size.
TEST(QvGamepad, CellsByRawID) {
    QvGamepad pad(0, nullptr);
    EXPECT_FALSE(pad.checkStatusRaw(30, INPUT_RELEASED));
    EXPECT_TRUE(pad.buttons.empty());
    ASSERT_NE(pad.getButton(30), nullptr);
    // Raw id 30 is used as an index, so the list needs 31 slots, 0 to 30.
    EXPECT_EQ(pad.buttons.size(), 31u);
    EXPECT_TRUE(pad.checkStatusRaw(30, INPUT_RELEASED));
    EXPECT_EQ(pad.getButton(30), pad.getButton(30));
    // Raw id -1 means no input and yields no cell. Other negative ids, such as -5 below, yield a
    // usable cell that the pad does not keep, so later lookups cannot find it.
    EXPECT_EQ(pad.getButton(-1), nullptr);
    const auto loose = pad.getButton(-5);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->ID, -5);
    EXPECT_EQ(pad.cellAt(-5), nullptr);
    EXPECT_FALSE(pad.checkStatusRaw(-5, INPUT_RELEASED));

    pad.set_model(QvGamepadModel::OUYA);
    EXPECT_FALSE(pad.checkStatus(ID::GUIDE, INPUT_RELEASED));
    const auto home = pad.getButton(16777234);
    EXPECT_EQ(home->ID, 16777234);
    // The large id leaves the list at 31 slots, yet unlike -5 its cell is kept: the checks and
    // first-pressed searches below all find it.
    EXPECT_EQ(pad.buttons.size(), 31u);
    home->press();
    EXPECT_TRUE(pad.checkStatus(ID::GUIDE, INPUT_JUST_PRESSED));
    EXPECT_EQ(pad.firstJustPressedRawID(), 16777234);
    EXPECT_EQ(pad.firstJustPressedID(), ID::GUIDE);
    EXPECT_TRUE(pad.justPressed.get_GUIDE());
    EXPECT_FALSE(pad.justPressed.get_ALL());  // cell 30 is released
}

TEST(QvGamepad, StatusQuestions) {
    QvGamepad pad(0, nullptr);
    // No cells yet.
    EXPECT_TRUE(pad.checkStatus(ID::NONE, INPUT_PRESSED));
    // With no cells, ANY is false for every state, even released, while NONE is true.
    EXPECT_FALSE(pad.checkStatus(ID::ANY, INPUT_RELEASED));
    EXPECT_FALSE(pad.checkStatus(ID::GUIDE, INPUT_RELEASED));  // raw id -1 on XInput
    EXPECT_EQ(pad.firstPressedRawID(), -1);
    EXPECT_EQ(pad.firstPressedID(), ID::NONE);
    EXPECT_FALSE(pad.anyInput());

    pad.getButton(XInputID::B)->press();
    // Asking for the cell is enough to make it, so A now exists as released and the searches below
    // have to pass over it.
    pad.getButton(XInputID::A);
    EXPECT_TRUE(pad.checkStatus(ID::B, INPUT_PRESSED));
    EXPECT_TRUE(pad.checkStatus(ID::B, INPUT_JUST_PRESSED));
    EXPECT_TRUE(pad.checkStatus(ID::ANY, INPUT_PRESSED));
    EXPECT_TRUE(pad.checkStatus(ID::NONE, INPUT_JUST_RELEASED));
    EXPECT_EQ(pad.firstPressedRawID(), XInputID::B);
    EXPECT_EQ(pad.firstPressedID(), ID::B);
    EXPECT_EQ(pad.firstJustReleasedID(), ID::NONE);

    const std::vector<int> ids = {ID::A, ID::GUIDE, ID::B};
    const std::vector<int> without = {ID::A, ID::X};
    // One match is enough: A is released and GUIDE has no raw id here, but B is pressed.
    EXPECT_TRUE(pad.anyPressed(&ids));
    EXPECT_FALSE(pad.anyPressed(&without));
    EXPECT_FALSE(pad.anyPressed(nullptr));
    EXPECT_FALSE(pad.anyJustReleased(&ids));
    const std::vector<int> raws = {200, XInputID::B};
    EXPECT_TRUE(pad.anyJustPressedRaw(&raws));
    EXPECT_EQ(pad.cellAt(200), nullptr);  // asking makes no cell
    EXPECT_FALSE(pad.anyPressedRaw(nullptr));
    EXPECT_TRUE(pad.anyInput());

    pad.reset();
    EXPECT_EQ(status(pad, XInputID::B), "0");
    EXPECT_FALSE(pad.anyInput());
    pad.axis[5] = -0.1;  // extra axis values count as input
    // The value is negative and smaller in size than the default dead zone of 0.15, yet it counts.
    // The reset that follows must therefore clear axis values as well as cells.
    EXPECT_TRUE(pad.anyInput());
    pad.reset();
    EXPECT_FALSE(pad.anyInput());
}

// Stick movement across the threshold presses and releases the direction cells.
TEST(QvGamepad, StickDirectionsFollowTheThreshold) {
    struct Step {
        int axis;
        double from, to;
        const char* left;   // x: rawLeft (23), y: rawUp (21)
        const char* right;  // x: rawRight (24), y: rawDown (22)
    };
    // The threshold is 0.5 and must be exceeded: -0.5 to -0.6 presses, while -0.4 to -0.5 does
    // not. One pad runs through all steps without an update between them, so a "-1" can be left
    // over from an earlier step, as for the right direction in the third.
    const Step steps[] = {
        {0, 0, 1, "none", "2"},      {0, 1, -1, "2", "-1"},  // released and pressed in one move
        {0, -1, -0.5, "-1", "-1"},                           // back to exactly the threshold releases
        {0, -0.4, -0.5, "-1", "-1"},                         // reaching it presses nothing
        {0, -0.5, -0.6, "2", "-1"},  {1, 0, -0.9, "2", "none"}, {1, -0.9, 0.9, "-1", "2"},
    };
    QvGamepad pad(0, nullptr);
    int n = 0;
    for (const Step& s : steps) {
        // The new value comes before the old one, the reverse of the order in Step.
        pad.handleAxisMove(s.axis, s.to, s.from);
        // Negative values drive the left or up cell and positive values the right or down cell.
        const int lowRaw = s.axis == 0 ? XInputID::LEFT_STICK_LEFT : XInputID::LEFT_STICK_UP;
        const int highRaw = s.axis == 0 ? XInputID::LEFT_STICK_RIGHT : XInputID::LEFT_STICK_DOWN;
        EXPECT_EQ(status(pad, lowRaw), s.left) << "step " << n;
        EXPECT_EQ(status(pad, highRaw), s.right) << "step " << n;
        ++n;
    }
    // The axis cells themselves are the update's business, not the threshold's.
    EXPECT_EQ(status(pad, 0), "none");

    // The first pressed input of a stick direction is its input id.
    QvGamepad moved(0, nullptr);
    moved.handleAxisMove(XInputID::RIGHT_X, 0.8, 0);
    EXPECT_EQ(moved.firstPressedID(), ID::RIGHT_STICK_DIGITAL_RIGHT);
    EXPECT_TRUE(moved.pressed.get_RIGHT_STICK_DIGITAL_RIGHT());
    EXPECT_TRUE(moved.justPressed.get_ANY());

    // An axis of no stick moves nothing.
    QvGamepad trigger(0, nullptr);
    trigger.handleAxisMove(XInputID::LEFT_TRIGGER, 1, 0);
    EXPECT_TRUE(trigger.buttons.empty());
}

// A stick that reports analog values only.
class AnalogOnlyMapping : public mappings::XInputMapping {
public:
    static std::shared_ptr<AnalogOnlyMapping> make() { return makeMapping<AnalogOnlyMapping>(std::nullopt); }
    void initValues() override {
        // The base fills in the XInput values first, so the stick assigned here is the one that
        // stays.
        XInputMapping::initValues();
        // The up direction still has raw id 21, so only the mode can keep that cell from being
        // pressed.
        leftStick = QvTypedGamepadAnalogStick::make(
            0, 1, QvTypedGamepadAnalogStick::Settings{.mode = QvAnalogToDigitalMode::ONLY_ANALOG, .up = 21});
    }

protected:
    // The constructor is protected; this lets the base mapping class reach it.
    friend class mappings::QvTypedGamepadMapping;
    AnalogOnlyMapping() = default;
};

TEST(QvGamepad, AnalogOnlySticksPressNoDirection) {
    QvGamepad pad(0, nullptr);
    pad.mapping = AnalogOnlyMapping::make();
    // On the plain XInput mapping a full move up like this would press raw 21.
    pad.handleAxisMove(1, -1, 0);
    EXPECT_TRUE(pad.buttons.empty());
    // The Wii remote's own d-pad is digital only: it still drives its direction cells.
    QvGamepad wii(0, nullptr, QvGamepadModel::WII_REMOTE);
    wii.handleAxisMove(1, -1, 0);
    EXPECT_EQ(status(wii, 22), "2");
}

TEST(QvGamepad, ListsWithoutCellsAndAfterDestroy) {
    QvGamepad pad(0, nullptr);
    for (const auto* list : {&pad.pressed, &pad.released, &pad.justPressed, &pad.justReleased}) {
        EXPECT_FALSE(list->get_ANY()) << list->status;
        // ALL holds when there is no cell to contradict it, so an empty pad answers true to both
        // ALL and NONE.
        EXPECT_TRUE(list->get_ALL()) << list->status;
        EXPECT_TRUE(list->get_NONE()) << list->status;
        EXPECT_EQ(list->check(ID::ANY), list->get_ANY()) << list->status;
        EXPECT_EQ(list->check(ID::NONE), list->get_NONE()) << list->status;
        EXPECT_FALSE(list->get_A()) << list->status;
        EXPECT_FALSE(list->get_ACCEPT()) << list->status;
    }
    EXPECT_FALSE(pad.analog.justMoved.get_LEFT_STICK());
    EXPECT_FALSE(pad.analog.justReleased.get_RIGHT_STICK_Y());

    pad.getButton(XInputID::A)->press();
    // The released B cell is what makes ALL false for pressed below, and it is also the cell
    // CANCEL resolves to.
    pad.getButton(XInputID::B);
    EXPECT_TRUE(pad.pressed.get_A());
    EXPECT_TRUE(pad.pressed.get_ACCEPT());  // no manager: the mapping's own choice, A
    EXPECT_TRUE(pad.released.get_CANCEL());
    EXPECT_FALSE(pad.pressed.get_ALL());
    EXPECT_TRUE(pad.pressed.get_ANY());
    EXPECT_FALSE(pad.pressed.get_NONE());
    EXPECT_FALSE(pad.pressed.get_GUIDE());
    EXPECT_FALSE(pad.pressed.get_DPAD());
    EXPECT_TRUE(pad.justPressed.checkRaw(XInputID::A));

    // Destroying drops the cells, so the lists go back to the answers of an empty pad and can
    // still be asked.
    pad.destroy();
    EXPECT_FALSE(pad.connected);
    EXPECT_EQ(pad.manager, nullptr);
    EXPECT_FALSE(pad.pressed.get_A());
    EXPECT_FALSE(pad.pressed.get_ANY());
    EXPECT_TRUE(pad.pressed.get_ALL());
    EXPECT_TRUE(pad.checkStatus(ID::NONE, INPUT_PRESSED));
    EXPECT_FALSE(pad.anyInput());
    EXPECT_EQ(pad.firstPressedRawID(), -1);
    pad.update();  // no cells come back
    EXPECT_TRUE(pad.buttons.empty());
}

TEST(QvGamepad, ReadingsWithoutADevice) {
    QvGamepad pad(0, nullptr);
    EXPECT_EQ(pad.getAxisValue(0), 0);
    EXPECT_EQ(pad.getAxisValue(-1), 0);
    EXPECT_EQ(pad.getAnalogXAxisValue(nullptr), 0);
    // A is a button, not a stick, so it reads as 0 on the X axis.
    EXPECT_EQ(pad.getXAxis(ID::A), 0);
    EXPECT_EQ(pad.getAxis(ID::LEFT_TRIGGER), 0);
    EXPECT_EQ(pad.motion.get_TILT_PITCH(), 0);
    EXPECT_FALSE(pad.motion.get_isSupported());
    EXPECT_FALSE(pad.pointer.get_isSupported());
    auto* point = pad.getAnalogAxes(ID::RIGHT_ANALOG_STICK);
    EXPECT_EQ(point->x, 0);
    EXPECT_EQ(point->y, 0);
    // Both values are read before put(), which ends the use of the point.
    point->put();
    EXPECT_TRUE(pad.isAxisForAnalogStick(3));
    EXPECT_FALSE(pad.isAxisForAnalogStick(4));
    // This compares pointers: the lookup returns the very stick object that XInputID holds.
    EXPECT_EQ(pad.getAnalogStickByAxis(3), XInputID::RIGHT_ANALOG_STICK);
    EXPECT_EQ(pad.getAnalogStickByAxis(5), nullptr);
    pad.update();  // without a device nothing happens
    EXPECT_TRUE(pad.buttons.empty());

    // A single Joy-Con has no right stick: its axes 2 and 3 belong to no stick.
    QvGamepad joycon(0, nullptr, QvGamepadModel::SWITCH_JOYCON_LEFT);
    EXPECT_FALSE(joycon.isAxisForAnalogStick(2));
    joycon.handleAxisMove(2, 1, 0);
    EXPECT_TRUE(joycon.buttons.empty());
    // Raw ids 2 and 3 are the numbers a right stick's axes would have. Pressing those cells shows
    // that the right stick readings stay false on a model without that stick.
    joycon.getButton(2)->press();
    joycon.getButton(3)->press();
    EXPECT_FALSE(joycon.analog.justMoved.get_RIGHT_STICK());
    EXPECT_FALSE(joycon.analog.justMoved.get_RIGHT_STICK_X());
    EXPECT_EQ(joycon.analog.value.get_RIGHT_STICK_X(), 0);
    EXPECT_TRUE(joycon.motion.get_isSupported());
    EXPECT_EQ(joycon.motion.get_TILT_PITCH(), 0);  // support without a tilt raw id
}

}  // namespace
