/*
 * Pins how the atlas record helpers read loosely typed values: rectangle edges, containers that
 * may be arrays or hashes, and colour texts. Each test passes Dynamic values or optional texts to
 * static functions and compares exact results, odd input included.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quorvane/graphics/atlas/AseAtlasColor.h"
#include "quorvane/graphics/atlas/AtlasBase.h"
#include "runtime/Dynamic.h"

namespace {

using quorvane::graphics::atlas::AseAtlasColor;
using quorvane::graphics::atlas::AtlasRect;
using quorvane::graphics::atlas::HashOrArray;
using runtime::Dynamic;

TEST(AtlasRect, Edges) {
    // Right is x plus w and bottom is y plus h: 2 + 10 = 12 and 3 + 20 = 23. A missing w or a null
    // adds 0 and true counts as 1, while a text x gives 2 on the left but 0 on the right.
    struct Case {
        const char* name;
        Dynamic rect;
        double l, t, r, b;
    } cases[] = {
        {"full", Dynamic::object({{"x", 2}, {"y", 3}, {"w", 10}, {"h", 20}}), 2, 3, 12, 23},
        {"no w", Dynamic::object({{"x", 2}, {"y", 3}, {"h", 20}}), 2, 3, 2, 23},
        {"text x", Dynamic::object({{"x", "2"}, {"y", 3}, {"w", 10}, {"h", 20}}), 2, 3, 0, 23},
        {"null and boolean", Dynamic::object({{"x", nullptr}, {"y", true}, {"w", 4.5}, {"h", false}}), 0, 1,
         4.5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AtlasRect::get_l(c.rect), c.l);
        EXPECT_EQ(AtlasRect::get_t(c.rect), c.t);
        EXPECT_EQ(AtlasRect::get_r(c.rect), c.r);
        EXPECT_EQ(AtlasRect::get_b(c.rect), c.b);
    }
}

TEST(HashOrArray, ArraysAndHashes) {
    const Dynamic empty = Dynamic::array();
    EXPECT_TRUE(HashOrArray::isArray(empty));
    EXPECT_FALSE(HashOrArray::isHash(empty));
    EXPECT_TRUE(HashOrArray::toArray(empty).isArray());
    EXPECT_TRUE(HashOrArray::iterator(empty).empty());

    const Dynamic hash = Dynamic::object({{"b", 1}, {"a", 2}});
    EXPECT_TRUE(HashOrArray::isHash(hash));
    EXPECT_TRUE(HashOrArray::toArray(hash).isNull());
    // Values come in the order the keys were written, b before a, not sorted.
    EXPECT_EQ(HashOrArray::iterator(hash), (std::vector<Dynamic>{Dynamic(1), Dynamic(2)}));
    EXPECT_TRUE(HashOrArray::isHash(Dynamic()));
    EXPECT_TRUE(HashOrArray::iterator(Dynamic()).empty());

    const Dynamic list = Dynamic::array({Dynamic("x"), Dynamic(3)});
    EXPECT_EQ(HashOrArray::iterator(list), (std::vector<Dynamic>{Dynamic("x"), Dynamic(3)}));
}

TEST(AseAtlasColor, Texts) {
    // Eight digits fill all 32 bits, so a leading ff makes the int negative, and six digits get no
    // alpha added. Unreadable text gives 0; an absent text gives no colour.
    struct Case {
        std::optional<std::string> text;
        std::optional<int> color;
    } cases[] = {
        {"#ff00ff00", static_cast<int>(0xff00ff00u)},
        {"#12345678", 0x12345678},
        {"#00ff00", 0x00ff00},
        {"#", 0},
        {"", 0},
        {"#zz", 0},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<absent>"));
        EXPECT_EQ(AseAtlasColor::toQvColor(c.text), c.color);
        EXPECT_EQ(AseAtlasColor::toString(c.text), c.text);
    }
    EXPECT_LT(*AseAtlasColor::toQvColor("#80000000"), 0);
}

}  // namespace
