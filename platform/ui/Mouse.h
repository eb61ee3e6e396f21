#pragma once

namespace platform::ui {

/// The system mouse cursor.
class Mouse {
public:
    static void show();
    static void hide();
    static bool visible();
};

}  // namespace platform::ui
