#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Dynamic.h"

namespace quorvane::util {

class QvSaveReader;
struct QvSaveResolver;

/// How a save text spelt the fields of its outermost record, so that a write can keep each field
/// the program left as it was read byte for byte: a float the file wrote "d50" stays so rather than
/// becoming "i50", a text keeps its escapes, and a record the game cannot use (another version's)
/// goes back into the file as it came. A field is written as spelt only where its text reads back to
/// the same value there: anywhere when it names no text by its index, else where the texts written
/// before it are the ones the file had before it.
///
/// It relies on the writer numbering texts as the reader does: in one save text both number every
/// text written with y, from 0 in the order of the text, names of fields, keys and types among them,
/// and a text written twice with y twice (QvSaveReader::texts, QvSaveWriter). A field's counts of
/// texts before and after it are the reader's, and the writer, copying a field's bytes, numbers the
/// texts in them as the reader numbered them there; were the two to part, a kept or a written R
/// would name another text than the one meant.
class QvSaveSpelling {
public:
    /// How one field's value was spelt.
    struct Field {
        /// The value's bytes in the text.
        std::string text;
        /// The value's save text on its own, as the writer writes it: a field whose value writes
        /// the same is unchanged.
        std::string fingerprint;
        /// The count of the table's texts before the value.
        std::size_t textsBefore = 0;
        /// The count of the table's texts after the value.
        std::size_t textsAfter = 0;
        /// The values it stands for, as the reader counts them.
        std::size_t values = 0;
        /// Whether it reads the same wherever it stands: it names no text by its index.
        bool standsAlone = false;
    };

    /// Spells nothing: every field is written anew.
    QvSaveSpelling() = default;
    /// The spelling of the text `reader` has just read into `data`; the resolver is the one the
    /// writer will be given.
    QvSaveSpelling(const QvSaveReader& reader, const runtime::Dynamic& data, const QvSaveResolver* resolver);

    /// How the field of that name was spelt; null when it was not, or not so that it can be kept.
    const Field* field(const std::string& name) const;
    /// Whether `texts` are the first `count` texts of the spelt text's table, in order.
    bool startsWith(const std::vector<std::string>& texts, std::size_t count) const;
    /// The table's texts from `from` up to `to`, in order.
    std::vector<std::string> texts(std::size_t from, std::size_t to) const;

private:
    std::vector<std::string> texts_;
    std::unordered_map<std::string, Field> fields_;
};

}  // namespace quorvane::util
