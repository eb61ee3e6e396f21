#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/Date.h"
#include "runtime/OrderedMap.h"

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

// A value of any run-time kind. Scalars (null, bool, int, float, string, date, enum value) are held by
// value; arrays, anonymous objects, maps, lists, bytes, instances and functions by shared reference, so
// copies of a Dynamic see the same container. Int and float stay distinct kinds.
class Dynamic {
public:
    enum class Kind {
        Null,
        Bool,
        Int,
        Float,
        String,
        Array,
        Object,     // anonymous object: named fields in insertion order
        StringMap,  // map from texts
        IntMap,     // map from integers
        ObjectMap,  // map from values, keys compared as by ==
        List,
        Bytes,
        Date,
        EnumValue,
        Instance,  // an instance of a registered class (runtime::Object)
        Class,     // a registered class used as a value
        Enum,      // a registered enumeration used as a value
        Function,
    };

    Dynamic() = default;
    Dynamic(std::nullptr_t) {}
    Dynamic(bool b) : v_(b) {}
    Dynamic(int i) : v_(i) {}
    Dynamic(double d) : v_(d) {}
    Dynamic(const char* s);
    Dynamic(std::string s) : v_(std::move(s)) {}
    Dynamic(std::string_view s) : v_(std::string(s)) {}
    // No silent pointer-to-bool conversions.
    template <class T>
    Dynamic(T*) = delete;

    Dynamic(std::shared_ptr<Array> a);
    Dynamic(std::shared_ptr<AnonObject> o);
    Dynamic(std::shared_ptr<StringMap> m);
    Dynamic(std::shared_ptr<IntMap> m);
    Dynamic(std::shared_ptr<ObjectMap> m);
    Dynamic(std::shared_ptr<List> l);
    Dynamic(std::shared_ptr<Bytes> b);
    Dynamic(Date d) : v_(d) {}
    Dynamic(EnumValue e);
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Dynamic(std::shared_ptr<T> p) : v_(instanceVariant(std::shared_ptr<Object>(std::move(p)))) {}

    // New containers.
    static Dynamic array(Array items = {});
    static Dynamic object();
    static Dynamic object(std::initializer_list<std::pair<std::string, Dynamic>> fields);
    static Dynamic stringMap();
    static Dynamic intMap();
    static Dynamic objectMap();
    static Dynamic list(std::vector<Dynamic> items = {});
    static Dynamic bytes(Bytes data = {});
    static Dynamic date(double ms) { return Dynamic(Date{ms}); }
    static Dynamic function(Function f);
    static Dynamic ofClass(const Class& c);
    static Dynamic ofEnum(const Enum& e);
    // An instance the Dynamic does not own (a pooled object, a member of another object); the caller
    // keeps it alive while the value is in use. Null gives null.
    static Dynamic borrowed(Object* o);

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    static const char* kindName(Kind k);

    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isFloat() const { return kind() == Kind::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isInstance() const { return kind() == Kind::Instance; }
    // Anonymous objects and instances: values whose fields are read and written by name.
    bool hasFields() const { return isObject() || isInstance(); }

    // Typed access; each throws runtime::Error when the value is of another kind.
    bool asBool() const;
    int asInt() const;
    double asFloat() const;  // an int or a float, as a double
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

    template <class T>
    std::shared_ptr<T> instanceAs() const {
        if (!isInstance()) return nullptr;
        return std::dynamic_pointer_cast<T>(std::get<std::shared_ptr<Object>>(v_));
    }

    // A number as a double; NaN for every other kind.
    double toNumber() const;

    // The standard text of the value: "null", "true"/"false", integers in decimal, floats as
    // Std::floatText, a string itself, arrays "[a,b]", anonymous objects "{a: 1, b: x}", maps
    // "{k => v, ...}", lists "{a, b}", bytes as lower-case hexadecimal, dates as Date::toString,
    // enum values by constructor name with their arguments in parentheses "NAME(a,b)", instances by
    // their toString, classes and enumerations by their full name, functions "<function>".
    std::string toString() const;
    // The same text cut after about maxLength bytes, with "..." where it was cut; a value graph that
    // repeats shared parts is never written out further than that.
    std::string toString(std::size_t maxLength) const;

    // Field access by name on anonymous objects, instances (through the instance's field table) and
    // class values (the class's static fields). Reading a field that is not there gives null; other
    // kinds have no fields.
    Dynamic field(std::string_view name) const;
    bool hasField(std::string_view name) const;
    // Adds or replaces a field of an anonymous object, or writes an instance's field or a class's static
    // field through its setter. False when the value has no fields or no writable field of that name.
    bool setField(std::string_view name, Dynamic value) const;
    std::vector<std::string> fieldNames() const;

    // Numbers compare by value (1 == 1.0, NaN equals nothing), texts by contents, dates by time, enum
    // values by enumeration, constructor and arguments, everything held by reference by identity.
    friend bool operator==(const Dynamic& a, const Dynamic& b);
    friend bool operator!=(const Dynamic& a, const Dynamic& b) { return !(a == b); }

private:
    friend class ObjectMap;

    // The order of the alternatives is the order of Kind.
    using Variant =
        std::variant<std::monostate, bool, int, double, std::string, std::shared_ptr<Array>,
                     std::shared_ptr<AnonObject>, std::shared_ptr<StringMap>, std::shared_ptr<IntMap>,
                     std::shared_ptr<ObjectMap>, std::shared_ptr<List>, std::shared_ptr<Bytes>, Date,
                     std::shared_ptr<const EnumValue>, std::shared_ptr<Object>, const Class*, const Enum*,
                     std::shared_ptr<const Function>>;

    static Variant instanceVariant(std::shared_ptr<Object> p) {
        if (!p) return Variant();
        return Variant(std::in_place_type<std::shared_ptr<Object>>, std::move(p));
    }

    Variant v_;
};

// A value of a registered enumeration: the constructor's index and its arguments.
struct EnumValue {
    const Enum* type = nullptr;
    int index = 0;
    std::vector<Dynamic> args;

    const std::string& name() const;  // the constructor's name
    friend bool operator==(const EnumValue& a, const EnumValue& b) {
        return a.type == b.type && a.index == b.index && a.args == b.args;
    }
};

class AnonObject : public OrderedMap<std::string, Dynamic> {};
class StringMap : public OrderedMap<std::string, Dynamic> {};
class IntMap : public OrderedMap<int, Dynamic> {};

class List {
public:
    std::vector<Dynamic> items;
};

// A map keyed by values; keys held by reference match by identity, others by value. Entries keep
// their insertion order; a hash index keeps lookups constant-time however many keys there are.
class ObjectMap {
public:
    using Entry = std::pair<Dynamic, Dynamic>;

    std::size_t size() const { return entries_.size(); }
    Dynamic* find(const Dynamic& key);
    void set(Dynamic key, Dynamic value);
    bool remove(const Dynamic& key);
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // A hash that agrees with ==: equal keys hash alike (1 and 1.0 included).
    static std::size_t hashKey(const Dynamic& key);

private:
    std::vector<Entry> entries_;
    std::unordered_multimap<std::size_t, std::size_t> index_;  // key hash -> entry position
};

}  // namespace runtime
