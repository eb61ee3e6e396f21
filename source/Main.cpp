#include "ApplicationMain.h"
#include "quorvane/QvRunGame.h"
#include "quorvane/system/QvCommandLine.h"

int main(int argc, char** argv) {
    quorvane::QvRunSettings settings;
    settings.program = "pawrindle";
    settings.summary = "Pawrindle: Tibby, a cat courier, runs tasks across a top-down town.";
    settings.version = ApplicationMain::versionText();
    // The game opens its window and starts itself from its application settings.
    return quorvane::runProgram(argc, argv, settings, [](const quorvane::system::QvCommandLine& line) {
        ApplicationMain::commandLine = line;
        ApplicationMain::main();
        return 0;
    });
}
