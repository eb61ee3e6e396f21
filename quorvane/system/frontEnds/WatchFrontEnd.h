#pragma once

#include <string>

#include "runtime/Dynamic.h"

namespace quorvane::system::frontEnds {

/// The watch window's entry points. They fill the Watch window of the debugger overlay while one
/// exists (system::debug::QvDebuggerOverlay, made only on request); otherwise they do nothing.
class WatchFrontEnd {
public:
    /// A line for the object's field, named displayName (or the class and field when it is empty).
    void add(const runtime::Dynamic& object, const std::string& field, const std::string& displayName = {});
    /// Removes every line watching that field of that object.
    void remove(const runtime::Dynamic& object, const std::string& field);
    /// A fixed text under a name; a second call with the name replaces the first line.
    void addQuick(const std::string& name, const runtime::Dynamic& value);
    /// Removes the fixed-text lines of that name.
    void removeQuick(const std::string& name);
    /// A line named displayName (or the expression when it is empty); with no interpreter present its value
    /// is a fixed message.
    void addExpression(const std::string& expression, const std::string& displayName = {});
    /// Removes every line of that expression.
    void removeExpression(const std::string& expression);
    /// A line showing what the function answers, called with no arguments; a value that is no
    /// function adds nothing.
    void addFunction(const std::string& name, const runtime::Dynamic& function);
    /// Removes the function lines of that name (the mouse line among them, under MOUSE_LINE).
    void removeFunction(const std::string& name);
    /// The pointer's position in world pixels.
    void addMouse();
    /// Removes the mouse line.
    void removeMouse();

    /// The name of the line addMouse makes.
    static constexpr const char* MOUSE_LINE = "Mouse Position";
};

}  // namespace quorvane::system::frontEnds
