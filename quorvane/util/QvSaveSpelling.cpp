/*
 * Pairs the raw bytes of each field the reader noted with the save text the writer makes of the
 * same value, so that a later write can tell whether the field changed. The reader's text table is
 * copied along, since an index inside the raw bytes has meaning only against it.
 */
#include "quorvane/util/QvSaveSpelling.h"

#include <algorithm>

#include "quorvane/util/QvSaveReader.h"
#include "quorvane/util/QvSaveWriter.h"
#include "runtime/Error.h"

namespace quorvane::util {

QvSaveSpelling::QvSaveSpelling(const QvSaveReader& reader, const runtime::Dynamic& data,
                               const QvSaveResolver* resolver)
    : texts_(reader.texts()) {
    for (const QvSaveReader::FieldSpan& span : reader.fieldSpans()) {
        Field field;
        try {
            // Made from the value, not the raw bytes, so a different spelling of the same number
            // does not look like a change.
            field.fingerprint = QvSaveWriter::write(data.field(span.name), resolver);
        } catch (const runtime::Error&) {
            continue;  // a value the writer refuses is never written as spelt either
        }
        field.text = reader.text().substr(span.begin, span.end - span.begin);
        field.textsBefore = span.textsBefore;
        field.textsAfter = span.textsAfter;
        field.values = span.values;
        field.standsAlone = !span.refersToTexts;
        fields_.insert_or_assign(span.name, std::move(field));
    }
}

const QvSaveSpelling::Field* QvSaveSpelling::field(const std::string& name) const {
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

// The size tests come first because equal reads count entries of texts_.
bool QvSaveSpelling::startsWith(const std::vector<std::string>& texts, std::size_t count) const {
    return texts.size() == count && count <= texts_.size() &&
           std::equal(texts.begin(), texts.end(), texts_.begin());
}

// Half open, from 2 to 5 giving entries 2, 3 and 4; needs from <= to <= the table's size.
std::vector<std::string> QvSaveSpelling::texts(std::size_t from, std::size_t to) const {
    return {texts_.begin() + static_cast<std::ptrdiff_t>(from),
            texts_.begin() + static_cast<std::ptrdiff_t>(to)};
}

}  // namespace quorvane::util
