#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "quorvane/util/QvSaveReader.h"
#include "quorvane/util/QvSaveSpelling.h"
#include "quorvane/util/QvSaveWriter.h"

namespace {

using quorvane::util::QvSaveReader;
using quorvane::util::QvSaveSpelling;
using quorvane::util::QvSaveWriter;
using runtime::Dynamic;

// A text read, changed, and written again: with the spelling it was read with, and plainly.
struct Rewritten {
    std::string spelt;
    std::string plain;
};

Rewritten rewrite(const std::string& text, const std::function<void(Dynamic&)>& edit) {
    QvSaveReader reader(text);
    Dynamic data = reader.read();
    const QvSaveSpelling spelling(reader, data, nullptr);
    if (edit) edit(data);
    return {QvSaveWriter::write(data, nullptr, spelling), QvSaveWriter::write(data)};
}

std::string readAndWrite(const std::string& text) {
    QvSaveReader reader(text);
    return QvSaveWriter::write(reader.read());
}

TEST(QvSaveSpelling, FieldsLeftAsReadKeepTheirBytes) {
    const struct {
        const char* name;
        const char* text;
        std::function<void(Dynamic&)> edit;
        const char* written;
    } cases[] = {
        // Another version's record, as the exit found it: the plain write has "i50".
        {"Unchanged", "oy4:gameoy7:versioni2y4:timed50gg", nullptr, "oy4:gameoy7:versioni2y4:timed50gg"},
        {"FieldsAddedAfter", "oy4:gameoy7:versioni2y4:timed50gg",
         [](Dynamic& d) {
             d.setField("mute", false);
             d.setField("volume", 0.9);
         },
         "oy4:gameoy7:versioni2y4:timed50gy4:mutefy6:volumed0.9g"},
        {"AChangedFieldBefore", "oy6:volumed1y4:gameoy7:versioni2y4:timed50gg",
         [](Dynamic& d) { d.setField("volume", 0.5); }, "oy6:volumed0.5y4:gameoy7:versioni2y4:timed50gg"},
        // A blank written "+" and a lower-case escape read as the writer's own would.
        {"TextsKeepTheirEscapes", "oy4:namey6:a+b%2by1:ni1g", [](Dynamic& d) { d.setField("n", 2); },
         "oy4:namey6:a+b%2by1:ni2g"},
        {"AChangedField", "oy1:ad50g", [](Dynamic& d) { d.setField("a", 50.5); }, "oy1:ad50.5g"},
        // The field's R1 would name "z" after the change: it is written out.
        {"ItsTextsMoved", "oy1:ay1:xy1:bR1g", [](Dynamic& d) { d.setField("a", "z"); }, "oy1:ay1:zy1:by1:xg"},
        // A field that names no text by its index stands anywhere; one that does, only where the
        // texts before it are as they were.
        {"AFieldBeforeItWent", "oy1:ay1:xy1:bd5y1:cR1g", [](Dynamic& d) { d.asObject().remove("a"); },
         "oy1:bd5y1:cy1:xg"},
        // A value that refers to another object is written out; the one it refers to is kept.
        {"AReferenceToAnotherObject", "oy1:aoy1:xd1gy1:br1g", nullptr, "oy1:aoy1:xd1gy1:boR1i1gg"},
        // Only the outermost record's fields: a change inside one writes that field anew.
        {"AChangeInside", "oy4:gameoy1:xd1y1:yd2gg", [](Dynamic& d) { d.field("game").setField("y", 3); },
         "oy4:gameoy1:xi1y1:yi3gg"},
    };
    for (const auto& c : cases) {
        const Rewritten out = rewrite(c.text, c.edit);
        EXPECT_EQ(out.spelt, c.written) << c.name;
        EXPECT_EQ(readAndWrite(out.spelt), out.plain) << c.name;
    }
}

// Save texts spelt as other writers may spell them: whole floats with d, blanks as "+", escapes in
// either case or of plain bytes, texts written again with y where R would do, runs of nulls one by
// one. The outermost record's keys are spelt as the writer spells them.
class OddSpeller {
public:
    explicit OddSpeller(unsigned seed) : random_(seed) {}

