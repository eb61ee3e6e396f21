#pragma once

#include <string>

#include "runtime/Dynamic.h"

namespace quorvane::system::frontEnds {

// The watch window's entry points. No watch window is ever shown, so they do nothing.
class WatchFrontEnd {
public:
    void add(const runtime::Dynamic&, const std::string&, const std::string& = {}) {}
    void remove(const runtime::Dynamic&, const std::string&) {}
    void addQuick(const std::string&, const runtime::Dynamic&) {}
    void removeQuick(const std::string&) {}
    void addExpression(const std::string&, const std::string& = {}) {}
    void removeExpression(const std::string&) {}
    void addFunction(const std::string&, const runtime::Dynamic&) {}
    void removeFunction(const std::string&) {}
    void addMouse() {}
    void removeMouse() {}
};

}  // namespace quorvane::system::frontEnds
