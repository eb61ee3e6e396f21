/*
 * Checks how bitmaps store, copy, blend and draw pixels, on pictures of a few pixels whose results
 * can be worked out by hand. Colours are written 0xAARRGGBB with straight colour, not multiplied
 * by alpha. The expected values are exact, so a change of one step in the rounding fails a test.
 * Half red over opaque blue must give 0xFF80007F in PixelOps::over, in a merging copyPixels and in
 * a plain draw, which ties the three paths together. Each test builds its own bitmaps; only the
 * resources registered near the end outlive their test.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <numbers>

#include "kit/display/BitmapData.h"
#include "kit/display/BitmapDataChannel.h"
#include "kit/display/PixelOps.h"
#include "kit/errors/ArgumentError.h"
#include "runtime/Error.h"
#include "runtime/Resources.h"

using kit::display::BitmapData;
using kit::display::BlendMode;
using kit::display::PixelOps;
using kit::geom::ColorTransform;
using kit::geom::Matrix;
using kit::geom::Point;
using kit::geom::Rectangle;

namespace {

TEST(BitmapData, ConstructionAndStoredValues) {
    struct Case {
        bool transparent;
        std::uint32_t fill, read;
    };
    const Case cases[] = {
        {true, 0x80FF8040u, 0x80FF8040u},  // straight colour reads back exactly
        {true, 0x01FFFFFFu, 0x01FFFFFFu},  // even at alpha 1
        {true, 0x00FF8040u, 0x00000000u},  // alpha 0 has no colour
        {true, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {false, 0x00FF8040u, 0xFFFF8040u},  // an opaque bitmap keeps alpha 0xFF
        {false, 0x7F123456u, 0xFF123456u},
    };
    for (const auto& c : cases) {
        BitmapData b(3, 2, c.transparent, c.fill);
        EXPECT_EQ(b.getPixel32(2, 1), c.read) << std::hex << c.fill;
        // The same colour goes in by the constructor's fill and by setPixel32, so both ways of
        // storing must treat alpha alike.
        b.setPixel32(0, 0, c.fill);
        EXPECT_EQ(b.getPixel32(0, 0), c.read) << std::hex << c.fill;
    }
    // A size of zero is allowed and reads as clear everywhere, while a negative one throws.
    BitmapData empty(0, 0);
    EXPECT_EQ(empty.getPixel32(0, 0), 0u);
    EXPECT_THROW(BitmapData(-1, 4), kit::errors::ArgumentError);
}

TEST(BitmapData, SinglePixelsOutsideAndTwentyFourBit) {
    BitmapData b(2, 2, true, 0x80102030);
    EXPECT_EQ(b.getPixel32(-1, 0), 0u);
    EXPECT_EQ(b.getPixel32(2, 0), 0u);
    b.setPixel32(5, 5, 0xFFFFFFFF);  // ignored
    b.setPixel(1, 1, 0xABCDEF);      // keeps the alpha
    EXPECT_EQ(b.getPixel32(1, 1), 0x80ABCDEFu);
    EXPECT_EQ(b.getPixel(1, 1), 0xABCDEFu);
}

TEST(BitmapData, PixelsAndVectorRowByRowAlphaFirst) {
    BitmapData b(3, 2, true, 0);
    b.setPixel32(1, 0, 0x11223344);
    b.setPixel32(2, 1, 0xAABBCCDD);
    // Columns 1 and 2 of both rows remain, four pixels of four bytes each, so the list has 16
    // bytes, with (1, 0) first and (2, 1) last.
    auto bytes = b.getPixels(Rectangle(1, 0, 5, 5));  // cut to the bitmap: 2 × 2
    std::vector<std::uint8_t> expected{0x11, 0x22, 0x33, 0x44, 0,    0,    0,    0,
                                       0,    0,    0,    0,    0xAA, 0xBB, 0xCC, 0xDD};
    EXPECT_EQ(bytes, expected);
    // A pixel's place in the list is y * 3 + x, so (1, 0) is at 1 and (2, 1) at 5.
    EXPECT_EQ(b.getVector(b.get_rect()), (std::vector<std::uint32_t>{0, 0x11223344, 0, 0, 0, 0xAABBCCDD}));
}

TEST(BitmapData, FillRectReplacesWithoutBlending) {
    BitmapData b(4, 4, true, 0xFFFF0000);
    // The rectangle spans -1 to 1 on each axis, so it reaches pixels 0 and 1 and leaves (2, 2) as
    // it was.
    b.fillRect(Rectangle(-1, -1, 3, 3), 0x40FFFFFF);
    EXPECT_EQ(b.getPixel32(0, 0), 0x40FFFFFFu);
    EXPECT_EQ(b.getPixel32(1, 1), 0x40FFFFFFu);
    EXPECT_EQ(b.getPixel32(2, 2), 0xFFFF0000u);
    b.fillRect(b.get_rect(), 0);
    EXPECT_EQ(b.getPixel32(3, 3), 0u);
}

TEST(PixelOps, OverIsExactAtTheEdges) {
    struct Case {
        std::uint32_t src, dst, out;
    };
    // For half red over blue, red is 255 * 128 / 255 = 128 (0x80) and blue is 255 * 127 / 255 =
    // 127 (0x7F). For the two translucent colours, alpha is 128 + 128 * 127 / 255, about 192
    // (0xC0), and the white's share of it is 255 * 128 / 192 = 170 (0xAA).
    const Case cases[] = {
        {0xFF010203u, 0x80FFFFFFu, 0xFF010203u},  // opaque source replaces
        {0x00FF0000u, 0x80123456u, 0x80123456u},  // transparent source leaves the destination
        {0x40FFFFFFu, 0x00000000u, 0x40FFFFFFu},  // anything over nothing is itself
        {0x80FF0000u, 0xFF0000FFu, 0xFF80007Fu},  // half red over opaque blue
        {0x80FFFFFFu, 0x80000000u, 0xC0AAAAAAu},  // both translucent
        {0x01FFFFFFu, 0xFF000000u, 0xFF010101u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelOps::over(c.src, c.dst), c.out) << std::hex << c.src << " " << c.dst;
}

TEST(PixelOps, PremultiplyRoundTripsOpaqueAndClearPixels) {
    EXPECT_EQ(PixelOps::premultiply(0xFF123456u), 0xFF123456u);
    EXPECT_EQ(PixelOps::premultiply(0x00FFFFFFu), 0u);
    EXPECT_EQ(PixelOps::premultiply(0x80FF0000u), 0x80800000u);
    EXPECT_EQ(PixelOps::unpremultiply(0x80800000u), 0x80FF0000u);
    // A premultiplied channel can't exceed its alpha; here 255 * 255 / 16 would be far over 255,
    // so the channel stops at 0xFF.
    EXPECT_EQ(PixelOps::unpremultiply(0x10FF0000u), 0x10FF0000u);  // impossible colour clamps
}

TEST(BitmapData, CopyPixelsClipsOnBothSides) {
    BitmapData src(4, 4, true, 0);
    // Each source pixel holds its own place, row in the high digit and column in the low one, so a
    // result of 0x12 came from x 2, y 1.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.setPixel32(x, y, 0xFF000000u | std::uint32_t(y * 16 + x));
    struct Case {
        Rectangle rect;
        Point dest;
        int x, y;             // destination pixel checked
        std::uint32_t value;  // its value
    };
    // In the first case the rectangle loses a row and a column and becomes 2 × 2 at (0, 0), and
    // the point moves by the same amount to (1, 1). Destination (2, 2) then shows source (1, 1),
    // 0x11, and destination (0, 0) stays clear. In the third, the point (-2, -1) puts source (2,
    // 1) at the corner.
    const Case cases[] = {
        {Rectangle(-1, -1, 3, 3), Point(0, 0), 2, 2,
         0xFF000011u},  // cut at the source's top-left, moving the point
        {Rectangle(-1, -1, 3, 3), Point(0, 0), 0, 0, 0x00000000u},
        {Rectangle(0, 0, 4, 4), Point(-2, -1), 0, 0, 0xFF000012u},  // cut at the destination's top-left
        {Rectangle(2, 2, 9, 9), Point(3, 3), 4, 4, 0xFF000033u},    // cut at both right edges
        {Rectangle(2, 2, 9, 9), Point(3, 3), 5, 5, 0x00000000u},
        {Rectangle(0, 0, 1, 1), Point(5.9, 0), 5, 0, 0xFF000000u},  // point truncated
    };
    for (const auto& c : cases) {
        BitmapData dst(6, 6, true, 0);
        dst.copyPixels(src, c.rect, c.dest);
        EXPECT_EQ(dst.getPixel32(c.x, c.y), c.value) << c.rect.toString();
    }
}

TEST(BitmapData, CopyPixelsOntoItselfReadsBeforeWriting) {
    BitmapData b(4, 1, true, 0);
    for (int x = 0; x < 4; ++x) b.setPixel32(x, 0, 0xFF000000u | std::uint32_t(x + 1));
    // The copies overlap in both directions, so no single fixed order of writing in place passes
    // both. Going left to right, this one would smear the first pixel over the whole row.
    b.copyPixels(b, Rectangle(0, 0, 3, 1), Point(1, 0));
    EXPECT_EQ(b.getVector(b.get_rect()),
              (std::vector<std::uint32_t>{0xFF000001u, 0xFF000001u, 0xFF000002u, 0xFF000003u}));
    b.copyPixels(b, Rectangle(1, 0, 3, 1), Point(0, 0));
    EXPECT_EQ(b.getVector(b.get_rect()),
              (std::vector<std::uint32_t>{0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000003u}));
}

TEST(BitmapData, CopyPixelsReplacesOrMerges) {
    BitmapData src(1, 1, true, 0x80FF0000);
    BitmapData clear(1, 1, true, 0);
    BitmapData dst(1, 1, true, 0xFF0000FF);
    dst.copyPixels(src, src.get_rect(), Point());
    EXPECT_EQ(dst.getPixel32(0, 0), 0x80FF0000u);
    dst.fillRect(dst.get_rect(), 0xFF0000FF);
    // The last argument turns the copy from replacing into blending over what is there, so the
    // clear source below changes nothing.
    dst.copyPixels(src, src.get_rect(), Point(), nullptr, nullptr, true);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF80007Fu);
    dst.copyPixels(clear, clear.get_rect(), Point(), nullptr, nullptr, true);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF80007Fu);

    BitmapData opaque(1, 1, false, 0xFF00FF00);
    // Without merging, the green is replaced and not blended: the red arrives at full strength and
    // only its alpha is forced to 0xFF.
    opaque.copyPixels(src, src.get_rect(), Point());
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFFF0000u);
}

TEST(BitmapData, CopyPixelsWithAlphaBitmap) {
    BitmapData src(2, 1, true, 0xFFFFFFFF);
    BitmapData mask(3, 1, true, 0);
    mask.setPixel32(1, 0, 0x80000000);
    mask.setPixel32(2, 0, 0xFF000000);
    BitmapData dst(2, 1, true, 0);
    // The alpha is read from x 1 of the mask on, so the two pixels get 0x80 and 0xFF. Were the
    // point ignored, the mask's clear first pixel would empty the first result.
    Point at(1, 0);
    dst.copyPixels(src, src.get_rect(), Point(), &mask, &at);
    EXPECT_EQ(dst.getPixel32(0, 0), 0x80FFFFFFu);
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFFFFFFFFu);
}

TEST(BitmapData, ColorTransformChannelAndThreshold) {
    BitmapData b(2, 1, true, 0xFF804020);
    // Red is 128 * 0.5 = 64 (0x40), blue 32 + 10 = 42 (0x2A) and alpha 255 * 0.5 = 127.5, which
    // rounds to 0x80. The rectangle covers only the first pixel.
    b.colorTransform(Rectangle(0, 0, 1, 1), ColorTransform(0.5, 1, 1, 0.5, 0, 0, 10, 0));
    EXPECT_EQ(b.getPixel32(0, 0), 0x8040402Au);
    EXPECT_EQ(b.getPixel32(1, 0), 0xFF804020u);
    BitmapData opaque(1, 1, false, 0xFF804020);  // alpha terms leave an opaque bitmap's colour alone
    opaque.colorTransform(opaque.get_rect(), ColorTransform(0.5, 1, 1, 0));
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF404020u);

    BitmapData mask(2, 1, true, 0);
    mask.setPixel32(1, 0, 0x33000000);
    BitmapData img(2, 1, true, 0xFF123456);
    // Taking over an alpha of 0 loses the colour as well, so the first pixel reads 0 and not
    // 0x00123456.
    img.copyChannel(mask, mask.get_rect(), Point(), kit::display::BitmapDataChannel::ALPHA,
                    kit::display::BitmapDataChannel::ALPHA);
    EXPECT_EQ(img.getPixel32(0, 0), 0u);
    EXPECT_EQ(img.getPixel32(1, 0), 0x33123456u);
    // Source and target are the same bitmap: red 0x12 overwrites blue 0x56, and the other channels
    // stay.
    img.copyChannel(img, img.get_rect(), Point(), kit::display::BitmapDataChannel::RED,
                    kit::display::BitmapDataChannel::BLUE);
    EXPECT_EQ(img.getPixel32(1, 0), 0x33123412u);

    BitmapData t(3, 1, true, 0xFF888888);
    t.setPixel32(1, 0, 0xFFFFFFFF);
    // The result counts the pixels that met the test, here the first and the third, which become
    // 0.
    EXPECT_EQ(t.threshold(t, t.get_rect(), Point(), "==", 0xFF888888, 0), 2);
    EXPECT_EQ(t.getVector(t.get_rect()), (std::vector<std::uint32_t>{0, 0xFFFFFFFFu, 0}));
    EXPECT_THROW(t.threshold(t, t.get_rect(), Point(), "=~", 0), kit::errors::ArgumentError);
}

TEST(BitmapData, DrawNearestThroughMatrix) {
    BitmapData src(2, 1, true, 0);
    src.setPixel32(0, 0, 0xFFFF0000);
    src.setPixel32(1, 0, 0xFF00FF00);

    BitmapData scaled(4, 2, true, 0);
    Matrix m;
    m.scale(2, 2);
    scaled.draw(src, &m);
    EXPECT_EQ(scaled.getVector(scaled.get_rect()),
              (std::vector<std::uint32_t>{0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u, 0xFFFF0000u,
                                          0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u}));

    // A quarter turn, moved by the image height: the image still starts at the top-left corner.
    BitmapData turned(1, 2, true, 0);
    // The turn takes (x, y) to (-y, x), so the 2 × 1 image lies between x -1 and 0; moving it by 1
    // brings it back into the one column, red above green.
    Matrix r;
    r.rotate(std::numbers::pi / 2);
    r.translate(1, 0);
    turned.draw(src, &r);
    EXPECT_EQ(turned.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(turned.getPixel32(0, 1), 0xFF00FF00u);

    BitmapData clipped(4, 2, true, 0);
    // The clip is in the target's pixels and is not scaled by the matrix: it lets through columns
    // 1 and 2 of the first row.
    Rectangle clip(1, 0, 2, 1);
    clipped.draw(src, &m, nullptr, std::nullopt, &clip);
    EXPECT_EQ(clipped.getVector(clipped.get_rect()),
              (std::vector<std::uint32_t>{0, 0xFFFF0000u, 0xFF00FF00u, 0, 0, 0, 0, 0}));
}

TEST(BitmapData, DrawWithColourTransformAndBlendModes) {
    struct Case {
        std::optional<BlendMode> mode;
        std::uint32_t src, dst, out;
    };
    // ADD stops at 0xFF, as 0xA0 + 0x80 is over it. OVERLAY picks its formula by the destination:
    // a dark 0x40 under 0xFF gives 2 * 255 * 64 / 255 = 128 (0x80), while a light 0xC0 under 0
    // gives 255 - 2 * 63 = 129 (0x81). The green 0x80 already counts as light: 255 - 2 * 127 = 1.
    const Case cases[] = {
        {std::nullopt, 0x80FF0000u, 0xFF0000FFu, 0xFF80007Fu},
        {BlendMode::MULTIPLY, 0xFF808080u, 0xFFFF4000u, 0xFF802000u},
        {BlendMode::SCREEN, 0xFF808080u, 0xFF000000u, 0xFF808080u},
        {BlendMode::ADD, 0xFF808080u, 0xFFA01000u, 0xFFFF9080u},
        {BlendMode::OVERLAY, 0xFFFF0000u, 0xFF4080C0u, 0xFF800181u},
        {BlendMode::OVERLAY, 0xFF000000u, 0xFFC0C0C0u, 0xFF818181u},
    };
    for (const auto& c : cases) {
        BitmapData src(1, 1, true, c.src);
        BitmapData dst(1, 1, true, c.dst);
        dst.draw(src, nullptr, nullptr, c.mode);
        EXPECT_EQ(dst.getPixel32(0, 0), c.out) << std::hex << c.src << " on " << c.dst;
    }
    // Glyph tinting: white (r, g, b, a) lands as (r·red, g·green, b·blue, a·alpha) over the target.
    BitmapData glyph(1, 1, true, 0xFFFFFFFF);
    BitmapData target(1, 1, true, 0);
    ColorTransform tint(1, 0, 0, 0.5);
    target.draw(glyph, nullptr, &tint);
    EXPECT_EQ(target.getPixel32(0, 0), 0x80FF0000u);
}

TEST(BitmapData, SmoothingInterpolatesAndKeepsExactPixels) {
    BitmapData src(2, 1, true, 0xFF000000);
    src.setPixel32(1, 0, 0xFFFFFFFF);
    BitmapData same(2, 1, true, 0);
    // With no matrix each target pixel falls on the centre of a source pixel, so smoothing has
    // nothing to mix.
    same.draw(src, nullptr, nullptr, std::nullopt, nullptr, true);
    EXPECT_EQ(same.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(same.getPixel32(1, 0), 0xFFFFFFFFu);
    BitmapData shifted(2, 1, true, 0);
    // Moved by half a pixel, the centre of target pixel 1 falls midway between black and white:
    // 127.5, rounded to 0x80.
    Matrix half(1, 0, 0, 1, 0.5, 0);
    shifted.draw(src, &half, nullptr, std::nullopt, nullptr, true);
    EXPECT_EQ(shifted.getPixel32(1, 0), 0xFF808080u);
}

TEST(BitmapData, LockVersionDirtyAndDispose) {
    BitmapData b(2, 2);
    auto v = b.get_version();
    b.setPixel32(0, 0, 0);
    EXPECT_EQ(b.get_version(), v + 1);
    // Writes under the lock hold the version back, and unlock raises it once for both of them.
    b.lock();
    b.setPixel32(0, 0, 1);
    b.setPixel32(1, 0, 1);
    EXPECT_EQ(b.get_version(), v + 1);
    b.unlock();
    EXPECT_EQ(b.get_version(), v + 2);
    EXPECT_TRUE(b.isDirty());
    b.__clearDirty();
    EXPECT_FALSE(b.isDirty());

    // The copy is made before dispose and has pixels of its own, so it keeps its size and the
    // white of the default fill.
    auto copy = b.clone();
    b.dispose();
    EXPECT_EQ(b.get_width(), 0);
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    b.fillRect(Rectangle(0, 0, 2, 2), 0xFFFFFFFF);  // does nothing
    EXPECT_EQ(copy->get_width(), 2);
    EXPECT_EQ(copy->getPixel32(0, 1), 0xFFFFFFFFu);
}

// A bitmap class that fills itself from an embedded PNG, taking the picture's size.
struct EmbeddedPicture : BitmapData {
    explicit EmbeddedPicture(const char* name, int width = 0, int height = 0)
        : BitmapData(width, height, true, 0xFFFFFFFF) {
        // Loading replaces the size and the white fill given to the base, and throws when the name
        // is unknown or its bytes are no picture.
        __loadResource(name);
    }
};

TEST(BitmapData, SubclassFillsItselfFromAnEmbeddedPng) {
    // Being static, the buffer can be used in the callback below without a capture, which a plain
    // function pointer requires.
    static std::vector<unsigned char> png;
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 0, 255, 64, 0, 255, 0, 255,
                                  0,   0, 0, 0,   1, 2, 3,   4,  9, 9,   9, 255};
    stbi_write_png_to_func(
        [](void*, void* data, int size) {
            png.insert(png.end(), static_cast<unsigned char*>(data),
                       static_cast<unsigned char*>(data) + size);
        },
        nullptr, 3, 2, 4, rgba, 12);
    // The bytes went in as red, green, blue, alpha and are read back alpha first: 0, 0, 255, 64
    // becomes 0x400000FF. Even at alpha 4 the colour 1, 2, 3 must come back exactly.
    runtime::Resources::add("__ASSET__:bitmap_test_picture", png.data(), png.size());
    EmbeddedPicture pic("__ASSET__:bitmap_test_picture", 100, 100);
    EXPECT_EQ(pic.get_width(), 3);
    EXPECT_EQ(pic.get_height(), 2);
    EXPECT_EQ(
        pic.getVector(pic.get_rect()),
        (std::vector<std::uint32_t>{0xFFFF0000u, 0x400000FFu, 0xFF00FF00u, 0, 0x04010203u, 0xFF090909u}));
    EXPECT_THROW(EmbeddedPicture("__ASSET__:missing"), runtime::Error);

    static const unsigned char junk[] = {1, 2, 3};
    runtime::Resources::add("__ASSET__:junk", junk, sizeof junk);
    EXPECT_THROW(EmbeddedPicture("__ASSET__:junk"), runtime::Error);
    // For the same bad bytes fromBytes returns an empty result where the loading constructor
    // throws.
    EXPECT_FALSE(BitmapData::fromBytes(std::span(junk, sizeof junk)));
}

}  // namespace
