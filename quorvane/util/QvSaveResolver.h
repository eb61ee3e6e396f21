#pragma once

#include <functional>
#include <string>

namespace runtime {
class Class;
class Enum;
}  // namespace runtime

namespace quorvane::util {

/// How save text names map to classes and enumerations. A name a function does not know, or a
/// missing function, answers null: the reader then refuses the value, and a writer given the same
/// resolver refuses to write what could not be read back.
struct QvSaveResolver {
    /// The class of a save-text name, or null; unset refuses every class.
    std::function<const runtime::Class*(const std::string& name)> resolveClass;
    /// The enumeration of a save-text name, or null; unset refuses every enumeration.
    std::function<const runtime::Enum*(const std::string& name)> resolveEnum;

    /// resolveClass of the name; null when it is unset or knows no such class.
    const runtime::Class* findClass(const std::string& name) const {
        return resolveClass ? resolveClass(name) : nullptr;
    }
    /// resolveEnum of the name; null when it is unset or knows no such enumeration.
    const runtime::Enum* findEnum(const std::string& name) const {
        return resolveEnum ? resolveEnum(name) : nullptr;
    }
};

}  // namespace quorvane::util
