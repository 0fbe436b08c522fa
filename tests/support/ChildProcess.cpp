/*
 * Runs a callable in a forked child whose standard error goes to a temporary file, while the
 * parent waits, turns the wait status into one number and reads the file back.
 */
#include "tests/support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

ChildOutcome runInChild(const std::function<int()>& body, unsigned limitSec) {
    char name[] = "/tmp/riddle-child-err-XXXXXX";
    const int errFd = ::mkstemp(name);
    if (errFd < 0) return {};
    // Anything still buffered here would otherwise be copied into the child and written twice.
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(errFd, 2);
        ::alarm(limitSec);
        const int code = body();
        std::fflush(stderr);
        ::_exit(code);
    }
    ::close(errFd);
    ChildOutcome outcome;
    int wstatus = 0;
    while (pid > 0 && ::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {}
    // A child ended by SIGALRM (14) gives 142; a failed fork leaves -1.
    if (pid > 0) outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    outcome.err = text.str();
    ::unlink(name);
    return outcome;
}

}  // namespace testsupport
