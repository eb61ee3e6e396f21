/*
 * Implements a value that can hold any of the runtime's kinds, as a variant built inside the raw
 * storage of each Dynamic. Constructors and factories choose the alternative, whose index is the
 * Kind, and the as... accessors check it before handing out the content. Text, access to fields by
 * name and comparison are built on those accessors. Arrays, maps and other compound kinds are held
 * through shared pointers, so copies of a Dynamic refer to the same content. ObjectMap, at the
 * end, uses Dynamic values as keys, which ties its hash to the equality defined here.
 */
#include "runtime/Dynamic.h"

#include <limits>
#include <new>
#include <variant>

#include "runtime/Class.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Object.h"
#include "runtime/Std.h"

namespace runtime {

// The order of the alternatives is the order of Kind.
struct Dynamic::Variant
    : std::variant<std::monostate, bool, int, double, std::string, std::shared_ptr<Array>,
                   std::shared_ptr<AnonObject>, std::shared_ptr<StringMap>, std::shared_ptr<IntMap>,
                   std::shared_ptr<ObjectMap>, std::shared_ptr<List>, std::shared_ptr<Bytes>, Date,
                   std::shared_ptr<const EnumValue>, std::shared_ptr<Object>, const Class*, const Enum*,
                   std::shared_ptr<const Function>> {
    using variant::variant;
    using variant::operator=;
};
// Valid only once a constructor has placed a Variant in the storage; until then there is no object
// to refer to. Launder is needed because the pointer is derived from the storage, not from the
// placement new.
Dynamic::Variant& Dynamic::v() noexcept { return *std::launder(reinterpret_cast<Variant*>(storage_)); }
const Dynamic::Variant& Dynamic::v() const noexcept {
    return *std::launder(reinterpret_cast<const Variant*>(storage_));
}

Dynamic::Dynamic() noexcept {
    // Checked here because Variant is a complete type only in this file. An alternative that
    // outgrows the storage stops the build instead of overrunning the buffer.
    static_assert(sizeof(Variant) <= sizeof(storage_) && alignof(Variant) <= alignof(std::string));
    new (storage_) Variant();
}
Dynamic::Dynamic(bool b) noexcept { new (storage_) Variant(b); }
Dynamic::Dynamic(int i) noexcept { new (storage_) Variant(i); }
Dynamic::Dynamic(double d) noexcept { new (storage_) Variant(d); }
Dynamic::Dynamic(std::string s) noexcept { new (storage_) Variant(std::move(s)); }
Dynamic::Dynamic(std::string_view s) { new (storage_) Variant(std::string(s)); }
Dynamic::Dynamic(Date d) noexcept { new (storage_) Variant(d); }
// An empty pointer becomes Null rather than an Instance without an object, so code that finds an
// Instance may follow the pointer.
Dynamic::Dynamic(InstanceTag, std::shared_ptr<Object> p) noexcept {
    if (p)
        new (storage_) Variant(std::in_place_type<std::shared_ptr<Object>>, std::move(p));
    else
        new (storage_) Variant();
}
Dynamic::Dynamic(const Dynamic& other) { new (storage_) Variant(other.v()); }
// The source keeps its kind, but a shared pointer in it is left empty. Assign to a moved-from
// value before reading it again.
Dynamic::Dynamic(Dynamic&& other) noexcept { new (storage_) Variant(std::move(other.v())); }
Dynamic& Dynamic::operator=(const Dynamic& other) {
    v() = other.v();
    return *this;
}
Dynamic& Dynamic::operator=(Dynamic&& other) noexcept {
    v() = std::move(other.v());
    return *this;
}
// The storage knows nothing of the Variant in it, so its destructor has to be called by hand, or
// strings and shared pointers would leak.
Dynamic::~Dynamic() { v().~Variant(); }

Dynamic::Kind Dynamic::kind() const noexcept { return static_cast<Kind>(v().index()); }

// The default constructor runs first, so there is a live Variant to assign to, and a null text
// simply stays Null.
Dynamic::Dynamic(const char* s) : Dynamic() {
    if (s) v() = std::string(s);
}
// An empty pointer leaves the value Null, as in the constructors for the other shared kinds below;
// the accessors dereference without a check of their own.
Dynamic::Dynamic(std::shared_ptr<Array> a) : Dynamic() {
    if (a) v() = std::move(a);
}
Dynamic::Dynamic(std::shared_ptr<AnonObject> o) : Dynamic() {
    if (o) v() = std::move(o);
}
Dynamic::Dynamic(std::shared_ptr<StringMap> m) : Dynamic() {
    if (m) v() = std::move(m);
}
Dynamic::Dynamic(std::shared_ptr<IntMap> m) : Dynamic() {
    if (m) v() = std::move(m);
}
Dynamic::Dynamic(std::shared_ptr<ObjectMap> m) : Dynamic() {
    if (m) v() = std::move(m);
}
Dynamic::Dynamic(std::shared_ptr<List> l) : Dynamic() {
    if (l) v() = std::move(l);
}
Dynamic::Dynamic(std::shared_ptr<Bytes> b) : Dynamic() {
    if (b) v() = std::move(b);
}
Dynamic::Dynamic(EnumValue e) { new (storage_) Variant(std::make_shared<const EnumValue>(std::move(e))); }

Dynamic Dynamic::array(Array items) { return Dynamic(std::make_shared<Array>(std::move(items))); }
Dynamic Dynamic::object() { return Dynamic(std::make_shared<AnonObject>()); }
Dynamic Dynamic::object(std::initializer_list<std::pair<std::string, Dynamic>> fields) {
    auto o = std::make_shared<AnonObject>();
    for (const auto& f : fields) o->set(f.first, f.second);
    return Dynamic(std::move(o));
}
Dynamic Dynamic::stringMap() { return Dynamic(std::make_shared<StringMap>()); }
Dynamic Dynamic::intMap() { return Dynamic(std::make_shared<IntMap>()); }
Dynamic Dynamic::objectMap() { return Dynamic(std::make_shared<ObjectMap>()); }
Dynamic Dynamic::list(std::vector<Dynamic> items) {
    auto l = std::make_shared<List>();
    l->items = std::move(items);
    return Dynamic(std::move(l));
}
Dynamic Dynamic::bytes(Bytes data) { return Dynamic(std::make_shared<Bytes>(std::move(data))); }
// An empty function gives Null, so a value of kind Function can be called.
Dynamic Dynamic::function(Function f) {
    Dynamic d;
    if (f) d.v() = std::make_shared<const Function>(std::move(f));
    return d;
}
Dynamic Dynamic::ofClass(const Class& c) {
    Dynamic d;
    d.v() = &c;
    return d;
}
Dynamic Dynamic::ofEnum(const Enum& e) {
    Dynamic d;
    d.v() = &e;
    return d;
}
Dynamic Dynamic::borrowed(Object* o) {
    Dynamic d;
    // The aliasing constructor with an empty owner gives a pointer that refers to the object
    // without owning it. The object must outlive this Dynamic and its copies, for none of them
    // keeps it alive.
    if (o) d.v() = std::shared_ptr<Object>(std::shared_ptr<Object>(), o);
    return d;
}

const char* Dynamic::kindName(Kind k) {
    switch (k) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "bool";
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::String:
            return "string";
        case Kind::Array:
            return "array";
        case Kind::Object:
            return "object";
        case Kind::StringMap:
            return "string map";
        case Kind::IntMap:
            return "int map";
        case Kind::ObjectMap:
            return "object map";
        case Kind::List:
            return "list";
        case Kind::Bytes:
            return "bytes";
        case Kind::Date:
            return "date";
        case Kind::EnumValue:
            return "enum value";
        case Kind::Instance:
            return "instance";
        case Kind::Class:
            return "class";
        case Kind::Enum:
            return "enum";
        case Kind::Function:
            return "function";
    }
    return "unknown";
}

