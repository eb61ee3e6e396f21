#include "ApplicationMain.h"
#include "quorvane/QvRunGame.h"
#include "quorvane/system/QvCommandLine.h"

int main(int argc, char** argv) {
    quorvane::QvRunSettings settings;
    settings.program = "pawrindle";
    settings.summary =
        "Pawrindle: Tibby, a cat courier, runs tasks across a top-down town.\n"
        "\n"
        "Controls (keyboard / controller):\n"
        "  arrow keys or W A S D / pad or left stick   walk, move through menus\n"
        "  E, Z, Enter or Space / A                    talk, look, choose, read on\n"
        "  Escape / B                                  go back, close the store\n"
        "  Q / Y                                       quest log\n"
        "  M / Select                                  minimap, once bought\n"
        "  F / X                                       take a photo\n"
        "  P or Escape / Start                         pause";
    settings.version = ApplicationMain::versionText();
    // The game opens its window and starts itself from its application settings.
    return quorvane::runProgram(argc, argv, settings, [](const quorvane::system::QvCommandLine& line) {
        ApplicationMain::commandLine = line;
        ApplicationMain::main();
        return 0;
    });
}
