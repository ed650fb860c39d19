// fault_sweep: makes every distinct statement of an undisturbed two-pass
// update run fail once, lets clean runs finish the work, and reports the
// statements after whose failure the server does not reach the undisturbed
// end state. See the README's development notes.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Sweep.h"
#include "app/DemoScripts.h"
#include "app/Program.h"
#include "config/Password.h"
#include "db/odbc/OdbcConnection.h"
#include "refdata/ReferenceData.h"
#include "sim/Demo.h"
#include "sim/Server.h"
#include "tds/Endpoint.h"
#include "util/Encoding.h"

namespace fs = std::filesystem;
using namespace norvan;

namespace {

constexpr const char* kUsage =
    "usage: fault_sweep [--sample N] [--report-only] [--list] [--reference-dir DIR]\n"
    "                   [--simulate SCRIPT]... [--max-clean-runs N] [--each-database]\n"
    "                   [--allow-reported] [--jobs N] [--fault KIND] [--through-endpoint]\n"
    "                   [--help]\n"
    "  --sample N          sweep about N statements (every k-th, always the same ones)\n"
    "  --fault KIND        what happens at each statement: failure (default: it fails),\n"
    "                      stop (it runs, then a stop is requested), lost-connection\n"
    "                      (it runs, then the connection is gone before its answer)\n"
    "  --report-only       exit 0 even when the end state differs\n"
    "  --through-endpoint  the faulted paths run as against a real server: ODBC,\n"
    "                      FreeTDS, a TDS endpoint on 127.0.0.1 in front of each\n"
    "                      path's server (a few seconds a run)\n"
    "  --jobs N            sweep N paths at a time (default 1)\n"
    "  --allow-reported    exit 0 when every path that differs ended with a run that\n"
    "                      reported it (exit status not 0)\n"
    "  --each-database     sweep a statement once in every database that sends it\n"
    "                      (about three times as long), not only in the first\n"
    "  --list              print the statements of the undisturbed path and exit\n"
    "  --reference-dir DIR the runs use the reference data set in DIR\n"
    "  --simulate SCRIPT   start from the server these scripts set up (repeatable;\n"
    "                      default: the bundled demo databases)\n"
    "  --max-clean-runs N  clean runs after the failure before a path counts as\n"
    "                      still changing (default 4)\n"
    "Exit status: 0 no state-equality failure (or --report-only, or --allow-reported\n"
    "and each of them still reported), 1 failures, 2 bad use or set-up.\n";

struct Options {
    std::size_t sample = 0;
    bool reportOnly = false;
    bool list = false;
    bool help = false;
    std::optional<fs::path> referenceDir;
    std::vector<fs::path> simulateScripts;
    int maxCleanRuns = 4;
    bool eachDatabase = false;
    bool allowReported = false;
    int jobs = 1;
    sweep::FaultKind fault = sweep::FaultKind::Failure;
    bool throughEndpoint = false;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int positive(const std::string& option, const std::string& text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 1)
        throw UsageError("option '" + option + "' needs a positive number, not '" + text + "'");
    return value;
}

sweep::FaultKind faultKind(const std::string& text) {
    if (text == "failure") return sweep::FaultKind::Failure;
    if (text == "stop") return sweep::FaultKind::Stop;
    if (text == "lost-connection") return sweep::FaultKind::LostConnection;
    throw UsageError("option '--fault' takes failure, stop or lost-connection, not '" + text + "'");
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError("option '" + arg + "' needs a value");
            return argv[++i];
        };
        if (arg == "--help")
            options.help = true;
        else if (arg == "--sample")
            options.sample = static_cast<std::size_t>(positive(arg, value()));
        else if (arg == "--report-only")
            options.reportOnly = true;
        else if (arg == "--jobs")
            options.jobs = positive(arg, value());
        else if (arg == "--through-endpoint")
            options.throughEndpoint = true;
        else if (arg == "--fault")
            options.fault = faultKind(value());
        else if (arg == "--allow-reported")
            options.allowReported = true;
        else if (arg == "--each-database")
            options.eachDatabase = true;
        else if (arg == "--list")
            options.list = true;
        else if (arg == "--reference-dir")
            options.referenceDir = value();
        else if (arg == "--simulate")
            options.simulateScripts.emplace_back(value());
        else if (arg == "--max-clean-runs")
            options.maxCleanRuns = positive(arg, value());
        else
            throw UsageError("unknown option '" + arg + "'");
    }
    return options;
}

std::string flat(const std::string& text, std::size_t limit) {
    std::string out;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n' || c == '\t') c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (out.size() > limit) out = out.substr(0, limit) + "…";
    return out;
}

