#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"

namespace game::save {

// The one rule by which the game's JSON tables and its save record read their values, so that a
// table entry and a saved field holding the same JSON mean the same thing everywhere.
//
// Texts: a string unchanged, a number or a boolean in its text form (5 gives "5", true "true"),
// none for null and for every other kind. Integers: an int unchanged, a fraction cut toward zero,
// true 1 and false 0, 0 for anything else. Numbers: as integers without the cut.
class TableValue {
public:
    static std::optional<std::string> text(const runtime::Dynamic& value);
    static int integer(const runtime::Dynamic& value);
    static double number(const runtime::Dynamic& value);
    // An optional number field: none when the value is null or neither a number nor a boolean.
    static std::optional<double> optionalNumber(const runtime::Dynamic& value);
    // A list of texts: none when the value is not an array; entries that read as no text are left out.
    static std::optional<std::vector<std::string>> textList(const runtime::Dynamic& value);

    // The table at an asset path, as its list of objects. A table that is missing, is not JSON or
    // whose top level is not an array gives one trace naming the file and an empty list; elements
    // that are not objects are traced and left out. Play goes on in every case.
    static std::vector<runtime::Dynamic> readTable(const std::string& path);

    // Says in one line on standard error that the entry `id` of `table`, a `kind` ("character"), is
    // left out because its `field` names no asset of the game, and why when the path could never
    // be one (".." parts, absolute, a NUL byte...). Texts from the table are quoted short and
    // printable.
    static void tellNotAnAsset(const char* kind, const std::string& id, const char* table, const char* field,
                               const std::string& path);
};

}  // namespace game::save
