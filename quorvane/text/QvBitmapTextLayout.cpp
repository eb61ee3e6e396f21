// Line breaking, measuring, frame size and glyph lists of bitmap text.
#include <algorithm>

#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/text/QvBitmapText.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Regex.h"
#include "runtime/Utf8.h"

namespace quorvane::text {

namespace {

// Accepts the space and codes 9 to 13, so tab, line feed and carriage return count, but a no-break
// space does not.
bool isTrimSpace(char32_t c) { return c == 32 || (c >= 9 && c <= 13); }

// A string made only of spaces comes back empty; updateText still stores it, so the row keeps its
// height.
std::u32string trimRight(std::u32string s) {
    while (!s.empty() && isTrimSpace(s.back())) s.pop_back();
    return s;
}

// Only ASCII letters change: 'a' (97) becomes 'A' (65), while an accented letter passes through as
// it is. One code gives one code, so positions in the text stay the same.
char32_t upper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

}  // namespace

// Looks at the first character alone. That is enough for words from splitLineIntoWords, which
// either consist of space characters or contain none. An empty word is not a space word.
bool QvBitmapText::isSpaceWord(const std::string& word) {
    return !word.empty() && (word[0] == ' ' || word[0] == '\t');
}

std::string QvBitmapText::trimStart(const std::string& s) { return startSpaces().replace(s, ""); }
std::string QvBitmapText::trimEnd(const std::string& s) { return endSpaces().replace(s, ""); }

// These ranges are the Unicode blocks of combining marks. The acute accent at 0301 is one, but the
// ready-made letter é at 00E9 is not.
bool QvBitmapText::isUnicodeComboMark(int code) {
    return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
           (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF) ||
           (code >= 0xFE20 && code <= 0xFE2F);
}

// The width of a space is a parameter, so that addLineData can pass a stretched one for justified
// text; tabs stretch with it. With a width of 5 and four spaces to a tab, a tab advances 20.
int QvBitmapText::getCharAdvance(int code, int spaceWidth) const {
    if (code == graphics::frames::QvBitmapFont::TAB_CODE) return runtime::wrapMul(spaceWidth, numSpacesInTab);
    if (code == graphics::frames::QvBitmapFont::SPACE_CODE) return spaceWidth;
    const int advance = font ? font->getCharAdvance(code) : 0;
    // The sign is flipped for a combining mark: a font advance of 3 adds -3 to the running width.
    return isUnicodeComboMark(code) ? runtime::wrapNeg(advance) : advance;
}

int QvBitmapText::getCharWidth(const std::string& s) const {
    const auto code = runtime::utf8::codeAt(s, 0);
    return getCharAdvance(code ? static_cast<int>(*code) : 0, font ? font->spaceWidth : 0);
}

// Letter spacing counts only between characters. Three characters of advance 5 with a spacing of 2
// give 15 + 4 = 19; the spacing after the word is left to the caller.
int QvBitmapText::getWordWidth(const std::u32string& word) const {
    const int spaceWidth = font ? font->spaceWidth : 0;
    int width = 0;
    for (char32_t c : word) width = runtime::wrapAdd(width, getCharAdvance(static_cast<int>(c), spaceWidth));
    return runtime::wrapAdd(width, runtime::wrapMul(letterSpacing, static_cast<int>(word.size()) - 1));
}

int QvBitmapText::getWordWidth(const std::string& word) const {
    return getWordWidth(runtime::utf8::decode(word));
}

// Decoding comes first so that the breaking code can index and cut whole characters instead of
// UTF-8 bytes.
std::u32string QvBitmapText::upperCased(const std::string& s) const {
    std::u32string codes = runtime::utf8::decode(s);
    if (autoUpperCase) std::transform(codes.begin(), codes.end(), codes.begin(), upper);
    return codes;
}

// Splits at line feeds first, then fits each line to the field. updateText and getRenderedText
// both go through here, so they agree on where rows break.
std::vector<std::u32string> QvBitmapText::breakLines(const std::string& s) const {
    const std::u32string codes = upperCased(s);
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = codes.find(U'\n', start);
        // The piece is pushed before the end is tested, so the text after the last line feed
        // counts even when empty: "a\n" gives "a" and "", and an empty string gives one empty
        // line.
        lines.push_back(
            codes.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start));
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    // An auto-sized field takes its width from the text, so there is no limit to fit. NONE has to
    // go to cutLines, because autoWrap throws on it.
    if (!autoSize) {
        if (wrap == Wrap::NONE)
            cutLines(lines);
        else
            lines = autoWrap(lines);
    }
    return lines;
}

