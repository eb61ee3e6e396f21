#pragma once

#include <variant>

namespace runtime {

class Class;
class Enum;
class Dynamic;

// The run-time kind of a value, as the debugger's watch keeps it to turn typed text back into a value
// of the same kind. Instances carry their class and enum values their enumeration.
namespace valueType {
struct Null {};
struct Int {};
struct Float {};
struct Bool {};
struct Object {};  ///< anonymous objects, and classes and enumerations used as values
struct Function {};
/// An instance of a registered class.
struct ClassInstance {
    /// The instance's class.
    const Class* type = nullptr;
};
/// A value of a registered enumeration.
struct EnumValue {
    /// The value's enumeration.
    const Enum* type = nullptr;
};
struct Unknown {};  ///< kinds with no registered class: texts, arrays, maps, lists, bytes, dates

constexpr bool operator==(Null, Null) { return true; }
constexpr bool operator==(Int, Int) { return true; }
constexpr bool operator==(Float, Float) { return true; }
constexpr bool operator==(Bool, Bool) { return true; }
constexpr bool operator==(Object, Object) { return true; }
constexpr bool operator==(Function, Function) { return true; }
constexpr bool operator==(ClassInstance a, ClassInstance b) { return a.type == b.type; }
constexpr bool operator==(EnumValue a, EnumValue b) { return a.type == b.type; }
constexpr bool operator==(Unknown, Unknown) { return true; }
}  // namespace valueType

using ValueType =
    std::variant<valueType::Null, valueType::Int, valueType::Float, valueType::Bool, valueType::Object,
                 valueType::Function, valueType::ClassInstance, valueType::EnumValue, valueType::Unknown>;

ValueType typeOf(const Dynamic& value);

}  // namespace runtime
