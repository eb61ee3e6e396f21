/*
 * Walks a tree of dynamic values depth first and appends each one to a single string. writeValue
 * is the hub: it books the value against the limits, picks a helper by kind, and the helpers for
 * compound values call back into it for their contents. They share the output, the text table, the
 * stack of open containers and the counters, so the order in which texts are appended also fixes
 * their numbers. Given an earlier spelling, fields of the outermost record may be copied from it
 * instead, and the table and value count are then brought up to date by hand.
 */
#include "quorvane/util/QvSaveWriter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "quorvane/util/IQvSaveCustom.h"
#include "quorvane/util/QvSaveReader.h"
#include "quorvane/util/QvSaveResolver.h"
#include "quorvane/util/QvSaveSpelling.h"
#include "runtime/Class.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Object.h"
#include "runtime/Std.h"

namespace quorvane::util {

namespace {

using runtime::Dynamic;
using Kind = runtime::Dynamic::Kind;

// Bytes that stand for themselves in an encoded text: letters, digits and ! ' ( ) * - . _
constexpr std::array<bool, 256> plainBytes() {
    std::array<bool, 256> plain{};
    // Space, control bytes and everything from 127 up stay false, so each byte of a multi-byte
    // character is escaped on its own.
    for (int c = 33; c <= 126; ++c) plain[c] = true;
    for (char c : std::string_view("$&+,/:;=?@\"<>#%{}|\\^~[]`"))
        plain[static_cast<unsigned char>(c)] = false;
    return plain;
}
constexpr std::array<bool, 256> kPlain = plainBytes();

constexpr const char* kHex = "0123456789ABCDEF";

}  // namespace

std::string QvSaveWriter::write(const Dynamic& value, const QvSaveResolver* resolver) {
    QvSaveWriter writer(resolver);
    writer.writeValue(value);
    return std::move(writer.out_);
}

std::string QvSaveWriter::write(const Dynamic& value, const QvSaveResolver* resolver,
                                const QvSaveSpelling& spelling) {
    QvSaveWriter writer(resolver);
    // Must be set before the first value: writeString records texts_ only while a spelling is
    // present, and writeAsSpelt compares against that list.
    writer.spelling_ = &spelling;
    writer.writeValue(value);
    return std::move(writer.out_);
}

QvSaveWriter::QvSaveWriter(const QvSaveResolver* resolver) : resolver_(resolver) {}

void QvSaveWriter::count(std::size_t n) {
    // Added before the test, so exactly maxValues values still pass. Callers pass more than one at
    // a time for bytes and for fields copied as spelt.
    values_ += n;
    if (values_ > QvSaveReader::maxValues)
        throw runtime::Error("Cannot serialize more than " + std::to_string(QvSaveReader::maxValues) +
                             " values");
}

// Refuses a container that is already being written: writing it again would never end.
void QvSaveWriter::enter(const void* container) {
    // Compares addresses, and only against containers on the path from the root to here, so the
    // same container met twice side by side is accepted.
    if (std::find(open_.begin(), open_.end(), container) != open_.end())
        throw runtime::Error("Cannot serialize a value that contains itself");
    open_.push_back(container);
}

void QvSaveWriter::descend() {
    if (++depth_ > QvSaveReader::maxDepth) {
        throw runtime::Error("Cannot serialize values nested more than " +
                             std::to_string(QvSaveReader::maxDepth) + " levels deep");
    }
    count(1);
}

// A field name or type name: a value of its own in the text, without making a Dynamic of it.
void QvSaveWriter::writeText(const std::string& s) {
    // A name counts toward the value total and sits one level below its holder: a key of the
    // outermost record is at depth 2.
    descend();
    writeString(s);
    --depth_;
}

void QvSaveWriter::writeValue(const Dynamic& value) {
    descend();
    // The helpers call enter but never undo it. Cutting the stack back to this size after the
    // switch closes whatever this value opened.
    const std::size_t openBefore = open_.size();
    switch (value.kind()) {
        case Kind::Null:
        case Kind::Int:
        case Kind::Float:
        case Kind::Bool:
            writeScalar(value);
            break;
        case Kind::Class:
            writeClass(value.asClass());
            break;
        case Kind::Enum:
            writeEnum(value.asEnum());
            break;
        case Kind::Object:
            writeObject(value.asObject());
            break;
        case Kind::String:
            writeString(value.asString());
            break;
        case Kind::Array:
            enter(&value.asArray());
            writeArray(value.asArray());
            break;
        case Kind::Date:
            // The time follows as a value of its own, so a date uses two of the value count and
            // one extra level.
            out_ += 'v';
            writeValue(Dynamic(value.asDate().ms));
            break;
        case Kind::IntMap:
            writeIntMap(value.asIntMap());
            break;
        case Kind::List:
            writeList(value.asList());
            break;
        case Kind::ObjectMap:
            writeObjectMap(value.asObjectMap());
            break;
        case Kind::StringMap:
            writeStringMap(value.asStringMap());
            break;
        case Kind::Bytes:
            writeBytes(value.asBytes());
            break;
        case Kind::Instance:
            writeInstance(value);
            break;
        case Kind::EnumValue:
            writeEnumValue(value.asEnumValue());
            break;
        case Kind::Function:
            throw runtime::Error("Cannot serialize function");
        default:
            throw runtime::Error("Cannot serialize " + value.toString());
    }
    open_.resize(openBefore);
    --depth_;
}

// Null, a number or a boolean.
void QvSaveWriter::writeScalar(const Dynamic& value) {
    switch (value.kind()) {
        case Kind::Null:
            out_ += 'n';
            break;
        case Kind::Int:
            if (value.asInt() == 0) {
                out_ += 'z';
            } else {
                out_ += 'i';
                out_ += runtime::Std::intText(value.asInt());
            }
            break;
        case Kind::Float:
            writeFloat(value.asFloat());
            break;
        default:  // Kind::Bool
            out_ += value.asBool() ? 't' : 'f';
            break;
    }
}

// A class that shares its name with an enumeration is written as that enumeration.
void QvSaveWriter::writeClass(const runtime::Class& c) {
    if (const runtime::Enum* e = runtime::Enum::find(c.name())) {
        checkEnum(*e);
        out_ += 'B';
    } else {
        checkClass(c);
        out_ += 'A';
    }
    writeText(c.name());
}

void QvSaveWriter::writeEnum(const runtime::Enum& e) {
    checkEnum(e);
    out_ += 'B';
    writeText(e.name());
}

void QvSaveWriter::writeObject(const runtime::AnonObject& object) {
    enter(&object);
    out_ += 'o';
    // writeValue has already raised the depth for this record, so 1 means the root; a record
    // inside it has 2 or more.
    const bool outermost = spelling_ && depth_ == 1;
    for (const auto& [key, field] : object) {
        // The key is written normally in both cases and comes first, so its text is already in the
        // table when writeAsSpelt compares it.
        writeText(key);
        if (!outermost || !writeAsSpelt(key, field)) writeValue(field);
    }
    out_ += 'g';
}

// Spelt bytes that name a text by its index read back as the value only where the reader's table
// holds what it held there.
bool QvSaveWriter::writeAsSpelt(const std::string& name, const Dynamic& value) {
    const QvSaveSpelling::Field* spelt = spelling_->field(name);
    if (!spelt || (!spelt->standsAlone && !spelling_->startsWith(texts_, spelt->textsBefore))) return false;
    // A fresh writer with an empty table and no spelling makes this text independent of where the
    // field stands, so it can be compared with the stored fingerprint.
    if (write(value, resolver_) != spelt->fingerprint) return false;
    // The copied bytes bypass descend, so their values are added to the total here.
    count(spelt->values);
    out_ += spelt->text;
    for (std::string& text : spelling_->texts(spelt->textsBefore, spelt->textsAfter)) {
        // emplace leaves a known text at its first number, but tableSize_ advances regardless.
        // With three texts in the table and "a" at 0, a spelt "a" and "b" take 3 and 4, "a" is
        // still referred to as 0, and the next text gets 5. The map copies the text before the
        // line below moves it.
        strings_.emplace(text, tableSize_++);
        texts_.push_back(std::move(text));
    }
    return true;
}

void QvSaveWriter::writeIntMap(const runtime::IntMap& map) {
    enter(&map);
    out_ += 'q';
    for (const auto& [key, item] : map) {
        // Keys are bare numbers, not values, and are not counted: 3 mapped to true gives "q:3th".
        out_ += ':';
        out_ += runtime::Std::intText(key);
        writeValue(item);
    }
    out_ += 'h';
}

void QvSaveWriter::writeList(const runtime::List& list) {
    enter(&list);
    out_ += 'l';
    for (const Dynamic& item : list.items) writeValue(item);
    out_ += 'h';
}

void QvSaveWriter::writeObjectMap(const runtime::ObjectMap& map) {
    enter(&map);
    out_ += 'M';
    for (const auto& [key, item] : map) {
        // Keys can be of any writable kind here, so they go through writeValue, and a key that
        // leads back to this map is refused too.
        writeValue(key);
        writeValue(item);
    }
    out_ += 'h';
}

void QvSaveWriter::writeStringMap(const runtime::StringMap& map) {
    enter(&map);
    out_ += 'b';
    for (const auto& [key, item] : map) {
        writeText(key);
        writeValue(item);
    }
    out_ += 'h';
}

void QvSaveWriter::writeEnumValue(const runtime::EnumValue& e) {
    // An enum value is not put on the open stack; a loop through one is stopped at the next
    // container or by the depth limit.
    checkEnum(*e.type);
    out_ += 'w';
    writeText(e.type->name());
    writeText(e.name());
    out_ += ':';
    // There is no closing tag: the argument count tells where the value ends.
    out_ += runtime::Std::intText(static_cast<int>(e.args.size()));
    for (const Dynamic& arg : e.args) writeValue(arg);
}

void QvSaveWriter::writeFloat(double v) {
    // Tested first because NaN fails every comparison below and would fall through to the decimal
    // form.
    if (std::isnan(v)) {
        out_ += 'k';
    } else if (std::isinf(v)) {
        out_ += v > 0 ? 'p' : 'm';
    } else if (v >= -1 && v <= 255 && v == std::floor(v)) {
        // Small whole floats are held as integers.
        const int i = static_cast<int>(v);
        // The range test above makes the cast exact: 3.0 becomes "i3", while 256.0 takes the d
        // form.
        if (i == 0) {
            out_ += 'z';
        } else {
            out_ += 'i';
            out_ += runtime::Std::intText(i);
        }
    } else {
        out_ += 'd';
        // Fifteen digits where they bring the float back, seventeen where they do not, so that a
        // save reads back as it was.
        out_ += runtime::Std::exactFloatText(v);
    }
}

void QvSaveWriter::writeString(const std::string& s) {
    // A record whose field "hp" holds the text "hp" comes out as "oy2:hpR0g".
    if (auto it = strings_.find(s); it != strings_.end()) {
        out_ += 'R';
        out_ += runtime::Std::intText(it->second);
        return;
    }
    strings_.emplace(s, tableSize_++);
    if (spelling_) texts_.push_back(s);
    std::size_t encodedLength = 0;
    // The length precedes the body, so it is worked out first, in encoded bytes: "a b" needs 1 + 3
    // + 1 and gives "y5:a%20b".
    for (unsigned char c : s) encodedLength += kPlain[c] ? 1 : 3;
    out_ += 'y';
    out_ += std::to_string(encodedLength);
    out_ += ':';
    // An escape adds two bytes, so equal lengths mean that nothing needs escaping.
    if (encodedLength == s.size()) {
        out_ += s;
        return;
    }
    for (unsigned char c : s) {
        if (kPlain[c]) {
            out_ += static_cast<char>(c);
        } else {
            out_ += '%';
            out_ += kHex[c >> 4];
            out_ += kHex[c & 15];
        }
    }
}

void QvSaveWriter::writeArray(const runtime::Array& items) {
    out_ += 'a';
    // Nulls are held back and written as one run: three nulls and a true give "au3th", a lone null
    // just "n".
    std::size_t nulls = 0;
    auto flushNulls = [&] {
        if (nulls == 1) {
            out_ += 'n';
        } else if (nulls > 1) {
            out_ += 'u';
            out_ += std::to_string(nulls);
        }
        nulls = 0;
    };
    for (const Dynamic& item : items) {
        if (item.isNull()) {
            ++nulls;
            // Held-back nulls never reach writeValue, so each is counted here; a long run cannot
            // slip past the value limit.
            count(1);
            continue;
        }
        flushNulls();
        writeValue(item);
    }
    // Nulls at the end have no later item to flush them; without this call the array would lose
    // its tail.
    flushNulls();
    out_ += 'h';
}

void QvSaveWriter::writeBytes(const runtime::Bytes& bytes) {
    static constexpr const char* kCode = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%:";
    const std::size_t n = bytes.size();
    // Six bits per character, rounded up and without padding: 1, 2 and 3 bytes give 2, 3 and 4
    // characters.
    const std::size_t chars = (n * 8 + 5) / 6;
    // Every character is charged as a value, so a large byte block can reach the limit by itself.
    count(chars);
    out_ += 's';
    out_ += std::to_string(chars);
    out_ += ':';
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const unsigned b1 = bytes[i], b2 = bytes[i + 1], b3 = bytes[i + 2];
        out_ += kCode[b1 >> 2];
        out_ += kCode[((b1 << 4) | (b2 >> 4)) & 63];
        out_ += kCode[((b2 << 2) | (b3 >> 6)) & 63];
        out_ += kCode[b3 & 63];
    }
    // Two left-over bytes make three characters, the last filled up with two zero bits; a single
    // byte makes two, with four zero bits.
    if (n - i == 2) {
        const unsigned b1 = bytes[i], b2 = bytes[i + 1];
        out_ += kCode[b1 >> 2];
        out_ += kCode[((b1 << 4) | (b2 >> 4)) & 63];
        out_ += kCode[(b2 << 2) & 63];
    } else if (n - i == 1) {
        const unsigned b1 = bytes[i];
        out_ += kCode[b1 >> 2];
        out_ += kCode[(b1 << 4) & 63];
    }
}

