#include "platform/jni/StartCheck.h"

#include "game/app/RequiredAssets.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace platform::jni {
namespace fs = std::filesystem;

namespace {
std::optional<std::string> dataDirProblem(const fs::path& dataDir) {
    // Without one, progress would silently live in memory only and be lost at the next start.
    if (dataDir.empty()) return "no data directory given: progress could not be kept";
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return "data directory " + dataDir.string() + " cannot be made: " + ec.message();
    if (!fs::is_directory(dataDir, ec)) return "data directory " + dataDir.string() + " is not a directory";
    if (::access(dataDir.c_str(), W_OK | X_OK) != 0)
        return "data directory " + dataDir.string() + " is not writable: " + std::strerror(errno);
    return std::nullopt;
}
}  // namespace

std::optional<std::string> startProblem(const fs::path& assetDir, const fs::path& dataDir) {
    if (auto problem = game::assetRootProblem(assetDir)) return problem;
    if (auto unusable = game::firstUnusableAsset(assetDir)) return "cannot use asset " + *unusable;
    return dataDirProblem(dataDir);
}

}  // namespace platform::jni
