#pragma once

#include <string>

#include "runtime/Dynamic.h"

namespace runtime {
class Class;
class Enum;
}  // namespace runtime

namespace quorvane::system::frontEnds {

/// The console's settings. No console is ever shown, so its registrations do nothing.
class ConsoleFrontEnd {
public:
    /// Does nothing: there is no console to call the function from.
    void registerFunction(const std::string&, const runtime::Dynamic&) {}
    /// Does nothing: there is no console to reach the object from.
    void registerObject(const std::string&, const runtime::Dynamic&) {}
    /// Does nothing: nothing was registered.
    void removeObject(const runtime::Dynamic&) {}
    /// Does nothing: nothing was registered.
    void removeFunction(const runtime::Dynamic&) {}
    /// Does nothing: nothing was registered.
    void removeByAlias(const std::string&) {}
    /// Does nothing: there is no console to reach the class from.
    void registerClass(const runtime::Class&) {}
    /// Does nothing: nothing was registered.
    void removeClass(const runtime::Class&) {}
    /// Does nothing: there is no console to reach the enumeration from.
    void registerEnum(const runtime::Enum&) {}
    /// Does nothing: nothing was registered.
    void removeEnum(const runtime::Enum&) {}

    /// Whether opening the console would pause the game; kept only, read by nothing.
    bool autoPause = true;
    /// Whether a console command would step the paused game once; kept only, read by nothing.
    bool stepAfterCommand = true;
};

}  // namespace quorvane::system::frontEnds
