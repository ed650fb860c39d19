#include "app/Program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DemoScripts.h"
#include "config/Connect.h"
#include "config/IniFile.h"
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

/// Whether two paths name the same file: by device and inode when both exist
/// (hard links, symbolic links and "a/../b" all resolve), else by their
/// canonical form (an output not yet created). Devices and pipes never count:
/// /dev/null or a terminal may well take two outputs.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) {
        if (!fs::is_regular_file(a, ec) || !fs::is_regular_file(b, ec)) return false;
        const bool same = fs::equivalent(a, b, ec);
        if (!ec) return same;
    }
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return ca == cb;
}

struct NamedFile {
    std::string what;  ///< as the message names it: "--ini", "--save-state", …
    fs::path path;
};

/// Refuses an output that is also an input or another output: outputs are
/// created (emptied) before anything is read, so the input would be lost.
void refuseOverlaps(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (const NamedFile& input : inputs) {
            if (sameFile(outputs[i].path, input.path)) {
                throw ConfigurationError("the " + outputs[i].what + " file " +
                                         outputs[i].path.string() + " is the " + input.what +
                                         " file " + input.path.string() +
                                         "; writing it would destroy what the run reads");
            }
        }
        for (std::size_t k = i + 1; k < outputs.size(); ++k) {
            if (sameFile(outputs[i].path, outputs[k].path)) {
                throw ConfigurationError("options '" + outputs[i].what + "' and '" +
                                         outputs[k].what + "' name the same file " +
                                         outputs[k].path.string());
            }
        }
    }
}

/// The files the run reads, for refuseOverlaps.
std::vector<NamedFile> inputFiles(const Options& options, const std::optional<fs::path>& iniFile) {
    std::vector<NamedFile> inputs;
    if (iniFile) inputs.push_back({"configuration", *iniFile});
    for (const fs::path& script : options.simulateScripts) inputs.push_back({"--simulate", script});
    if (options.bankCodes) inputs.push_back({"--bank-codes", *options.bankCodes});
    if (options.referenceDir) {
        std::error_code ec;
        for (fs::directory_iterator it(*options.referenceDir, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->is_regular_file(ec)) inputs.push_back({"--reference-dir", it->path()});
        }
    }
    return inputs;
}

/// Creates (empties) an output file and makes sure that it takes a write: a
/// regular file gets one byte, written through and taken back, so that a full
/// disk or a read-only file system stops the program before anything runs.
/// Devices and pipes are not tried (a byte would reach the reader); their
/// writes are checked as they happen.
std::shared_ptr<std::ofstream> openOutput(const fs::path& file, const char* what) {
    const auto refuse = [&](int error) {
        return ConfigurationError(std::string("cannot write the ") + what + " file " +
                                  file.string() + ": " + std::strerror(error));
    };
    // A new file is created readable by its owner only, before a byte is in it:
    // the saved state holds every row of the databases, a rehearsal's are a
    // customer's. A file already there keeps its mode.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw refuse(errno);
    auto out = std::make_shared<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    if (!*out) {
        const int saved = errno;
        ::close(fd);
        throw refuse(saved);
    }
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (::write(fd, "\n", 1) != 1 || ::fsync(fd) != 0) error = errno;
        if (::ftruncate(fd, 0) != 0 && error == 0) error = errno;
    }
    ::close(fd);
    if (error != 0) throw refuse(error);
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

    fs::path realIniFile;
    try {
        realIniFile = options.iniFile       ? *options.iniFile
                      : options.simulated() ? context.executableDir / config::kIniFileName
                                            : config::iniFileIn(context.executableDir);
        // A file that cannot be used would only fail every connection of the run;
        // a missing one stands for the defaults, as it always did.
        if (options.iniFile || !options.simulated()) config::checkSettingsFile(realIniFile);
    } catch (const config::ConfigError& e) {
        throw ConfigurationError(e.what());
    }
    // A real run reads the file beside the executable even when it is missing yet.
    const bool iniRead = options.iniFile || !options.simulated();

    // An output must not be an input or the other output: outputs are opened first.
    std::vector<NamedFile> outputs;
    if (options.transcript) outputs.push_back({"--transcript", *options.transcript});
    if (options.saveState) outputs.push_back({"--save-state", *options.saveState});
    if (options.screenshot) outputs.push_back({"--screenshot", *options.screenshot});
    refuseOverlaps(outputs,
                   inputFiles(options, iniRead ? std::optional(realIniFile) : std::nullopt));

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
            iniFile = tempDir->path() / config::kIniFileName;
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

    if (transcript) factory = run::failOnWriteError(std::move(factory), *transcript);

    run::RunOptions runOptions;
    runOptions.iniFile = iniFile;
    runOptions.allowPartialReferenceData = options.simulated();
    runOptions.referenceData = &referenceData;
    runOptions.keepGoing = options.keepGoing;
    runOptions.jobs = options.jobs.value_or(1);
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

    int status = exitStatusFor(report);
    if (transcript) {
        nlohmann::json summary = run::toJson(report);
        summary["exit"] = status;
        transcript->finish(summary);
    }
    context.err << run::summaryText(report, transcriptPath) << std::flush;
    // An output that could not be written in full is a failure of the run: the
    // audit log or the state it was asked for is not there.
    if (transcript && transcript->writeFailure()) {
        context.err << kProgram << ": writing the transcript file " << transcriptPath->string()
                    << " failed; it does not hold the whole run\n";
        status = kExitFailed;
    }
    if (state) {
        *state << server->dump();
        state->flush();
        if (!*state) {
            context.err << kProgram << ": writing the state file " << options.saveState->string()
                        << " failed\n";
            status = kExitFailed;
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
        case run::RunOutcome::Busy:
            return kExitServerBusy;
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
