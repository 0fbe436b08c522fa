// The headless script parser: any bytes give commands or a one-line, printable error that
// names the line.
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
        if (error.find("line ") == std::string::npos) std::abort();
        for (const unsigned char c : error)
            if (c < 0x20 || c == 0x7f) std::abort();
        return 0;
    }
    int last = 0;
    for (const platform::desktop::Command& c : *commands) {
        if (c.line <= last || c.count < 0) std::abort();
        last = c.line;
    }
    return 0;
}
