#include "ApplicationMain.h"
#include "platform/app/Application.h"
#include "quorvane/QvRunGame.h"
#include "quorvane/system/QvCommandLine.h"

// Before everything else the program makes: a stop signal in its first moments, before main is
// reached (a sanitized build spends tens of milliseconds there), ends the start with its line.
__attribute__((init_priority(101))) const platform::app::Application::StopsFromTheStart stopsFromTheStart;

int main(int argc, char** argv) {
    // The game opens its window and starts itself from its application settings.
    return quorvane::runProgram(argc, argv, ApplicationMain::runSettings(),
                                [](const quorvane::system::QvCommandLine& line) {
                                    ApplicationMain::commandLine = line;
                                    ApplicationMain::main();
                                    return 0;
                                });
}