    std::string record() {
        std::vector<std::string> keys = {"game", "volume", "mute", "name", "list", "a b"};
        std::shuffle(keys.begin(), keys.end(), random_);
        keys.resize(pick(keys.size() + 1));
        std::string out = "o";
        // The key before its value, in this order: the text table counts the key's text first.
        for (const std::string& key : keys) {
            out += writerKey(key);
            out += value(0);
        }
        return out + "g";
    }

private:
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    bool coin() { return pick(2) == 0; }

    std::string writerKey(const std::string& key) {
        for (std::size_t i = 0; i < table_.size(); ++i)
            if (table_[i] == key) return "R" + std::to_string(i);
        table_.push_back(key);
        std::string encoded;
        for (char c : key) encoded += c == ' ' ? std::string("%20") : std::string(1, c);
        return "y" + std::to_string(encoded.size()) + ":" + encoded;
    }

    std::string text(const std::string& s) {
        for (std::size_t i = 0; i < table_.size(); ++i)
            if (table_[i] == s && coin()) return "R" + std::to_string(i);
        table_.push_back(s);
        static const char* hex[] = {"0123456789ABCDEF", "0123456789abcdef"};
        std::string encoded;
        for (unsigned char c : s) {
            const bool plain = std::isalnum(c) != 0;
            if (c == ' ' && coin()) {
                encoded += '+';
            } else if (plain && !coin()) {
                encoded += static_cast<char>(c);
            } else {
                const char* digits = hex[pick(2)];
                encoded += '%';
                encoded += digits[c >> 4];
                encoded += digits[c & 15];
            }
        }
        return "y" + std::to_string(encoded.size()) + ":" + encoded;
    }

    std::string value(int depth) {
        static const char* texts[] = {"x", "game", "a b", "T\xC3\xA9", "1+1", "volume"};
        switch (pick(depth < 2 ? 9 : 6)) {
            case 0:
                return coin() ? "z" : "i" + std::to_string(static_cast<int>(pick(400)) - 100);
            case 1:
                return "d" + std::to_string(static_cast<int>(pick(300)) - 2);
            case 2:
                return coin() ? "d0.5" : "d-12.25";
            case 3:
                return coin() ? "t" : (coin() ? "f" : "n");
            case 4:
            case 5:
                return text(texts[pick(std::size(texts))]);
            case 6:
            case 7: {
                std::string out = "o";
                for (std::size_t n = pick(4); n > 0; --n) {
                    out += text(texts[pick(std::size(texts))]);
                    out += value(depth + 1);
                }
                return out + "g";
            }
            default: {
                std::string out = "a";
                for (std::size_t n = pick(5); n > 0; --n)
                    out += coin() ? (coin() ? "nn" : "u2") : value(depth + 1);
                return out + "h";
            }
        }
    }

    std::mt19937 random_;
    std::vector<std::string> table_;
};

// Generated texts, each written again unchanged and after one change: unchanged, the text comes
// back byte for byte; changed, it reads back to what the plain writer writes of the same data.
TEST(QvSaveSpelling, GeneratedTextsReadBackAsThePlainWriterWrites) {
    for (unsigned seed = 1; seed <= 500; ++seed) {
        OddSpeller speller(seed);
        const std::string text = speller.record();
        SCOPED_TRACE(text);
        EXPECT_EQ(rewrite(text, nullptr).spelt, text);
        std::mt19937 random(seed);
        const auto change = [&random](Dynamic& d) {
            const std::vector<std::string> names = d.fieldNames();
            const std::size_t which = names.empty() ? 0 : random() % names.size();
            switch (names.empty() ? 2 : random() % 4) {
                case 0:
                    d.asObject().remove(names[which]);
                    break;
                case 1:
                    d.setField(names[which], Dynamic("a b"));
                    break;
                case 2:
                    d.setField("new", Dynamic::object({{"x", 1.5}}));
                    break;
                default: {
                    Dynamic moved = d.field(names[which]);
                    d.asObject().remove(names[which]);
                    d.setField(names[which], moved);
                }
            }
        };
        const Rewritten out = rewrite(text, change);
        EXPECT_EQ(readAndWrite(out.spelt), out.plain);
    }
}

}  // namespace