void QvSaveWriter::writeInstance(const Dynamic& value) {
    const std::shared_ptr<runtime::Object>& object = value.asInstance();
    const runtime::Class& c = object->getClass();
    checkClass(c);
    // Uses the object's own address, so different references to one instance count as the same
    // container.
    enter(object.get());
    if (const auto* custom = dynamic_cast<const IQvSaveCustom*>(object.get())) {
        out_ += 'C';
        writeText(c.name());
        // The instance writes its body through this same writer, so its texts, depth and value
        // count carry on from here.
        custom->saveWrite(*this);
        out_ += 'g';
        return;
    }
    out_ += 'c';
    writeText(c.name());
    for (const std::string& name : object->fieldNames()) {
        writeText(name);
        writeValue(object->getField(name));
    }
    out_ += 'g';
}

void QvSaveWriter::checkClass(const runtime::Class& c) {
    // Compares identity, not just the name: another class under the same name, or no answer at
    // all, is refused.
    if (resolver_ && resolver_->findClass(c.name()) != &c)
        throw runtime::Error("Cannot serialize " + c.name() + ": not a save type");
}

void QvSaveWriter::checkEnum(const runtime::Enum& e) {
    if (resolver_ && resolver_->findEnum(e.name()) != &e)
        throw runtime::Error("Cannot serialize " + e.name() + ": not a save type");
}

}  // namespace quorvane::util