namespace {
template <class T>
const T& expect(const auto& v, const char* wanted) {
    // The reference returned points into the variant itself, so it lasts only until that Dynamic
    // is assigned to or destroyed.
    if (const T* p = std::get_if<T>(&v)) return *p;
    throw Error(std::string("Expected ") + wanted);
}
}  // namespace

bool Dynamic::asBool() const { return expect<bool>(v(), "a bool"); }
// Strict: a Float is refused even when it is whole, so asInt on 3.0 throws, while asFloat below
// accepts an Int.
int Dynamic::asInt() const { return expect<int>(v(), "an int"); }
double Dynamic::asFloat() const {
    if (const int* i = std::get_if<int>(&v())) return *i;
    return expect<double>(v(), "a number");
}
const std::string& Dynamic::asString() const { return expect<std::string>(v(), "a string"); }
// Const covers the handle, not the content: the array can be changed through a const Dynamic, and
// every copy that shares it sees the change.
Array& Dynamic::asArray() const { return *expect<std::shared_ptr<Array>>(v(), "an array"); }
AnonObject& Dynamic::asObject() const { return *expect<std::shared_ptr<AnonObject>>(v(), "an object"); }
StringMap& Dynamic::asStringMap() const { return *expect<std::shared_ptr<StringMap>>(v(), "a string map"); }
IntMap& Dynamic::asIntMap() const { return *expect<std::shared_ptr<IntMap>>(v(), "an int map"); }
ObjectMap& Dynamic::asObjectMap() const { return *expect<std::shared_ptr<ObjectMap>>(v(), "an object map"); }
List& Dynamic::asList() const { return *expect<std::shared_ptr<List>>(v(), "a list"); }
Bytes& Dynamic::asBytes() const { return *expect<std::shared_ptr<Bytes>>(v(), "bytes"); }
const Date& Dynamic::asDate() const { return expect<Date>(v(), "a date"); }
const EnumValue& Dynamic::asEnumValue() const {
    return *expect<std::shared_ptr<const EnumValue>>(v(), "an enum value");
}
const std::shared_ptr<Object>& Dynamic::asInstance() const {
    return expect<std::shared_ptr<Object>>(v(), "an instance");
}
const Class& Dynamic::asClass() const { return *expect<const Class*>(v(), "a class"); }
const Enum& Dynamic::asEnum() const { return *expect<const Enum*>(v(), "an enum"); }
const Function& Dynamic::asFunction() const {
    return *expect<std::shared_ptr<const Function>>(v(), "a function");
}

