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
    std::function<const runtime::Class*(const std::string& name)> resolveClass;
    std::function<const runtime::Enum*(const std::string& name)> resolveEnum;

    const runtime::Class* findClass(const std::string& name) const {
        return resolveClass ? resolveClass(name) : nullptr;
    }
    const runtime::Enum* findEnum(const std::string& name) const {
        return resolveEnum ? resolveEnum(name) : nullptr;
    }
};

}  // namespace quorvane::util
