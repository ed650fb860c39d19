#pragma once
// The update run in the Qt window.

#include <filesystem>
#include <optional>

#include "app/Program.h"

namespace norvan::app {

/// Shows the window, runs `run` from its first activation and returns the
/// outcome once the window has closed. nullopt when no display could be
/// opened (nothing has run then; the caller goes headless). `screenshot`:
/// a PNG of the window written when the run has returned.
std::optional<run::RunOutcome> runInWindow(int& argc, char** argv, const RunOnUi& run,
                                           const std::optional<std::filesystem::path>& screenshot);

}  // namespace norvan::app
