#pragma once
// What norvan-update does once its command line is read: the reference data,
// the server (real, simulated or the demo), the transcript, the run on the
// chosen user interface, and the exit status.

#include <filesystem>
#include <functional>
#include <iosfwd>

#include "app/CommandLine.h"
#include "run/UpdateRun.h"

namespace norvan::app {

/// The update run, ready to go once a user interface is there.
using RunOnUi = std::function<run::RunOutcome(ui::Ui&)>;
/// Shows the user interface, runs the update run on it and returns its outcome.
using UiRunner = std::function<run::RunOutcome(const RunOnUi&)>;

struct ProgramContext {
    std::filesystem::path executableDir;  ///< where SysDBAdo.INI is looked for
    std::ostream& out;                    ///< --help, --version, --reference-data
    std::ostream& err;                    ///< usage and configuration errors
};

/// Runs the program for `options` (already parsed) and returns its exit status.
/// The run itself goes through `runner`, which is called only when everything
/// needed for the run is in place.
int runProgram(const Options& options, const ProgramContext& context, const UiRunner& runner);

/// The exit status for the outcome of a run.
int exitStatusFor(run::RunOutcome outcome);

/// The connection settings of the demo's simulated server (integrated login,
/// so no password exists anywhere).
const char* demoIniText();

}  // namespace norvan::app
