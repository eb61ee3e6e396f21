/*
 * Turns loosely typed JSON values into texts, whole numbers and fractions, and loads whole tables
 * of objects from the game's assets. The single-value readers never fail: a value of the wrong
 * kind gives 0 or none, and the caller decides whether that matters. readTable likewise answers a
 * bad table with an empty list and a trace, so its callers need no error path of their own.
 */
#include "game/save/TableValue.h"

#include <cstdio>
#include <exception>

#include "kit/utils/AssetLibrary.h"
#include "kit/utils/Assets.h"
#include "runtime/Json.h"
#include "runtime/Numbers.h"
#include "runtime/Std.h"
#include "runtime/Trace.h"
#include "runtime/Utf8.h"

namespace game::save {

using runtime::Dynamic;

std::optional<std::string> TableValue::text(const Dynamic& value) {
    switch (value.kind()) {
        case Dynamic::Kind::String:
            return value.asString();
        case Dynamic::Kind::Bool:
            return std::string(value.asBool() ? "true" : "false");
        case Dynamic::Kind::Int:
            return runtime::Std::intText(value.asInt());
        case Dynamic::Kind::Float:
            return runtime::Std::floatText(value.asFloat());
        default:
            return std::nullopt;
    }
}

int TableValue::integer(const Dynamic& value) {
    switch (value.kind()) {
        case Dynamic::Kind::Int:
            return value.asInt();
        case Dynamic::Kind::Float:
            return runtime::toInt(value.asFloat());
        case Dynamic::Kind::Bool:
            return value.asBool() ? 1 : 0;
        default:
            return 0;
    }
}

double TableValue::number(const Dynamic& value) {
    if (value.isNumber()) return value.asFloat();
    if (value.isBool()) return value.asBool() ? 1 : 0;
    return 0;
}

// Keeps a value that can't be read apart from a real 0, which number and integer both give as 0.
// The save restore relies on this to tell a damaged count from an empty one.
std::optional<double> TableValue::optionalNumber(const Dynamic& value) {
    if (!value.isNumber() && !value.isBool()) return std::nullopt;
    return number(value);
}

// The result can be shorter than the array: ["a", null, 5] gives "a" and "5". SaveManager::load
// compares the two sizes to notice a dropped entry, so entries must not be replaced by
// placeholders here.
std::optional<std::vector<std::string>> TableValue::textList(const Dynamic& value) {
    if (!value.isArray()) return std::nullopt;
    std::vector<std::string> out;
    for (const Dynamic& entry : value.asArray())
        if (auto t = text(entry)) out.push_back(std::move(*t));
    return out;
}

std::vector<Dynamic> TableValue::readTable(const std::string& path) {
    Dynamic root;
    // Tells the two failures in the try block apart. It turns true once the text has arrived, so
    // only a parse error is reported as bad data, while a failed fetch is just traced.
    bool read = false;
    try {
        const std::optional<std::string> source = kit::utils::Assets::getText(path);
        if (!source) {
            QV_TRACE("Table \"" + path + "\" is missing; it stays empty.");
            return {};
        }
        read = true;
        root = runtime::Json::parse(*source);
    } catch (const std::exception& e) {
        if (read) kit::utils::Assets::reportBadData(path, e.what());
        QV_TRACE("Table \"" + path + "\" cannot be read (" + e.what() + "); it stays empty.");
        return {};
    }
    if (!root.isArray()) {
        QV_TRACE("Table \"" + path + "\" does not hold an array; it stays empty.");
        return {};
    }
    std::vector<Dynamic> entries;
    const runtime::Array& items = root.asArray();
    entries.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].isObject()) {
            entries.push_back(items[i]);
        } else {
            // The index counts from 0 in the file's own array, skipped entries included, so it can
            // differ from the position in the returned list.
            QV_TRACE("Table \"" + path + "\": entry " + runtime::Std::intText(static_cast<int>(i)) +
                     " is not an object, skipping.");
        }
    }
    return entries;
}

void TableValue::tellNotAnAsset(const char* kind, const std::string& id, const char* table, const char* field,
                                const std::string& path) {
    const std::optional<std::string> problem = kit::utils::AssetLibrary::pathProblem(path);
    const std::string why = problem ? " (the path " + *problem + ")" : std::string();
    // The id and path come from table data and are cut to an excerpt; kind, table and field are
    // printed as given, so pass the code's own literals for them.
    std::fprintf(stderr, "The %s \"%s\" of \"%s\" is left out: its %s \"%s\" is not an asset of the game%s.\n",
                 kind, runtime::utf8::excerpt(id).c_str(), table, field, runtime::utf8::excerpt(path).c_str(),
                 why.c_str());
    std::fflush(stderr);
}

}  // namespace game::save
