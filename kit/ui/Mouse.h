#pragma once

namespace kit::ui {

/// The system mouse cursor over the program's windows.
class Mouse {
public:
    /// Shows the system cursor over the program's windows.
    static void show();
    /// Hides the system cursor over the program's windows (games that draw their own).
    static void hide();
    /// Whether the system cursor is shown.
    static bool visible();
};

}  // namespace kit::ui