void QvBitmapText::updateText() {
    std::vector<std::u32string> lines = breakLines(text.value_or(""));
    // Applied after wrapping, so a single-line field keeps the first wrapped row and not the whole
    // first paragraph.
    if (!multiLine && lines.size() > 1) lines.resize(1);
    _lines.clear();
    for (auto& line : lines) _lines.push_back(runtime::utf8::encode(trimRight(std::move(line))));
    pendingTextBitmapChange = true;
}

// Returns the rows as breakLines made them: unlike updateText, it neither trims the right ends nor
// limits the result to one row.
std::string QvBitmapText::getRenderedText(const std::string& s) const {
    const std::vector<std::u32string> lines = breakLines(s);
    std::u32string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined.push_back(U'\n');
        joined += lines[i];
    }
    return runtime::utf8::encode(joined);
}

// Shortens each line in place to the characters that fit and never adds rows. With a field of 20,
// a padding of 2, advances of 5, a letter spacing of 1 and no start offset, the limit is 16; the
// widths run 6, 12, 18, so two characters stay.
std::vector<std::u32string>& QvBitmapText::cutLines(std::vector<std::u32string>& lines) const {
    const int maxWidth = runtime::wrapSub(_fieldWidth, runtime::wrapMul(2, padding));
    const int spaceWidth = font ? font->spaceWidth : 0;
    for (auto& line : lines) {
        int width = font ? font->minOffsetX : 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            width = runtime::wrapAdd(
                width, runtime::wrapAdd(getCharAdvance(int(line[i]), spaceWidth), letterSpacing));
            if (width > maxWidth) {
                line.resize(i);
                break;
            }
        }
    }
    return lines;
}

// Wraps each line on its own, so a row never joins text from two lines. An empty line has no words
// and adds no row.
std::vector<std::u32string> QvBitmapText::autoWrap(const std::vector<std::u32string>& lines) const {
    std::vector<std::u32string> output;
    for (const auto& line : lines) {
        switch (wrap.kind()) {
            case Wrap::Kind::NONE:
                throw runtime::Error("autoWrap called with wrap:NONE");
            case Wrap::Kind::CHAR: {
                const auto words = splitLineIntoWords(line);
                if (!words.empty()) wrapLineByCharacter(words, output);
                break;
            }
            case Wrap::Kind::WORD:
                wrapLineByWord(line, output, wrap.conditions());
                break;
        }
    }
    return output;
}

