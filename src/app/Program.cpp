#include "app/Program.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/DemoScripts.h"
#include "config/Connect.h"
#include "db/FaultConnection.h"
#include "db/odbc/OdbcConnection.h"
#include "db/odbc/OdbcConnectionString.h"
#include "refdata/ReferenceData.h"
#include "run/Transcript.h"
#include "sim/Demo.h"
#include "sim/Server.h"

namespace norvan::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "norvan-update";
constexpr const char* kIniName = "SysDBAdo.INI";
constexpr const char* kFaultMessage = "Simulated failure (--fail)";

/// A start-up problem that ends the program with the usage/configuration status.
struct ConfigurationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A private directory that is removed with everything in it.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "norvan-update-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw ConfigurationError("cannot create a temporary directory in " +
                                     fs::temp_directory_path().string());
        }
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const noexcept { return path_; }

  private:
    fs::path path_;
};

std::string requireScript(const char* name) {
    const auto text = demoScript(name);
    if (!text) throw ConfigurationError(std::string("this program carries no demo script ") + name);
    return std::string(*text);
}

/// Sets up the demo server from the scripts this program carries. A refused
/// row is reported on `err` and the demo goes on, as sqlcmd would.
void loadCarriedDemo(sim::Server& server, std::ostream& err) {
    const sim::DemoScripts scripts{
        requireScript("demo_databases.sql"), requireScript("base_schema.sql"),
        requireScript("base_schema_tmp.sql"), requireScript("demo_rows.sql")};
    sim::DemoOptions options;
    options.onRowsFailure = [&err](const db::Error& e) {
        err << kProgram << ": demo rows: " << e.what() << '\n';
    };
    sim::loadDemo(server, scripts, options);
}

std::shared_ptr<std::ofstream> openOutput(const fs::path& file, const char* what) {
    auto out = std::make_shared<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    if (!*out)
        throw ConfigurationError(std::string("cannot write the ") + what + " file " +
                                 file.string());
    return out;
}

/// The transcript file of this run, created before anything runs: the one named
/// on the command line, or for a real server the next one in the state folder.
std::optional<fs::path> transcriptFile(const Options& options, const ProgramContext& context,
                                       const fs::path& iniFile) {
    if (options.noTranscript) return std::nullopt;
    try {
        if (options.transcript) {
            prepareTranscriptFile(*options.transcript);
            return *options.transcript;
        }
        if (options.simulated()) return std::nullopt;
        const fs::path dir = transcriptDirectory(context.state, iniFile);
        const fs::path file = createTranscriptFile(dir, std::chrono::system_clock::now());
        pruneTranscripts(dir, kTranscriptsKept);
        return file;
    } catch (const std::exception& e) {
        throw ConfigurationError(e.what());
    }
}

refdata::ReferenceData loadReferenceData(const Options& options) {
    try {
        refdata::ReferenceData data =
            options.referenceDir ? refdata::ReferenceData::withDirectory(*options.referenceDir)
                                 : refdata::ReferenceData::builtIn();
        if (options.bankCodes) data.useBankCodeFile(*options.bankCodes);
        return data;
    } catch (const std::exception& e) {
        throw ConfigurationError(e.what());
    }
}

/// What the audit log's first record tells: the settings the run is about to
/// read, without the password. A file that cannot be read leaves the server
/// out; the run itself reports it.
run::RunInfo runInfo(const Options& options, const fs::path& iniFile) {
    run::RunInfo info;
    info.version = NORVAN_VERSION;
    info.simulated = options.simulated();
    config::Settings settings;
    try {
        config::readSettings(iniFile, settings);
    } catch (const std::exception&) {
        return info;
    }
    info.server = settings.dataSource;
    info.integratedLogin = settings.winAuth;
    if (!settings.winAuth) info.user = settings.userId;
    if (!info.simulated) {
        // The driver as the ODBC layer will choose it for this configuration; a
        // provider the layer refuses leaves it out (the connection's record says why).
        if (db::odbc::isSqlServerProvider(settings.provider)) {
            const std::string string = config::connectionString(config::ConnectionKind::System,
                                                                settings, settings.initialCatalog);
            info.driver = db::odbc::chosenDriver(string, db::odbc::driverOverride({}));
        }
    }
    return info;
}

