/*
 * Judges how well a bitmap text stands out in a frame read back from the window. The font sheet,
 * not the frame, decides which game pixels belong to the glyphs, so ink is found even where its
 * colour equals the ground. The frame then gives the colours of that ink, of the ring touching it
 * and of the halo beyond. Ink must be complete before the ring is taken, and the ring before the
 * halo, because each pass skips what the earlier ones marked.
 */
#include "Legibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "GameDriver.h"
#include "kit/display/BitmapData.h"
#include "quorvane/QvCamera.h"
#include "quorvane/QvG.h"
#include "quorvane/graphics/QvGraphic.h"
#include "quorvane/graphics/frames/QvBitmapFont.h"
#include "quorvane/graphics/frames/QvFrame.h"
#include "quorvane/math/QvPoint.h"
#include "quorvane/math/QvRect.h"
#include "quorvane/text/QvBitmapText.h"

namespace game::testbed {

namespace {

constexpr int W = 240, H = 160;

// The two branches are the sRGB curve: channel 10 is 0.0392 and is divided by 12.92, while 11 is
// 0.0431 and takes the power.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::string hex(std::uint32_t argb) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", argb & 0xFFFFFFu);
    return text;
}

}  // namespace

double luminance(std::uint32_t argb) {
    return 0.2126 * linear((argb >> 16) & 0xFF) + 0.7152 * linear((argb >> 8) & 0xFF) +
           0.0722 * linear(argb & 0xFF);
}

