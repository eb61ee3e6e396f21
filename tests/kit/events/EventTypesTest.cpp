/*
 * Pins the text of the event type constants and the values the event classes hold after
 * construction. Listeners are matched by these texts, so a changed constant would break code that
 * registers with the literal string. The second test builds one event of each class, some with
 * only a type to show the defaults and others with full argument lists to show which position
 * fills which field.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "kit/events/FocusEvent.h"
#include "kit/events/FullScreenEvent.h"
#include "kit/events/GameInputEvent.h"
#include "kit/events/KeyboardEvent.h"
#include "kit/events/MouseEvent.h"
#include "kit/events/ProgressEvent.h"
#include "kit/events/TextEvent.h"

using namespace kit::events;

namespace {

TEST(EventTypes, NamesAreTheKitsTexts) {
    const std::pair<const std::string&, const char*> names[] = {
        {Event::ENTER_FRAME, "enterFrame"},
        {Event::RESIZE, "resize"},
        {Event::ACTIVATE, "activate"},
        {Event::DEACTIVATE, "deactivate"},
        {Event::ADDED_TO_STAGE, "addedToStage"},
        {Event::REMOVED_FROM_STAGE, "removedFromStage"},
        {Event::MOUSE_LEAVE, "mouseLeave"},
        {Event::COMPLETE, "complete"},
        {Event::UNLOAD, "unload"},
        {Event::CHANGE, "change"},
        {Event::SOUND_COMPLETE, "soundComplete"},
        {Event::ID3, "id3"},
        {KeyboardEvent::KEY_DOWN, "keyDown"},
        {KeyboardEvent::KEY_UP, "keyUp"},
        {MouseEvent::MOUSE_MOVE, "mouseMove"},
        {MouseEvent::MOUSE_DOWN, "mouseDown"},
        {MouseEvent::MOUSE_UP, "mouseUp"},
        {MouseEvent::MIDDLE_MOUSE_DOWN, "middleMouseDown"},
        {MouseEvent::MIDDLE_MOUSE_UP, "middleMouseUp"},
        {MouseEvent::RIGHT_MOUSE_DOWN, "rightMouseDown"},
        {MouseEvent::RIGHT_MOUSE_UP, "rightMouseUp"},
        {MouseEvent::MOUSE_WHEEL, "mouseWheel"},
        {MouseEvent::MOUSE_OVER, "mouseOver"},
        {MouseEvent::MOUSE_OUT, "mouseOut"},
        {TextEvent::TEXT_INPUT, "textInput"},
        {FocusEvent::FOCUS_OUT, "focusOut"},
        {ProgressEvent::PROGRESS, "progress"},
        {FullScreenEvent::FULL_SCREEN, "fullScreen"},
        {GameInputEvent::DEVICE_ADDED, "deviceAdded"},
        {GameInputEvent::DEVICE_REMOVED, "deviceRemoved"},
    };
    // The constant is a std::string, so the characters are compared and not the pointers. A
    // mismatch is reported and the loop goes on to the next pair.
    for (const auto& [constant, text] : names) EXPECT_EQ(constant, text);
}

TEST(EventTypes, DefaultsOfTheEventClasses) {
    // Only the type is given, so the bubbling and the zero key code come from the constructor's
    // defaults.
    KeyboardEvent key(KeyboardEvent::KEY_DOWN);
    EXPECT_TRUE(key.get_bubbles());
    EXPECT_EQ(key.keyCode, 0);
    // The delta is the eleventh argument, after the coordinates, the related object and four
    // flags. A negative value must keep its sign.
    MouseEvent wheel(MouseEvent::MOUSE_WHEEL, true, false, 0, 0, nullptr, false, false, false, false, -3);
    EXPECT_EQ(wheel.delta, -3);
    // The last two numbers differ so that the total, 40, cannot be mistaken for the 10 before it.
    ProgressEvent progress(ProgressEvent::PROGRESS, false, false, 10, 40);
    EXPECT_FALSE(progress.get_bubbles());
    EXPECT_EQ(progress.bytesTotal, 40);
    FullScreenEvent full(FullScreenEvent::FULL_SCREEN, false, false, true, true);
    EXPECT_TRUE(full.interactive);
    // A character outside ASCII takes several bytes in UTF-8, and the text must hold them
    // unchanged.
    TextEvent text(TextEvent::TEXT_INPUT, false, false, "é");
    EXPECT_EQ(text.text, "é");
    GameInputEvent added(GameInputEvent::DEVICE_ADDED);
    EXPECT_EQ(added.device, nullptr);
    FocusEvent out(FocusEvent::FOCUS_OUT);
    EXPECT_EQ(out.relatedObject, nullptr);
}

}  // namespace
