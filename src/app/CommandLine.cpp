#include "app/CommandLine.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace norvan::app {
namespace {

using Path = std::filesystem::path;

struct ValueOption {
    std::function<bool(Options&)> present;  ///< already given (for those allowed once)
    std::function<void(Options&, const std::string&)> set;
};

/// The most tenant databases a run updates at once: each holds a connection to the server.
constexpr int kMaxJobs = 64;

/// The value of --jobs: a whole number from 1 to kMaxJobs. Throws std::invalid_argument.
int jobCount(const std::string& v) {
    const bool digits =
        !v.empty() && v.size() <= 3 && v.find_first_not_of("0123456789") == std::string::npos;
    const int n = digits ? std::stoi(v) : 0;
    if (n < 1 || n > kMaxJobs)
        throw std::invalid_argument("option '--jobs' needs a whole number from 1 to " +
                                    std::to_string(kMaxJobs) + ", not '" + v + "'");
    return n;
}

const std::map<std::string, ValueOption>& valueOptions() {
    static const std::map<std::string, ValueOption> options = {
        {"--ini",
         {[](Options& o) { return o.iniFile.has_value(); },
          [](Options& o, const std::string& v) { o.iniFile = Path(v); }}},
        {"--simulate",
         {nullptr, [](Options& o, const std::string& v) { o.simulateScripts.emplace_back(v); }}},
        {"--transcript",
         {[](Options& o) { return o.transcript.has_value(); },
          [](Options& o, const std::string& v) { o.transcript = Path(v); }}},
        {"--save-state",
         {[](Options& o) { return o.saveState.has_value(); },
          [](Options& o, const std::string& v) { o.saveState = Path(v); }}},
        {"--fail",
         {nullptr, [](Options& o, const std::string& v) { o.failPatterns.push_back(v); }}},
        {"--bank-codes",
         {[](Options& o) { return o.bankCodes.has_value(); },
          [](Options& o, const std::string& v) { o.bankCodes = Path(v); }}},
        {"--reference-dir",
         {[](Options& o) { return o.referenceDir.has_value(); },
          [](Options& o, const std::string& v) { o.referenceDir = Path(v); }}},
        {"--jobs",
         {[](Options& o) { return o.jobs.has_value(); },
          [](Options& o, const std::string& v) { o.jobs = jobCount(v); }}},
        {"--screenshot",
         {[](Options& o) { return o.screenshot.has_value(); },
          [](Options& o, const std::string& v) { o.screenshot = Path(v); }}},
    };
    return options;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    bool help = false;
    bool version = false;
    bool referenceData = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg == "--version") {
            version = true;
            continue;
        }
        if (arg == "--headless") {
            o.headless = true;
            continue;
        }
        if (arg == "--demo") {
            o.demo = true;
            continue;
        }
        if (arg == "--reference-data") {
            referenceData = true;
            continue;
        }
        if (arg == "--no-transcript") {
            o.noTranscript = true;
            continue;
        }
        if (arg == "--keep-going") {
            o.keepGoing = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const auto found = valueOptions().find(name);
        if (found == valueOptions().end()) {
            result.error = arg.rfind("-", 0) == 0 ? "unknown option '" + arg + "'"
                                                  : "unexpected argument '" + arg + "'";
            return result;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                result.error = "option '" + name + "' needs a value";
                return result;
            }
            value = args[++i];
        }
        if (value->empty()) {
            result.error = "option '" + name + "' needs a non-empty value";
            return result;
        }
        const ValueOption& option = found->second;
        if (option.present && option.present(o)) {
            result.error = "option '" + name + "' may be given only once";
            return result;
        }
        try {
            option.set(o, *value);
        } catch (const std::invalid_argument& e) {
            result.error = e.what();
            return result;
        }
    }

    if (o.noTranscript && o.transcript) {
        result.error = "options '--transcript' and '--no-transcript' exclude each other";
        return result;
    }
    if (help) {
        o.action = Options::Action::Help;
    } else if (version) {
        o.action = Options::Action::Version;
    } else if (referenceData) {
        o.action = Options::Action::ReferenceData;
    } else if (!o.simulated()) {
        if (o.saveState) result.error = "option '--save-state' needs --simulate or --demo";
        if (!o.failPatterns.empty()) result.error = "option '--fail' needs --simulate or --demo";
    }
    return result;
}