Legibility legibility(const kit::display::BitmapData& frame, quorvane::text::QvBitmapText& text) {
    Legibility out;
    // Has to come before font and textDrawData are read, so that a change still pending on the
    // text is laid out first.
    text.checkPendingChanges(true);
    const auto& font = text.font;
    if (!font || !text.textDrawData) return out;
    quorvane::QvCamera* camera = quorvane::QvG::camera.get();
    quorvane::math::QvPoint* at = text.getScreenPosition(quorvane::math::QvPoint::get(), camera);
    // The coordinates are copied out because the point goes back to its pool on the next line.
    double sx = at->x - text.offset->x, sy = at->y - text.offset->y;
    at->put();
    // Halves round up on both sides of zero: -2.5 becomes -2, where std::round would give -3.
    if (text.isPixelPerfectRender(camera)) sx = std::floor(sx + 0.5), sy = std::floor(sy + 0.5);

    // The glyphs' ink on the screen, from the font's own sheet.
    auto onScreen = [](int x, int y) { return x >= 0 && y >= 0 && x < W && y < H; };
    // One cell per game pixel, row by row at y * W + x. Checking it before adding to the list
    // keeps a pixel shared by overlapping glyphs from weighing twice in the average.
    std::vector<char> ink(W * H, 0);
    std::vector<std::pair<int, int>> inked;
    if (!font->parent || !font->parent->bitmap) return out;
    const auto& sheet = *font->parent->bitmap;
    quorvane::text::_QvBitmapText::CharList::forEach(*text.textDrawData, [&](int code, double gx, double gy) {
        const auto glyph = font->getCharFrame(code);
        if (!glyph || !glyph->frame) return;
        const int fx = static_cast<int>(glyph->frame->x), fy = static_cast<int>(glyph->frame->y);
        const int ox = static_cast<int>(std::lround(sx + gx + (glyph->offset ? glyph->offset->x : 0)));
        const int oy = static_cast<int>(std::lround(sy + gy + (glyph->offset ? glyph->offset->y : 0)));
        // Any alpha above zero counts as ink. The onScreen test must precede the mask lookup,
        // which would otherwise index outside the vector.
        for (int j = 0; j < static_cast<int>(glyph->frame->height); ++j)
            for (int i = 0; i < static_cast<int>(glyph->frame->width); ++i)
                if ((sheet.getPixel32(fx + i, fy + j) >> 24) != 0 && onScreen(ox + i, oy + j) &&
                    !ink[(oy + j) * W + ox + i]) {
                    ink[(oy + j) * W + ox + i] = 1;
                    inked.push_back({ox + i, oy + j});
                }
    });
    // Samples inside the scaled block, not at its edge: at a scale of 4, game pixel 10 is read at
    // 42, within 40 to 43.
    auto pixel = [&](int x, int y) { return frame.getPixel32(x * SCALE + SCALE / 2, y * SCALE + SCALE / 2); };

    double inkMin = std::numeric_limits<double>::infinity(), inkMax = -1, inkSum = 0;
    std::uint32_t inkDark = 0, inkLight = 0;
    // Bounds start inside out so the first pixel sets all four; with no ink they stay that way and
    // mean nothing.
    out.left = W, out.top = H, out.right = -1, out.bottom = -1;
    for (const auto& [x, y] : inked) {
        const std::uint32_t p = pixel(x, y);
        const double l = luminance(p);
        if (l < inkMin) inkMin = l, inkDark = p;
        if (l > inkMax) inkMax = l, inkLight = p;
        inkSum += l;
        out.left = std::min(out.left, x), out.right = std::max(out.right, x);
        out.top = std::min(out.top, y), out.bottom = std::max(out.bottom, y);
    }
    if (inked.empty()) return out;
    out.drawn = true;

    double ringMin = std::numeric_limits<double>::infinity(), ringMax = -1, ringSum = 0;
    std::uint32_t ringDark = 0, ringLight = 0;
    int ringCount = 0;
    std::vector<char> seen(W * H, 0);
    for (const auto& [x, y] : inked)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int rx = x + dx, ry = y + dy;
                if (!onScreen(rx, ry) || ink[ry * W + rx] || seen[ry * W + rx]) continue;
                seen[ry * W + rx] = 1;
                const std::uint32_t p = pixel(rx, ry);
                const double l = luminance(p);
                if (l < ringMin) ringMin = l, ringDark = p;
                if (l > ringMax) ringMax = l, ringLight = p;
                ringSum += l;
                ++ringCount;
            }
    // Without a ring there is nothing to compare or divide by: drawn is true, but contrast stays 0
    // and describe empty.
    if (ringCount == 0) return out;
    // Averages decide which side is lighter, so a few stray pixels cannot flip it.
    const bool lightText = inkSum / static_cast<double>(inked.size()) > ringSum / ringCount;
    const std::uint32_t a = lightText ? inkDark : ringDark;
    const std::uint32_t b = lightText ? ringLight : inkLight;
    // White on black gives 1.05 / 0.05 = 21. The result drops below 1 when the ranges overlap:
    // light ink down to 0.2 beside a ring up to 0.5 gives 0.25 / 0.55, about 0.45.
    out.contrast = lightText ? (inkMin + 0.05) / (ringMax + 0.05) : (ringMin + 0.05) / (inkMax + 0.05);
    // One step farther out, straight up, down, left or right, past an outline: what the word as a
    // whole stands on.
    double haloMin = std::numeric_limits<double>::infinity(), haloMax = -1;
    for (const auto& [x, y] : inked)
        for (const auto& [dx, dy] : {std::pair{2, 0}, std::pair{-2, 0}, std::pair{0, 2}, std::pair{0, -2}}) {
            const int hx = x + dx, hy = y + dy;
            if (!onScreen(hx, hy) || ink[hy * W + hx] || seen[hy * W + hx]) continue;
            // Any nonzero mark makes later visits skip the pixel.
            seen[hy * W + hx] = 2;
            const double l = luminance(pixel(hx, hy));
            haloMin = std::min(haloMin, l), haloMax = std::max(haloMax, l);
        }
    // A haloMax still at -1 means no halo pixel was found. White text outlined in black on white
    // has contrast 21 but halo 1.
    if (haloMax >= 0)
        out.halo = lightText ? (inkMin + 0.05) / (haloMax + 0.05) : (haloMin + 0.05) / (inkMax + 0.05);
    char where[64];
    std::snprintf(where, sizeof where, " at (%d, %d)-(%d, %d): ", out.left, out.top, out.right, out.bottom);
    out.describe = "\"" + text.text.value_or("") + "\"" + where + (lightText ? "glyph " : "ground ") +
                   hex(a) + " against " + (lightText ? "ground " : "glyph ") + hex(b);
    return out;
}

}  // namespace game::testbed
