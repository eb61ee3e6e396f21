// The reference's name entry: a text field for a name of at most 12 characters, taken on Return, on
// a screen whose own key (Space) waits while the field is typed into.
#include <memory>
#include <string>

#include "quorvane/QvG.h"
#include "quorvane/input/keyboard/QvKeyboard.h"
#include "quorvane/text/QvInputText.h"
#include "quorvane/text/QvInputTextManager.h"

namespace nameentry {

// [name-field]
// A one-line field 120 pixels wide that keeps at most 12 characters: what is typed past them is
// dropped. It has the focus from the start, as a press on it would give it, so typing goes there.
std::shared_ptr<quorvane::text::QvInputText> nameField() {
    auto field = quorvane::text::QvInputText::make(60, 70, 120);
    field->set_maxChars(12);
    field->manager->setFocus(field);
    return field;
}
// [name-field]

class NameEntry {
public:
    explicit NameEntry(std::shared_ptr<quorvane::text::QvInputText> field) : field(std::move(field)) {
        // [take-on-return]
        // Return (or Enter on the number pad) hands the whole text over; a one-line field puts no
        // line break in it. The field then gives up the focus and takes no more typing.
        this->field->onEnter->add([this](const std::string& text) {
            if (text.empty()) return;
            name = text;
            this->field->manager->setFocus(nullptr);
        });
        // [take-on-return]
    }

    // [own-keys]
    // The keyboard (QvG::keys) sees every key, those typed into a focused field too: a name with a
    // space in it would press Space. The screen reads its own keys only while no field is typed into.
    void update() {
        if (field->manager->get_isTyping()) return;
        if (quorvane::QvG::keys->justPressed->get_SPACE()) started = true;
    }
    // [own-keys]

    std::shared_ptr<quorvane::text::QvInputText> field;
    std::string name;      // the name taken, empty until Return
    bool started = false;  // Space pressed while no field was typed into
};

}  // namespace nameentry
