#include "runtime/Enum.h"

#include <unordered_map>

#include "runtime/Error.h"

namespace runtime {

namespace {
using EnumRegistry =
    std::unordered_map<std::string, std::unique_ptr<Enum>, detail::KeyHash<std::string>, std::equal_to<>>;
EnumRegistry& enumRegistry() {
    static EnumRegistry enums;
    return enums;
}
}  // namespace

const Enum& Enum::define(std::string name, std::vector<std::string> constructors) {
    auto& enums = enumRegistry();
    if (enums.find(std::string_view(name)) != enums.end()) throw Error("Enum already registered: " + name);
    auto e = std::make_unique<Enum>(name, std::move(constructors));
    const Enum& ref = *e;
    enums.emplace(std::move(name), std::move(e));
    return ref;
}

const Enum* Enum::find(std::string_view name) {
    auto& enums = enumRegistry();
    auto it = enums.find(name);
    return it == enums.end() ? nullptr : it->second.get();
}

std::optional<int> Enum::indexOf(std::string_view constructor) const {
    for (std::size_t i = 0; i < constructors_.size(); ++i)
        if (constructors_[i] == constructor) return static_cast<int>(i);
    return std::nullopt;
}

EnumValue Enum::make(int index, std::vector<Dynamic> args) const {
    if (index < 0 || static_cast<std::size_t>(index) >= constructors_.size())
        throw Error("Unknown enum index " + name_ + "@" + std::to_string(index));
    return EnumValue{this, index, std::move(args)};
}

EnumValue Enum::make(std::string_view constructor, std::vector<Dynamic> args) const {
    auto index = indexOf(constructor);
    if (!index) throw Error("Unknown enum constructor " + name_ + "." + std::string(constructor));
    return EnumValue{this, *index, std::move(args)};
}

const std::string& EnumValue::name() const {
    static const std::string none;
    if (!type || index < 0 || static_cast<std::size_t>(index) >= type->constructors().size()) return none;
    return type->constructors()[static_cast<std::size_t>(index)];
}

}  // namespace runtime
