#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::graphics::opengl {

/// The answer to a state query: none (no context, or a name this layer does not know), a flag, a
/// whole number, a text, or a list of numbers.
using GLParameter =
    std::variant<std::monostate, bool, int, double, std::string, std::vector<int>, std::vector<double>>;

/// Queries on the GL context of the window made current (the main window's), answered by its drawing
/// thread.
class GLContext {
public:
    /// True while a GL context is current.
    bool available() const;
    /// A state value by its GL name: GL_MAX_TEXTURE_SIZE (0x0D33) answers an int, GL_VIEWPORT four
    /// ints, GL_VERSION a text, GL_BLEND a flag, and so on; none without a context.
    GLParameter getParameter(int pname) const;
    /// The whole-number answer of getParameter, or none.
    std::optional<int> getInteger(int pname) const;
    /// The version of the current context as major * 10 + minor, 0 without one.
    int version() const;
    /// Whether the current context offers the extension ("GL_ARB_..."); false without a context.
    bool hasExtension(const std::string& name) const;
    /// The oldest unread GL error code (0 when none), clearing it.
    int getError() const;
};

/// Where the layers above reach the GL context's queries.
class GL {
public:
    /// The queries on the current context.
    static GLContext context;
};

}  // namespace platform::graphics::opengl
