#include "platform/desktop/BrowserLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace platform::desktop {

bool BrowserLauncher::open(const std::filesystem::path& page) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(page, ec)) {
        std::fprintf(err_, "riddle: cannot open %s: no such page\n", page.c_str());
        return false;
    }
    // The page is one argument of its own: no shell sees it, whatever characters it holds;
    // absolute, so it can neither be taken for an option nor depend on the opener's directory.
    std::string programArg = program_;
    std::string pageArg = std::filesystem::absolute(page, ec).string();
    char* argv[] = {programArg.data(), pageArg.data(), nullptr};
    // The opener's and the browser's own chatter stays off the game's terminal; a failure is
    // reported by reap() in one line of ours.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) {
        const char* hint = rc == ENOENT ? " (install the xdg-utils package)" : "";
        std::fprintf(err_, "riddle: cannot open %s with %s: %s%s\n", page.c_str(), program_.c_str(),
                     std::strerror(rc), hint);
        return false;
    }
    children_.push_back({pid, page});
    return true;
}

void BrowserLauncher::reap() {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        const pid_t done = waitpid(it->pid, &status, WNOHANG);
        if (done == 0) {
            ++it;
            continue;
        }
        if (done == it->pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::fprintf(err_, "riddle: %s could not open %s (status %d; is a browser installed?)\n",
                         program_.c_str(), it->page.c_str(), code);
        }
        it = children_.erase(it);
    }
}

}  // namespace platform::desktop
