#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "quorvane/util/QvSaveResolver.h"
#include "runtime/Dynamic.h"

namespace quorvane::util {

/// Reads save text back into dynamic values. The text comes from a file and is treated as outside
/// input: every fault is a runtime::Error with a clear message, never a crash, a hang or an
/// unbounded allocation. Classes and enumerations are only reached through the resolver.
class QvSaveReader {
public:
    /// Limits shared with the writer, so that whatever it writes reads back. Values are counted as
    /// written out in full: a reference counts as the whole value it repeats, a run of nulls as
    /// each null, bytes as their code characters. maxDepth bounds the levels of nesting, maxValues the
    /// values of one text.
    ///@{
    static constexpr int maxDepth = 512;
    static constexpr std::size_t maxValues = std::size_t{1} << 20;
    ///@}

    /// A reader at the start of the text, with no resolver: until setResolver, every class or
    /// enumeration in the text is refused.
    explicit QvSaveReader(std::string text);

    /// The resolver that turns the text's class and enumeration names into types.
    void setResolver(QvSaveResolver resolver) { resolver_ = std::move(resolver); }

    /// Reads one value from the current position; what follows it is left unread. Also how a
    /// self-reading instance reads its body.
    runtime::Dynamic read();

    /// How far the reader has got, in bytes from the start; after read, where the value ended.
    std::size_t position() const { return pos_; }
    /// The text being read.
    const std::string& text() const { return text_; }
    /// Every text read with y so far, in order: the table that R indexes, a text read twice with y
    /// in it twice. QvSaveWriter numbers the texts it writes the same way, and QvSaveSpelling
    /// relies on the two alike.
    const std::vector<std::string>& texts() const { return strings_; }

    /// Where the value of one field of the outermost record lay in the text.
    struct FieldSpan {
        /// The field's name.
        std::string name;
        /// The value's first byte in the text.
        std::size_t begin = 0;
        /// The byte after the value.
        std::size_t end = 0;
        /// The count of the table's texts before the value.
        std::size_t textsBefore = 0;
        /// The count of the table's texts after the value.
        std::size_t textsAfter = 0;
        /// The values it stands for, as the reader counts them.
        std::size_t values = 0;
        /// Whether it names a text by its index in the table (R).
        bool refersToTexts = false;
    };
    /// The fields of the outermost record read so far, in the order of the text; a field named
    /// twice as it was last read, one whose value refers to another object (r) not at all.
    const std::vector<FieldSpan>& fieldSpans() const { return fieldSpans_; }

private:
    struct Entry {
        runtime::Dynamic value;
        bool open;               ///< still being read: a reference to it would make it contain itself
        std::size_t weight = 0;  ///< values it stands for, written out in full
        int height = 0;          ///< levels of nesting below it
    };
    struct Mark {
        std::size_t start;
        int deepest;
    };

    runtime::Dynamic readBody();
    runtime::Dynamic readScalar(char tag);
    template <class ReadItems>
    runtime::Dynamic readContainer(runtime::Dynamic value, ReadItems&& readItems);
    runtime::Dynamic readString();
    runtime::Dynamic readStringReference();
    std::string readStringBody();
    runtime::Dynamic readFloatBody();
    runtime::Dynamic readObject();
    runtime::Dynamic readArray();
    runtime::Dynamic readList();
    runtime::Dynamic readStringMap();
    runtime::Dynamic readIntMap();
    runtime::Dynamic readObjectMap();
    runtime::Dynamic readDate();
    runtime::Dynamic readBytes();
    runtime::Dynamic readInstance(bool custom);
    runtime::Dynamic readEnum(bool byIndex);
    runtime::Dynamic readReference();
    void readFields(const runtime::Dynamic& target);
    void noteField(FieldSpan before, std::size_t references, std::size_t textReferences);
    std::string readName();
    const runtime::Class& findClass(const std::string& name) const;
    const runtime::Enum& findEnum(const std::string& name) const;

    /// A non-negative decimal count or index; none for a "-" or a number beyond 32 bits.
    std::optional<int> readCount();
    bool atEnd() const { return pos_ >= text_.size(); }
    bool next(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    void count(std::size_t n);
    [[noreturn]] void fail(const std::string& what) const;

    std::size_t openEntry(runtime::Dynamic value);
    Mark mark();
    void close(std::size_t index, const Mark& m);

    std::string text_;
    std::size_t pos_ = 0;
    QvSaveResolver resolver_;
    std::vector<std::string> strings_;
    std::vector<Entry> objects_;
    int depth_ = 0;
    int deepest_ = 0;
    std::size_t values_ = 0;
    std::size_t references_ = 0;
    std::size_t textReferences_ = 0;
    std::vector<FieldSpan> fieldSpans_;
};

}  // namespace quorvane::util
