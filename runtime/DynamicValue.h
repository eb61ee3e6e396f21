#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Date.h"

namespace runtime {

class Object;
class Class;
class Enum;
class Dynamic;
struct EnumValue;
class AnonObject;
class StringMap;
class IntMap;
class ObjectMap;
class List;

using Array = std::vector<Dynamic>;
using Bytes = std::vector<std::uint8_t>;
using Function = std::function<Dynamic(const std::vector<Dynamic>&)>;

/// A value of any run-time kind. Scalars (null, bool, int, float, string, date, enum value) are held by
/// value; arrays, anonymous objects, maps, lists, bytes, instances and functions by shared reference, so
/// copies of a Dynamic see the same container. Int and float stay distinct kinds.
///
/// The containers a value holds are declared in runtime/Dynamic.h. The storage is opaque here and
/// the work is done in Dynamic.cpp: nearly every file of the engine and of a game sees this class,
/// and spelling out its union of eighteen kinds in the header cost each of them about a quarter of
/// a second to compile.
class Dynamic {
public:
    /// What a value holds; kindName spells each for messages.
    enum class Kind {
        Null,
        Bool,
        Int,
        Float,
        String,
        Array,
        Object,     ///< anonymous object: named fields in insertion order
        StringMap,  ///< map from texts
        IntMap,     ///< map from integers
        ObjectMap,  ///< map from values, keys compared as by ==
        List,
        Bytes,
        Date,
        EnumValue,
        Instance,  ///< an instance of a registered class (runtime::Object)
        Class,     ///< a registered class used as a value
        Enum,      ///< a registered enumeration used as a value
        Function,
    };

    /// Values of each kind. A null pointer (text, container, instance) gives null, not an empty value.
    ///@{
    Dynamic() noexcept;
    Dynamic(std::nullptr_t) noexcept : Dynamic() {}
    Dynamic(bool b) noexcept;
    Dynamic(int i) noexcept;
    Dynamic(double d) noexcept;
    Dynamic(const char* s);
    Dynamic(std::string s) noexcept;
    Dynamic(std::string_view s);
    /// No silent pointer-to-bool conversions.
    template <class T>
    Dynamic(T*) = delete;

    Dynamic(std::shared_ptr<Array> a);
    Dynamic(std::shared_ptr<AnonObject> o);
    Dynamic(std::shared_ptr<StringMap> m);
    Dynamic(std::shared_ptr<IntMap> m);
    Dynamic(std::shared_ptr<ObjectMap> m);
    Dynamic(std::shared_ptr<List> l);
    Dynamic(std::shared_ptr<Bytes> b);
    Dynamic(Date d) noexcept;
    Dynamic(EnumValue e);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Dynamic(std::shared_ptr<T> p) : Dynamic(InstanceTag(), std::shared_ptr<Object>(std::move(p))) {}
    ///@}

    /// Copies share what is held by reference (containers, instances, functions).
    ///@{
    Dynamic(const Dynamic& other);
    Dynamic(Dynamic&& other) noexcept;
    Dynamic& operator=(const Dynamic& other);
    Dynamic& operator=(Dynamic&& other) noexcept;
    ///@}
    ~Dynamic();

    /// A new array holding the items, shared by every copy of the value: `Dynamic::array({1, 2})`.
    static Dynamic array(Array items = {});
    /// A new anonymous object with no fields; set them with setField.
    static Dynamic object();
    /// A new anonymous object with the fields in that order: `Dynamic::object({{"best", 4}})`.
    static Dynamic object(std::initializer_list<std::pair<std::string, Dynamic>> fields);
    /// A new empty map from texts to values, kept in insertion order.
    static Dynamic stringMap();
    /// A new empty map from whole numbers to values, kept in insertion order.
    static Dynamic intMap();
    /// A new empty map from values to values, keys compared as by ==.
    static Dynamic objectMap();
    /// A new list holding the items.
    static Dynamic list(std::vector<Dynamic> items = {});
    /// New bytes holding the data.
    static Dynamic bytes(Bytes data = {});
    /// A date, in milliseconds since 1970 (UTC).
    static Dynamic date(double ms) { return Dynamic(Date{ms}); }
    /// A function value.
    static Dynamic function(Function f);
    /// A registered class as a value (what a save's type tag names).
    static Dynamic ofClass(const Class& c);
    /// A registered enumeration as a value.
    static Dynamic ofEnum(const Enum& e);
    /// An instance the Dynamic does not own (a pooled object, a member of another object); the caller
    /// keeps it alive while the value is in use. Null gives null.
    static Dynamic borrowed(Object* o);

