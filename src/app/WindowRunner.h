#pragma once
// The update run in the Qt window.

#include <filesystem>
#include <optional>

#include "app/Program.h"

namespace norvan::app {

/// Shows the window, runs `run` from its first activation and returns its
/// report once the window has closed. nullopt when no display could be
/// opened (nothing has run then; the caller goes headless). `screenshot`:
/// a PNG of the window written when the run has returned. SIGINT, SIGTERM and SIGHUP
/// (ui::console::installStopSignals, installed by the caller) count as closing
/// the window: the run stops after the current database, an idle window closes.
std::optional<run::RunReport> runInWindow(int& argc, char** argv, const RunOnUi& run,
                                          const std::optional<std::filesystem::path>& screenshot);

}  // namespace norvan::app
