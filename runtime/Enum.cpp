/*
 * Keeps the program-wide table of enumerations and builds values from them. An enumeration enters
 * the table through define and is looked up by name afterwards. Both make overloads settle the
 * constructor's index first, then check the argument count, and only then build a value that
 * points back at its enumeration.
 */
#include "runtime/Enum.h"

#include <unordered_map>

#include "runtime/Error.h"

namespace runtime {

namespace {
using Registry =
    std::unordered_map<std::string, std::unique_ptr<Enum>, detail::KeyHash<std::string>, std::equal_to<>>;
// Each Enum sits behind a unique_ptr, so its address survives a rehash; values hold that address
// and compare by it.
Registry& registry() {
    static Registry enums;
    return enums;
}
}  // namespace

const Enum& Enum::define(std::string name, std::vector<std::string> constructors,
                         std::vector<int> argumentCounts) {
    auto& enums = registry();
    if (enums.find(std::string_view(name)) != enums.end()) throw Error("Enum already registered: " + name);
    if (!argumentCounts.empty() && argumentCounts.size() != constructors.size())
        throw Error("Enum " + name + " needs one argument count per constructor");
    // Both checks come before this, so a refused definition leaves the table unchanged. The name
    // is copied here because it is still needed as the key.
    auto e = std::make_unique<Enum>(name, std::move(constructors), std::move(argumentCounts));
    const Enum& ref = *e;
    enums.emplace(std::move(name), std::move(e));
    return ref;
}

const Enum* Enum::find(std::string_view name) {
    auto& enums = registry();
    auto it = enums.find(name);
    return it == enums.end() ? nullptr : it->second.get();
}

std::optional<int> Enum::indexOf(std::string_view constructor) const {
    // With duplicate names the first position wins.
    for (std::size_t i = 0; i < constructors_.size(); ++i)
        if (constructors_[i] == constructor) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> Enum::argumentCount(int index) const {
    // Without counts the vector is empty, so every index ends here and checkArguments accepts any
    // arguments.
    if (index < 0 || static_cast<std::size_t>(index) >= argumentCounts_.size()) return std::nullopt;
    return argumentCounts_[static_cast<std::size_t>(index)];
}

void Enum::checkArguments(int index, std::size_t given) const {
    auto count = argumentCount(index);
    // With counts {0, 2}, index 1 and one argument throws "takes 2 arguments, not 1".
    if (count && static_cast<std::size_t>(*count) != given)
        throw Error("Enum constructor " + name_ + "." + constructors_[static_cast<std::size_t>(index)] +
                    " takes " + std::to_string(*count) + " arguments, not " + std::to_string(given));
}

EnumValue Enum::make(int index, std::vector<Dynamic> args) const {
    // Needed before checkArguments, which lets an index without a count pass.
    if (index < 0 || static_cast<std::size_t>(index) >= constructors_.size())
        throw Error("Unknown enum index " + name_ + "@" + std::to_string(index));
    checkArguments(index, args.size());
    return EnumValue{this, index, std::move(args)};
}

EnumValue Enum::make(std::string_view constructor, std::vector<Dynamic> args) const {
    auto index = indexOf(constructor);
    if (!index) throw Error("Unknown enum constructor " + name_ + "." + std::string(constructor));
    checkArguments(*index, args.size());
    return EnumValue{this, *index, std::move(args)};
}

const std::string& EnumValue::name() const {
    // Static because the function returns a reference; it serves default-made values, whose type
    // is null, and indices out of range.
    static const std::string none;
    if (!type || index < 0 || static_cast<std::size_t>(index) >= type->constructors().size()) return none;
    return type->constructors()[static_cast<std::size_t>(index)];
}

}  // namespace runtime