std::string usageText() {
    return R"(Usage: norvan-update [OPTION]...
Brings every database of the Norvan club-management product on one SQL Server
to the current schema and reference data. Without options it opens its window,
reads SysDBAdo.INI beside the executable and connects through ODBC.

  --ini FILE            read the connection settings from FILE instead
  --headless            no window: progress on the terminal, every dialog
                        printed and acknowledged at once (chosen by itself
                        when no display is available)
  --simulate SCRIPT     run against a simulated server set up by the T-SQL
                        SCRIPT instead of a real one (repeatable, in order;
                        with --demo they run after the demo's own set-up)
  --demo                run against the simulated server with the bundled
                        demo databases
  --transcript FILE     write the run's audit log to FILE instead of the default
                        file, one JSON object per line: the run, every batch
                        sent as it went over the wire, the server's messages,
                        notes, dialogs and the summary (no passwords; bank and
                        personal data masked)
  --no-transcript       write no audit log
  --save-state FILE     after a simulated run, write the simulated server's
                        state to FILE as a T-SQL script
  --fail PATTERN        simulated runs only: statements containing PATTERN
                        fail with a test message (repeatable)
  --reference-data      print the table of the reference data (rows, whether
                        complete, substitutes, dates of the data) and the
                        check of the tax keys' accounts, and exit
  --bank-codes FILE     use a newer Bundesbank bank-code file (fixed-width)
  --reference-dir DIR   use a full reference data set from DIR (trusted:
                        its scripts run unchanged with the updater's rights)
  --screenshot FILE     window only: save a picture of the window as PNG when
                        the run has returned
  --keep-going          after a failure no step handles in a tenant database,
                        end that database's pass and go on with the next one
                        (the summary names it, the status is 5); a failure in
                        the system database still ends the run
  --jobs N              update up to N tenant databases at once (1 to 64), each
                        on a connection of its own, after the system database
                        has had its pass alone; the default is one at a time
  --version             print the version and exit
  -h, --help            print this help and exit

Simulated runs (--demo, --simulate) need no configuration file: without --ini
they use built-in settings. Headless progress goes to standard error.

At its end every run prints a summary to standard error (in the window too):
what became of each database (done, ended by a failure, connection failed,
not started), the dialogs shown by caption, the notes (rows left for a later
run; reference data sets left out, which are information only), and the
transcript file.

A run against a real server keeps its transcript as an audit log, one file
per run named by its start time (UTC), in $XDG_STATE_HOME/norvan-update/, else
~/.local/state/norvan-update/, else a folder norvan-update beside the
configuration file; the newest 50 are kept. Simulated runs write one only with
--transcript. Transcript files are readable by their owner only.

Before anything runs, the configuration file is checked (it must decode and
hold a [Datenbank] section; a missing default file means the defaults), and
the output files (transcript, --save-state, --screenshot) are created and
tried with a write. An output that is also an input (the configuration file,
a --simulate script, the --bank-codes file, a file in --reference-dir) or
the other output is refused. A transcript that cannot be written during the
run ends it: the audit log must not miss a statement.

Only one update runs on a server at a time: right after connecting to the
system database the run takes the application lock "Norvan SQL Update"
(sp_getapplock, exclusive, owned by the session, no wait) and gives it back at
its end. A run that finds it held sends nothing more and ends with status 6.
The lock goes with the connection, so a killed run leaves nothing behind.

SIGINT, SIGTERM and SIGHUP ask the run to stop after the database being
updated; a second signal of any of them ends the program at once.

Exit status:
  0  every listed database was updated, no dialog was shown, nothing was
     left for later
  1  a failure ended the run (an unguarded failure, a lost connection, a
     transcript that could not be written), or the transcript or the state
     file could not be written in full
  2  a bad option or configuration (nothing was run)
  3  stopped on request (closing the window, SIGINT, SIGTERM or SIGHUP, in
     the window as on the terminal) after finishing the current database;
     the rest were skipped (a login under way is given up at once)
  4  the run reached its end and every database was updated, but dialogs were
     shown or work was left for a later run
  5  the run reached its end, but at least one database could not be opened
     or failed (with --keep-going, a failure ended its pass)
  6  another update holds the server
)";
}

}  // namespace norvan::app