// Never throws, unlike asFloat: anything but an Int or a Float gives NaN, including a string such
// as "12".
double Dynamic::toNumber() const {
    if (const int* i = std::get_if<int>(&v())) return *i;
    if (const double* d = std::get_if<double>(&v())) return *d;
    return std::numeric_limits<double>::quiet_NaN();
}

namespace {

// Deep enough for any real data; a value that contains itself stops here instead of overflowing the stack.
constexpr int kMaxTextDepth = 64;

// Where the text being built stops growing (toString with a length); no limit otherwise.
thread_local std::size_t tTextLimit = static_cast<std::size_t>(-1);

// Tested between pieces, not within them, so one long string can carry the text past the limit;
// toString with a length trims the excess.
bool full(const std::string& out) { return out.size() >= tTextLimit; }

// Declared ahead because the helpers below and appendText call each other for nested values.
void appendText(std::string& out, const Dynamic& v, int depth);

template <class Items>
void appendJoined(std::string& out, const Items& items, const char* sep, int depth) {
    bool first = true;
    for (const auto& item : items) {
        // Checked before the separator, so a text that stops early does not end in a dangling one.
        if (full(out)) return;
        if (!first) out += sep;
        first = false;
        appendText(out, item, depth);
    }
}

template <class Map>
void appendMap(std::string& out, const Map& map, int depth) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : map) {
        // Leaves the loop rather than the function, so the closing brace is still written.
        if (full(out)) break;
        if (!first) out += ", ";
        first = false;
        // Wrapping the key lets one template serve string, int and Dynamic keys, giving for
        // example {a => 1, b => 2}.
        appendText(out, Dynamic(key), depth);
        out += " => ";
        appendText(out, value, depth);
    }
    out += '}';
}

