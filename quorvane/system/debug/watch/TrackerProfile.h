#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"

namespace runtime {
class Class;
}

namespace quorvane::system::debug::watch {

/// What a tracker would show of a class: its variable names and further entries. Nothing in the engine
/// reads a profile beyond its text form. The lists are shared with the caller, not copied; either may be
/// null.
class TrackerProfile {
public:
    TrackerProfile(const runtime::Class* objectClass, std::shared_ptr<std::vector<std::string>> variables,
                   std::shared_ptr<runtime::Array> extensions);
    virtual ~TrackerProfile() = default;

    /// "(variables: [x,y] | extensions: [])"; an absent list shows as null.
    virtual std::string toString() const;

    const runtime::Class* objectClass;
    std::shared_ptr<std::vector<std::string>> variables;
    std::shared_ptr<runtime::Array> extensions;
};

}  // namespace quorvane::system::debug::watch
