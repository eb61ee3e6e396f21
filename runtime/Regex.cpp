#include "runtime/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <iterator>

#include "runtime/Error.h"

namespace runtime {

namespace {

std::string pcreMessage(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

// Match data is taken from a per-thread stock and given back, so a search allocates none once the
// stock is warm. A search inside a visitor (a replace whose function matches again) takes another.
class MatchData {
public:
    explicit MatchData(std::uint32_t pairs) {
        auto& spare = stock().spare;
        for (auto it = spare.rbegin(); it != spare.rend(); ++it) {
            if (pcre2_get_ovector_count(*it) >= pairs) {
                data = *it;
                spare.erase(std::next(it).base());
                return;
            }
        }
        data = pcre2_match_data_create(pairs, nullptr);
        if (!data) throw Error("Out of memory for a regular expression match");
    }
    ~MatchData() {
        auto& spare = stock().spare;
        if (spare.size() < KEPT) {
            spare.push_back(data);
        } else {
            pcre2_match_data_free(data);
        }
    }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;

    pcre2_match_data* data = nullptr;

private:
    static constexpr std::size_t KEPT = 8;
    struct Stock {
        std::vector<pcre2_match_data*> spare;
        ~Stock() {
            for (pcre2_match_data* d : spare) pcre2_match_data_free(d);
        }
    };
    static Stock& stock() {
        thread_local Stock s;
        return s;
    }
};

// Machine-code matching runs on a stack of its own; the default 32 KB gives up on long subjects
// (a host name of a few kilobytes), so matches get a larger one that grows as needed.
pcre2_match_context* matchContext() {
    struct Context {
        pcre2_match_context* context = pcre2_match_context_create(nullptr);
        pcre2_jit_stack* stack = pcre2_jit_stack_create(64 * 1024, 8 * 1024 * 1024, nullptr);
        Context() {
            if (context && stack) pcre2_jit_stack_assign(context, nullptr, stack);
            // A tenth of the library's default: far more than any of our patterns needs on real text,
            // and a pattern that backtracks exponentially gives up in milliseconds, not seconds.
            if (context) pcre2_set_match_limit(context, 1000000);
        }
        ~Context() {
            pcre2_jit_stack_free(stack);
            pcre2_match_context_free(context);
        }
    };
    thread_local Context c;
    return c.context;
}

// Whether the pattern may call a group as a subroutine: (?R), (?1), (?+1), (?-1), (?&name), (?P>name),
// \g<...> or \g'...'. Read loosely (escapes and classes are not skipped): a false yes costs speed only.
bool mayCallGroups(std::string_view pattern) {
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        const char a = pattern[i], b = pattern[i + 1];
        const char c = i + 2 < pattern.size() ? pattern[i + 2] : '\0';
        if (a == '\\' && b == 'g' && (c == '<' || c == '\'')) return true;
        if (a != '(' || b != '?') continue;
        const char d = i + 3 < pattern.size() ? pattern[i + 3] : '\0';
        const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
        if (c == 'R' || c == '&' || digit(c) || ((c == '+' || c == '-') && digit(d))) return true;
        if (c == 'P' && d == '>') return true;
    }
    return false;
}

bool isLimit(int rc) {
    return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
           rc == PCRE2_ERROR_JIT_STACKLIMIT || rc == PCRE2_ERROR_NOMEMORY;
}

}  // namespace

struct Regex::Code {
    pcre2_code* code = nullptr;
    std::uint32_t captures = 0;
    ~Code() { pcre2_code_free(code); }
};

Regex::Regex(std::string_view pattern, std::string_view flags) : pattern_(pattern), flags_(flags) {
    std::uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    for (char f : flags) {
        switch (f) {
            case 'i':
                options |= PCRE2_CASELESS;
                break;
            case 'm':
                options |= PCRE2_MULTILINE;
                break;
            case 's':
                options |= PCRE2_DOTALL;
                break;
            case 'g':
                global_ = true;
                break;
            case 'u':
                break;  // UTF-8 is always on
            default:
                throw Error("Invalid regular expression flag \"" + std::string(1, f) + "\"");
        }
    }
    int error = 0;
    PCRE2_SIZE offset = 0;
    auto code = std::make_shared<Code>();
    code->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.c_str()), pattern_.size(), options,
                               &error, &offset, nullptr);
    if (!code->code)
        throw Error("Invalid regular expression \"" + pattern_ + "\": " + pcreMessage(error) + " at offset " +
                    std::to_string(offset));
    pcre2_pattern_info(code->code, PCRE2_INFO_CAPTURECOUNT, &code->captures);
    // Machine-code matching when the platform allows it; the interpreter answers the same otherwise.
    // A group that calls itself without moving on is refused at once by the interpreter, while
    // machine code keeps at it for minutes under the match limit: such patterns stay interpreted.
    if (!mayCallGroups(pattern_)) pcre2_jit_compile(code->code, PCRE2_JIT_COMPLETE);
    code_ = std::move(code);
}

