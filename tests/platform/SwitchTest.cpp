#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Switch.h"
#include "runtime/Trace.h"
#include "tests/support/SwitchSetting.h"
#include "tests/support/Thrown.h"

namespace {

namespace fs = std::filesystem;
using platform::system::Switch;

// The variables of the environment the tree reads that are no switch: where the user's files go,
// where programs are found, the display the window opens on, and the tests' and the benchmarks' own
// inputs.
const std::set<std::string> kNoSwitch = {
    "HOME", "XDG_DATA_HOME", "PATH", "DISPLAY", "WAYLAND_DISPLAY", "PAWRINDLE_SHOTS", "MODE", "SECONDS"};
// The one file that sets a switch's variable itself, to test the reading of it.
const std::string kSetsVariables = "tests/platform/SwitchTest.cpp";
// The files that may read a variable named by something other than a literal: the reader, the
// window's look at the display variables (a list of the two names above), and this test.
const std::set<std::string> kNamedElsewhere = {"platform/system/Switch.cpp", "platform/app/Application.cpp",
                                               kSetsVariables};

std::string read(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each call of `function` in the text (a word of its own, then an opening parenthesis): the name
// it is given when that is a literal, else none.
std::vector<std::optional<std::string>> calls(const std::string& text, const std::string& function) {
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    auto space = [&](std::size_t& at) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    };
    std::vector<std::optional<std::string>> found;
    for (std::size_t at = text.find(function); at != std::string::npos; at = text.find(function, at + 1)) {
        std::size_t i = at + function.size();
        if ((at > 0 && word(text[at - 1])) || (i < text.size() && word(text[i]))) continue;
        space(i);
        if (i >= text.size() || text[i] != '(') continue;
        ++i;
        space(i);
        std::optional<std::string> name;
        if (i < text.size() && text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end != std::string::npos) name = text.substr(i + 1, end - i - 1);
        }
        found.push_back(name);
    }
    return found;
}

// The variable as the process had it, put back when the scope ends.
class Variable {
public:
    explicit Variable(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) was_ = v;
    }
    ~Variable() {
        if (was_)
            setenv(name_, was_->c_str(), 1);
        else
            unsetenv(name_);
    }
    void set(const char* value) const {
        if (value)
            setenv(name_, value, 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> was_;
};

// Trace lines while it lives.
struct Traces {
    Traces() {
        runtime::setTraceSink([this](const char*, int, std::string_view m) { lines.emplace_back(m); });
    }
    ~Traces() { runtime::setTraceSink(nullptr); }
    std::vector<std::string> lines;
};

// One rule for every switch: "1" on, "0" off, a mode of its own, unset or empty its default; any
// other value is said once and read as unset.
TEST(Switch, EveryVariableIsReadByOneRule) {
    struct Case {
        const char* value;
        bool onWhereOnByDefault, onWhereOffByDefault;
        std::optional<bool> setting;
        bool check;  // the mode, where the switch has it
    } cases[] = {
        {nullptr, true, false, std::nullopt, false}, {"", true, false, std::nullopt, false},
        {"0", false, false, false, false},           {"1", true, true, true, false},
        {"check", true, true, std::nullopt, true},   {"yes", true, false, std::nullopt, false},
        {"00", true, false, std::nullopt, false},    {"Check", true, false, std::nullopt, false},
    };
    // Read at each use, with and without a mode, on and off by default.
    for (const char* name : {"KIT_REUSE_DRAWS", "KIT_GL_STATE_CACHE", "KIT_DRAW_FULL_SIZE"}) {
        const Switch& s = Switch::named(name);
        ASSERT_EQ(s.read, Switch::Read::EachUse) << name;
        const bool hasCheck = s.values[1].value == "check";
        const Variable variable(name);
        const int held = s.__set(Switch::kFromEnvironment);
        Traces traces;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + "=" + (c.value ? c.value : "(unset)"));
            variable.set(c.value);
            const bool modeTaken = c.check && hasCheck;
            EXPECT_EQ(s.on(), s.byDefault ? c.onWhereOnByDefault || modeTaken
                                          : c.onWhereOffByDefault && (!c.check || hasCheck));
            EXPECT_EQ(s.setting(), c.setting);
            EXPECT_EQ(s.is("check"), modeTaken);
        }
        // Each value not accepted said once, whatever came after.
        const std::string accepted = hasCheck ? "\"0\", \"1\", \"check\"" : "\"0\", \"1\"";
        std::vector<std::string> wanted{std::string(name) + "=\"" + (hasCheck ? "yes" : "check") +
                                        "\" is none of " + accepted + " or unset: read as unset (" +
                                        std::string(s.defaultText) + ")"};
        EXPECT_EQ(traces.lines, wanted);
        s.__set(held);
    }
}

