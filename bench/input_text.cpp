/*
 * Times three costs of text fields: rebuilding the picture of a wrapped text, typing into a
 * focused input field, and finding the character under a point. Each benchmark first calls
 * setTile, which changes global rendering flags and does not put them back, then makes its fields
 * from the filler text of letters. The input fields are tied to a manager made by the benchmark,
 * which passes typing on to the focused field and is destroyed after the fields.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kit/text/TextField.h"
#include "quorvane/QvG.h"
#include "quorvane/system/frontEnds/AssetFrontEnd.h"
#include "quorvane/text/QvInputText.h"
#include "quorvane/text/QvInputTextManager.h"
#include "quorvane/text/QvText.h"

namespace {

using quorvane::QvG;
using quorvane::text::QvInputText;
using quorvane::text::QvInputTextManager;
using quorvane::text::QvText;
using quorvane::text::QvTextBorderStyle;
using quorvane::text::TypingAction;

// Tile rendering, and font names taken as they are: the benchmark has no asset library to ask.
void setTile() {
    QvG::renderBlit = false;
    QvG::renderTile = true;
    QvG::assets->exists = {};
}

// Repeats nine words until there is enough text, then cuts it to exactly count characters, if need
// be inside a word: letters(12) gives "the parcel g".
std::string letters(std::size_t count) {
    std::string s;
    const char* words[] = {"the ", "parcel ", "goes ", "to ", "the ", "baker ", "by ", "the ", "bridge "};
    for (int i = 0; s.size() < count; ++i) s += words[i % 9];
    return s.substr(0, count);
}

// A 200-character text in a 160-pixel wrapped field, rebuilt after each change of its text.
void rebuild(benchmark::State& state, bool outline) {
    setTile();
    auto text = QvText::make(0, 0, 160, letters(200), 8);
    if (outline) text->setBorderStyle(QvTextBorderStyle::OUTLINE, static_cast<int>(0xFF000000u), 2);
    const std::string a = letters(200);
    std::string b = a;
    b[0] = 'T';
    bool flip = false;
    for (auto _ : state) {
        // The two texts differ only in the case of their first letter, so each call brings a real
        // change while length and wrapping stay nearly the same.
        text->set_text((flip = !flip) ? b : a);
        text->regenGraphic();
        benchmark::DoNotOptimize(text->graphic);
    }
    text->destroy();
}

void BM_TextRebuildPlain(benchmark::State& state) { rebuild(state, false); }
void BM_TextRebuildOutline2(benchmark::State& state) { rebuild(state, true); }
BENCHMARK(BM_TextRebuildPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextRebuildOutline2)->Unit(benchmark::kMicrosecond);

// 1,000 characters typed one at a time into a focused single-line field, with a frame's rebuild
// after each.
void BM_TypeThousandCharacters(benchmark::State& state) {
    setTile();
    auto manager = std::make_shared<QvInputTextManager>();
    const std::string typed = letters(1000);
    for (auto _ : state) {
        // A new field for each iteration, so typing starts from an empty text. Making and
        // destroying it is therefore part of the measured time.
        auto field = QvInputText::make(0, 0, 200, "", 8, static_cast<int>(0xFF000000u), 0, true, manager);
        // Focus has to come before the typing, since the actions go to the manager and not to the
        // field itself.
        field->startFocus();
        for (char c : typed) {
            manager->dispatchTypingAction(TypingAction::ADD_TEXT{std::string(1, c)});
            field->regenGraphic();
        }
        benchmark::DoNotOptimize(field->text.size());
        field->destroy();
    }
    manager->destroy();
}
BENCHMARK(BM_TypeThousandCharacters)->Unit(benchmark::kMillisecond);

// The caret index under points spread over a 50-line text.
void BM_CharAtPositionFiftyLines(benchmark::State& state) {
    setTile();
    auto manager = std::make_shared<QvInputTextManager>();
    std::string text;
    // Fifty lines of 40 characters joined by 49 line breaks, 2,049 characters in all.
    for (int i = 0; i < 50; ++i) text += letters(40) + (i < 49 ? "\n" : "");
    auto field = QvInputText::make(0, 0, 300, "", 8, static_cast<int>(0xFF000000u), 0, true, manager);
    field->set_multiline(true);
    field->set_text(text);
    field->regenGraphic();
    // Read after the rebuild, when the lines are laid out; the loop uses it as a divisor, so it
    // must be at least 1.
    const double height = field->textField->get_textHeight();
    int i = 0;
    for (auto _ : state) {
        // Steps of 37 and 53 scatter the points over the text instead of walking along one line.
        // Since 37 and 300 share no factor, x takes all 300 values before it repeats; for i = 10
        // it is 70.
        const double x = (i * 37) % 300;
        const double y = (i * 53) % static_cast<int>(height);
        benchmark::DoNotOptimize(field->getCharAtPosition(x, y));
        ++i;
    }
    field->destroy();
    manager->destroy();
}
BENCHMARK(BM_CharAtPositionFiftyLines)->Unit(benchmark::kMicrosecond);

}  // namespace
