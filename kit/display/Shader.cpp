/*
 * Finds the attributes and uniforms a shader's texts declare and keeps one typed object for each
 * in a map by name. __initGL() sends each text through declare(), which strips comments, cuts
 * statements and creates the objects; callers then fill the values through the typed lookups.
 * Snapshots copy those values into one list per kind, in the map's name order, and __matches()
 * walks the map in the same order, so entries are compared by position. Adding a kind means
 * changing both walks together.
 */
#include "kit/display/Shader.h"

#include <cctype>
#include <sstream>
#include <string_view>
#include <vector>

namespace kit::display {

namespace {

// Removes comments and preprocessor lines so that only declarations are read. Every shader a game
// makes reads its texts again: the text between comments is copied in runs, not a character at a time.
std::string stripComments(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    // True while only white space, or a removed block comment, has been seen on the line: that is
    // where '#' begins a directive.
    bool lineStart = true;
    std::size_t i = 0;
    while (i < n) {
        const char ch = s[i];
        const char next = i + 1 < n ? s[i + 1] : '\0';
        if ((ch == '/' && next == '/') || (lineStart && ch == '#')) {
            const std::size_t end = s.find('\n', i);
            // Stops on the newline rather than after it, so the next round copies it and sets
            // lineStart again.
            i = end == std::string::npos ? n : end;
        } else if (ch == '/' && next == '*') {
            const std::size_t end = s.find("*/", i + 2);
            // An unterminated comment swallows the rest of the text.
            i = end == std::string::npos ? n : end + 2;
            out += ' ';
        } else if (ch == '\n') {
            lineStart = true;
            out += ch;
            ++i;
        } else if (lineStart) {
            if (!std::isspace(static_cast<unsigned char>(ch))) lineStart = false;
            out += ch;
            ++i;
        } else {
            // Within a line only a slash or the line's end can start something to remove.
            std::size_t end = s.find_first_of("/\n", i + 1);
            // The search began after i, so a lone division slash is copied with the text that
            // follows it and the loop moves on each round.
            if (end == std::string::npos) end = n;
            out.append(s, i, end - i);
            i = end;
        }
    }
    return out;
}

// Matches the whole word. For a type not in the table it returns false and leaves `type` unset, so
// the caller must not read it then.
bool typeOf(const std::string& word, ShaderParameterType& type) {
    static const std::pair<const char*, ShaderParameterType> types[] = {
        {"bool", ShaderParameterType::BOOL},      {"bvec2", ShaderParameterType::BOOL2},
        {"bvec3", ShaderParameterType::BOOL3},    {"bvec4", ShaderParameterType::BOOL4},
        {"float", ShaderParameterType::FLOAT},    {"vec2", ShaderParameterType::FLOAT2},
        {"vec3", ShaderParameterType::FLOAT3},    {"vec4", ShaderParameterType::FLOAT4},
        {"int", ShaderParameterType::INT},        {"ivec2", ShaderParameterType::INT2},
        {"ivec3", ShaderParameterType::INT3},     {"ivec4", ShaderParameterType::INT4},
        {"mat2", ShaderParameterType::MATRIX2X2}, {"mat3", ShaderParameterType::MATRIX3X3},
        {"mat4", ShaderParameterType::MATRIX4X4}, {"sampler2D", ShaderParameterType::SAMPLER2D},
    };
    for (const auto& [name, t] : types)
        if (word == name) {
            type = t;
            return true;
        }
    return false;
}

bool isBool(ShaderParameterType t) {
    return t == ShaderParameterType::BOOL || t == ShaderParameterType::BOOL2 ||
           t == ShaderParameterType::BOOL3 || t == ShaderParameterType::BOOL4;
}
bool isInt(ShaderParameterType t) {
    return t == ShaderParameterType::INT || t == ShaderParameterType::INT2 ||
           t == ShaderParameterType::INT3 || t == ShaderParameterType::INT4;
}

// Pairs each GLSL type with the class that stores it; what is not a sampler, bool or int (floats,
// vectors and matrices) is stored as double. ofKind() relies on this pairing when it casts.
std::shared_ptr<ShaderVariable> make(const std::string& name, ShaderParameterType type, bool uniform) {
    if (type == ShaderParameterType::SAMPLER2D) return std::make_shared<ShaderInput>(name);
    if (isBool(type)) return std::make_shared<ShaderParameter<bool>>(name, type, uniform);
    if (isInt(type)) return std::make_shared<ShaderParameter<int>>(name, type, uniform);
    return std::make_shared<ShaderParameter<double>>(name, type, uniform);
}

}  // namespace

// Adds the declarations of one text to `data`. "uniform mediump vec2 a, b[4];" becomes the words
// uniform, mediump, vec2, a, b[4] and yields two FLOAT2 uniforms, a and b.
void Shader::declare(const std::string& source) {
    // Statements end at ';'. A declaration reads: qualifiers, "attribute" or "uniform", optional
    // precision, a type, then one or more names (arrays keep their name).
    std::string text = stripComments(source);
    std::size_t start = 0;
    while (start < text.size()) {
        // Braces end a statement too, so a declaration right after a function body is not glued to
        // that body.
        std::size_t end = text.find_first_of(";{}", start);
        if (end == std::string::npos) end = text.size();
        // Most statements are code: only one naming a qualifier is split into words.
        const std::string_view candidate(text.data() + start, end - start);
        if (candidate.find("uniform") == std::string_view::npos &&
            candidate.find("attribute") == std::string_view::npos) {
            start = end + 1;
            continue;
        }
        std::string statement(candidate);
        // Moved on before the checks below, whose `continue` would otherwise read the same
        // statement again.
        start = end + 1;
        for (char& ch : statement)
            if (ch == ',') ch = ' ';
        std::istringstream in(statement);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        std::size_t i = 0;
        while (i < words.size() && words[i] != "attribute" && words[i] != "uniform") {
            // Only these words may stand before the qualifier. Any other first word marks code or
            // an unsupported form, and the statement is skipped.
            if (words[i] != "in" && words[i] != "highp" && words[i] != "mediump" && words[i] != "lowp") break;
            ++i;
        }
        // The quick search also hits longer names such as "uniformScale"; only a whole word counts
        // here.
        if (i >= words.size() || (words[i] != "attribute" && words[i] != "uniform")) continue;
        bool uniform = words[i] == "uniform";
        ++i;
        while (i < words.size() && (words[i] == "highp" || words[i] == "mediump" || words[i] == "lowp")) ++i;
        ShaderParameterType type;
        if (i >= words.size() || !typeOf(words[i], type)) continue;
        for (++i; i < words.size(); ++i) {
            std::string name = words[i].substr(0, words[i].find('['));
            // Drops what is left of a spaced array size: "b [4]" splits into "b" and "[4]", and
            // the latter is cut to an empty name.
            if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
                continue;
            auto it = data.find(name);
            // A uniform declared in both texts, or read again, keeps its object and the values in
            // it. A changed type or qualifier gets a fresh object without values, and pointers
            // taken earlier no longer refer to the one in `data`.
            if (it != data.end() && it->second->type == type && it->second->uniform == uniform) continue;
            data[name] = make(name, type, uniform);
        }
    }
}

// The fragment text is read last, so its declaration wins when the two disagree on a name. Nothing
// is erased: a name that a changed text no longer declares stays in `data`.
void Shader::__initGL() {
    if (glVertexSource) declare(*glVertexSource);
    if (glFragmentSource) declare(*glFragmentSource);
}

namespace {
// The variable under the name when it is of that kind.
template <class T>
std::shared_ptr<T> ofKind(const std::map<std::string, std::shared_ptr<ShaderVariable>>& data,
                          const std::string& name, ShaderVariable::Kind kind) {
    auto it = data.find(name);
    // The kind check is what makes the unchecked static cast below valid.
    if (it == data.end() || !it->second || it->second->kind != kind) return nullptr;
    return std::static_pointer_cast<T>(it->second);
}
}  // namespace

std::shared_ptr<ShaderParameter<double>> Shader::floatParameter(const std::string& name) const {
    return ofKind<ShaderParameter<double>>(data, name, ShaderVariable::Kind::FLOAT);
}

std::shared_ptr<ShaderParameter<bool>> Shader::boolParameter(const std::string& name) const {
    return ofKind<ShaderParameter<bool>>(data, name, ShaderVariable::Kind::BOOL);
}

std::shared_ptr<ShaderParameter<int>> Shader::intParameter(const std::string& name) const {
    return ofKind<ShaderParameter<int>>(data, name, ShaderVariable::Kind::INT);
}

std::shared_ptr<ShaderInput> Shader::input(const std::string& name) const {
    return ofKind<ShaderInput>(data, name, ShaderVariable::Kind::INPUT);
}

ShaderSnapshot Shader::__snapshot() const {
    ShaderSnapshot s;
    __snapshotInto(s);
    return s;
}

namespace {
// Entry i of a snapshot list, made when the list is shorter; the names and value lists of earlier
// snapshots keep their storage.
template <class T>
T& slot(std::vector<T>& list, std::size_t i) {
    // Callers count i up by one, so it is at most the list's size. Growing may move the entries: a
    // returned reference is good only until the next call on that list.
    if (i == list.size()) list.emplace_back();
    return list[i];
}
template <class T>
void copyValues(std::optional<std::vector<T>>& to, const std::optional<std::vector<T>>& from) {
    // A copy into a list that holds one keeps its storage; bools go a word at a time, not a bit.
    if (!from) {
        to.reset();
    } else if (to) {
        *to = *from;
    } else {
        to = from;
    }
}
}  // namespace

// Overwrites entries from the front of each list and counts them per kind. A snapshot that held
// five floats, refilled from a shader with three, has slots 0 to 2 rewritten and the other two cut
// off at the end.
void Shader::__snapshotInto(ShaderSnapshot& s) const {
    using Kind = ShaderVariable::Kind;
    std::size_t inputs = 0, floats = 0, bools = 0, ints = 0;
    for (const auto& [name, v] : data) {
        if (!v) continue;
        switch (v->kind) {
            case Kind::INPUT: {
                const auto& in = static_cast<const ShaderInput&>(*v);
                auto& i = slot(s.inputs, inputs++);
                i.name = name;
                i.bitmap = in.input;
                i.filter = in.filter;
                i.wrap = in.wrap;
                break;
            }
            case Kind::FLOAT: {
                auto& e = slot(s.floats, floats++);
                e.name = name;
                copyValues(e.value, static_cast<const ShaderParameter<double>&>(*v).value);
                break;
            }
            case Kind::BOOL: {
                auto& e = slot(s.bools, bools++);
                e.name = name;
                copyValues(e.value, static_cast<const ShaderParameter<bool>&>(*v).value);
                break;
            }
            case Kind::INT: {
                auto& e = slot(s.ints, ints++);
                e.name = name;
                copyValues(e.value, static_cast<const ShaderParameter<int>&>(*v).value);
                break;
            }
            case Kind::OTHER:
                break;
        }
    }
    // Removes entries left from an earlier, larger snapshot; __matches() compares these sizes.
    s.inputs.resize(inputs);
    s.floats.resize(floats);
    s.bools.resize(bools);
    s.ints.resize(ints);
    s.neutralProgram = __neutralProgram;
}

// Stops at the first difference and looks nothing up by name, since both sides are in map order.
// An added or removed variable shows up as a name out of step or as a differing count.
bool Shader::__matches(const ShaderSnapshot& s) const {
    using Kind = ShaderVariable::Kind;
    std::size_t inputs = 0, floats = 0, bools = 0, ints = 0;
    // Checks entry i and steps past it only on a match. An unset value differs from an empty list,
    // and a NaN among the values never matches, not even its own copy.
    auto same = [](auto& list, std::size_t& i, const std::string& name, const auto& value) {
        if (i >= list.size() || list[i].name != name || list[i].value != value) return false;
        ++i;
        return true;
    };
    for (const auto& [name, v] : data) {
        if (!v) continue;
        switch (v->kind) {
            case Kind::INPUT: {
                if (inputs >= s.inputs.size()) return false;
                const auto& in = static_cast<const ShaderInput&>(*v);
                const auto& i = s.inputs[inputs++];
                // Bitmaps are compared by pointer: new pixels in the same bitmap still match,
                // while another bitmap with equal pixels does not.
                if (i.name != name || i.bitmap != in.input || i.filter != in.filter || i.wrap != in.wrap)
                    return false;
                break;
            }
            case Kind::FLOAT:
                if (!same(s.floats, floats, name, static_cast<const ShaderParameter<double>&>(*v).value))
                    return false;
                break;
            case Kind::BOOL:
                if (!same(s.bools, bools, name, static_cast<const ShaderParameter<bool>&>(*v).value))
                    return false;
                break;
            case Kind::INT:
                if (!same(s.ints, ints, name, static_cast<const ShaderParameter<int>&>(*v).value))
                    return false;
                break;
            case Kind::OTHER:
                break;
        }
    }
    // The walk only proves that the shader's variables are in the snapshot; the counts rule out
    // extra entries there.
    return inputs == s.inputs.size() && floats == s.floats.size() && bools == s.bools.size() &&
           ints == s.ints.size() && s.neutralProgram == __neutralProgram;
}

}  // namespace kit::display
