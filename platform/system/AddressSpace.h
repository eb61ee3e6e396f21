#pragma once

namespace platform::system {

/// The address space the process holds, as the system counts it against a limit on it (ulimit -v):
/// what a start is checked against before the GL driver is asked for anything, and what a test sets
/// a limit above.
class AddressSpace {
public:
    /// The bytes held now; 0 when the system does not say.
    static unsigned long long held();
};

}  // namespace platform::system
