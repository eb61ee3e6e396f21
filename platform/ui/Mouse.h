#pragma once

namespace platform::ui {

/// The system mouse cursor.
class Mouse {
public:
    /// Shows the cursor over the program's windows.
    static void show();
    /// Hides the cursor over the program's windows; it stays hidden until show().
    static void hide();
    /// Whether the cursor is shown.
    static bool visible();
};

}  // namespace platform::ui
