#pragma once

namespace kit::ui {

/// The system mouse cursor over the program's windows.
class Mouse {
public:
    static void show();
    static void hide();
    static bool visible();
};

}  // namespace kit::ui
