/*
 * Turns UTF-8 bytes into code points in one pass, moving on a single byte after a bad sequence so
 * that no later text is skipped.
 */
#include "engine/text/Utf8.h"

namespace engine {

std::vector<std::uint32_t> decodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // The mask keeps the lead's payload bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        std::uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool ok = i + extra < text.size() || extra == 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : lead);
        i += ok ? std::size_t(extra) + 1 : 1;
    }
    return out;
}

}  // namespace engine
