/*
 * Produces repeatable pseudo-random numbers from one internal seed, which generate multiplies and
 * reduces by MODULUS. Each such step replaces the seed, so results repeat only for the same seed
 * and the same sequence of calls. The integer, float, chance, weighted and colour picks scale
 * these draws to their ranges, while floatNormal also keeps a second value for its next call. The
 * system source just supplies an initial seed when none is given and startSeed is empty.
 */
#include "quorvane/math/QvRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "quorvane/util/QvColor.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Std.h"

namespace quorvane::math {

namespace {

// The system's own random source, a double in [0, 1); it only picks fresh seeds.
double systemRandom() {
    // Seeded once, on first use. The shift keeps 53 bits, as many as a double holds exactly, so
    // the scaled result cannot round up to 1.
    static std::mt19937_64 engine{std::random_device{}()};
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

// Whether the excluded values take every whole number from min to max. Only a list at least as long
// as the range can, so the common case costs one comparison.
bool coversRange(int min, int max, double width, const std::vector<int>& excludes) {
    if (static_cast<double>(excludes.size()) < width) return false;
    std::vector<int> inRange;
    for (int value : excludes) {
        if (value >= min && value <= max) inRange.push_back(value);
    }
    // Duplicates must not count twice: for 1 to 3 with {1, 1, 2, 9} the values left are 1 and 2,
    // so 3 is still free.
    std::sort(inRange.begin(), inRange.end());
    inRange.erase(std::unique(inRange.begin(), inRange.end()), inRange.end());
    return static_cast<double>(inRange.size()) >= width;
}

}  // namespace

QvRandom::QvRandom(std::optional<int> initialSeed) {
    if (initialSeed) {
        set_initialSeed(*initialSeed);
    } else {
        resetInitialSeed();
    }
}

// Keeps seeds from 1 to MODULUS - 1; a seed of 0 or MODULUS would make generate return 0 forever.
int QvRandom::rangeBound(int value) {
    if (value <= 0) return 1;
    if (value >= MODULUS) return MODULUS - 1;
    return value;
}

int QvRandom::set_initialSeed(int newSeed) { return initialSeed = set_currentSeed(rangeBound(newSeed)); }

int QvRandom::get_currentSeed() const { return runtime::toInt(internalSeed); }

int QvRandom::set_currentSeed(int newSeed) {
    internalSeed = rangeBound(newSeed);
    return get_currentSeed();
}

int QvRandom::resetInitialSeed() {
    if (startSeed) return set_initialSeed(*startSeed);
    return set_initialSeed(rangeBound(runtime::toInt(systemRandom() * MODULUS)));
}

double QvRandom::generate() { return internalSeed = std::fmod(internalSeed * MULTIPLIER, MODULUS); }

int QvRandom::int_(int min, int max, const std::vector<int>* excludes) {
    if (min == 0 && max == 2147483647 && excludes == nullptr) return runtime::toInt(generate());
    // Equal limits use no draw, so the sequence does not advance, and the excludes are not
    // consulted.
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    // Computed as a double because the count can exceed the int range.
    double width = static_cast<double>(max) - min + 1;
    // Without this check the loop below would never end when no value is left.
    if (excludes != nullptr && coversRange(min, max, width, *excludes)) {
        throw runtime::Error("QvRandom.int: every value from " + runtime::Std::intText(min) + " to " +
                             runtime::Std::intText(max) + " is excluded");
    }
    int result;
    do {
        // Floor rather than truncation keeps negative ranges even: for -1 to 1 a fraction of 0.1
        // gives -0.7, which must become -1, not 0.
        result = runtime::toInt(std::floor(fraction() * width + min));
    } while (excludes != nullptr && std::find(excludes->begin(), excludes->end(), result) != excludes->end());
    return result;
}

double QvRandom::float_(double min, double max, const std::vector<double>* excludes) {
    if (min == 0 && max == 1 && excludes == nullptr) return fraction();
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    double result;
    do {
        result = fraction() * (max - min) + min;
    } while (excludes != nullptr && std::find(excludes->begin(), excludes->end(), result) != excludes->end());
    return result;
}

bool QvRandom::bool_(double chance) { return float_(0, 100) < chance; }

int QvRandom::sign(double chance) { return float_(0, 100) < chance ? 1 : -1; }

// Walks down the weights, subtracting each: with {1, 3} and a draw of 2.5 the first leaves 1.5,
// which is below 3, so index 1 is picked. An empty or all-zero list gives 0.
int QvRandom::weightedPick(const std::vector<double>& weightsArray) {
    double totalWeight = 0;
    for (double weight : weightsArray) totalWeight += weight;
    double rand = float_(0, totalWeight);
    for (std::size_t i = 0; i < weightsArray.size(); ++i) {
        if (rand < weightsArray[i]) return static_cast<int>(i);
        rand -= weightsArray[i];
    }
    return 0;
}

// Needs at least one object, since clamp requires its upper limit not to be below 0.
void QvRandom::pickRange(int objectCount, int weightCount, int startIndex, std::optional<int> endIndex,
                         int& start, int& end) {
    int last = objectCount - 1;
    start = std::clamp(startIndex, 0, last);
    end = std::clamp(endIndex ? *endIndex : last, 0, last);
    if (end < start) std::swap(start, end);
    if (end > weightCount - 1) end = weightCount - 1;
}

int QvRandom::color(std::optional<int> min, std::optional<int> max, std::optional<int> alpha,
                    bool greyScale) {
    using util::QvColor;
    // With greyScale only the red limits matter, as green and blue copy the red value without a
    // draw.
    int red = int_(min ? QvColor::get_red(*min) : 0, max ? QvColor::get_red(*max) : 255);
    int green =
        greyScale ? red : int_(min ? QvColor::get_green(*min) : 0, max ? QvColor::get_green(*max) : 255);
    int blue = greyScale ? red : int_(min ? QvColor::get_blue(*min) : 0, max ? QvColor::get_blue(*max) : 255);
    int alphaChannel =
        alpha ? *alpha : int_(min ? QvColor::get_alpha(*min) : 0, max ? QvColor::get_alpha(*max) : 255);
    return QvColor::fromRGB(red, green, blue, alphaChannel);
}

double QvRandom::floatNormal(double mean, double stdDev) {
    if (_hasFloatNormalSpare) {
        _hasFloatNormalSpare = false;
        return stdDev * _floatNormalRho * _floatNormalRand2 + mean;
    }
    _hasFloatNormalSpare = true;
    double theta = fraction() * _twoPI;
    // Subtracting from 1 keeps a draw of 0 away from the logarithm of zero. The cosine value is
    // returned now and the sine value next time, with that call's own mean and stdDev.
    _floatNormalRho = std::sqrt(-2 * std::log(1 - fraction()));
    _floatNormalRand1 = std::cos(theta);
    _floatNormalRand2 = std::sin(theta);
    return stdDev * _floatNormalRho * _floatNormalRand1 + mean;
}

}  // namespace quorvane::math