void appendText(std::string& out, const Dynamic& v, int depth) {
    if (full(out)) return;
    if (depth > kMaxTextDepth) {
        out += "...";
        return;
    }
    // Depth is passed by value, so this counts nesting and not siblings. The outermost value has
    // depth 0 and depth 64 is still written; an array whose only item is itself gives 65 opening
    // brackets and then "...".
    ++depth;
    using K = Dynamic::Kind;
    switch (v.kind()) {
        case K::Null:
            out += "null";
            return;
        case K::Bool:
            out += v.asBool() ? "true" : "false";
            return;
        case K::Int:
            out += Std::intText(v.asInt());
            return;
        case K::Float:
            out += Std::floatText(v.asFloat());
            return;
        case K::String:
            // Written without quotes, so the string "1" and the int 1 give the same text.
            out += v.asString();
            return;
        case K::Array:
            out += '[';
            appendJoined(out, v.asArray(), ",", depth);
            out += ']';
            return;
        case K::Object: {
            out += '{';
            bool first = true;
            for (const auto& [name, value] : v.asObject()) {
                if (full(out)) break;
                if (!first) out += ", ";
                first = false;
                out += name;
                out += ": ";
                appendText(out, value, depth);
            }
            out += '}';
            return;
        }
        case K::StringMap:
            appendMap(out, v.asStringMap(), depth);
            return;
        case K::IntMap:
            appendMap(out, v.asIntMap(), depth);
            return;
        case K::ObjectMap:
            appendMap(out, v.asObjectMap(), depth);
            return;
        case K::List:
            out += '{';
            appendJoined(out, v.asList().items, ", ", depth);
            out += '}';
            return;
        case K::Bytes: {
            static const char hex[] = "0123456789abcdef";
            for (std::uint8_t b : v.asBytes()) {
                if (full(out)) return;
                // High half first: the byte 31 gives "1f".
                out += hex[b >> 4];
                out += hex[b & 15];
            }
            return;
        }
        case K::Date:
            out += v.asDate().toString();
            return;
        case K::EnumValue: {
            const EnumValue& e = v.asEnumValue();
            out += e.name();
            // A value without arguments is its bare name; with arguments it reads like a call,
            // such as Name(1,2).
            if (!e.args.empty()) {
                out += '(';
                appendJoined(out, e.args, ",", depth);
                out += ')';
            }
            return;
        }
        case K::Instance:
            out += v.asInstance()->toString();
            return;
        case K::Class:
            out += v.asClass().name();
            return;
        case K::Enum:
            out += v.asEnum().name();
            return;
        case K::Function:
            out += "<function>";
            return;
    }
}

}  // namespace

std::string Dynamic::toString() const {
    std::string out;
    appendText(out, *this, 0);
    return out;
}

std::string Dynamic::toString(std::size_t maxLength) const {
    // Remembered because calls can nest: an instance's own toString may ask for limited text while
    // an outer call is still building its own.
    const std::size_t before = tTextLimit;
    tTextLimit = maxLength;
    std::string out;
    try {
        appendText(out, *this, 0);
    } catch (...) {
        // Without this, an exception from a nested toString would leave the limit set and cut
        // short later texts on this thread.
        tTextLimit = before;
        throw;
    }
    tTextLimit = before;
    // The mark comes on top of the limit: "hello world" with a maximum of 5 gives "hello...", 8
    // characters.
    if (out.size() > maxLength) {
        out.resize(maxLength);
        out += "...";
    }
    return out;
}

Dynamic Dynamic::field(std::string_view name) const {
    if (isObject()) {
        const Dynamic* f = asObject().find(name);
        // A missing field and a field holding null both read as null; hasField tells them apart.
        return f ? *f : Dynamic();
    }
    if (isInstance()) return asInstance()->getField(name);
    if (kind() == Kind::Class) {
        const StaticFieldDef* f = asClass().findStaticField(name);
        return f ? f->get() : Dynamic();
    }
    return Dynamic();
}

bool Dynamic::hasField(std::string_view name) const {
    if (isObject()) return asObject().contains(name);
    if (isInstance()) return asInstance()->hasField(name);
    if (kind() == Kind::Class) return asClass().findStaticField(name) != nullptr;
    return false;
}

// Const because it changes what the value refers to, not the value itself. The result is false
// when the kind has no fields or a static field has no setter.
bool Dynamic::setField(std::string_view name, Dynamic value) const {
    if (isObject()) {
        asObject().set(std::string(name), std::move(value));
        return true;
    }
    if (isInstance()) return asInstance()->setField(name, value);
    if (kind() == Kind::Class) {
        const StaticFieldDef* f = asClass().findStaticField(name);
        if (!f || !f->set) return false;
        f->set(value);
        return true;
    }
    return false;
}

std::vector<std::string> Dynamic::fieldNames() const {
    if (isObject()) return asObject().keys();
    if (isInstance()) return asInstance()->fieldNames();
    if (kind() == Kind::Class) return asClass().staticFieldNames();
    return {};
}

