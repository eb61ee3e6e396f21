#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/display/Sprite.h"
#include "quorvane/system/debug/watch/WatchEntryData.h"
#include "quorvane/util/IQvDestroyable.h"
#include "runtime/Dynamic.h"

namespace kit::text {
class TextField;
class TextFormat;
}  // namespace kit::text
namespace quorvane::system::ui {
class QvSystemButton;
}
namespace quorvane::util {
class QvSignal0;
}

namespace quorvane::system::debug::watch {

class EditableTextField;

/// One line of a watch: the name of what is watched, its value as text and a remove button. Only a
/// FIELD entry lets its value be edited. The owner lays the line out (updateSize), refreshes it
/// (updateValue) and listens to onRemove.
class WatchEntry : public kit::display::Sprite, public util::IQvDestroyable {
public:
    /// Pixels between the name, the value and the remove button, and after the button.
    static constexpr int GUTTER = 4;
    /// A line's height in pixels.
    static constexpr int TEXT_HEIGHT = 20;
    /// The widest the name column is cut to, in pixels.
    static constexpr int MAX_NAME_WIDTH = 125;

    /// Reads the value once for its kind; a FUNCTION entry without a function throws here.
    WatchEntry(std::optional<std::string> displayName, WatchEntryData data);

    /// Only a FIELD entry can be edited.
    static bool canEdit(const WatchEntryData& data);
    /// The text colour (RGB) of the entry's kind: white for a field, cyan for a fixed text, green for an
    /// expression, pink for a function.
    int getTextColor() const;
    /// Makes the field one of this line's columns: selectable, in the line's format, TEXT_HEIGHT high, added
    /// as a child.
    std::shared_ptr<kit::text::TextField> initTextField(std::shared_ptr<kit::text::TextField> field);
    /// Lays the line out: the name column nameWidth wide, the value after it, the remove button at the right
    /// end of lineWidth.
    void updateSize(double nameWidth, double lineWidth);
    /// Shows displayName; without one, first names a field by its object's full class name and the field
    /// ("quorvane.QvSprite.x"; "null.x" without an object) and an expression by its text.
    void updateName();
    /// Shows the name (none as empty), the column as wide as the text plus 4, at most MAX_NAME_WIDTH.
    void setNameText(const std::optional<std::string>& text);
    /// Errors of the watched object's getter or function pass through.
    runtime::Dynamic getValue() const;
    /// formatValue of getValue.
    std::string getFormattedValue() const;
    /// Errors of the watched object's setter pass through.
    void submitValue(const runtime::Dynamic& value);
    /// Leaves the value alone during an edit and when the text would not change.
    void updateValue();
    /// The name's text width in pixels.
    double getNameWidth() const;
    /// The value's text width in pixels.
    double getValueWidth() const;
    /// The width the value and the remove button need: the value's text width, 12, and the button's width.
    double getMinWidth() const;
    /// The remove button stays a child: only the link is dropped.
    void destroy() override;

    /// Numbers rounded to the debugger's precision, absent as "null", the rest in standard text.
    static std::string formatValue(const runtime::Dynamic& value);

    /// What the line watches.
    WatchEntryData data;
    /// The name shown; none until updateName names it after what is watched (a fixed text or function line
    /// keeps none).
    std::optional<std::string> displayName;
    /// Dispatched when the remove button is clicked; the owner takes the line away.
    std::shared_ptr<util::QvSignal0> onRemove;
    /// The name column; null after destroy.
    std::shared_ptr<kit::text::TextField> nameText;
    /// The value column, editable for a field; null after destroy.
    std::shared_ptr<EditableTextField> valueText;
    /// The remove button; null after destroy, though it stays a child.
    std::shared_ptr<ui::QvSystemButton> removeButton;
    /// The line's text format: the debugger font at 12 in the kind's colour; null after destroy.
    std::shared_ptr<kit::text::TextFormat> defaultFormat;
};

}  // namespace quorvane::system::debug::watch
