/*
 * Sets up text fields for the debug overlay; createTextField only makes a new field and passes it
 * through initTextField, so both routes give the same settings.
 */
#include "quorvane/system/debug/DebuggerUtil.h"

#include "kit/display/BitmapData.h"
#include "kit/text/TextField.h"
#include "kit/text/TextFormat.h"
#include "quorvane/system/QvAssets.h"

namespace quorvane::system::debug {

std::shared_ptr<kit::text::TextField> DebuggerUtil::createTextField(double x, double y, std::uint32_t color,
                                                                    int size) {
    return initTextField(std::make_shared<kit::text::TextField>(), x, y, color, size);
}

std::shared_ptr<kit::text::TextField> DebuggerUtil::initTextField(std::shared_ptr<kit::text::TextField> field,
                                                                  double x, double y, std::uint32_t color,
                                                                  int size) {
    field->set_x(x);
    field->set_y(y);
    field->set_multiline(false);
    field->set_wordWrap(false);
    field->set_embedFonts(true);
    field->set_selectable(false);
    // The format gets the low 24 bits alone; the top byte becomes the field's alpha below. For
    // example, 0x80FF0000 gives red text, 0xFF0000, at alpha 128 / 255, about 0.5.
    field->set_defaultTextFormat(
        kit::text::TextFormat(QvAssets::FONT_DEBUGGER, size, static_cast<int>(color & 0xFFFFFF)));
    field->set_alpha(static_cast<double>(color >> 24) / 255.0);
    field->set_autoSize(kit::text::TextFieldAutoSize::LEFT);
    return field;
}

}  // namespace quorvane::system::debug
