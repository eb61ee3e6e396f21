/*
 * Parses a tagged save text into dynamic values by recursive descent: read counts a value and its
 * depth, readBody takes one tag character and hands the rest to the method for that tag, and
 * containers call read again for their items. The parsing methods share the cursor pos_ and leave
 * it just past what they consumed. Texts and objects get an index in strings_ and objects_ as they
 * are read, and R and r look them up there. Each object entry also records its weight and height,
 * so that repeating it is charged to the limits as if it were written out again.
 */
#include "quorvane/util/QvSaveReader.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <utility>

#include "quorvane/util/IQvSaveCustom.h"
#include "runtime/Class.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Object.h"
#include "runtime/Std.h"
#include "runtime/Utf8.h"

namespace quorvane::util {

namespace {

using runtime::Dynamic;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;  // not a hexadecimal digit: counts as 0
}

// The signs, the digits, ',', '.' and '/' are the unbroken ASCII run from '+' to '9'. This only
// marks where a float's text stops; parseFloat decides its value.
bool isFloatChar(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.' || c == '/' || c == 'e' ||
           c == 'E';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Inverts the alphabet into a table indexed by byte: a character's code is its place in chars, so
// 'A' is 0, 'a' is 26 and ':' is 63. The table starts at -1 because 0 is a real code and cannot
// mark a byte outside the alphabet.
constexpr std::array<int, 256> byteCode() {
    std::array<int, 256> code{};
    for (int& c : code) c = -1;
    constexpr std::string_view chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%:";
    for (std::size_t i = 0; i < chars.size(); ++i)
        code[static_cast<unsigned char>(chars[i])] = static_cast<int>(i);
    return code;
}
constexpr std::array<int, 256> kByteCode = byteCode();

constexpr std::size_t kMaxErrorText = 1000;

}  // namespace

QvSaveReader::QvSaveReader(std::string text) : text_(std::move(text)) {}

// Reports the cursor as it stands, so a caller that wants the place of the fault itself must fail
// before moving past it.
void QvSaveReader::fail(const std::string& what) const {
    throw runtime::Error(what + " at position " + std::to_string(pos_));
}

// On return values_ is at most maxValues. The sum cannot wrap: n is a 32-bit count or the weight
// of an entry that itself fitted the limit.
void QvSaveReader::count(std::size_t n) {
    values_ += n;
    if (values_ > maxValues) fail("Too many values");
}

// Compares the digits with the value printed back to detect wrapping: 4294967301 would wrap to 5,
// and the two texts differ. Leading zeros are dropped first, so 007 still passes as 7.
std::optional<int> QvSaveReader::readCount() {
    const std::size_t start = pos_;
    const int value = runtime::Std::readDecimal(text_, pos_);
    std::string_view digits = std::string_view(text_).substr(start, pos_ - start);
    if (!digits.empty() && digits.front() == '-') return std::nullopt;
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    // A number past 32 bits wraps in the decimal read; it is no count at all.
    if (!digits.empty() && (value < 0 || digits != std::to_string(value))) return std::nullopt;
    return value;
}

// Gives back an index rather than a reference, because reading the items may add entries and move
// the vector's storage.
std::size_t QvSaveReader::openEntry(Dynamic value) {
    objects_.push_back(Entry{std::move(value), true});
    return objects_.size() - 1;
}

// Called right after a value's tag was read and counted.
QvSaveReader::Mark QvSaveReader::mark() {
    // Steps back by one so that the value itself is part of its weight. Lowering deepest_ to the
    // current depth makes it measure this value's contents alone; otherwise a deeper sibling read
    // earlier would raise the height.
    Mark m{values_ - 1, deepest_};
    deepest_ = depth_;
    return m;
}

// Must run at the same depth_ as the matching mark. A list of two numbers gets weight 3 and height
// 1. The last step brings back the outer maximum, so the enclosing value's height still includes
// its earlier items.
void QvSaveReader::close(std::size_t index, const Mark& m) {
    Entry& e = objects_[index];
    e.open = false;
    e.weight = values_ - m.start;
    e.height = deepest_ - depth_;
    deepest_ = std::max(m.deepest, deepest_);
}

// The outermost value has depth 1, and depth 512 is still accepted. Depth and count are checked
// before the body is read, so the recursion stops at the limit.
Dynamic QvSaveReader::read() {
    if (++depth_ > maxDepth) fail("Too deep nesting");
    deepest_ = std::max(deepest_, depth_);
    count(1);
    Dynamic value = readBody();
    --depth_;
    return value;
}

Dynamic QvSaveReader::readBody() {
    if (atEnd()) throw runtime::Error("Invalid char  at position " + std::to_string(pos_));
    const char tag = text_[pos_++];
    switch (tag) {
        case 'n':
        case 't':
        case 'f':
        case 'z':
        case 'i':
        case 'd':
        case 'k':
        case 'm':
        case 'p':
            return readScalar(tag);
        case 'y':
            return readString();
        case 'R':
            return readStringReference();
        case 'o':
            return readObject();
        case 'a':
            return readArray();
        case 'l':
            return readList();
        case 'b':
            return readStringMap();
        case 'q':
            return readIntMap();
        case 'M':
            return readObjectMap();
        case 'v':
            return readDate();
        case 's':
            return readBytes();
        case 'c':
            return readInstance(false);
        case 'C':
            return readInstance(true);
        case 'w':
            return readEnum(false);
        case 'j':
            return readEnum(true);
        case 'A':
            return Dynamic::ofClass(findClass(readName()));
        case 'B':
            return Dynamic::ofEnum(findEnum(readName()));
        case 'r':
            return readReference();
        // The value that follows is an error the text carries: it is read in full and its text is
        // thrown, so this case never returns.
        case 'x':
            // The value comes from the file: its text is bounded, however much it repeats.
            throw runtime::Error(runtime::utf8::excerpt(read().toString(kMaxErrorText)));
        default:
            // Steps back onto the tag so that the message gives its own position.
            --pos_;
            throw runtime::Error("Invalid char " + runtime::utf8::excerpt(std::string(1, tag)) +
                                 " at position " + std::to_string(pos_));
    }
}

// Null, a number or a boolean, by its tag.
Dynamic QvSaveReader::readScalar(char tag) {
    switch (tag) {
        case 'n':
            return Dynamic();
        case 't':
            return Dynamic(true);
        case 'f':
            return Dynamic(false);
        case 'z':
            return Dynamic(0);
        case 'i':
            return Dynamic(runtime::Std::readDecimal(text_, pos_));
        case 'd':
            return readFloatBody();
        case 'k':
            return Dynamic(std::numeric_limits<double>::quiet_NaN());
        case 'm':
            return Dynamic(-std::numeric_limits<double>::infinity());
        default:  // 'p'
            return Dynamic(std::numeric_limits<double>::infinity());
    }
}

// A container takes its reference index before its items take theirs; while open, a reference to
// it is refused.
template <class ReadItems>
Dynamic QvSaveReader::readContainer(Dynamic value, ReadItems&& readItems) {
    const std::size_t index = openEntry(value);
    const Mark m = mark();
    readItems();
    close(index, m);
    // The items went in through the caller's handle, not this one, so both must share one
    // container, as must the copy in objects_.
    return value;
}

// Field names, map keys and type names written with y pass through here too, so they take a place
// in strings_ like other texts. The table holds the decoded text.
Dynamic QvSaveReader::readString() {
    std::string s = readStringBody();
    strings_.push_back(s);
    return Dynamic(std::move(s));
}

Dynamic QvSaveReader::readStringReference() {
    const std::optional<int> index = readCount();
    if (!index || static_cast<std::size_t>(*index) >= strings_.size())
        throw runtime::Error("Invalid string reference");
    // readFields compares this counter before and after a value to learn whether the value used R.
    ++textReferences_;
    return Dynamic(strings_[static_cast<std::size_t>(*index)]);
}

// At the end of the text next answers false and read then throws, so a list without its h ends in
// an error, not an endless loop. The string map, the object map and the array rely on the same.
Dynamic QvSaveReader::readList() {
    auto list = std::make_shared<runtime::List>();
    Dynamic value(list);
    return readContainer(value, [&] {
        while (!next('h')) list->items.push_back(read());
        ++pos_;
    });
}

// The key goes through read like the item, so it counts toward maxValues and may be an R to an
// earlier text.
Dynamic QvSaveReader::readStringMap() {
    auto map = std::make_shared<runtime::StringMap>();
    Dynamic value(map);
    return readContainer(value, [&] {
        while (!next('h')) {
            Dynamic key = read();
            if (!key.isString()) fail("Invalid string map key");
            Dynamic item = read();
            map->set(key.asString(), std::move(item));
        }
        ++pos_;
    });
}

// An entry is a colon, a plain decimal key and a value: q:5i7:6i8h maps 5 to 7 and 6 to 8. The key
// is not read as a value, so it adds nothing to the count.
Dynamic QvSaveReader::readIntMap() {
    auto map = std::make_shared<runtime::IntMap>();
    Dynamic value(map);
    return readContainer(value, [&] {
        while (next(':')) {
            ++pos_;
            const int key = runtime::Std::readDecimal(text_, pos_);
            Dynamic item = read();
            map->set(key, std::move(item));
        }
        if (!next('h')) throw runtime::Error("Invalid IntMap format");
        ++pos_;
    });
}

Dynamic QvSaveReader::readObjectMap() {
    auto map = std::make_shared<runtime::ObjectMap>();
    Dynamic value(map);
    return readContainer(value, [&] {
        while (!next('h')) {
            // Key and item are read in two statements because C++ does not fix the order in which
            // arguments of one call are evaluated, and the key comes first in the text.
            Dynamic key = read();
            Dynamic item = read();
            map->set(std::move(key), std::move(item));
        }
        ++pos_;
    });
}

// The length counts the escaped bytes, not the decoded ones: y5:a%20b gives the three bytes of "a
// b".
std::string QvSaveReader::readStringBody() {
    const std::optional<int> length = readCount();
    if (!length || !next(':')) throw runtime::Error("Invalid string length");
    ++pos_;
    const std::size_t n = static_cast<std::size_t>(*length);
    // After the colon pos_ is at most the text's size, so the subtraction cannot wrap; adding n to
    // pos_ is left until the length is known to fit.
    if (text_.size() - pos_ < n) throw runtime::Error("Invalid string length");
    const std::string_view piece = std::string_view(text_).substr(pos_, n);
    pos_ += n;
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char c = piece[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < n) {
            // %41 gives 4 * 16 + 1 = 65, the letter A. A '%' without two more bytes inside the
            // piece is kept as it stands.
            out += static_cast<char>(hexDigit(piece[i + 1]) * 16 + hexDigit(piece[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

Dynamic QvSaveReader::readFloatBody() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isFloatChar(text_[pos_])) ++pos_;
    return Dynamic(runtime::Std::parseFloat(std::string_view(text_).substr(start, pos_ - start)));
}

// The closing g is tested before each name, so og is an empty record, and this method consumes the
// g itself.
void QvSaveReader::readFields(const Dynamic& target) {
    for (;;) {
        if (atEnd()) throw runtime::Error("Invalid object");
        if (next('g')) {
            ++pos_;
            return;
        }
        Dynamic key = read();
        if (!key.isString()) throw runtime::Error("Invalid object key");
        // Taken between name and value, so the name's own text is among the texts before. The last
        // member holds the running total for now; noteField turns it into a difference.
        const FieldSpan before{key.asString(), pos_, 0, strings_.size(), 0, values_};
        const std::size_t references = references_, textReferences = textReferences_;
        Dynamic value = read();
        // read has put depth_ back by now, so 1 means these fields belong to the outermost value,
        // not to a record nested in it.
        if (depth_ == 1 && target.isObject()) noteField(before, references, textReferences);
        // An instance keeps only the fields its class lets be written.
        target.setField(key.asString(), std::move(value));
    }
}

// A field of the outermost record just read: the span from `before` to here, unless it leans on
// an object read elsewhere.
void QvSaveReader::noteField(FieldSpan before, std::size_t references, std::size_t textReferences) {
    // The older span goes even when the new value gets none, since it no longer describes the
    // field's last value.
    std::erase_if(fieldSpans_, [&](const FieldSpan& f) { return f.name == before.name; });
    // Any r inside the value drops the span, even one to an object within the same value.
    if (references_ != references) return;
    before.refersToTexts = textReferences_ != textReferences;
    // In oy1:ai5g the value of field a begins at 5 and ends at 7, with one text before it, one
    // after it and a count of 1.
    before.end = pos_;
    before.textsAfter = strings_.size();
    before.values = values_ - before.values;
    fieldSpans_.push_back(std::move(before));
}

Dynamic QvSaveReader::readObject() {
    Dynamic value = Dynamic::object();
    return readContainer(value, [&] { readFields(value); });
}

Dynamic QvSaveReader::readArray() {
    Dynamic value = Dynamic::array();
    runtime::Array& items = value.asArray();
    return readContainer(value, [&] {
        for (;;) {
            if (next('h')) {
                ++pos_;
                break;
            }
            if (next('u')) {
                // A run of nulls: ai1u3i2h gives 1, three nulls and 2.
                ++pos_;
                const std::optional<int> nulls = readCount();
                if (!nulls) fail("Invalid null count");
                // Counted before the resize, so a huge run meets maxValues before any memory is
                // taken for it.
                count(static_cast<std::size_t>(*nulls));
                items.resize(items.size() + static_cast<std::size_t>(*nulls));
                continue;
            }
            items.push_back(read());
        }
    });
}

Dynamic QvSaveReader::readDate() {
    const Mark m = mark();
    runtime::Date date;
    // No tag is a digit, so four digits and a dash cannot begin a value of the other form. The
    // size test comes first to keep the look-ahead inside the text.
    const bool olderForm = text_.size() - pos_ > 4 && isDigit(text_[pos_]) && isDigit(text_[pos_ + 1]) &&
                           isDigit(text_[pos_ + 2]) && isDigit(text_[pos_ + 3]) && text_[pos_ + 4] == '-';
    if (olderForm) {
        if (text_.size() - pos_ < 19) fail("Invalid date");
        const std::optional<runtime::Date> parsed =
            runtime::Date::parse(std::string_view(text_).substr(pos_, 19));
        if (!parsed) fail("Invalid date");
        pos_ += 19;
        date = *parsed;
    } else {
        // The number is a value of its own, so vd50 weighs 2 and has height 1, while the older
        // form weighs 1 and has height 0.
        const Dynamic ms = read();
        if (!ms.isNumber()) fail("Invalid date");
        date.ms = ms.asFloat();
    }
    Dynamic value(date);
    // Opened and closed in one step, as for bytes and enumerations: the index is taken only once
    // the value is complete.
    close(openEntry(value), m);
    return value;
}

Dynamic QvSaveReader::readBytes() {
    const Mark m = mark();
    const std::optional<int> length = readCount();
    if (!length || !next(':')) throw runtime::Error("Invalid bytes length");
    ++pos_;
    const std::size_t n = static_cast<std::size_t>(*length);
    if (text_.size() - pos_ < n) throw runtime::Error("Invalid bytes length");
    count(n);
    runtime::Bytes bytes;
    // Four codes make three bytes, and up to three codes left over make at most two: n = 7
    // reserves 5, exactly what it yields.
    bytes.reserve(n / 4 * 3 + 2);
    unsigned bits = 0;
    int held = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int code = kByteCode[static_cast<unsigned char>(text_[pos_])];
        if (code < 0) fail("Invalid bytes character");
        ++pos_;
        // Each code adds six bits, and a byte leaves from the top once eight are held. TQ is 19
        // and 16, so bits is 1232, and 1232 >> 4 is 77 with four bits still held; bits left at the
        // end are dropped.
        bits = (bits << 6) | static_cast<unsigned>(code);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>((bits >> held) & 0xFF));
        }
    }
    Dynamic value = Dynamic::bytes(std::move(bytes));
    close(openEntry(value), m);
    return value;
}

// Goes through read, so a name may be a y text or an R to an earlier one, and it counts as a
// value.
std::string QvSaveReader::readName() {
    Dynamic name = read();
    if (!name.isString()) fail("Invalid type name");
    return name.asString();
}

// Turns the resolver's null into an error, so callers use the reference without a test; findEnum
// does the same.
const runtime::Class& QvSaveReader::findClass(const std::string& name) const {
    const runtime::Class* c = resolver_.findClass(name);
    if (!c) throw runtime::Error("Class not found " + runtime::utf8::excerpt(name));
    return *c;
}

const runtime::Enum& QvSaveReader::findEnum(const std::string& name) const {
    const runtime::Enum* e = resolver_.findEnum(name);
    if (!e) throw runtime::Error("Enum not found " + runtime::utf8::excerpt(name));
    return *e;
}

Dynamic QvSaveReader::readInstance(bool custom) {
    const Mark m = mark();
    const runtime::Class& c = findClass(readName());
    Dynamic value(c.create());
    if (!value.isInstance()) fail("Invalid instance of " + c.name());
    // Entered after the class name but before the body, so objects in the body get higher indices
    // and an r back to this one is refused until close.
    const std::size_t index = openEntry(value);
    if (custom) {
        auto* self = dynamic_cast<IQvSaveCustom*>(value.asInstance().get());
        if (!self) throw runtime::Error("Invalid custom data");
        // The instance reads its own body through this reader and must stop right at the closing
        // g. In the other branch readFields consumes the g.
        self->saveRead(*this);
        if (!next('g')) throw runtime::Error("Invalid custom data");
        ++pos_;
    } else {
        readFields(value);
    }
    close(index, m);
    return value;
}

// By name, wy1:Ey1:A:1i5 is constructor A of E with the argument 5; by index, jy1:E:0:1i5 is
// constructor 0 with the same argument.
Dynamic QvSaveReader::readEnum(bool byIndex) {
    const Mark m = mark();
    const std::string name = readName();
    const runtime::Enum& e = findEnum(name);
    std::string constructor;
    int constructorIndex = 0;
    if (byIndex) {
        if (atEnd()) throw runtime::Error("Invalid enum format");
        ++pos_;  // the separator after the name is passed over unseen
        constructorIndex = runtime::Std::readDecimal(text_, pos_);
    } else {
        constructor = readName();
    }
    if (!next(':')) throw runtime::Error("Invalid enum format");
    ++pos_;
    const std::optional<int> argCount = readCount();
    // Every argument takes at least one character.
    if (!argCount || static_cast<std::size_t>(*argCount) > text_.size() - pos_)
        fail("Invalid enum argument count");
    std::vector<Dynamic> args;
    args.reserve(static_cast<std::size_t>(*argCount));
    for (int i = 0; i < *argCount; ++i) args.push_back(read());
    // Tested after the arguments, so a fault in one of them is reported first.
    if (byIndex &&
        (constructorIndex < 0 || static_cast<std::size_t>(constructorIndex) >= e.constructors().size()))
        throw runtime::Error("Unknown enum index " + name + "@" + std::to_string(constructorIndex));
    Dynamic value = byIndex ? Dynamic(e.make(constructorIndex, std::move(args)))
                            : Dynamic(e.make(constructor, std::move(args)));
    // Objects among the arguments have taken their indices already: with a list as the sole
    // argument and an empty table, the list is 0 and the enumeration 1.
    close(openEntry(value), m);
    return value;
}

// read has already counted one for the reference, hence the weight less one: repeating a list of
// weight 3 adds 3 in all.
Dynamic QvSaveReader::readReference() {
    const std::optional<int> index = readCount();
    if (!index || static_cast<std::size_t>(*index) >= objects_.size())
        throw runtime::Error("Invalid reference");
    const Entry& e = objects_[static_cast<std::size_t>(*index)];
    if (e.open) fail("Invalid self reference");
    ++references_;
    // The writer writes a shared value out in full wherever it occurs: it must fit the limits there.
    count(e.weight - 1);
    // The repeated value's levels are added to the place of the reference: at depth 510 a value of
    // height 2 fits, one of height 3 does not.
    if (depth_ + e.height > maxDepth) fail("Too deep nesting");
    deepest_ = std::max(deepest_, depth_ + e.height);
    return e.value;
}

}  // namespace quorvane::util