// Cuts a line into runs of spaces and runs of other characters, with a possible break after each
// hyphen: "ab  c-d" gives "ab", "  ", "c-", "d". Nothing is lost, so joining the words gives the
// line back.
std::vector<std::u32string> QvBitmapText::splitLineIntoWords(const std::u32string& line) {
    std::vector<std::u32string> words;
    std::u32string word;
    bool spaces = false;
    for (char32_t c : line) {
        if (isSpaceChar(int(c))) {
            if (!spaces && !word.empty()) {
                words.push_back(word);
                word.clear();
            }
            word.push_back(c);
            spaces = true;
        } else if (c == U'-') {
            // A hyphen after spaces becomes a word of its own, which keeps the space run pure for
            // isSpaceWord. Otherwise it ends the word it follows, so a row can break behind it.
            if (spaces) {
                words.push_back(word);
                words.push_back(U"-");
            } else {
                word.push_back(c);
                words.push_back(word);
            }
            word.clear();
            spaces = false;
        } else {
            if (spaces) {
                words.push_back(word);
                word.clear();
            }
            word.push_back(c);
            spaces = false;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Fills rows character by character; the word borders matter only for dropping spaces at a break.
// With a limit of 17, advances of 5, a spacing of 1 and no start offset, the third character ends
// at 12 + 5 = 17 and still fits, and the fourth starts a row.
void QvBitmapText::wrapLineByCharacter(const std::vector<std::u32string>& words,
                                       std::vector<std::u32string>& output) const {
    if (words.empty()) return;
    const int maxWidth = runtime::wrapSub(_fieldWidth, runtime::wrapMul(2, padding));
    const int start = font ? font->minOffsetX : 0;
    const int spaceWidth = font ? font->spaceWidth : 0;
    std::u32string line;
    int width = start;
    for (const auto& word : words) {
        for (char32_t c : word) {
            const int advance = getCharAdvance(int(c), spaceWidth);
            width = runtime::wrapAdd(width, advance);
            if (width > maxWidth) {
                if (isSpaceWord(word)) {
                    // The spaces at a break are dropped.
                    output.push_back(line);
                    line.clear();
                    width = start;
                    // Leaves only the loop over this word: the rest of the space run is skipped,
                    // while those of its spaces that already fitted stay in the pushed row.
                    break;
                }
                // A character wider than the field finds the row empty and gets a row to itself,
                // without a blank row before it.
                if (!line.empty()) output.push_back(line);
                line.assign(1, c);
                width = runtime::wrapAdd(runtime::wrapAdd(start, advance), letterSpacing);
            } else {
                line.push_back(c);
                width = runtime::wrapAdd(width, letterSpacing);
            }
        }
    }
    if (!line.empty()) output.push_back(line);
}

// Fills rows word by word. The current text and its width are kept together by the three helpers
// below, and the conditions decide whether a word that does not fit is split or moved down whole.
void QvBitmapText::wrapLineByWord(const std::u32string& line, std::vector<std::u32string>& output,
                                  const WordSplitConditions& conditions) const {
    const std::vector<std::u32string> words = splitLineIntoWords(line);
    if (words.empty()) return;
    const int maxWidth = runtime::wrapSub(_fieldWidth, runtime::wrapMul(2, padding));
    const int start = font ? font->minOffsetX : 0;
    std::u32string current;
    int width = start;

    // The word width leaves out the spacing after its last character, so it is added here as the
    // gap before the next word.
    auto append = [&](const std::u32string& word, int wordWidth) {
        current += word;
        width = runtime::wrapAdd(width, runtime::wrapAdd(wordWidth, letterSpacing));
    };
    auto close = [&] {
        if (!current.empty())
            output.push_back(runtime::utf8::decode(trimEnd(runtime::utf8::encode(current))));
        current.clear();
        width = start;
    };
    // Wraps the open row and the word together by character, so the word first uses up the room
    // left in the row. The last piece stays open for the words that follow.
    auto split = [&](const std::u32string& word) {
        std::vector<std::u32string> pieces;
        wrapLineByCharacter({current, word}, pieces);
        if (pieces.empty()) {
            current.clear();
            width = start;
            return;
        }
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i) output.push_back(pieces[i]);
        current = pieces.back();
        width = runtime::wrapAdd(start, getWordWidth(current));
    };

    // Example with a limit of 30, a spacing of 1 and no start offset: "ab" (10) and a space (4)
    // bring the width to 16. "cdef" (16) would end at 32, so unless it is split, "ab" is closed
    // and "cdef" opens the next row with a width of 17.
    for (const auto& word : words) {
        const int wordWidth = getWordWidth(word);
        if (runtime::wrapAdd(width, wordWidth) <= maxWidth) {
            append(word, wordWidth);
            continue;
        }
        // Spaces that do not fit end the row and are dropped, so the next row does not begin with
        // them.
        if (isSpaceWord(word)) {
            close();
            continue;
        }
        bool splitWord = false;
        switch (conditions.kind()) {
            case WordSplitConditions::Kind::NEVER:
                break;
            case WordSplitConditions::Kind::LINE_WIDTH:
                // Splits only a word too wide for a row of its own; a narrower one moves down
                // whole.
                splitWord = runtime::wrapAdd(start, wordWidth) > maxWidth;
                break;
            case WordSplitConditions::Kind::LENGTH:
                // Counts characters, including a hyphen attached to the word.
                splitWord = static_cast<double>(word.size()) >= conditions.minimum();
                break;
            case WordSplitConditions::Kind::WIDTH:
                splitWord = wordWidth >= conditions.minimum();
                break;
        }
        if (splitWord) {
            split(word);
        } else {
            close();
            append(word, wordWidth);
        }
        // A word moved down whole can still be wider than the field. Closing at once gives it its
        // own row, and the next word starts a new one.
        if (width > maxWidth) close();
    }
    // The last row is not run through trimEnd; updateText trims it later, but getRenderedText
    // shows its trailing spaces.
    if (!current.empty()) output.push_back(current);
}

// ---- measuring

int QvBitmapText::getStringWidth(const std::u32string& s) const {
    if (!font) return 0;
    double width = font->minOffsetX;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int code = static_cast<int>(s[i]);
        if (code == graphics::frames::QvBitmapFont::SPACE_CODE) {
            width += font->spaceWidth;
        } else if (code == graphics::frames::QvBitmapFont::TAB_CODE) {
            width += static_cast<double>(font->spaceWidth) * numSpacesInTab;
        } else if (const auto glyph = font->getCharFrame(code)) {
            // The last glyph ends at its picture's edge, not at its advance.
            if (i + 1 == s.size())
                width += std::trunc(glyph->sourceSize ? glyph->sourceSize->x : 0);
            else
                width += font->getCharAdvance(code);
        }
        width += letterSpacing;
    }
    // The loop adds spacing after each character, so the last one is taken off: three characters
    // with a spacing of 2 have 4 in all.
    if (!s.empty()) width -= letterSpacing;
    return runtime::toInt(width);
}

int QvBitmapText::getStringWidth(const std::string& s) const {
    return getStringWidth(runtime::utf8::decode(s));
}

// An index outside the stored lines gives 0 instead of an error.
int QvBitmapText::getLineWidth(int lineIndex) const {
    if (lineIndex < 0 || static_cast<std::size_t>(lineIndex) >= _lines.size()) return 0;
    return getStringWidth(_lines[static_cast<std::size_t>(lineIndex)]);
}

// A tab counts as numSpacesInTab spaces, matching getCharAdvance, so justified text shares its
// extra room correctly between spaces and tabs.
int QvBitmapText::countSpaces(const std::u32string& s) const {
    int count = 0;
    for (char32_t c : s) {
        if (c == U' ')
            count = runtime::wrapAdd(count, 1);
        else if (c == U'\t')
            count = runtime::wrapAdd(count, numSpacesInTab);
    }
    return count;
}

// Pending changes are applied first, because they can replace the lines. The call also rebuilds
// _linesWidth, one entry for each line.
int QvBitmapText::get_textWidth() {
    checkPendingChanges(true);
    _linesWidth.clear();
    int widest = 0;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        _linesWidth.push_back(getLineWidth(static_cast<int>(i)));
        // Starts from the first line and not from 0, so a negative width, possible with negative
        // spacing, is kept.
        widest = i == 0 ? _linesWidth.back() : std::max(widest, _linesWidth.back());
    }
    return widest;
}

