/*
 * Forwards each cursor call to the platform's mouse class and keeps no state.
 */
#include "kit/ui/Mouse.h"

#include "platform/ui/Mouse.h"

namespace kit::ui {

void Mouse::show() { platform::ui::Mouse::show(); }
void Mouse::hide() { platform::ui::Mouse::hide(); }
bool Mouse::visible() { return platform::ui::Mouse::visible(); }

}  // namespace kit::ui
