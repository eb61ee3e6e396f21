#include "ApplicationMain.h"
#include "quorvane/QvRunGame.h"
#include "quorvane/system/QvCommandLine.h"

int main(int argc, char** argv) {
    // The game opens its window and starts itself from its application settings.
    return quorvane::runProgram(argc, argv, ApplicationMain::runSettings(),
                                [](const quorvane::system::QvCommandLine& line) {
                                    ApplicationMain::commandLine = line;
                                    ApplicationMain::main();
                                    return 0;
                                });
}
