// The store reader, as a start finds any bytes in store.json: it never crashes, and a file it
// accepts keeps every key the game does not own, with its value unchanged, through a raise
// and a flush. A value it could not use under the raised key is kept under another key.
#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

constexpr const char* kRaised = "BestLevel";

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool holdsValue(const nlohmann::json& doc, const nlohmann::json& value) {
    for (const auto& [key, v] : doc.items())
        if (key != kRaised && v == value) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = fuzz::scratchDir() / "data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir / "store.json", std::ios::binary) << bytes;

    engine::KeyValueStore store(dir);
    const int best = store.getInteger(kRaised, 1);
    store.setInteger(kRaised, best == 2147483647 ? best : best + 1);
    if (!store.flush()) std::abort();
    const nlohmann::json after = nlohmann::json::parse(readFile(dir / "store.json"), nullptr, false);
    if (!after.is_object() || !after[kRaised].is_number_integer()) std::abort();

    const nlohmann::json before = nlohmann::json::parse(bytes, nullptr, false);
    const bool setAside = std::filesystem::exists(dir / "store.json.corrupt");
    if (!before.is_object()) {
        if (!setAside || readFile(dir / "store.json.corrupt") != bytes) std::abort();
        return 0;
    }
    if (setAside) {  // over the depth cap: kept aside whole
        if (readFile(dir / "store.json.corrupt") != bytes) std::abort();
        return 0;
    }
    for (const auto& [key, value] : before.items()) {
        if (key == kRaised) {
            if (!value.is_number() && !holdsValue(after, value)) std::abort();
            continue;
        }
        if (!after.contains(key) || after[key] != value) std::abort();
    }
    return 0;
}
