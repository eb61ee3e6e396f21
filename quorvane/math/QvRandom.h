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
    static constexpr double MULTIPLIER = 48271.0;
    static constexpr int MODULUS = 2147483647;

    /// The weight list the last getObject built, or none before the first.
    static inline std::optional<std::vector<double>> _arrayFloatHelper;

    /// With a seed the sequence starts from it; without one it starts from a fresh seed.
    explicit QvRandom(std::optional<int> initialSeed = std::nullopt);

    static int rangeBound(int value);

    int get_initialSeed() const { return initialSeed; }
    int set_initialSeed(int newSeed);
    int get_currentSeed() const;
    int set_currentSeed(int newSeed);
    int resetInitialSeed();
    double generate();

    /// A whole number from min to max inclusive, never one of the excluded values. Throws when the
    /// excluded values leave nothing of the range to draw.
    int int_(int min = 0, int max = 2147483647, const std::vector<int>* excludes = nullptr);
    double float_(double min = 0, double max = 1, const std::vector<double>* excludes = nullptr);
    bool bool_(double chance = 50);
    int sign(double chance = 50);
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

    template <class T>
    void shuffle(std::vector<T>& array) {
        int maxValidIndex = static_cast<int>(array.size()) - 1;
        for (int i = 0; i < maxValidIndex; ++i) {
            int j = int_(i, maxValidIndex);
            std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
        }
    }

    int color(std::optional<int> min = std::nullopt, std::optional<int> max = std::nullopt,
              std::optional<int> alpha = std::nullopt, bool greyScale = false);
    double floatNormal(double mean = 0, double stdDev = 1);

    int initialSeed = 1;
    bool _hasFloatNormalSpare = false;
    double _floatNormalRand1 = 0;
    double _floatNormalRand2 = 0;
    double _twoPI = 3.141592653589793 + 3.141592653589793;
    double _floatNormalRho = 0;
    double internalSeed = 1;

private:
    static void pickRange(int objectCount, int weightCount, int startIndex, std::optional<int> endIndex,
                          int& start, int& end);
    double fraction() { return generate() / MODULUS; }
};

}  // namespace quorvane::math
