// The program over ODBC, FreeTDS and TCP against the TDS endpoint in front of the simulated
// server, in this process: what a run costs in round trips and in wall time when each round
// trip costs something. Prints one JSON object per line; scripts/bench.py reads them.
//
//   endpoint_bench passes [--latency-us N] [--repeat N]
//     round trips of a second pass (databases up to date) against the transcript's
//     statements; then the same pass with N µs (default 1000) waited before each answer,
//     its wall time against the lower bound (the exchanges × N µs), median of --repeat runs.
//   endpoint_bench tenants --counts 1,10,50,100 [--jobs 1,4,8] [--latency-us N]
//     the wall time of a second pass over the system database and that many tenant
//     databases (the demo's two, then more with the product's empty tables), N µs (default
//     1000) waited before each answer.
//   endpoint_bench ini --port N --out FILE
//     writes a SysDBAdo.INI naming the endpoint on that port with the SQL login "bench" and
//     the password in NORVAN_TDS_PASSWORD, scrambled as the product stores it.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Passes.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "config/Password.h"
#include "sim/Server.h"
#include "tds/Endpoint.h"
#include "ui/console/ConsoleUi.h"
#include "util/Encoding.h"

namespace {

using namespace norvan;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kUser = "bench";

void writeIni(const fs::path& file, int port, const std::string& password) {
    // A byte order mark: the scrambled password may hold characters beyond ASCII.
    std::ofstream(file, std::ios::binary)
        << "\xEF\xBB\xBF[Datenbank]\r\nProvider=SQLOLEDB.1\r\nPersist Security Info=False\r\n"
        << "User ID=" << kUser << "\r\nCODE=J\r\nPassword=" << config::fPasswortDekodieren(password)
        << "\r\nData Source=127.0.0.1," << port << "\r\nOdbcDriver=FreeTDS\r\n";
}

/// A password for this process's endpoint only, never shown.
std::string freshPassword() {
    std::random_device random;
    std::string out = "B-";
    for (int i = 0; i < 16; ++i) out += static_cast<char>('a' + random() % 26);
    return out;
}

/// What went over the wire in one run, read from its transcript.
struct Counts {
    int statements = 0;  ///< the updater's own statements
    int sessions = 0;    ///< batches the connection sent on its own after a login
    int connects = 0;
};

Counts countTranscript(const fs::path& file) {
    Counts c;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const std::string kind = nlohmann::json::parse(line).value("record", "");
        c.statements += kind == "statement";
        c.sessions += kind == "session";
        c.connects += kind == "connect";
    }
    return c;
}

/// The program as `norvan-update --headless --ini INI [--transcript FILE | --no-transcript]`
/// runs it; its wall time in seconds. Throws when it does not exit with 0 or 4.
double runProgram(const bench::Workspace& workspace, const fs::path& ini,
                  const fs::path* transcript, int jobs = 1) {
    std::vector<std::string> args{"--headless", "--ini", ini.string()};
    if (jobs > 1) args.insert(args.end(), {"--jobs", std::to_string(jobs)});
    if (transcript) {
        args.insert(args.end(), {"--transcript", transcript->string()});
    } else {
        args.push_back("--no-transcript");
    }
    const app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.ok()) throw std::runtime_error(parsed.error);
    std::ostringstream out, err, log;
    const app::UiRunner runner = [&](const app::RunOnUi& onUi) {
        ui::console::ConsoleUi console(log, ui::console::ConsoleUi::Style::Lines);
        return onUi(console);
    };
    const auto start = Clock::now();
    const int status =
        app::runProgram(parsed.options, app::ProgramContext{workspace.dir(), out, err, {}}, runner);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (status != 0 && status != 4)
        throw std::runtime_error("the run ended with status " + std::to_string(status) + ": " +
                                 err.str());
    return seconds;
}

