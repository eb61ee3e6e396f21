#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "quorvane/graphics/frames/bmfont/BMFontRead.h"
#include "quorvane/graphics/frames/bmfont/BMFontUtil.h"
#include "quorvane/graphics/frames/bmfont/BMFontXml.h"

namespace quorvane::graphics::frames::bmfont {

/// One attribute of a record under the name its text and XML forms give it, so that both readers
/// work from one list. In the XML form a missing REQUIRED attribute is an error; the others keep
/// the record's starting value, a WARN one with a warning.
template <class Record>
struct BMFontField {
    /// What a missing attribute means in the XML form: an error, nothing, or a warning.
    enum Need { REQUIRED, OPTIONAL, WARN };
    /// The attribute's name, the same in both forms.
    const char* key;
    /// The record's field it fills: an integer, a flag or a text.
    std::variant<int Record::*, bool Record::*, std::optional<std::string> Record::*> member;
    /// What a missing attribute means in the XML form.
    Need need = OPTIONAL;
};

/// The text form: each key=value pair to the field of that key. `other` is asked about a key of no
/// field and answers whether it took it; a key nobody takes is logged as "Unexpected font <what>
/// attribute: key=value" when `what` is given, else skipped.
template <class Record, std::size_t N, class Other>
void readTextFields(Record& record, std::string_view attributes, const BMFontField<Record> (&fields)[N],
                    const char* what, Other&& other) {
    BMFontUtil::forEachAttribute(attributes, [&](const std::string& key, const std::string& value) {
        for (const auto& field : fields) {
            if (key != field.key) continue;
            std::visit(
                [&](auto member) {
                    using T = std::remove_reference_t<decltype(record.*member)>;
                    if constexpr (std::is_same_v<T, int>)
                        record.*member = read::integer(value);
                    else if constexpr (std::is_same_v<T, bool>)
                        record.*member = read::flag(value);
                    else
                        record.*member = value;
                },
                field.member);
            return;
        }
        if (!other(key, value) && what)
            read::warn(std::string("Unexpected font ") + what + " attribute: " + key + "=" + value);
    });
}

template <class Record, std::size_t N>
void readTextFields(Record& record, std::string_view attributes, const BMFontField<Record> (&fields)[N],
                    const char* what = nullptr) {
    readTextFields(record, attributes, fields, what,
                   [](const std::string&, const std::string&) { return false; });
}

/// The XML form: the fields in list order, so the first missing required one is the one reported.
template <class Record, std::size_t N>
void readXmlFields(Record& record, const AttribAccess& att, const BMFontField<Record> (&fields)[N]) {
    using Field = BMFontField<Record>;
    for (const auto& field : fields) {
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(record.*member)>;
                T& value = record.*member;
                if constexpr (std::is_same_v<T, int>)
                    value = field.need == Field::REQUIRED ? att.int_(field.key)
                            : field.need == Field::WARN   ? att.intWarn(field.key, value)
                                                          : att.intSafe(field.key, value);
                else if constexpr (std::is_same_v<T, bool>)
                    value = field.need == Field::REQUIRED ? att.bool_(field.key)
                            : field.need == Field::WARN   ? att.boolWarn(field.key, value)
                                                          : att.boolSafe(field.key, value);
                else
                    value = field.need == Field::REQUIRED ? T(att.string(field.key))
                            : field.need == Field::WARN   ? att.stringWarn(field.key, value)
                                                          : att.stringSafe(field.key, value);
            },
            field.member);
    }
}

}  // namespace quorvane::graphics::frames::bmfont
