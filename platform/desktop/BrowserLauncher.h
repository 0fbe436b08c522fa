#pragma once

#include <sys/types.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::desktop {

// Opens local pages with the system's browser through `xdg-open`, without waiting for it.
// Failures (no xdg-open, no browser) are reported in one line each, never fatal.
class BrowserLauncher {
public:
    // `program` is looked up on PATH; reports go to `err`.
    explicit BrowserLauncher(std::string program = "xdg-open", std::FILE* err = stderr)
        : program_(std::move(program)),
          err_(err) {}
    // Leaves openers still running to finish on their own.
    ~BrowserLauncher() = default;
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;

    // Starts the opener on `page`; false (and a report) when it cannot start.
    bool open(const std::filesystem::path& page);
    // Collects openers that finished, reporting those that failed; never blocks.
    void reap();
    // Openers started and not yet collected.
    std::size_t running() const { return children_.size(); }

private:
    struct Child {
        pid_t pid;
        std::filesystem::path page;
    };

    std::string program_;
    std::FILE* err_;
    std::vector<Child> children_;
};

}  // namespace platform::desktop
