#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Dynamic.h"

namespace quorvane::util {

struct QvSaveResolver;
class QvSaveSpelling;

/// Turns a tree of dynamic values into save text: a one-character tag per value, then its body.
/// Texts are percent-encoded and written once, later occurrences by their index; objects reached
/// twice are written twice. A value that contains itself, a function, or a tree the reader would
/// refuse (too deep, too many values) raises runtime::Error instead of text.
///
/// A text's index is the number QvSaveReader gives it reading the text written: every text written
/// with y is numbered, from 0 in the order of the text, names of fields, keys and types among them,
/// and the texts of a field written as spelt as the reader numbered them there, one spelt twice
/// with y twice. QvSaveSpelling relies on the two numbering alike.
class QvSaveWriter {
public:
    /// The save text of `value`. With a resolver, every class and enumeration in the tree must be
    /// the one the resolver answers for its name, so that the text reads back to the same types.
    static std::string write(const runtime::Dynamic& value, const QvSaveResolver* resolver = nullptr);
    /// The same, with every field of the outermost record whose value still writes as `spelling`
    /// read it written with the bytes it was read from, where they read back the same there. The
    /// text reads back to the values write gives.
    static std::string write(const runtime::Dynamic& value, const QvSaveResolver* resolver,
                             const QvSaveSpelling& spelling);

    /// An empty writer; the resolver (kept by pointer, so it must outlive the writer) checks the types
    /// written, none checks nothing.
    explicit QvSaveWriter(const QvSaveResolver* resolver = nullptr);

    /// Appends one value; also how a self-writing instance writes its body.
    void writeValue(const runtime::Dynamic& value);
    /// The save text of the values written so far.
    const std::string& text() const { return out_; }

private:
    void descend();
    void writeText(const std::string& s);
    void writeString(const std::string& s);
    void writeScalar(const runtime::Dynamic& value);
    void writeFloat(double v);
    void writeClass(const runtime::Class& c);
    void writeEnum(const runtime::Enum& e);
    void writeObject(const runtime::AnonObject& object);
    bool writeAsSpelt(const std::string& name, const runtime::Dynamic& value);
    void writeIntMap(const runtime::IntMap& map);
    void writeList(const runtime::List& list);
    void writeObjectMap(const runtime::ObjectMap& map);
    void writeStringMap(const runtime::StringMap& map);
    void writeEnumValue(const runtime::EnumValue& e);
    void writeArray(const runtime::Array& items);
    void writeBytes(const runtime::Bytes& bytes);
    void writeInstance(const runtime::Dynamic& value);
    void checkClass(const runtime::Class& c);
    void checkEnum(const runtime::Enum& e);
    void enter(const void* container);
    void count(std::size_t n);

    const QvSaveResolver* resolver_;
    std::string out_;
    const QvSaveSpelling* spelling_ = nullptr;
    /// Each text's number, as the reader of the text will number it: its first y's.
    std::unordered_map<std::string, int> strings_;
    /// The texts of the table in order, as the reader will have them (a spelt field may repeat
    /// one), kept while writing with a spelling.
    std::vector<std::string> texts_;
    /// The count of texts the reader will have read so far: the next y's number.
    int tableSize_ = 0;
    /// The containers being written, outermost first.
    std::vector<const void*> open_;
    int depth_ = 0;
    std::size_t values_ = 0;
};

}  // namespace quorvane::util
