#include "ui/console/StopSignal.h"

#include <csignal>

namespace norvan::ui::console {
namespace {

volatile std::sig_atomic_t gStop = 0;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void onStopSignal(int) {
    gStop = 1;
    // Whichever signal comes next takes its default action and ends the program
    // at once: a Ctrl-C after a kill means it as much as a second Ctrl-C does.
    // (signal() may be called from a handler.)
    for (int sig : kStopSignals) std::signal(sig, SIG_DFL);
}

}  // namespace

void installStopSignals() {
    for (int sig : kStopSignals) std::signal(sig, onStopSignal);
}

bool stopSignalled() noexcept {
    return gStop != 0;
}

void resetStopSignal() noexcept {
    gStop = 0;
}

}  // namespace norvan::ui::console
