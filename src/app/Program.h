#pragma once
// What norvan-update does once its command line is read: the reference data,
// the server (real, simulated or the demo), the transcript, the run on the
// chosen user interface, and the exit status.

#include <filesystem>
#include <functional>
#include <iosfwd>

#include "app/CommandLine.h"
#include "app/TranscriptFile.h"
#include "run/UpdateRun.h"

namespace norvan::app {

/// The update run, ready to go once a user interface is there.
using RunOnUi = std::function<run::RunReport(ui::Ui&)>;
/// Shows the user interface, runs the update run on it and returns its report
/// (outcome Stopped and no databases when the run never started).
using UiRunner = std::function<run::RunReport(const RunOnUi&)>;

struct ProgramContext {
    std::filesystem::path executableDir;  ///< where SysDBAdo.INI is looked for
    std::ostream& out;                    ///< --help, --version, --reference-data
    std::ostream& err;                    ///< usage and configuration errors, the run's summary
    StateEnvironment state;               ///< where the default transcripts go
};

/// Runs the program for `options` (already parsed) and returns its exit status.
/// The run itself goes through `runner`, which is called only when everything
/// needed for the run is in place.
int runProgram(const Options& options, const ProgramContext& context, const UiRunner& runner);

/// The exit status for a run's report: 1 failed, 3 stopped, 6 another update holds
/// the server; at the run's end 5
/// when a database could not be opened or failed, else 4 when a dialog was
/// shown or work was left for a later run, else 0.
int exitStatusFor(const run::RunReport& report);

/// The connection settings of the demo's simulated server (integrated login,
/// so no password exists anywhere).
const char* demoIniText();

}  // namespace norvan::app
