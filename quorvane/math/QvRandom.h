#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace quorvane::math {

/// The engine's seeded generator: the multiplicative congruential step state * 48271 mod 2147483647,
/// and draws built on it. The same seed and the same calls in the same order give the same values;
/// currentSeed reads and restores the whole state (a waiting normal spare excepted).
///
/// The draws named int, float and bool elsewhere are spelt int_, float_ and bool_ here.
class QvRandom {
public:
    /// The generator's factor, a double: the step multiplies in doubles, exactly, as every product
    /// stays below 2^53.
    static constexpr double MULTIPLIER = 48271.0;
    /// The generator's modulus, 2^31 - 1; states run from 1 to MODULUS - 1.
    static constexpr int MODULUS = 2147483647;

    /// The weight list the last getObject built, or none before the first.
    static inline std::optional<std::vector<double>> _arrayFloatHelper;
    /// When set, the seed every fresh start takes in place of the system's random source, so that runs
    /// repeat: a scripted run (--frames) and --seed set it for the run.
    static inline std::optional<int> startSeed;

    /// With a seed the sequence starts from it; without one it starts from a fresh seed.
    explicit QvRandom(std::optional<int> initialSeed = std::nullopt);

    /// A seed made valid: 0 or less gives 1, MODULUS or more gives MODULUS - 1.
    static int rangeBound(int value);

    /// The seed the current sequence started from.
    int get_initialSeed() const { return initialSeed; }
    /// Restarts the sequence: the seed, made valid by rangeBound, becomes both the initial and the
    /// current seed; returns it.
    int set_initialSeed(int newSeed);
    /// The whole state as a seed: save it and give it back to set_currentSeed to resume from here.
    int get_currentSeed() const;
    /// Resumes from a saved state (made valid by rangeBound); initialSeed is kept. Returns the new state.
    int set_currentSeed(int newSeed);
    /// Restarts from a fresh seed taken from the system's random source (the engine does so on every
    /// reset), or from startSeed when it is set; returns it.
    int resetInitialSeed();
    /// One step of the generator; returns the new state, a whole number from 1 to MODULUS - 1. Every draw
    /// is built on it.
    double generate();

    /// A whole number from min to max inclusive, never one of the excluded values. Throws when the
    /// excluded values leave nothing of the range to draw.
    int int_(int min = 0, int max = 2147483647, const std::vector<int>* excludes = nullptr);
    /// A real from min to max (swapped when reversed), never exactly either end but for rounding, and
    /// never one of the excluded values (compared exactly); min == max gives min without a step.
    double float_(double min = 0, double max = 1, const std::vector<double>* excludes = nullptr);
    /// True with the chance in percent: 100 or more always, 0 or less never; always takes one step.
    bool bool_(double chance = 50);
    /// 1 with the chance in percent, else -1; always takes one step.
    int sign(double chance = 50);
    /// An index chosen with probability proportional to its weight; a weight of 0 is never chosen.
    /// An empty list or a total of 0 gives 0.
    int weightedPick(const std::vector<double>& weightsArray);

    /// One element between the two indices, chosen by weight; null for an empty list.
    template <class T>
    T* getObject(std::vector<T>& objects, const std::vector<double>* weightsArray = nullptr,
                 int startIndex = 0, std::optional<int> endIndex = std::nullopt) {
        if (objects.empty()) return nullptr;
        std::vector<double> ones;
        if (weightsArray == nullptr) {
            ones.assign(objects.size(), 1);
            weightsArray = &ones;
        }
        int start = 0;
        int end = 0;
        pickRange(static_cast<int>(objects.size()), static_cast<int>(weightsArray->size()), startIndex,
                  endIndex, start, end);
        std::vector<double> slice;
        for (int i = start; i <= end; ++i) slice.push_back((*weightsArray)[static_cast<std::size_t>(i)]);
        _arrayFloatHelper = slice;
        return &objects[static_cast<std::size_t>(start + weightedPick(slice))];
    }

    /// Reorders the list in place, each order equally likely; n ≥ 2 elements take n - 1 draws.
    template <class T>
    void shuffle(std::vector<T>& array) {
        int maxValidIndex = static_cast<int>(array.size()) - 1;
        for (int i = 0; i < maxValidIndex; ++i) {
            int j = int_(i, maxValidIndex);
            std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
        }
    }

    /// A random 0xAARRGGBB colour, each channel between that channel of min and of max (0 and 255 when
    /// absent). A given alpha is used as it is; greyScale copies red into green and blue.
    int color(std::optional<int> min = std::nullopt, std::optional<int> max = std::nullopt,
              std::optional<int> alpha = std::nullopt, bool greyScale = false);
    /// A normally distributed real (Box-Muller). Values come in pairs: every second call returns the
    /// spare of the first, scaled by this call's mean and stdDev; no reseed drops a waiting spare.
    double floatNormal(double mean = 0, double stdDev = 1);

    /// The seed of the current sequence; write it through set_initialSeed.
    int initialSeed = 1;
    bool _hasFloatNormalSpare = false;
    double _floatNormalRand1 = 0;
    double _floatNormalRand2 = 0;
    double _twoPI = 3.141592653589793 + 3.141592653589793;
    double _floatNormalRho = 0;
    /// The state, a whole number from 1 to MODULUS - 1; read and write it through the currentSeed accessors.
    double internalSeed = 1;

private:
    static void pickRange(int objectCount, int weightCount, int startIndex, std::optional<int> endIndex,
                          int& start, int& end);
    double fraction() { return generate() / MODULUS; }
};

}  // namespace quorvane::math
