#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"

namespace runtime {
class Class;
}

namespace quorvane::system::debug::watch {

/// What a tracker shows of a class: its variable names and further entries. The debugger overlay's
/// trackers show the variables of the profile of an object's class or nearest parent class that has
/// one; the extensions are only kept and written in the text form. The lists are shared with the
/// caller, not copied; either may be null.
class TrackerProfile {
public:
    /// A profile for the class (not owned; the class registry keeps it), sharing the two lists.
    TrackerProfile(const runtime::Class* objectClass, std::shared_ptr<std::vector<std::string>> variables,
                   std::shared_ptr<runtime::Array> extensions);
    virtual ~TrackerProfile() = default;

    /// "(variables: [x,y] | extensions: [])"; an absent list shows as null.
    virtual std::string toString() const;

    /// The class the profile is for, its subclasses included; a profile without one is never used.
    const runtime::Class* objectClass;
    /// The field names a tracker lists, in order; null leaves the profile unused.
    std::shared_ptr<std::vector<std::string>> variables;
    /// Further entries, kept and shown in the text form only.
    std::shared_ptr<runtime::Array> extensions;
};

}  // namespace quorvane::system::debug::watch
