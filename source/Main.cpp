// Opens the game's window and keeps it until it is closed; the game itself replaces this loop.
#include <epoxy/gl.h>

#include "platform/app/Application.h"
#include "platform/system/System.h"
#include "runtime/Entry.h"

int main(int argc, char** argv) {
    platform::system::System::setArguments(argc, argv);
    return runtime::runEntry([] {
        platform::app::Application app;
        platform::ui::WindowAttributes attributes;
        attributes.title = "Pawrindle";
        attributes.width = 960;
        attributes.height = 640;
        attributes.resizable = true;
        attributes.frameRate = 60;
        platform::system::System::__parseArguments(attributes);
        auto window = app.createWindow(attributes);
        app.onFrame.add([window](double) {
            glViewport(0, 0, window->drawableWidth(), window->drawableHeight());
            window->clear();
        });
        return app.exec();
    });
}
