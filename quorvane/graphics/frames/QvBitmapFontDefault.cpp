// The engine's built-in pixel font: glyph records painted into a sheet on first use.
#include "kit/display/BitmapData.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/graphics/frames/QvImageFrame.h"
#include "quorvane/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"
#include "runtime/Resources.h"

namespace quorvane::graphics::frames {

namespace {
constexpr const char* DATA_RESOURCE = "quorvane/fonts/default_font_data.txt";
// Cells are 7 pixels apart, so the width holds 100 of them.
constexpr int SHEET_WIDTH = 700;
constexpr int SHEET_HEIGHT = 9;
// Fills the sheet before painting; what stays grey is the separator that fromXNA reads at (0, 0).
constexpr std::uint32_t SHEET_GREY = 0xFF888888;

// Anything but a decimal digit counts as 0, which gives a glyph without pixels.
int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }
}  // namespace

const std::string& QvBitmapFont::DEFAULT_FONT_DATA() {
    static const std::string data = [] {
        // If the resource is missing, the throw leaves the static unset, so the next call tries
        // again.
        auto text = runtime::Resources::findText(DATA_RESOURCE);
        if (!text) throw runtime::Error(std::string("Missing resource ") + DATA_RESOURCE);
        return *text;
    }();
    return data;
}

QvBitmapFont::Ptr QvBitmapFont::getDefaultFont() {
    if (auto cached = QvG::bitmap->get(DEFAULT_FONT_KEY)) {
        auto image = cached->get_imageFrame();
        // A cached sheet without its font is not enough; the sheet is then painted anew.
        if (Ptr found = image ? findFont(image->get_frame()) : nullptr) return found;
    }

    auto sheet = std::make_shared<kit::display::BitmapData>(SHEET_WIDTH, SHEET_HEIGHT, true, SHEET_GREY);
    const auto graphic = QvG::bitmap->add(sheet, false, DEFAULT_FONT_KEY);
    const std::string& data = DEFAULT_FONT_DATA();
    const std::size_t length = data.size();
    std::string letters;
    sheet->lock();
    // Records are walked by the data's own widths and heights; a record cut short by the end of the
    // data paints what is there.
    for (std::size_t i = 0, k = 0; i < length; ++k) {
        letters.push_back(data[i]);
        const int width = i + 1 < length ? digit(data[i + 1]) : 0;
        const int height = i + 2 < length ? digit(data[i + 2]) : 0;
        // Now i is on the height digit and each pixel steps forward before reading. A 2 by 3
        // record at 0 goes from 2 to 8, and the next one starts at 9.
        i += 2;
        for (int r = 1; r <= height; ++r) {
            for (int c = 0; c < width; ++c) {
                ++i;
                const bool set = i < length && data[i] == '1';
                // Record 2 starts at x = 15. Unset pixels become 0, not grey, or fromXNA would
                // take them for separators.
                sheet->setPixel32(static_cast<int>(1 + 7 * k) + c, r, set ? 0xFFFFFFFFu : 0u);
            }
        }
        ++i;
    }
    sheet->unlock();
    return fromXNA(graphic, letters, 0);
}

}  // namespace quorvane::graphics::frames
