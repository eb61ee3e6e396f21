#pragma once

#include <string>
#include <vector>

namespace platform::system {

/// The shared libraries mapped into the process, and a way to keep them mapped.
///
/// SDL and the GL loader unload what they opened (the GL driver, the input-device library) when
/// their last user shuts down, and open it again for the next window. Blocks such a library keeps
/// for the life of the process then belong to a module that is no longer mapped, so a leak report
/// can name neither the library nor a suppression for it. Pinning after each start-up keeps every
/// library the system opened until the process ends; it never loads anything.
class SharedLibraries {
public:
    /// The paths of every shared object mapped now, in load order (the program itself excluded).
    static std::vector<std::string> loaded();

    /// Marks every mapped shared object as never to be unloaded.
    static void keepLoaded();
};

}  // namespace platform::system
