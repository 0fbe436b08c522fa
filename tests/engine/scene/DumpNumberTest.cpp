/*
 * Checks engine::dumpNumber, which turns a float into the double a scene dump holds, by comparing
 * bits rather than values. A table pins hand-picked results. The other tests compare with
 * toCharsReference, which prints the float with std::to_chars and reads the text back as a double,
 * over random bit patterns, the neighbours of powers of two and hundredths from -1000 to 1000.
 */
#include "engine/scene/DumpNumber.h"

#include <gtest/gtest.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace {

// What the dump printed when it was written with std::to_chars: the reference the portable
// formatting must match bit for bit.
double toCharsReference(float value) {
    char text[64];
    // to_chars writes no terminator, and strtod needs one; the buffer is offered one byte short so
    // that there is room for it.
    char* end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Tells -0.0 from 0.0, which == would call equal.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

float fromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct NumberCase {
    const char* name;
    float value;
    double dumped;
};

TEST(DumpNumber, PrintsTheShortestDecimalOrTheExactInteger) {
    // Widening 1.2f directly would give about 1.2000000477, so the expected values are double
    // literals, not casts of the float.
    const NumberCase kCases[] = {
        {"fractionReadsAsWritten", 1.2f, 1.2},
        {"tenth", 0.1f, 0.1},
        {"designWidthHalf", 400.0f, 400.0},
        {"negativeZeroKeepsSign", -0.0f, -0.0},
        {"smallIntegerExact", 16777216.0f, 16777216.0},
        {"largeIntegerInFixedIsExact", 33584488.0f, 33584488.0},
        {"hugePowerInScientificIsShort", 1e10f, 1e10},
        {"tinyValue", 1e-7f, 1e-7},
        {"largestFloatIsShortScientific", std::numeric_limits<float>::max(), 3.4028235e38},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameBits(engine::dumpNumber(c.value), c.dumped)) << engine::dumpNumber(c.value);
    }
}

TEST(DumpNumber, MatchesToCharsAcrossTheFloatRange) {
    std::mt19937 random(20261223);
    std::uniform_int_distribution<std::uint32_t> bits;
    int mismatches = 0;
    for (int i = 0; i < 100000 && mismatches < 5; ++i) {
        const float value = fromBits(bits(random));
        // Text does not carry a NaN's payload bits, so they could not match; infinities stay in.
        if (std::isnan(value)) continue;
        if (sameBits(engine::dumpNumber(value), toCharsReference(value))) continue;
        ADD_FAILURE() << value << " dumps as " << engine::dumpNumber(value);
        ++mismatches;
    }
}

TEST(DumpNumber, MatchesToCharsAroundPowersOfTwo) {
    // Where the gap between floats halves, the shortest decimal may lie on the wider side.
    for (int exponent = -126; exponent <= 127; ++exponent) {
        // From -126, the smallest normal exponent, the lower neighbour is subnormal; at 127 the
        // upper one is still finite.
        const float power = std::ldexp(1.0f, exponent);
        for (float value : {std::nextafter(power, 0.0f), power, std::nextafter(power, INFINITY)}) {
            SCOPED_TRACE(value);
            EXPECT_TRUE(sameBits(engine::dumpNumber(value), toCharsReference(value)));
        }
    }
}

TEST(DumpNumber, MatchesToCharsOnDesignCoordinates) {
    // Every hundredth of a pixel over the design area and past it, as positions and sizes dump.
    for (int hundredths = -100000; hundredths <= 100000; ++hundredths) {
        // Integers up to 100000 are exact in a float, so only the division rounds.
        const float value = float(hundredths) / 100.0f;
        if (!sameBits(engine::dumpNumber(value), toCharsReference(value))) {
            ADD_FAILURE() << value;
            return;
        }
    }
}

}  // namespace
