#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kit/text/Font.h"
#include "kit/text/TextField.h"
#include "runtime/Trace.h"

namespace kit::text {

// The fixture font: DejaVu Sans Mono, 2048 units a em, every advance 1233 units, ascender 1901,
// descender 483. At size 20 HarfBuzz gives an advance of 771/64 pixels; ascent 19, descent 5.
inline const char* kTestFamily = "DejaVu Sans Mono";
inline constexpr double kAdvance20 = 771.0 / 64.0;

inline std::string testFontPath() { return std::string(QV_TEST_DATA) + "/fonts/DejaVuSansMono.ttf"; }

inline std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void registerTestFont() {
    static std::shared_ptr<Font> font = [] {
        auto f = Font::fromFile(testFontPath());
        Font::registerFont(f);
        return f;
    }();
}

// A field in the fixture font at size 20, black, with embedded fonts.
inline std::unique_ptr<TextField> testField(const std::string& text, double width = 100,
                                            double height = 100) {
    registerTestFont();
    auto f = std::make_unique<TextField>();
    f->set_embedFonts(true);
    f->set_defaultTextFormat(TextFormat(kTestFamily, 20, 0x000000));
    f->set_width(width);
    f->set_height(height);
    f->set_text(text);
    return f;
}

// Collects trace messages while it lives.
struct TraceCapture {
    std::vector<std::string> lines;
    TraceCapture() {
        runtime::setTraceSink([this](const char*, int, std::string_view m) { lines.emplace_back(m); });
    }
    ~TraceCapture() { runtime::setTraceSink(nullptr); }
};

}  // namespace kit::text
