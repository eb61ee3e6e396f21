// Leaks one block of its own after a window has come and gone, so that the test command shows a
// leak in our code is still reported while the system drivers' kept blocks stay suppressed.
#include <cstring>

#include "platform/app/Application.h"

namespace {

char* volatile held = nullptr;

[[gnu::noinline]] void leakOneBlock() {
    held = new char[128];
    std::memset(held, 1, 128);
    held = nullptr;
}

}  // namespace

int main() {
    {
        platform::app::Application app;
        platform::ui::WindowAttributes a;
        a.width = 32;
        a.height = 32;
        app.createWindow(a);
    }
    leakOneBlock();
    return 0;
}