/// Loads the demo as `norvan-update --demo` does, from the scripts the program carries.
void loadCarriedDemo(sim::Server& server) {
    auto script = [](const char* name) {
        const auto text = app::demoScript(name);
        if (!text) throw std::runtime_error(std::string("no carried demo script ") + name);
        return std::string(*text);
    };
    const sim::DemoScripts scripts{script("demo_databases.sql"), script("base_schema.sql"),
                                   script("base_schema_tmp.sql"), script("demo_rows.sql")};
    sim::DemoOptions demo;
    // A refused demo row is refused on every path alike; --demo goes on past it too.
    demo.onRowsFailure = [](const db::Error&) {};
    sim::loadDemo(server, scripts, demo);
}

/// A directory of its own for the runs' SysDBAdo.INI (made by mkdtemp: a name
/// nobody else can have taken in a shared /tmp), removed at the end.
struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "norvan-fault-sweep-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary directory in " +
                                     fs::temp_directory_path().string());
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    fs::path path;
};

/// A path's server behind a TDS endpoint of its own, reached as the program reaches a
/// real server: ODBC and FreeTDS, a SQL login, SysDBAdo.INI naming 127.0.0.1 and the port.
sweep::Route endpointRoute(sim::Server& server) {
    constexpr const char* kUser = "sweep";
    // Only this process knows it; the endpoint listens on the loopback address alone.
    std::random_device random;
    std::string password = "Sw;";
    for (int k = 0; k < 12; ++k) password += static_cast<char>('a' + random() % 26);
    struct Served {
        TempDir dir;
        std::unique_ptr<tds::Endpoint> endpoint;
    };
    auto served = std::make_shared<Served>();
    served->endpoint =
        std::make_unique<tds::Endpoint>(server, tds::EndpointOptions{0, kUser, password});
    const fs::path ini = served->dir.path / "SysDBAdo.INI";
    // A byte order mark: the scrambled password holds characters beyond ASCII.
    std::ofstream(ini, std::ios::binary)
        << "\xEF\xBB\xBF[Datenbank]\r\nProvider=SQLOLEDB.1\r\nPersist Security Info=False\r\nUser "
           "ID="
        << kUser << "\r\nCODE=J\r\nPassword=" << config::fPasswortDekodieren(password)
        << "\r\nData Source=127.0.0.1," << served->endpoint->port() << "\r\nOdbcDriver=FreeTDS\r\n";
    db::odbc::OdbcOptions odbc;
    odbc.loginTimeoutSeconds = 5;
    return {db::odbc::odbcConnectionFactory(odbc), ini, served};
}

void printFailure(std::ostream& out, std::size_t number, const sweep::PathResult& r) {
    const sweep::Statement& s = r.statement;
    out << "\n[" << number << "] pass " << s.pass << ", " << (r.fired ? r.failedIn : s.database)
        << ", " << r.policy << ": " << flat(s.sql, 140) << "\n";
    out << "    then " << r.cleanRuns << " clean run" << (r.cleanRuns == 1 ? "" : "s")
        << ", the last exiting with " << r.lastExit << "\n";
    if (!r.lastFailure.empty())
        out << "    the last run ended: " << flat(r.lastFailure, 300) << "\n";
    constexpr std::size_t kShown = 6;
    for (std::size_t k = 0; k < r.differences.size() && k < kShown; ++k) {
        const sweep::Difference& d = r.differences[k];
        out << "    " << (d.where.empty() ? "" : d.where + ": ") << d.what << "\n";
    }
    if (r.differences.size() > kShown)
        out << "    … and " << r.differences.size() - kShown << " more\n";
}

/// The paths of the `chosen` statements, `jobs` at a time (each on a server of
/// its own), in the order of `chosen`; progress on standard error.
std::vector<sweep::PathResult> sweepPaths(sweep::SweepOptions options,
                                          const sweep::Reference& reference,
                                          const std::vector<std::size_t>& chosen, int jobs) {
    std::vector<sweep::PathResult> results(chosen.size());
    std::atomic<std::size_t> next{0};
    std::mutex mutex;  // the progress line, the count of failures and the masked days
    std::size_t done = 0, failing = 0;
    std::exception_ptr failure;  // the first path that could not be run ends the sweep
    auto sweepOne = [&](std::size_t n) {
        sweep::SweepOptions mine;
        {
            // The day may turn during a long sweep: both dates are masked from then on.
            std::lock_guard lock(mutex);
            const std::string now = sweep::todayLiteral();
            if (now != options.today.back()) options.today.push_back(now);
            mine = options;
        }
        results[n] = sweep::faultedPath(mine, reference, reference.statements[chosen[n]]);
        std::lock_guard lock(mutex);
        if (!results[n].differences.empty()) ++failing;
        if (++done % 25 == 0 || done == chosen.size())
            std::cerr << "fault_sweep: " << done << " of " << chosen.size() << " swept, " << failing
                      << " failing\n";
    };
    auto work = [&] {
        for (std::size_t n = next++; n < chosen.size(); n = next++) {
            try {
                sweepOne(n);
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!failure) failure = std::current_exception();
                next = chosen.size();
            }
        }
    };
    std::vector<std::thread> threads;
    for (int k = 1; k < jobs; ++k) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
    return results;
}

