#include "ui/console/StopSignal.h"

#include <csignal>

namespace norvan::ui::console {
namespace {

volatile std::sig_atomic_t gStop = 0;

extern "C" void onStopSignal(int sig) {
    gStop = 1;
    // The next signal of this kind takes its default action.
    std::signal(sig, SIG_DFL);
}

}  // namespace

void installStopSignals() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

bool stopSignalled() noexcept {
    return gStop != 0;
}

void resetStopSignal() noexcept {
    gStop = 0;
}

}  // namespace norvan::ui::console
