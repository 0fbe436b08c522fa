/*
 * Runs vsnprintf twice, first on a copied argument list to learn the length, then into a string of
 * that size; failures and zero length give an empty string.
 */
#include "engine/text/Format.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

std::string stringFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (size > 0) {
        out.resize(std::size_t(size));
        std::vsnprintf(out.data(), out.size() + 1, format, args);
    }
    va_end(args);
    return out;
}

}  // namespace engine