int runUpdate(const Options& options, const ProgramContext& context, const UiRunner& runner) {
    const refdata::ReferenceData referenceData = loadReferenceData(options);
    if (options.action == Options::Action::ReferenceData) {
        context.out << referenceData.manifestTable();
        return kExitCompleted;
    }

    // A file named on the command line must be there; the default one beside the
    // executable is read as the product always read it (missing: its defaults).
    if (options.iniFile && !fs::is_regular_file(*options.iniFile)) {
        throw ConfigurationError("no such configuration file: " + options.iniFile->string());
    }

    // The command-line parser refuses these too; a caller that builds its own
    // Options must not reach a real server with them.
    if (!options.simulated() && options.saveState) {
        throw ConfigurationError("option '--save-state' needs --simulate or --demo");
    }
    if (!options.simulated() && !options.failPatterns.empty()) {
        throw ConfigurationError("option '--fail' needs --simulate or --demo");
    }

    const fs::path realIniFile =
        options.iniFile ? *options.iniFile : context.executableDir / kIniName;

    // Output files are opened before anything runs, so a wrong path costs nothing.
    const std::optional<fs::path> transcriptPath = transcriptFile(options, context, realIniFile);
    std::shared_ptr<std::ofstream> transcriptStream;
    if (transcriptPath) transcriptStream = openOutput(*transcriptPath, "transcript");
    std::optional<run::Transcript> transcript;
    if (transcriptStream) transcript.emplace(*transcriptStream);
    const db::WireObserver observer = transcript ? transcript->observer() : db::WireObserver{};
    std::shared_ptr<std::ofstream> state;
    if (options.saveState) state = openOutput(*options.saveState, "state");

    std::optional<TempDir> tempDir;
    std::unique_ptr<sim::Server> server;
    db::ConnectionFactory factory;
    fs::path iniFile;
    ui::Ui* runUi = nullptr;  // the run's Ui, once the runner has made it

    if (options.simulated()) {
        server = std::make_unique<sim::Server>();
        try {
            if (options.demo) loadCarriedDemo(*server, context.err);
            for (const fs::path& script : options.simulateScripts) {
                if (!fs::is_regular_file(script)) {
                    throw ConfigurationError("no such script: " + script.string());
                }
                server->runScriptFile(script);
            }
        } catch (const ConfigurationError&) {
            throw;
        } catch (const std::exception& e) {
            throw ConfigurationError(std::string("setting up the simulated server failed: ") +
                                     e.what());
        }
        factory = server->factory(observer);
        if (!options.failPatterns.empty()) {
            auto faults = std::make_shared<db::FaultRules>();
            for (const std::string& pattern : options.failPatterns) {
                faults->add(pattern, 0, kFaultMessage);
            }
            factory = db::withFaults(std::move(factory), std::move(faults));
        }
        if (options.iniFile) {
            iniFile = *options.iniFile;
        } else {
            tempDir.emplace();
            iniFile = tempDir->path() / kIniName;
            std::ofstream(iniFile, std::ios::binary) << demoIniText();
        }
    } else {
        iniFile = realIniFile;
        db::odbc::OdbcOptions odbcOptions;
        odbcOptions.observer = observer;
        // A login may wait out its whole time-out; a stop request (a signal, the
        // window closed) must end it at once, so the login asks the run's Ui.
        odbcOptions.stopRequested = [&runUi] {
            if (!runUi) return false;
            runUi->processEvents();
            return runUi->stopRequested();
        };
        factory = db::odbc::odbcConnectionFactory(odbcOptions);
    }

    run::RunOptions runOptions;
    runOptions.iniFile = iniFile;
    runOptions.allowPartialReferenceData = options.simulated();
    runOptions.referenceData = &referenceData;
    if (transcript) {
        transcript->start(runInfo(options, iniFile));
        runOptions.onListed = [&](const std::vector<std::string>& names) {
            transcript->databases(names);
        };
    }

    const run::RunReport report = runner([&](ui::Ui& ui) {
        runUi = &ui;
        if (!transcript) return run::updateRun(ui, factory, runOptions);
        run::TranscribedUi recorded(ui, *transcript);
        return run::updateRun(recorded, factory, runOptions);
    });

    const int status = exitStatusFor(report);
    if (transcript) {
        nlohmann::json summary = run::toJson(report);
        summary["exit"] = status;
        transcript->finish(summary);
    }
    context.err << run::summaryText(report, transcriptPath) << std::flush;
    if (state) {
        *state << server->dump();
        state->flush();
        if (!*state) {
            context.err << kProgram << ": writing the state file " << options.saveState->string()
                        << " failed\n";
        }
    }
    return status;
}

}  // namespace

const char* demoIniText() {
    return "; Built-in settings of the simulated demo server.\r\n"
           "[Datenbank]\r\n"
           "Provider=SQLOLEDB.1\r\n"
           "Persist Security Info=False\r\n"
           "Data Source=(simulated)\r\n"
           "WinAuth=J\r\n";
}

int exitStatusFor(const run::RunReport& report) {
    switch (report.outcome) {
        case run::RunOutcome::Failed:
            return kExitFailed;
        case run::RunOutcome::Stopped:
            return kExitStopped;
        case run::RunOutcome::Completed:
            break;
    }
    if (report.any(run::DatabaseStatus::ConnectionFailed) ||
        report.any(run::DatabaseStatus::Failed) || report.any(run::DatabaseStatus::NotStarted)) {
        return kExitIncomplete;
    }
    if (report.dialogTotal() > 0 || report.workLeft()) return kExitAttention;
    return kExitCompleted;
}

int runProgram(const Options& options, const ProgramContext& context, const UiRunner& runner) {
    switch (options.action) {
        case Options::Action::Help:
            context.out << usageText();
            return kExitCompleted;
        case Options::Action::Version:
            context.out << kProgram << ' ' << NORVAN_VERSION << '\n';
            return kExitCompleted;
        case Options::Action::Run:
        case Options::Action::ReferenceData:
            break;
    }
    try {
        return runUpdate(options, context, runner);
    } catch (const ConfigurationError& e) {
        context.err << kProgram << ": " << e.what() << '\n';
        return kExitUsage;
    }
}

}  // namespace norvan::app
