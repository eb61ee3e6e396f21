// A process-wide switch set for the life of a scope, as its variable would set it ("0", "1", a
// mode, or "" for unset), and put back as it was when the scope ends, also when a failed
// assertion ends the test early.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/Switch.h"
#include "runtime/Error.h"

namespace qvtest {

class SwitchSetting {
public:
    SwitchSetting(std::string_view name, const char* value)
        : switch_(platform::system::Switch::find(name)), was_(switch_.__set(accepted(switch_, value))) {}
    ~SwitchSetting() { switch_.__set(was_); }
    SwitchSetting(const SwitchSetting&) = delete;
    SwitchSetting& operator=(const SwitchSetting&) = delete;

private:
    // A value the variable would not accept is a mistake of the test's.
    static int accepted(const platform::system::Switch& s, const char* value) {
        const int code = s.parse(value);
        if (code < 0 && value && *value)
            throw runtime::Error(std::string(s.name) + " takes no value \"" + value + "\"");
        return code;
    }

    const platform::system::Switch& switch_;
    int was_;
};

}  // namespace qvtest
