/*
 * Shows one watched thing as a line of name, value and remove button. The kind held in data
 * decides the colour, the way the value is read and whether it can be edited. On a refresh,
 * updateValue reads the value, formats it and writes it to the value column unless the user is
 * editing there; a commit travels the other way, from the value field through submitValue to the
 * watched object. The line never removes itself: the button only dispatches onRemove.
 */
#include "quorvane/system/debug/watch/WatchEntry.h"

#include <algorithm>

#include "kit/text/TextField.h"
#include "kit/text/TextFormat.h"
#include "quorvane/QvG.h"
#include "quorvane/math/QvMath.h"
#include "quorvane/system/QvAssets.h"
#include "quorvane/system/debug/DebuggerUtil.h"
#include "quorvane/system/debug/Icon.h"
#include "quorvane/system/debug/watch/EditableTextField.h"
#include "quorvane/system/frontEnds/DebuggerFrontEnd.h"
#include "quorvane/system/ui/QvSystemButton.h"
#include "quorvane/util/QvSignal0.h"
#include "quorvane/util/QvStringUtil.h"
#include "runtime/ValueType.h"

namespace quorvane::system::debug::watch {

using runtime::Dynamic;

namespace {
const std::string kNoExpressions = "brannox is not installed";
}

WatchEntry::WatchEntry(std::optional<std::string> displayName, WatchEntryData data)
    : data(std::move(data)), displayName(std::move(displayName)) {
    onRemove = std::make_shared<util::QvSignal0>();
    // Must exist before the first initTextField call, which dereferences it.
    defaultFormat = std::make_shared<kit::text::TextFormat>(QvAssets::FONT_DEBUGGER, 12, getTextColor());
    nameText = initTextField(DebuggerUtil::createTextField());
    // The kind is fixed from the value as it is now; if the watched field later holds another
    // type, commits are still read as this one.
    const runtime::ValueType kind = runtime::typeOf(getValue());
    valueText = std::make_shared<EditableTextField>(
        canEdit(this->data), defaultFormat, EditableTextField::Submit::bind(this, &WatchEntry::submitValue),
        kind);
    DebuggerUtil::initTextField(valueText);
    // Runs after the debugger's general set-up, so the line's own format, height and selectability
    // are the ones that stand.
    initTextField(valueText);
    updateName();
    removeButton = std::make_shared<ui::QvSystemButton>(Icon::close, [this] { onRemove->dispatch(); });
    addChild(removeButton);
    // Centres the button: one 10 pixels high sits at (20 - 10) * 0.5 = 5.
    removeButton->set_y((TEXT_HEIGHT - removeButton->get_height()) * 0.5);
    removeButton->set_alpha(0.3);
}

bool WatchEntry::canEdit(const WatchEntryData& data) { return data.as<WatchEntryData::FIELD>() != nullptr; }

int WatchEntry::getTextColor() const {
    // The numbers follow the order of the variant in WatchEntryData; reordering its kinds would
    // shift the colours.
    switch (data.index()) {
        case 0:
            return 0xFFFFFF;
        case 1:
            return 0xA5F1ED;
        case 2:
            return 0xC4FE83;
        default:
            return 0xF1A5A5;
    }
}

std::shared_ptr<kit::text::TextField> WatchEntry::initTextField(std::shared_ptr<kit::text::TextField> field) {
    field->set_selectable(true);
    field->set_defaultTextFormat(*defaultFormat);
    field->set_autoSize(kit::text::TextFieldAutoSize::NONE);
    field->set_height(TEXT_HEIGHT);
    addChild(field);
    return field;
}

void WatchEntry::updateSize(double nameWidth, double lineWidth) {
    const double button = removeButton->get_width();
    nameText->set_width(nameWidth);
    valueText->set_x(nameWidth + GUTTER);
    removeButton->set_x(lineWidth - button - GUTTER);
    // The value column fills what is left up to the button. With a name width of 100, a line of
    // 300 and a button of 10, the value starts at 104 and is 182 wide, ending at 286, just where
    // the button begins.
    valueText->set_width(lineWidth - button - GUTTER - nameWidth - GUTTER);
}

void WatchEntry::updateName() {
    // The derived name is stored in displayName, so it is worked out once and a name given by the
    // caller is never replaced.
    if (!displayName) {
        if (const auto* field = data.as<WatchEntryData::FIELD>()) {
            displayName =
                util::QvStringUtil::getClassName(field->object, false).value_or("null") + "." + field->field;
        } else if (const auto* expression = data.as<WatchEntryData::EXPRESSION>()) {
            displayName = expression->expression;
        }
    }
    setNameText(displayName);
}

void WatchEntry::setNameText(const std::optional<std::string>& text) {
    nameText->set_text(text.value_or(""));
    // Measured after the text is set. A text 80 wide gets a column of 84; one 200 wide is cut to
    // 125.
    nameText->set_width(std::min(nameText->get_textWidth() + 4, static_cast<double>(MAX_NAME_WIDTH)));
}

Dynamic WatchEntry::getValue() const {
    if (const auto* field = data.as<WatchEntryData::FIELD>()) return field->object.field(field->field);
    if (const auto* quick = data.as<WatchEntryData::QUICK>()) return Dynamic(quick->value);
    if (data.as<WatchEntryData::EXPRESSION>()) return Dynamic(kNoExpressions);
    // FUNCTION is the only kind left at this point, so the pointer is not tested; a new kind needs
    // its own branch above.
    return data.as<WatchEntryData::FUNCTION>()->function();
}

std::string WatchEntry::getFormattedValue() const { return formatValue(getValue()); }

void WatchEntry::submitValue(const Dynamic& value) {
    if (const auto* field = data.as<WatchEntryData::FIELD>()) field->object.setField(field->field, value);
}

void WatchEntry::updateValue() {
    // The field is null after destroy, and during an edit a refresh would overwrite what the user
    // is typing.
    if (!valueText || valueText->isEditing) return;
    const std::string text = getFormattedValue();
    if (text != valueText->get_text()) valueText->set_text(text);
}

double WatchEntry::getNameWidth() const { return nameText->get_textWidth(); }

double WatchEntry::getValueWidth() const { return valueText->get_textWidth(); }

double WatchEntry::getMinWidth() const { return valueText->get_textWidth() + 12 + removeButton->get_width(); }

void WatchEntry::destroy() {
    if (nameText) {
        if (nameText->get_parent() == this) removeChild(nameText);
        nameText = nullptr;
    }
    if (valueText) {
        // Comes before the field is let go, since it ends a running edit and so turns the engine
        // keyboard back on.
        valueText->destroy();
        if (valueText->get_parent() == this) removeChild(valueText);
        valueText = nullptr;
    }
    defaultFormat = nullptr;
    // The signal itself is kept: the button stays a child and may still dispatch, now to no
    // listeners, and a second destroy finds it too.
    onRemove->removeAll();
    removeButton = nullptr;
}

std::string WatchEntry::formatValue(const Dynamic& value) {
    if (value.isNumber())
        return Dynamic(math::QvMath::roundDecimal(value.asFloat(), QvG::debugger->precision)).toString();
    return value.toString();
}

}  // namespace quorvane::system::debug::watch