/// The demo, and `extraTenants` more, brought up to date by a first pass in process.
void upToDate(sim::Server& server, const bench::Workspace& workspace, int extraTenants = 0) {
    bench::loadDemo(server, extraTenants);
    bench::runPass([&](const db::WireObserver&) { return server.factory(); }, workspace.iniFile());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

int passes(std::chrono::microseconds latency, int repeat) {
    bench::Workspace workspace;
    sim::Server server;
    upToDate(server, workspace);
    const std::string password = freshPassword();
    const fs::path ini = workspace.dir() / "endpoint.ini";
    const fs::path transcript = workspace.dir() / "run.jsonl";

    nlohmann::ordered_json out;
    {
        // Round trips: the endpoint's requests against what the transcript says was sent.
        tds::Endpoint endpoint(server, tds::EndpointOptions{0, kUser, password});
        writeIni(ini, endpoint.port(), password);
        runProgram(workspace, ini, &transcript);
        const Counts c = countTranscript(transcript);
        out["record"] = "round_trips";
        out["statements"] = c.statements;
        out["session_batches"] = c.sessions;
        out["connects"] = c.connects;
        out["endpoint_logins"] = endpoint.logins();
        out["endpoint_requests"] = endpoint.requests();
        out["extra_requests"] = endpoint.requests() - c.statements - c.sessions;
        std::cout << out.dump() << std::endl;
    }
    // The same pass in process: the simulator's and the client's own time, which no
    // network adds to.
    std::vector<double> inProcess;
    for (int i = 0; i < repeat; ++i) {
        const auto start = Clock::now();
        bench::runPass([&](const db::WireObserver&) { return server.factory(); },
                       workspace.iniFile());
        inProcess.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    tds::EndpointOptions slow{0, kUser, password};
    slow.latency = latency;
    tds::Endpoint endpoint(server, slow);
    writeIni(ini, endpoint.port(), password);
    std::vector<double> walls, serverTimes;
    int exchanges = 0;
    for (int i = 0; i < repeat; ++i) {
        const int before = endpoint.requests() + 2 * endpoint.logins();
        const auto answeringBefore = endpoint.answering();
        walls.push_back(runProgram(workspace, ini, &transcript));
        // Each login is two exchanges: PRELOGIN and LOGIN7.
        exchanges = endpoint.requests() + 2 * endpoint.logins() - before;
        serverTimes.push_back(
            std::chrono::duration<double>(endpoint.answering() - answeringBefore).count());
    }
    const double bound = exchanges * std::chrono::duration<double>(latency).count();
    out = nlohmann::ordered_json{};
    out["record"] = "latency";
    out["latency_us"] = latency.count();
    out["exchanges"] = exchanges;
    out["wall_s"] = median(walls);
    out["wall_runs_s"] = walls;
    out["bound_s"] = bound;
    out["ratio"] = median(walls) / bound;
    out["in_process_s"] = median(inProcess);
    // The simulator is no real server: its own time is taken out to show what the client,
    // the driver and the line add to the bound.
    out["server_s"] = median(serverTimes);
    out["ratio_without_server"] = (median(walls) - median(serverTimes)) / bound;
    std::cout << out.dump() << std::endl;
    return 0;
}

int tenants(std::vector<int> counts, std::chrono::microseconds latency,
            const std::vector<int>& jobsList) {
    // One server brought up to date once with the most tenants, then, from the most to the
    // fewest, the tenants beyond the count dropped: the first passes cost far more than
    // the measured ones.
    std::sort(counts.rbegin(), counts.rend());
    bench::Workspace workspace;
    sim::Server server;
    int present = std::max(counts.front(), 2);
    upToDate(server, workspace, present - 2);
    const std::string password = freshPassword();
    tds::EndpointOptions options{0, kUser, password};
    options.latency = latency;
    tds::Endpoint endpoint(server, options);
    const fs::path ini = workspace.dir() / "endpoint.ini";
    writeIni(ini, endpoint.port(), password);
    const fs::path transcript = workspace.dir() / "run.jsonl";
    for (int n : counts) {
        n = std::max(n, 1);
        for (; present > n; --present)
            server.runScript(
                "DROP DATABASE [" +
                (present > 2 ? bench::extraTenantName(present - 2) : std::string("Norvan002")) +
                "]");
        for (const int jobs : jobsList) {
            const int before = endpoint.requests();
            const double wall = runProgram(workspace, ini, &transcript, jobs);
            nlohmann::ordered_json out;
            out["record"] = "tenants";
            out["tenants"] = n;
            out["jobs"] = jobs;
            out["latency_us"] = latency.count();
            out["wall_s"] = wall;
            out["requests"] = endpoint.requests() - before;
            std::cout << out.dump() << std::endl;
        }
    }
    return 0;
}

int usage() {
    std::cerr << "usage: endpoint_bench passes [--latency-us N] [--repeat N]\n"
                 "       endpoint_bench tenants --counts N,N,... [--jobs N,N,...] "
                 "[--latency-us N]\n"
                 "       endpoint_bench ini --port N --out FILE\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    if (!util::useUtf8CharacterSet()) {
        std::cerr << "endpoint_bench: no UTF-8 character set\n";
        return 1;
    }
    const std::string mode = argv[1];
    std::chrono::microseconds latency{1000};
    int repeat = 3, port = 0;
    std::vector<int> counts, jobsList;
    std::string outFile;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        if (a == "--latency-us") {
            latency = std::chrono::microseconds(std::stol(v));
        } else if (a == "--repeat") {
            repeat = std::max(1, std::stoi(v));
        } else if (a == "--port") {
            port = std::stoi(v);
        } else if (a == "--out") {
            outFile = v;
        } else if (a == "--counts" || a == "--jobs") {
            std::istringstream list(v);
            for (std::string item; std::getline(list, item, ',');)
                (a == "--counts" ? counts : jobsList).push_back(std::stoi(item));
        } else {
            return usage();
        }
    }
    try {
        if (mode == "passes") return passes(latency, repeat);
        if (jobsList.empty()) jobsList.push_back(1);
        if (mode == "tenants" && !counts.empty()) return tenants(counts, latency, jobsList);
        if (mode == "ini" && port > 0 && !outFile.empty()) {
            const char* password = std::getenv("NORVAN_TDS_PASSWORD");
            if (!password) return usage();
            writeIni(outFile, port, password);
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "endpoint_bench: " << e.what() << "\n";
        return 1;
    }
    return usage();
}