bool operator==(const Dynamic& a, const Dynamic& b) {
    if (a.isNumber() && b.isNumber()) {
        // Two ints are compared as ints; a mixed pair is compared as doubles, so 1 equals 1.0. NaN
        // equals nothing, not even itself.
        if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
        return a.asFloat() == b.asFloat();
    }
    if (a.kind() != b.kind()) return false;
    using K = Dynamic::Kind;
    switch (a.kind()) {
        case K::Null:
            return true;
        case K::Bool:
            return a.asBool() == b.asBool();
        case K::String:
            return a.asString() == b.asString();
        case K::Date:
            return a.asDate() == b.asDate();
        case K::EnumValue:
            return a.asEnumValue() == b.asEnumValue();
        case K::Instance:
            // Compares addresses, so a borrowed and an owning Dynamic of the same object are
            // equal.
            return a.asInstance().get() == b.asInstance().get();
        default:
            // Everything else is held by reference or is a registry pointer: identity.
            return std::visit(
                [&](const auto& x) {
                    using T = std::decay_t<decltype(x)>;
                    if constexpr (std::is_pointer_v<T>) {
                        return x == std::get<T>(b.v());
                    } else if constexpr (requires { x.get(); }) {
                        // Two arrays with the same items are still unequal unless both values
                        // share one array.
                        return x.get() == std::get<T>(b.v()).get();
                    } else {
                        // The plain value kinds are handled by the cases above; this branch is
                        // here because visit must compile for each alternative.
                        return false;
                    }
                },
                a.v());
    }
}

// Must agree with operator==: keys that compare equal need the same hash, or find would miss them.
// Unequal keys may share one, which costs only an extra comparison.
std::size_t ObjectMap::hashKey(const Dynamic& key) {
    using K = Dynamic::Kind;
    switch (key.kind()) {
        case K::Null:
            return 0;
        case K::Bool:
            return key.asBool() ? 1 : 2;
        case K::Int:
        case K::Float: {
            // Ints are hashed as doubles because 1 and 1.0 are equal and so must be the same key.
            const double d = key.asFloat();
            // 0 and -0 are equal keys; NaN equals nothing, so any hash will do.
            return d == 0 ? 3 : std::hash<double>{}(d);
        }
        case K::String:
            return std::hash<std::string>{}(key.asString());
        case K::Date:
            return std::hash<double>{}(key.asDate().ms);
        case K::EnumValue: {
            const EnumValue& e = key.asEnumValue();
            // Arguments take no part, so values that differ only in them share a hash and are left
            // to operator== to tell apart.
            return std::hash<const void*>{}(e.type) * 31 + static_cast<std::size_t>(e.index);
        }
        default:
            // Held by reference or a registry entry: identity.
            return std::visit(
                [](const auto& x) -> std::size_t {
                    using T = std::decay_t<decltype(x)>;
                    if constexpr (std::is_pointer_v<T>) {
                        return std::hash<const void*>{}(x);
                    } else if constexpr (requires { x.get(); }) {
                        return std::hash<const void*>{}(x.get());
                    } else {
                        return 4;
                    }
                },
                key.v());
    }
}

Dynamic* ObjectMap::find(const Dynamic& key) {
    // The index maps a hash to positions in entries_, and since different keys can share a hash,
    // each candidate is compared in full.
    auto [from, to] = index_.equal_range(hashKey(key));
    for (auto it = from; it != to; ++it)
        if (entries_[it->second].first == key) return &entries_[it->second].second;
    // A NaN key always ends here, since it does not equal even the stored NaN; setting one
    // therefore adds a new entry each time.
    return nullptr;
}

void ObjectMap::set(Dynamic key, Dynamic value) {
    // An existing entry keeps its place and its first key: setting 1 and then 1.0 leaves the int 1
    // as the key, with the new value.
    if (Dynamic* v = find(key)) {
        *v = std::move(value);
        return;
    }
    // The size before the append is the position the new entry will get, and the key has to be
    // hashed before it is moved away below.
    index_.emplace(hashKey(key), entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
}

bool ObjectMap::remove(const Dynamic& key) {
    const std::size_t hash = hashKey(key);
    auto [from, to] = index_.equal_range(hash);
    for (auto it = from; it != to; ++it) {
        // Copied out because erasing from the index makes the iterator unusable, while the
        // position is still needed.
        const std::size_t at = it->second;
        if (!(entries_[at].first == key)) continue;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        // Erasing closes the gap, so later positions drop by one: with a, b, c stored, removing b
        // moves c from 2 to 1. This visits the whole index, so the cost grows with the size of the
        // map.
        for (auto& [h, position] : index_)
            if (position > at) --position;
        return true;
    }
    return false;
}

}  // namespace runtime