    /// What the value holds now.
    Kind kind() const noexcept;
    /// The kind's name as messages spell it ("null", "int", "string map", "enum value"...).
    static const char* kindName(Kind k);

    /// Kind tests; isNumber is true for both Int and Float.
    ///@{
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isFloat() const { return kind() == Kind::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isInstance() const { return kind() == Kind::Instance; }
    ///@}
    /// Anonymous objects and instances: values whose fields are read and written by name.
    bool hasFields() const { return isObject() || isInstance(); }

    ///@{
    /// Typed access; each throws runtime::Error when the value is of another kind.
    bool asBool() const;
    int asInt() const;
    double asFloat() const;  ///< an int or a float, as a double
    const std::string& asString() const;
    Array& asArray() const;
    AnonObject& asObject() const;
    StringMap& asStringMap() const;
    IntMap& asIntMap() const;
    ObjectMap& asObjectMap() const;
    List& asList() const;
    Bytes& asBytes() const;
    const Date& asDate() const;
    const EnumValue& asEnumValue() const;
    const std::shared_ptr<Object>& asInstance() const;
    const Class& asClass() const;
    const Enum& asEnum() const;
    const Function& asFunction() const;
    ///@}

    /// The instance as a T, or null when the value is no instance or an instance of another class.
    template <class T>
    std::shared_ptr<T> instanceAs() const {
        if (!isInstance()) return nullptr;
        return std::dynamic_pointer_cast<T>(asInstance());
    }

    /// A number as a double; NaN for every other kind.
    double toNumber() const;

    /// The standard text of the value: "null", "true"/"false", integers in decimal, floats as
    /// Std::floatText, a string itself, arrays "[a,b]", anonymous objects "{a: 1, b: x}", maps
    /// "{k => v, ...}", lists "{a, b}", bytes as lower-case hexadecimal, dates as Date::toString,
    /// enum values by constructor name with their arguments in parentheses "NAME(a,b)", instances by
    /// their toString, classes and enumerations by their full name, functions "<function>".
    std::string toString() const;
    /// The same text cut after about maxLength bytes, with "..." where it was cut; a value graph that
    /// repeats shared parts is never written out further than that.
    std::string toString(std::size_t maxLength) const;

    /// Field access by name on anonymous objects, instances (through the instance's field table) and
    /// class values (the class's static fields). Reading a field that is not there gives null; other
    /// kinds have no fields.
    ///@{
    Dynamic field(std::string_view name) const;
    bool hasField(std::string_view name) const;
    ///@}
    /// Adds or replaces a field of an anonymous object, or writes an instance's field or a class's static
    /// field through its setter. False when the value has no fields or no writable field of that name.
    bool setField(std::string_view name, Dynamic value) const;
    /// The names hasField answers true for: an object's in insertion order, an instance's field table,
    /// a class's static fields; empty for other kinds.
    std::vector<std::string> fieldNames() const;

    /// Numbers compare by value (1 == 1.0, NaN equals nothing), texts by contents, dates by time, enum
    /// values by enumeration, constructor and arguments, everything held by reference by identity.
    ///@{
    friend bool operator==(const Dynamic& a, const Dynamic& b);
    friend bool operator!=(const Dynamic& a, const Dynamic& b) { return !(a == b); }
    ///@}

private:
    friend class ObjectMap;
    struct InstanceTag {};
    /// The held value (Dynamic.cpp); the largest kind is a text.
    struct Variant;

    Dynamic(InstanceTag, std::shared_ptr<Object> p) noexcept;
    Variant& v() noexcept;
    const Variant& v() const noexcept;

    alignas(std::string) unsigned char storage_[sizeof(std::string) + sizeof(void*)];
};

/// A value of a registered enumeration: the constructor's index and its arguments.
struct EnumValue {
    /// The enumeration; null only in a default-made value.
    const Enum* type = nullptr;
    /// The constructor's position in the enumeration, from 0.
    int index = 0;
    /// The constructor's arguments, in order.
    std::vector<Dynamic> args;

    const std::string& name() const;  ///< the constructor's name
    /// Same enumeration, constructor and arguments.
    friend bool operator==(const EnumValue& a, const EnumValue& b) {
        return a.type == b.type && a.index == b.index && a.args == b.args;
    }
};

}  // namespace runtime
