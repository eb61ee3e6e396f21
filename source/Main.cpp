#include "ApplicationMain.h"
#include "platform/system/System.h"
#include "runtime/Entry.h"

int main(int argc, char** argv) {
    platform::system::System::setArguments(argc, argv);
    return runtime::runEntry([] {
        ApplicationMain::main();
        return 0;
    });
}
