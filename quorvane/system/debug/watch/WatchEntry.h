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
    static constexpr int GUTTER = 4;
    static constexpr int TEXT_HEIGHT = 20;
    static constexpr int MAX_NAME_WIDTH = 125;

    /// Reads the value once for its kind; a FUNCTION entry without a function throws here.
    WatchEntry(std::optional<std::string> displayName, WatchEntryData data);

    static bool canEdit(const WatchEntryData& data);
    int getTextColor() const;
    std::shared_ptr<kit::text::TextField> initTextField(std::shared_ptr<kit::text::TextField> field);
    void updateSize(double nameWidth, double lineWidth);
    void updateName();
    void setNameText(const std::optional<std::string>& text);
    /// Errors of the watched object's getter or function pass through.
    runtime::Dynamic getValue() const;
    std::string getFormattedValue() const;
    /// Errors of the watched object's setter pass through.
    void submitValue(const runtime::Dynamic& value);
    /// Leaves the value alone during an edit and when the text would not change.
    void updateValue();
    double getNameWidth() const;
    double getValueWidth() const;
    double getMinWidth() const;
    /// The remove button stays a child: only the link is dropped.
    void destroy() override;

    /// Numbers rounded to the debugger's precision, absent as "null", the rest in standard text.
    static std::string formatValue(const runtime::Dynamic& value);

    WatchEntryData data;
    std::optional<std::string> displayName;
    std::shared_ptr<util::QvSignal0> onRemove;
    std::shared_ptr<kit::text::TextField> nameText;
    std::shared_ptr<EditableTextField> valueText;
    std::shared_ptr<ui::QvSystemButton> removeButton;
    std::shared_ptr<kit::text::TextFormat> defaultFormat;
};

}  // namespace quorvane::system::debug::watch
