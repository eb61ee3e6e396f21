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
    void registerFunction(const std::string&, const runtime::Dynamic&) {}
    void registerObject(const std::string&, const runtime::Dynamic&) {}
    void removeObject(const runtime::Dynamic&) {}
    void removeFunction(const runtime::Dynamic&) {}
    void removeByAlias(const std::string&) {}
    void registerClass(const runtime::Class&) {}
    void removeClass(const runtime::Class&) {}
    void registerEnum(const runtime::Enum&) {}
    void removeEnum(const runtime::Enum&) {}

    bool autoPause = true;
    bool stepAfterCommand = true;
};

}  // namespace quorvane::system::frontEnds
