#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// What a forked child did: its exit status (128 + signal when killed) and its standard error.
struct ChildOutcome {
    int status = -1;
    std::string err;
};

// Runs `body` in a forked child with its standard error captured, so that a hang (cut off
// by an alarm after `limitSec`) or a crash fails the test instead of ending it; the child
// exits with what `body` returns.
ChildOutcome runInChild(const std::function<int()>& body, unsigned limitSec = 30);

}  // namespace testsupport