const Regex::Match::Group& Regex::Match::taken(std::size_t group) const {
    if (!matched(group)) throw Error("Regular expression group " + std::to_string(group) + " did not match");
    return groups()[group];
}

std::string Regex::Match::str(std::size_t group) const {
    if (!matched(group)) return std::string();
    const Group& g = groups()[group];
    return text_.substr(g.position - textStart_, g.length);
}

std::size_t Regex::Match::position(std::size_t group) const { return taken(group).position; }

std::size_t Regex::Match::length(std::size_t group) const { return taken(group).length; }

template <class Visit>
void Regex::forEach(std::string_view text, std::size_t start, bool all, Visit&& visit) const {
    static const char empty[] = "";
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : empty);
    const std::size_t size = text.size();
    const std::uint32_t pairs = code_->captures + 1;
    MatchData md(pairs);
    std::uint32_t options = 0;
    while (start <= size) {
        int rc = pcre2_match(code_->code, subject, size, start, options, md.data, matchContext());
        if (rc == PCRE2_ERROR_NOMATCH) {
            if (options == 0) return;
            // No non-empty match where the last empty one was: move on by one character.
            options = 0;
            ++start;
            while (start < size && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
            continue;
        }
        if (isLimit(rc)) throw RegexLimitError("Regular expression match gave up: " + pcreMessage(rc));
        if (rc < 0) throw Error("Regular expression match failed: " + pcreMessage(rc));
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
        Match m;
        m.count_ = pairs;
        if (pairs > Match::INLINE_GROUPS) m.more_.resize(pairs);
        Match::Group* groups = m.groups();
        std::fill(groups, groups + pairs, Match::Group{Match::UNSET, 0});
        std::size_t first = size, last = 0;
        for (std::uint32_t g = 0; g < static_cast<std::uint32_t>(rc) && g < pairs; ++g) {
            PCRE2_SIZE b = ov[2 * g], e = ov[2 * g + 1];
            if (b == PCRE2_UNSET) continue;
            if (e < b) e = b;  // \K in a look-ahead can end a match before its start
            groups[g] = Match::Group{b, e - b};
            first = std::min(first, b);
            last = std::max(last, e);
        }
        if (first <= last) {  // group 0 always takes part
            m.textStart_ = first;
            m.text_.assign(text.substr(first, last - first));
        }
        // Read before the visit, which may match again.
        const PCRE2_SIZE b = ov[0], e = ov[1] < ov[0] ? ov[0] : ov[1];
        if (!visit(std::move(m)) || !all) return;
        start = e;
        options = 0;
        if (b == e) {
            if (e == size) return;
            options =
                PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED;  // first try a non-empty match at the same place
        }
    }
}

std::optional<Regex::Match> Regex::search(std::string_view text, std::size_t from) const {
    std::optional<Match> found;
    if (from > text.size()) return found;
    forEach(text, from, false, [&](Match&& m) {
        found = std::move(m);
        return false;
    });
    return found;
}

std::vector<Regex::Match> Regex::matchAll(std::string_view text) const {
    std::vector<Match> out;
    forEach(text, 0, true, [&](Match&& m) {
        out.push_back(std::move(m));
        return true;
    });
    return out;
}

std::string Regex::replace(std::string_view text,
                           const std::function<std::string(const Match&)>& make) const {
    std::string out;
    std::size_t last = 0;
    forEach(text, 0, global_, [&](const Match& m) {
        out.append(text.substr(last, m.position() - last));
        out += make(m);
        last = m.end();
        return true;
    });
    out.append(text.substr(last));
    return out;
}

std::string Regex::replace(std::string_view text, std::string_view replacement) const {
    return replace(text, [replacement](const Match& m) {
        std::string out;
        for (std::size_t i = 0; i < replacement.size(); ++i) {
            char c = replacement[i];
            if (c == '$' && i + 1 < replacement.size()) {
                char n = replacement[i + 1];
                if (n == '$') {
                    out += '$';
                    ++i;
                    continue;
                }
                if (n >= '0' && n <= '9') {
                    out += m.str(static_cast<std::size_t>(n - '0'));
                    ++i;
                    continue;
                }
            }
            out += c;
        }
        return out;
    });
}

std::vector<std::string> Regex::split(std::string_view text) const {
    std::vector<std::string> pieces;
    std::size_t last = 0;
    forEach(text, 0, true, [&](const Match& m) {
        if (m.length() == 0 && (m.position() == 0 || m.position() == text.size())) return true;
        pieces.emplace_back(text.substr(last, m.position() - last));
        last = m.end();
        return global_;
    });
    pieces.emplace_back(text.substr(last));
    return pieces;
}

}  // namespace runtime
