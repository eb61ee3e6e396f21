/*
 * Maps a Dynamic's kind to the matching ValueType alternative, adding the class or enumeration
 * where the kind has one.
 */
#include "runtime/ValueType.h"

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace runtime {

ValueType typeOf(const Dynamic& value) {
    using K = Dynamic::Kind;
    switch (value.kind()) {
        case K::Null:
            return valueType::Null{};
        case K::Bool:
            return valueType::Bool{};
        case K::Int:
            return valueType::Int{};
        case K::Float:
            return valueType::Float{};
        case K::Object:
        case K::Class:
        case K::Enum:
            return valueType::Object{};
        case K::Function:
            return valueType::Function{};
        case K::Instance:
            // Holding the address is enough, as registered classes live as long as the program and
            // are compared by address.
            return valueType::ClassInstance{&value.asInstance()->getClass()};
        case K::EnumValue:
            return valueType::EnumValue{value.asEnumValue().type};
        // Kinds not listed above land here, so a newly added kind reads as Unknown until it gets a
        // case.
        default:
            return valueType::Unknown{};
    }
}

}  // namespace runtime