// Line spacing lies only between lines: three lines of height 10 with a spacing of 2 give 3 * 12 -
// 2 = 34.
int QvBitmapText::get_textHeight() {
    checkPendingChanges(true);
    const int lines = static_cast<int>(_lines.size());
    return runtime::wrapSub(runtime::wrapMul(runtime::wrapAdd(get_lineHeight(), lineSpacing), lines),
                            lineSpacing);
}

// Padding is added to the measured width only with autoSize; a fixed field width already includes
// it. The height follows the text in both cases.
void QvBitmapText::computeTextSize() {
    const int width =
        autoSize ? runtime::wrapAdd(get_textWidth(), runtime::wrapMul(2, padding)) : _fieldWidth;
    const int height = runtime::wrapAdd(get_textHeight(), runtime::wrapMul(2, padding));
    // A frame below one pixel (no lines with a wide line spacing, a negative field) is one pixel.
    frameWidth = std::max(1, width);
    frameHeight = std::max(1, height);
}

// Fits the bounds to the scaled frame. At scale 2 a frame 100 wide gives a width of 200 and an
// offset of -50; the absolute value keeps the size positive for a mirrored scale.
void QvBitmapText::autoAdjustBounds() {
    const double newWidth = std::abs(scale->x) * frameWidth;
    const double newHeight = std::abs(scale->y) * frameHeight;
    set_width(newWidth);
    set_height(newHeight);
    offset->set(-0.5 * (newWidth - frameWidth), -0.5 * (newHeight - frameHeight));
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
}

int QvBitmapText::getCharPairAdvance(int code, int nextCode, int spaceWidth) const {
    return runtime::wrapAdd(getCharAdvance(code, spaceWidth), font ? font->getKerning(code, nextCode) : 0);
}

void QvBitmapText::addLineData(const std::string& line, int startX, int startY, CharList& data) {
    // Called before the font test because it also applies pending changes; the result is the width
    // that justified lines are stretched to.
    const int widest = get_textWidth();
    if (!font) return;
    const std::u32string codes = runtime::utf8::decode(line);
    int spaceWidth = font->spaceWidth;
    // Spreads the missing width over the spaces. With a widest line of 100, this line at 88 and
    // four spaces of 5, each space becomes (12 + 20) / 4 = 8. A line without spaces keeps the
    // font's width, which also avoids dividing by zero.
    if (alignment == QvTextAlign::JUSTIFY) {
        const int spaces = countSpaces(codes);
        if (spaces != 0)
            spaceWidth = runtime::toInt((static_cast<double>(widest) - getStringWidth(codes) +
                                         static_cast<double>(spaces) * font->spaceWidth) /
                                        spaces);
    }
    double penX = startX;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int code = static_cast<int>(codes[i]);
        const bool space = isSpaceChar(code);
        if (!space) {
            // Skipped before the pen moves, so a character the font lacks leaves no gap.
            if (!font->charExists(code)) continue;
            data.push(code, penX, startY);
        }
        // The advance includes the kerning with the next character, so the last one has no step to
        // make.
        if (i + 1 < codes.size())
            penX += runtime::wrapAdd(getCharPairAdvance(code, static_cast<int>(codes[i + 1]), spaceWidth),
                                     letterSpacing);
    }
}

}  // namespace quorvane::text
