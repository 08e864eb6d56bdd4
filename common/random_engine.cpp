/*
 * Draws small random numbers by taking one 32-bit word, seeding a temporary Mersenne Twister with
 * it and reducing that generator's first output to the range. The word comes from the shared
 * seeded generator while one is set, otherwise from the system.
 */
#include "common/random_engine.h"

#include <limits>
#include <memory>
#include <random>

namespace Common {
namespace {
std::unique_ptr<std::mt19937>& seededSource() {
    static std::unique_ptr<std::mt19937> source;
    return source;
}

uint32_t systemWord() {
    std::random_device device;
    return static_cast<uint32_t>(device());
}

uint32_t deviceWord() {
    // Each word taken here advances the seeded generator by one, so the number and order of draws
    // decide what a repeated run sees.
    if (auto& seeded = seededSource()) return static_cast<uint32_t>((*seeded)());
    return systemWord();
}

int smallInt(uint32_t word, int a, int b) {
    std::mt19937 gen(word);
    uint32_t c = static_cast<uint32_t>(gen());
    // Needs a != b, since a zero d cannot divide. For a = 5, b = 8 and c = 10, d is 3 and the
    // result 5 + 10 % 3 = 6.
    uint32_t d = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
    return static_cast<int>(static_cast<uint32_t>(a) + c % d);
}
}  // namespace

int RandomEngine::RandSmallInt(int a, int b) {
    // Equal bounds return before a word is taken, so such a call leaves the seeded sequence where
    // it was.
    if (a == b) return a;
    return smallInt(deviceWord(), a, b);
}

int RandomEngine::MaskInt(int a, int b) {
    if (a == b) return a;
    return smallInt(systemWord(), a, b);
}

float RandomEngine::RandSmallFloat(float a, float b) {
    float span = (b - a) * 10000.0f;
    // Out-of-range spans would make the conversion undefined; clamp them to the int range.
    int n = 0;
    // The int maximum rounds up to 2147483648 as a float, so >= catches every value the cast below
    // could not hold.
    if (span >= static_cast<float>(std::numeric_limits<int>::max()))
        n = std::numeric_limits<int>::max();
    else if (span <= static_cast<float>(std::numeric_limits<int>::min()))
        n = std::numeric_limits<int>::min();
    else if (span == span)
        n = static_cast<int>(span);
    return a + static_cast<float>(RandSmallInt(0, n)) / 10000.0f;
}

void RandomEngine::SetSeed(uint32_t seed) {
    seededSource() = std::make_unique<std::mt19937>(seed);
}
void RandomEngine::ClearSeed() {
    seededSource().reset();
}
bool RandomEngine::IsSeeded() {
    return seededSource() != nullptr;
}

}  // namespace Common