int sweepAll(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    TempDir dir;
    std::ofstream(dir.path / "SysDBAdo.INI", std::ios::binary) << app::demoIniText();
    const refdata::ReferenceData referenceData =
        options.referenceDir ? refdata::ReferenceData::withDirectory(*options.referenceDir)
                             : refdata::ReferenceData::builtIn();

    sweep::SweepOptions sweepOptions;
    sweepOptions.iniFile = dir.path / "SysDBAdo.INI";
    sweepOptions.referenceData = &referenceData;
    sweepOptions.maxCleanRuns = options.maxCleanRuns;
    sweepOptions.eachDatabase = options.eachDatabase;
    sweepOptions.fault = options.fault;
    if (options.throughEndpoint) sweepOptions.route = endpointRoute;
    sweepOptions.today = {sweep::todayLiteral()};
    sweepOptions.setUp = [&options](sim::Server& server) {
        if (options.simulateScripts.empty()) return loadCarriedDemo(server);
        for (const fs::path& script : options.simulateScripts) {
            if (!fs::is_regular_file(script))
                throw std::runtime_error("no such script: " + script.string());
            server.runScriptFile(script);
        }
    };

    const sweep::Reference reference = sweep::referencePath(sweepOptions);
    const std::size_t total = reference.statements.size();
    std::cout << "undisturbed path: " << total << " distinct statements (" << reference.firstPass
              << " in the first pass, " << total - reference.firstPass
              << " more in the second); a third run "
              << (reference.thirdRunQuiet ? "changes nothing" : "STILL CHANGES THE STATE") << "\n";
    if (options.list) {
        for (const sweep::Statement& s : reference.statements)
            std::cout << s.pass << "\t" << s.database << "\t" << flat(s.sql, 200) << "\n";
        return 0;
    }

    const std::vector<std::size_t> chosen = sweep::sampleIndexes(total, options.sample);
    const std::vector<sweep::PathResult> results =
        sweepPaths(sweepOptions, reference, chosen, options.jobs);
    std::vector<sweep::PathResult> failures;
    std::map<std::string, int> policies;
    int notReached = 0;
    for (const sweep::PathResult& r : results) {
        ++policies[r.policy];
        if (!r.fired) ++notReached;
        if (!r.differences.empty()) failures.push_back(r);
    }

    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
            .count();
    std::cout << "statements swept: " << chosen.size() << " of " << total << "\n";
    std::cout << "failure policies seen:\n";
    for (const auto& [policy, count] : policies)
        std::cout << "  " << policy << ": " << count << "\n";
    // A path whose last run still says that something is wrong is a failure
    // people are told of; the others go unnoticed.
    const auto reported = std::count_if(failures.begin(), failures.end(),
                                        [](const sweep::PathResult& r) { return r.lastExit != 0; });
    std::cout << "state-equality failures: " << failures.size() << " (" << reported
              << " of them still reported: the last run's exit status is not 0)\n";
    std::cout << "statements not reached again: " << notReached << "\n";
    for (std::size_t k = 0; k < failures.size(); ++k) printFailure(std::cout, k + 1, failures[k]);
    std::cout << "\ntime: " << seconds << " s\n";
    const bool unreported = static_cast<std::size_t>(reported) < failures.size();
    if (failures.empty() || options.reportOnly) return 0;
    return options.allowReported && !unreported ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "fault_sweep: " << e.what() << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    // As the program does at its start: texts go through ODBC as UTF-8.
    if (options.throughEndpoint && !util::useUtf8CharacterSet()) {
        std::cerr << "fault_sweep: no UTF-8 character set (locale) is available\n";
        return 2;
    }
    try {
        return sweepAll(options);
    } catch (const std::exception& e) {
        std::cerr << "fault_sweep: " << e.what() << "\n";
        return 2;
    }
}
