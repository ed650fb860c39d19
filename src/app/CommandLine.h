#pragma once
// The command line of norvan-update. Without arguments the program does what
// it always did: the window, SysDBAdo.INI beside the executable, the real server.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace norvan::app {

/// Exit statuses of the program, for every way a run can end.
enum ExitStatus : int {
    kExitCompleted = 0,   ///< every listed database updated, no dialog, nothing left (or --help,
                          ///< --version, --reference-data)
    kExitFailed = 1,      ///< a failure ended the run, or an output file was not written in full
    kExitUsage = 2,       ///< a bad option or a configuration the program cannot start with
    kExitStopped = 3,     ///< stopped on request (window closed, a stop signal) after a whole pass
    kExitAttention = 4,   ///< every database updated, but dialogs were shown or work was left
    kExitIncomplete = 5,  ///< the run reached its end, but a database could not be opened
                          ///< or failed (a re-entered gate, or --keep-going past a failure)
    kExitServerBusy = 6,  ///< another update holds the server
};

struct Options {
    enum class Action { Run, Help, Version, ReferenceData };
    Action action = Action::Run;

    std::optional<std::filesystem::path> iniFile;        ///< --ini
    bool headless = false;                               ///< --headless
    std::vector<std::filesystem::path> simulateScripts;  ///< --simulate (in order)
    bool demo = false;                                   ///< --demo
    std::optional<std::filesystem::path> transcript;     ///< --transcript
    bool noTranscript = false;                           ///< --no-transcript
    std::optional<std::filesystem::path> saveState;      ///< --save-state
    std::vector<std::string> failPatterns;               ///< --fail (in order)
    std::optional<std::filesystem::path> bankCodes;      ///< --bank-codes
    std::optional<std::filesystem::path> referenceDir;   ///< --reference-dir
    std::optional<std::filesystem::path> screenshot;     ///< --screenshot (window only)
    bool keepGoing = false;                              ///< --keep-going
    std::optional<int> jobs;  ///< --jobs: tenant databases updated at once (unset: one)

    /// True when the run goes to the simulated server (--demo or --simulate).
    bool simulated() const noexcept { return demo || !simulateScripts.empty(); }
};

/// The outcome of parsing: the options, or the reason they are wrong.
struct ParseResult {
    Options options;
    std::string error;  ///< empty when the command line is good
    bool ok() const noexcept { return error.empty(); }
};

/// Parses the arguments after the program name. Options take their value as
/// the next argument or after "=" (--ini=FILE).
ParseResult parseCommandLine(const std::vector<std::string>& args);

/// The text of --help.
std::string usageText();

}  // namespace norvan::app
