/*
 * Fixes the generator's number sequence and how many steps each kind of draw takes. Both matter,
 * because code that stores a seed and resumes from it gets the same values only while the step
 * counts stay the same. The tests therefore compare the current seed as often as the drawn value,
 * using a second generator as a step counter where needed. Edge cases cover swapped and equal
 * bounds, exclusions, empty lists and missing weights.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "quorvane/QvG.h"
#include "quorvane/math/QvRandom.h"
#include "quorvane/util/QvColor.h"
#include "runtime/Error.h"

namespace {

using quorvane::math::QvRandom;
using quorvane::util::QvColor;

TEST(QvRandomTest, RangeBoundKeepsSeedsInsideTheGenerator) {
    // Each step multiplies the seed modulo 2147483647, so 0 would stay 0 forever and 2147483647
    // would fall to 0. Both must be moved into 1..2147483646.
    EXPECT_EQ(QvRandom::rangeBound(0), 1);
    EXPECT_EQ(QvRandom::rangeBound(-5), 1);
    EXPECT_EQ(QvRandom::rangeBound(2147483647), 2147483646);
    EXPECT_EQ(QvRandom::rangeBound(12345), 12345);
    EXPECT_EQ(QvRandom(0).initialSeed, 1);
}

TEST(QvRandomTest, SequenceFromSeedOne) {
    QvRandom random(1);
    EXPECT_EQ(random.int_(), 48271);
    // 48271 * 48271 = 2330089441, and subtracting 2147483647 leaves 182605794.
    EXPECT_EQ(random.int_(), 182605794);
    EXPECT_EQ(random.get_currentSeed(), 182605794);

    QvRandom fraction(1);
    EXPECT_EQ(fraction.float_(), 2.2477936010098986e-05);

    QvRandom dice(1);
    EXPECT_EQ(dice.int_(1, 6), 1);
    QvRandom reversed(1);
    EXPECT_EQ(reversed.int_(6, 1), 1);
}

TEST(QvRandomTest, EqualBoundsMakeNoStep) {
    QvRandom random(1);
    const std::vector<int> five = {5};
    // With equal bounds the value returns at once: the exclusion list is not consulted, although
    // it contains 5, and the seed stays put.
    EXPECT_EQ(random.int_(5, 5, &five), 5);
    EXPECT_EQ(random.float_(3, 3), 3);
    EXPECT_EQ(random.get_currentSeed(), 1);
}

TEST(QvRandomTest, WideRangesKeepTheirWidth) {
    QvRandom random(1);
    const std::vector<int> none;
    for (int i = 0; i < 200; ++i) {
        int value = random.int_(0, 2147483647, &none);
        EXPECT_GE(value, 1);
        // This range spans 4294967295 values, more than an int can count, so its width has to be
        // computed in a wider type.
        int full = random.int_(-2147483647, 2147483647);
        EXPECT_GE(full, -2147483647);
        double real = random.float_(0.3, 0.1);
        EXPECT_GE(real, 0.1);
        EXPECT_LE(real, 0.3);
    }
}

TEST(QvRandomTest, ExcludedValuesAreDrawnAgain) {
    QvRandom random(7);
    const std::vector<int> excluded = {1, 2, 4};
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random.int_(1, 4, &excluded), 3);
}

TEST(QvRandomTest, ExcludingTheWholeRangeIsAnError) {
    QvRandom random(1);
    // The list has five entries for three values, with a duplicate and a 9 outside the range, so
    // comparing list sizes would not be a reliable check.
    const std::vector<int> all = {3, 1, 2, 2, 9};
    try {
        random.int_(1, 3, &all);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "QvRandom.int: every value from 1 to 3 is excluded");
    }
    // The check has to come before the first draw, since redrawing could not end when nothing is
    // allowed.
    EXPECT_EQ(random.get_currentSeed(), 1) << "nothing was drawn";
}

TEST(QvRandomTest, ChancesStillStep) {
    QvRandom random(1);
    EXPECT_TRUE(random.bool_(100));
    EXPECT_FALSE(random.bool_(0));
    // Even certain outcomes draw a number, so these three calls must match three plain steps
    // below.
    EXPECT_EQ(random.sign(0), -1);
    QvRandom steps(1);
    steps.generate();
    steps.generate();
    steps.generate();
    EXPECT_EQ(random.get_currentSeed(), steps.get_currentSeed());
}

TEST(QvRandomTest, WeightedPicks) {
    QvRandom random(1);
    EXPECT_EQ(random.weightedPick({}), 0);
    EXPECT_EQ(random.weightedPick({0, 0}), 0);
    EXPECT_EQ(random.get_currentSeed(), 1);
    // The first fraction from seed 1 is about 0.00002; times the total weight 4 it stays below the
    // first weight 1, so index 0 wins.
    EXPECT_EQ(random.weightedPick({1, 3}), 0);
}

TEST(QvRandomTest, GetObjectPicksBetweenTheIndices) {
    QvRandom random(3);
    std::vector<std::string> empty;
    EXPECT_EQ(random.getObject(empty), nullptr);

    std::vector<std::string> letters = {"a", "b", "c", "d", "e"};
    const std::vector<double> twoWeights = {1, 1};
    std::set<std::string> seen;
    // Letters without a weight can't be drawn, so two weights limit the choice to the first two.
    // The result is a pointer, null just for the empty list above, so it can be dereferenced here.
    for (int i = 0; i < 100; ++i) seen.insert(*random.getObject(letters, &twoWeights));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b"}));

    seen.clear();
    // The swapped indices 3 and 1 are put in order and both are included. Without weights, the
    // shared static helper is filled with a 1 for each of the three candidates.
    for (int i = 0; i < 200; ++i) seen.insert(*random.getObject(letters, nullptr, 3, 1));
    EXPECT_EQ(seen, (std::set<std::string>{"b", "c", "d"}));
    EXPECT_EQ(QvRandom::_arrayFloatHelper, (std::vector<double>{1, 1, 1}));
}

TEST(QvRandomTest, ShuffleStepsOncePerSwap) {
    QvRandom random(1);
    std::vector<int> one = {1};
    random.shuffle(one);
    EXPECT_EQ(random.get_currentSeed(), 1);
    std::vector<int> two = {1, 2};
    // n elements need n - 1 swaps with one step each: none for one element, one for two.
    random.shuffle(two);
    EXPECT_EQ(random.get_currentSeed(), 48271);

    std::vector<int> many = {1, 2, 3, 4, 5, 6, 7, 8};
    random.shuffle(many);
    EXPECT_EQ(std::multiset<int>(many.begin(), many.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(QvRandomTest, Colours) {
    QvRandom random(11);
    for (int i = 0; i < 20; ++i) {
        int grey = random.color(std::nullopt, std::nullopt, std::nullopt, true);
        EXPECT_EQ(QvColor::get_red(grey), QvColor::get_green(grey));
        EXPECT_EQ(QvColor::get_red(grey), QvColor::get_blue(grey));
        // Equal limits fix red, green and blue, while the separate alpha limit 128 is 0x80 and
        // replaces the 0xFF. The casts are needed because these values exceed the range of a
        // positive int.
        int bounded = random.color(static_cast<int>(0xFF102030), static_cast<int>(0xFF102030), 128);
        EXPECT_EQ(bounded, static_cast<int>(0x80102030));
    }
    QvRandom four(1);
    QvRandom steps(1);
    four.color();
    // A colour without limits takes four steps, one per channel, alpha included.
    for (int i = 0; i < 4; ++i) steps.generate();
    EXPECT_EQ(four.get_currentSeed(), steps.get_currentSeed());
}

TEST(QvRandomTest, NormalValuesComeInPairs) {
    QvRandom random(1);
    EXPECT_EQ(random.floatNormal(), 0.42158433582773136);
    int afterPair = random.get_currentSeed();
    // Two values are computed together, and the second is stored until the next call. The current
    // seed alone therefore does not describe the whole state between the two.
    EXPECT_EQ(random.floatNormal(), 5.95416366121392e-05);
    EXPECT_EQ(random.get_currentSeed(), afterPair) << "the spare makes no step";
}

TEST(QvRandomTest, CurrentSeedResumesTheSequence) {
    QvRandom random(99);
    random.int_();
    int saved = random.get_currentSeed();
    std::vector<double> first;
    for (int i = 0; i < 10; ++i) first.push_back(random.float_(-1, 1));
    // Restoring the seed repeats the following draws exactly, and leaves initialSeed at 99.
    random.set_currentSeed(saved);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(random.float_(-1, 1), first[static_cast<std::size_t>(i)]);
    EXPECT_EQ(random.initialSeed, 99);
}

TEST(QvRandomTest, FreshSeedsAreValid) {
    QvRandom random;
    EXPECT_GE(random.initialSeed, 1);
    EXPECT_LE(random.initialSeed, 2147483646);
    EXPECT_EQ(random.get_currentSeed(), random.initialSeed);
}

}  // namespace

TEST(QvRandomShared, GlobalGeneratorSeedsItselfInRange) {
    // The assertion ends the test if the shared generator is absent, before the next line
    // dereferences it.
    ASSERT_TRUE(quorvane::QvG::random);
    const int seed = quorvane::QvG::random->get_initialSeed();
    EXPECT_GE(seed, 1);
    EXPECT_LE(seed, 2147483646);
}
