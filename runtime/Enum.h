#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"

namespace runtime {

/// An enumeration reachable by its full dotted name ("quorvane.text.QvTextBorderStyle"), with its
/// constructor names in declaration order. Values are EnumValue (index and arguments).
class Enum {
public:
    /// Registers an enumeration once; a second registration of the same name throws runtime::Error.
    /// `argumentCounts`, when given, holds the number of arguments of each constructor in the same
    /// order (a count per constructor, else runtime::Error); without it any arguments are accepted.
    /// The returned enumeration lives as long as the program.
    static const Enum& define(std::string name, std::vector<std::string> constructors,
                              std::vector<int> argumentCounts = {});
    /// The registered enumeration of that full dotted name, or null.
    static const Enum* find(std::string_view name);

    /// The full dotted name, as registered.
    const std::string& name() const { return name_; }
    /// The constructor names in declaration order; a value's index points into it.
    const std::vector<std::string>& constructors() const { return constructors_; }
    /// The constructor's index, or none when the enumeration has no constructor of that name.
    std::optional<int> indexOf(std::string_view constructor) const;
    /// The arguments the constructor takes; none when the enumeration was defined without counts.
    std::optional<int> argumentCount(int index) const;

    ///@{
    /// Throw runtime::Error for an index or name the enumeration does not have, and for a count of
    /// arguments other than the constructor's own.
    EnumValue make(int index, std::vector<Dynamic> args = {}) const;
    EnumValue make(std::string_view constructor, std::vector<Dynamic> args = {}) const;
    ///@}

    /// Made by define; public only for make_unique. Enumerations are never copied: values point at them.
    Enum(std::string name, std::vector<std::string> constructors, std::vector<int> argumentCounts = {})
        : name_(std::move(name)),
          constructors_(std::move(constructors)),
          argumentCounts_(std::move(argumentCounts)) {}
    Enum(const Enum&) = delete;
    Enum& operator=(const Enum&) = delete;

private:
    std::string name_;
    std::vector<std::string> constructors_;
    std::vector<int> argumentCounts_;

    void checkArguments(int index, std::size_t given) const;
};

}  // namespace runtime
