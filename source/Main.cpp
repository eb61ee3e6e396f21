#include <cstdio>

#include "ApplicationMain.h"
#include "platform/system/System.h"
#include "quorvane/system/QvCommandLine.h"
#include "runtime/Entry.h"

namespace {
constexpr const char* kSummary = "Pawrindle: Tibby, a cat courier, runs tasks across a top-down town.";
}

int main(int argc, char** argv) {
    platform::system::System::setArguments(argc, argv);
    const auto line = quorvane::system::QvCommandLine::parse(platform::system::System::arguments());
    if (line.error) {
        std::fprintf(stderr, "pawrindle: %s\nTry \"pawrindle --help\" for the options.\n", line.error->c_str());
        return 2;
    }
    if (line.showHelp) {
        std::fputs(quorvane::system::QvCommandLine::help("pawrindle", kSummary).c_str(), stdout);
        return 0;
    }
    if (line.showVersion) {
        std::fputs(ApplicationMain::versionText().c_str(), stdout);
        return 0;
    }
    ApplicationMain::commandLine = line;
    return runtime::runEntry([] {
        ApplicationMain::main();
        return 0;
    });
}
