#include "platform/jni/StartCheck.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace platform::jni {
namespace fs = std::filesystem;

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

std::string unusableAssetProblem(const std::string& unusable) { return "cannot use asset " + unusable; }

}  // namespace platform::jni
