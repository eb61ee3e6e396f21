// Leaks one block of its own after a window has come and gone, so that the test command shows a
// leak in our code is still reported while the system drivers' kept blocks stay suppressed.
#include "LeakOneBlock.h"
#include "platform/app/Application.h"

int main() {
    {
        platform::app::Application app;
        platform::ui::WindowAttributes a;
        a.width = 32;
        a.height = 32;
        app.createWindow(a);
    }
    qvcanary::leakOneBlock();
    return 0;
}
