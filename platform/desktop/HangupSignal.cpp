/*
 * The SIGHUP handler only sets a flag, which isRaised() polls; the destructor puts the previous
 * action back.
 */
#include "platform/desktop/HangupSignal.h"

namespace platform::desktop {
namespace {
volatile std::sig_atomic_t gRaised = 0;

void onHangup(int) { gRaised = 1; }
}  // namespace

HangupSignal::HangupSignal() {
    // Cleared before the handler goes in, so an earlier object's hang-up does not count.
    gRaised = 0;
    struct sigaction action {};
    action.sa_handler = onHangup;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, &previous_);
}

HangupSignal::~HangupSignal() { sigaction(SIGHUP, &previous_, nullptr); }

bool HangupSignal::isRaised() const { return gRaised != 0; }

}  // namespace platform::desktop