// A switch read once keeps what it first read, in its flag too; a value set for the process stands
// in for the variable until it is put back.
TEST(Switch, OneReadOnceKeepsItsFirstValueAndASettingStandsInUntilPutBack) {
    const Switch& s = Switch::named("QV_SOUND_LEAN");
    ASSERT_EQ(s.read, Switch::Read::Once);
    const Variable variable("QV_SOUND_LEAN");
    variable.set("0");
    const int held = s.__set(Switch::kFromEnvironment);  // read again at once
    const bool& flag = s.flag();                         // what a loop reads
    EXPECT_FALSE(s.on());
    variable.set("1");
    EXPECT_FALSE(s.on());
    EXPECT_FALSE(flag);
    {
        const qvtest::SwitchSetting on("QV_SOUND_LEAN", "1");
        EXPECT_TRUE(s.on());
        EXPECT_TRUE(flag);
        const qvtest::SwitchSetting unset("QV_SOUND_LEAN", "");
        EXPECT_EQ(s.on(), s.byDefault);
        EXPECT_EQ(flag, s.byDefault);
    }
    EXPECT_FALSE(s.on());
    EXPECT_FALSE(flag);
    s.__set(Switch::kFromEnvironment);  // given back to its variable, read again at once
    EXPECT_TRUE(flag);
    s.__set(held);
    const Traces traces;  // the value not accepted is also said once
    EXPECT_EQ(qvtest::thrown([] { qvtest::SwitchSetting("QV_SOUND_LEAN", "off"); }),
              "QV_SOUND_LEAN takes no value \"off\"");
    EXPECT_EQ(qvtest::thrown([] { Switch::named("KIT_GL_STATE_CACHE").flag(); }),
              "KIT_GL_STATE_CACHE is read at each use: it keeps no flag");
    const std::string missing = "QV_NO_SUCH";
    EXPECT_EQ(qvtest::thrown([&] { Switch::named(missing); }), "No switch is named \"QV_NO_SUCH\"");
}

// Each row names a variable of ours once, says what its values do, and when and by whom it is read.
TEST(Switch, EachRowOfTheTableIsWhole) {
    std::set<std::string_view> names;
    for (const Switch& s : Switch::all()) {
        SCOPED_TRACE(std::string(s.name));
        EXPECT_TRUE(names.insert(s.name).second);
        EXPECT_TRUE(std::regex_match(std::string(s.name), std::regex("(KIT|QV|PAWRINDLE)_[A-Z0-9_]+")));
        EXPECT_TRUE(std::set<std::string_view>({"renderer", "engine", "platform", "game"}).count(s.scope));
        EXPECT_FALSE(s.defaultText.empty() || s.readText.empty() || s.test.empty());
        EXPECT_TRUE(s.values[0].value == "0" || s.values[0].value == "1");
        EXPECT_FALSE(s.values[0].effect.empty());
        EXPECT_EQ(s.values[1].value.empty(), s.values[1].effect.empty());
    }
}

// Every variable the tree reads is a switch of the table, read only through its row, or one of the
// few that are no switch; every row is read somewhere; only the tests' guard sets a switch.
TEST(Switch, EveryVariableTheTreeReadsIsInTheTable) {
    const fs::path root = QV_SOURCE_DIR;
    std::set<std::string> table, namedInTree;
    for (const Switch& s : Switch::all()) table.insert(std::string(s.name));
    for (const char* top :
         {"runtime", "platform", "kit", "quorvane", "source", "examples", "tests", "bench", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".c")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const std::string text = read(entry.path());
            for (const auto& name : calls(text, "getenv")) {
                if (!name)
                    EXPECT_TRUE(kNamedElsewhere.count(file)) << file << ": a getenv not of a literal name";
                else if (table.count(*name))
                    ADD_FAILURE() << file << ": " << *name << " read past its row (Switch::named(\"" << *name
                                  << "\"))";
                else
                    EXPECT_TRUE(kNoSwitch.count(*name))
                        << file << ": " << *name << " is no switch of the table";
            }
            for (const auto& name : calls(text, "Switch::named")) {
                if (!name) continue;  // the reader's own, and its tests'
                EXPECT_TRUE(table.count(*name)) << file << ": " << *name << " is no switch of the table";
                namedInTree.insert(*name);
            }
            if (file == kSetsVariables) continue;
            for (const char* function : {"setenv", "unsetenv"})
                for (const auto& name : calls(text, function))
                    EXPECT_FALSE(name && table.count(*name))
                        << file << ": sets " << *name << " (qvtest::SwitchSetting does)";
        }
    }
    for (const std::string& name : table) EXPECT_TRUE(namedInTree.count(name)) << name << " is read nowhere";
}

// The ctest entries each row names run with its variable set to a value it takes, and no entry sets
// a variable of ours the table lacks.
TEST(Switch, EachRowsTestEntrySetsItAndNoEntrySetsAnotherVariableOfOurs) {
    const std::string entries = read(fs::path(QV_TEST_BUILD_DIR) / "CTestTestfile.cmake");
    ASSERT_FALSE(entries.empty());
    std::map<std::string, std::string> environment;  // of each entry
    const std::regex property(
        R"re(set_tests_properties\(\[=\[([^\]]+)\]=\] PROPERTIES [^\n]*?ENVIRONMENT +"([^"]*)")re");
    for (auto it = std::sregex_iterator(entries.begin(), entries.end(), property);
         it != std::sregex_iterator(); ++it)
        environment[(*it)[1]] = (*it)[2];
    ASSERT_FALSE(environment.empty());
    std::set<std::string> table;
    for (const Switch& s : Switch::all()) table.insert(std::string(s.name));
    const std::regex assignment(R"((?:^|;)((?:KIT|QV|PAWRINDLE)_[A-Z0-9_]*)=([^;]*))");
    for (const auto& [entry, variables] : environment)
        for (auto it = std::sregex_iterator(variables.begin(), variables.end(), assignment);
             it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(table.count((*it)[1])) << entry << " sets " << (*it)[1] << ", no switch of the table";
    for (const Switch& s : Switch::all()) {
        SCOPED_TRACE(std::string(s.name));
        const auto found = environment.find(std::string(s.test));
        ASSERT_NE(found, environment.end()) << "no ctest entry " << s.test;
        const std::regex set("(^|;)" + std::string(s.name) + "=([^;]*)");
        std::smatch value;
        ASSERT_TRUE(std::regex_search(found->second, value, set)) << s.test << " does not set it";
        const std::string v = value[2];
        EXPECT_TRUE(v == "0" || v == "1" || v == s.values[1].value) << v;
    }
}

}  // namespace
