#include "engine/scene/DumpNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool readsBackAs(const char* text, float value) { return std::strtof(text, nullptr) == value; }

// At a power of two the gap to the float below is half the gap above, so the nearest decimal
// of some length may miss while the next one up, on the wider side, still reads back.
bool tryNextDecimalUp(char* text, std::size_t size, float value) {
    int mantissa = 0;
    if (std::frexp(std::fabs(value), &mantissa) != 0.5f) return false;
    unsigned long long digits = 0;
    int count = 0;
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') digits = digits * 10 + unsigned(*c - '0'), ++count;
    }
    const int exponent = std::atoi(c + 1) - (count - 1);
    char candidate[32];
    std::snprintf(candidate, sizeof candidate, "%s%llue%d", value < 0 ? "-" : "", digits + 1, exponent);
    if (!readsBackAs(candidate, value)) return false;
    std::snprintf(text, size, "%s", candidate);
    return true;
}

}  // namespace

double dumpNumber(float value) {
    // Built on printf and strtof, since not every standard library we build with (emscripten's)
    // has floating-point to_chars; reads back what to_chars's shortest form would: the fewest
    // significant digits that read back as the same float, except that an integer written
    // shorter in fixed notation than in scientific is exact, as to_chars writes it.
    char text[32];
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, double(value));
        if (readsBackAs(text, value) || tryNextDecimalUp(text, sizeof text, value)) break;
    }
    if (digits == 9) std::snprintf(text, sizeof text, "%.8e", double(value));
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) >= 1) {
        char exact[40];
        std::snprintf(exact, sizeof exact, "%.17e", std::strtod(text, nullptr));
        const int exponent = std::atoi(std::strchr(exact, 'e') + 1);
        const int scientificLength =
            digits + (digits > 1 ? 1 : 0) + 4;  // d.ddde+XX: a float's exponent has two digits
        if (exponent + 1 <= scientificLength) return double(value);
    }
    return std::strtod(text, nullptr);
}

}  // namespace engine
