#include <gtest/gtest.h>

#include <algorithm>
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

#include <nlohmann/json.hpp>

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
// The files that may read a variable named by something other than a literal: the reader and this
// test.
const std::set<std::string> kNamedElsewhere = {"platform/system/Switch.cpp", kSetsVariables};
// The files that walk the environment whole, each to hand it to a program it starts.
const std::set<std::string> kWholeEnvironment = {"kit/Lib.cpp", "tests/quorvane/QvRunGameTest.cpp"};

// The ways the tree may read a variable, and set one, with any scope written before them: the C
// library's, its secure and underscored forms, SDL's, and SDL's hints, which it reads from the
// variables of their names.
bool readsAVariable(std::string_view function) {
    return function.ends_with("getenv") || function.starts_with("SDL_GetHint");
}
bool setsAVariable(std::string_view function) {
    return function.ends_with("setenv") || function.ends_with("putenv") || function.starts_with("SDL_SetHint");
}

std::string read(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each word of the text that `which` picks (a name with the scopes written before it), whether an
// opening parenthesis follows it (a call), and the name of the variable it is then given when its
// first argument holds a literal (up to an "=", as putenv takes it) or one of SDL's names of its
// own, else none.
struct Word {
    std::string_view word;
    bool called = false;
    std::optional<std::string> name;
};
template <class Which>
std::vector<Word> words(const std::string& text, Which which) {
    auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
    auto space = [&](std::size_t& at) {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    };
    std::vector<Word> found;
    for (std::size_t at = 0; at < text.size();) {
        if (!part(text[at]) || (at > 0 && part(text[at - 1]))) {
            ++at;
            continue;
        }
        std::size_t i = at;
        while (i < text.size() && part(text[i])) ++i;
        Word w;
        w.word = std::string_view(text).substr(at, i - at);
        at = i;
        if (!which(w.word)) continue;
        space(i);
        w.called = i < text.size() && text[i] == '(';
        // The first argument's first literal (behind a cast, as putenv takes one) or SDL name.
        for (int depth = 0; w.called && i < text.size() && !w.name; ++i) {
            const char c = text[i];
            if (c == '"') {
                const std::size_t end = text.find('"', i + 1);
                if (end != std::string::npos) w.name = text.substr(i + 1, std::min(end, text.find('=', i + 1)) - i - 1);
            } else if (text.compare(i, 9, "SDL_HINT_") == 0 && !part(text[i - 1])) {
                std::size_t end = i;
                while (end < text.size() && part(text[end])) ++end;
                w.name = text.substr(i, end - i);
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' || c == ',' || c == ';') {
                if (c != ')' || --depth == 0) break;
            }
        }
        found.push_back(std::move(w));
    }
    return found;
}
bool namesARow(std::string_view function) {
    return function == "Switch::named" || function.ends_with("::Switch::named");
}
bool walksTheEnvironment(std::string_view word) { return word.ends_with("environ"); }

// The table as the build reads it.
nlohmann::json data() {
    std::ifstream in(fs::path(QV_SOURCE_DIR) / "platform/system/switches.json");
    return nlohmann::json::parse(in);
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
        const Switch& s = Switch::find(name);
        ASSERT_EQ(s.read, Switch::Read::EachUse) << name;
        const bool hasCheck = s.values[1] == "check";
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
    EXPECT_EQ(qvtest::thrown([&] { Switch::find(missing); }), "No switch is named \"QV_NO_SUCH\"");
}

// Each row of the data names a variable of ours once, says what its values do, and when and by
// whom it is read; the player's rows come first; the program's table holds each row as written.
TEST(Switch, EachRowOfTheTableIsWholeAndTheProgramReadsItAsWritten) {
    const nlohmann::json rows = data();
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(Switch::all().size(), rows.size());  // a test build reads every row
    std::set<std::string> names;
    bool playersDone = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        const std::string name = row.at("name");
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.insert(name).second);
        EXPECT_TRUE(std::regex_match(name, std::regex("(KIT|QV|PAWRINDLE)_[A-Z0-9_]+")));
        const bool player = row.at("player");
        EXPECT_FALSE(player && playersDone) << "a player's row after another's";
        playersDone = playersDone || !player;
        const std::string scope = row.at("scope");
        EXPECT_TRUE(std::set<std::string>({"renderer", "engine", "platform", "game"}).count(scope));
        const std::string read = row.at("read");
        EXPECT_TRUE(read == "once" || read == "each use") << read;
        for (const char* text : {"default_text", "read_text", "test"})
            EXPECT_FALSE(row.at(text).get<std::string>().empty()) << text;
        const nlohmann::json& values = row.at("values");
        ASSERT_TRUE(values.size() == 1 || values.size() == 2);
        EXPECT_TRUE(values[0][0] == "0" || values[0][0] == "1");
        for (const nlohmann::json& v : values) {
            ASSERT_EQ(v.size(), 2u);
            EXPECT_FALSE(v[1].get<std::string>().empty());
        }
        const Switch& s = Switch::all()[i];
        EXPECT_EQ(s.name, name);
        EXPECT_EQ(s.player, player);
        EXPECT_EQ(s.scope, scope);
        EXPECT_EQ(s.byDefault, row.at("default").get<bool>());
        EXPECT_EQ(s.defaultText, row.at("default_text").get<std::string>());
        EXPECT_EQ(s.read, read == "once" ? Switch::Read::Once : Switch::Read::EachUse);
        EXPECT_EQ(s.values[0], values[0][0].get<std::string>());
        EXPECT_EQ(s.values[1], values.size() == 2 ? values[1][0].get<std::string>() : "");
        EXPECT_EQ(&Switch::find(name), &s);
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
            const auto found = words(text, [](std::string_view w) {
                return readsAVariable(w) || setsAVariable(w) || namesARow(w) || walksTheEnvironment(w);
            });
            for (const Word& w : found) {
                const std::string at = file + ": " + std::string(w.word);
                if (walksTheEnvironment(w.word)) {
                    EXPECT_TRUE(kWholeEnvironment.count(file) || file == kSetsVariables)
                        << at << ": reads the environment whole";
                } else if (!w.called) {
                    continue;
                } else if (namesARow(w.word)) {
                    if (!w.name || file == kSetsVariables) continue;  // the reader's own, this test's messages
                    EXPECT_TRUE(table.count(*w.name)) << at << ": " << *w.name << " is no switch of the table";
                    namedInTree.insert(*w.name);
                } else if (readsAVariable(w.word)) {
                    if (!w.name)
                        EXPECT_TRUE(kNamedElsewhere.count(file)) << at << " not of a literal name";
                    else if (table.count(*w.name))
                        ADD_FAILURE() << at << " reads " << *w.name << " past its row (Switch::named(\"" << *w.name
                                      << "\"))";
                    else
                        EXPECT_TRUE(kNoSwitch.count(*w.name) || w.name->starts_with("SDL_HINT_"))
                            << at << ": " << *w.name << " is no switch of the table";
                } else if (file != kSetsVariables) {
                    EXPECT_FALSE(w.name && table.count(*w.name))
                        << at << " sets " << *w.name << " (qvtest::SwitchSetting does)";
                }
            }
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
    for (const nlohmann::json& row : data()) {
        const std::string name = row.at("name"), test = row.at("test");
        SCOPED_TRACE(name);
        const auto found = environment.find(test);
        ASSERT_NE(found, environment.end()) << "no ctest entry " << test;
        const std::regex set("(^|;)" + name + "=([^;]*)");
        std::smatch value;
        ASSERT_TRUE(std::regex_search(found->second, value, set)) << test << " does not set it";
        const std::string v = value[2];
        EXPECT_TRUE(v == "0" || v == "1" || v == Switch::find(name).values[1]) << v;
    }
}

}  // namespace
