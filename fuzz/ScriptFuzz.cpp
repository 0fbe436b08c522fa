// The headless script parser: any bytes give commands or a one-line, printable error that
// names the line and quotes no more than the start of it; the commands hold only what the
// parser accepts (frame counts of 0 or more, steps from -1000 to 1000 but not 0, screenshots
// naming one of the script's files).
#include "platform/desktop/Script.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto commands = platform::desktop::parseScript(in, error);
    if (!commands) {
        if (error.find("line ") == std::string::npos || error.size() > 1000) std::abort();
        for (const unsigned char c : error)
            if (c < 0x20 || c == 0x7f) std::abort();
        return 0;
    }
    using Kind = platform::desktop::Command::Kind;
    int last = 0;
    for (const platform::desktop::Command& c : *commands) {
        if (c.line <= last) std::abort();
        last = c.line;
        const bool countFits = c.kind == Kind::Step ? c.count != 0 && c.count >= -1000 && c.count <= 1000
                               : c.kind == Kind::Screenshot ? std::size_t(c.count) < commands->files.size()
                                                            : c.count >= 0;
        if (!countFits) std::abort();
    }
    return 0;
}
