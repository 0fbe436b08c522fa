#pragma once

#include <csignal>

namespace platform::desktop {

// While it lives, a hang-up (SIGHUP: the terminal went away) ends the window's run the way
// TERM and INT do through SDL, so the run finishes its recording and flushes on the way out.
class HangupSignal {
public:
    HangupSignal();
    ~HangupSignal();
    HangupSignal(const HangupSignal&) = delete;
    HangupSignal& operator=(const HangupSignal&) = delete;

    // True once a hang-up has arrived.
    bool isRaised() const;

private:
    struct sigaction previous_ {};
};

}  // namespace platform::desktop
