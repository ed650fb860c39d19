// tds-endpoint: the simulated server behind a TDS endpoint on 127.0.0.1, for looking at a
// state with SQL Server's own clients (tsql, isql) or running the program over FreeTDS.
// Runs until interrupted (Ctrl+C, SIGTERM), then writes --save-state.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "sim/Demo.h"
#include "sim/Server.h"
#include "tds/Endpoint.h"

namespace {

// Printed whole for --help and again after every command-line error, so the option list stays in
// one place.
const char* const kUsage = R"(usage: tds-endpoint [options]
  --port N            listen on 127.0.0.1 port N (0, the default: any free port)
  --user NAME         the SQL login to accept (default sa)
  --password TEXT     its password; better: set NORVAN_TDS_PASSWORD, which a process
                      list does not show
  --simulate SCRIPT   load a T-SQL set-up script (repeatable, in order)
  --demo              load the bundled demo databases
  --save-state FILE   at exit, write the state as a script --simulate loads
  --latency-us N      wait N microseconds before each answer (a slow network)
Prints "listening on 127.0.0.1,PORT" once it takes connections.
)";

// Every rejected command line ends here with exit status 2, set apart from 1, which means a set-up
// or run failure.
int usage(const std::string& error) {
    std::cerr << "tds-endpoint: " << error << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    norvan::tds::EndpointOptions options;
    // The environment variable is read before the arguments, so a --password on the command line
    // overrides it.
    if (const char* p = std::getenv("NORVAN_TDS_PASSWORD")) options.password = p;
    std::vector<std::string> scripts;
    std::string saveState;
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the next argument by advancing i, so the loop skips it; an option given as the
        // last argument gets nullptr instead.
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--demo") {
            demo = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--port" || a == "--user" || a == "--password" || a == "--simulate" ||
                   a == "--save-state" || a == "--latency-us") {
            const char* v = value();
            if (!v) return usage("option '" + a + "' needs a value");
            if (a == "--port") {
                char* end = nullptr;
                const long port = std::strtol(v, &end, 10);
                // strtol leaves end at the first unparsed character, so "80x" (end at 'x') and an
                // empty value are both rejected, as is any number outside the TCP port range.
                if (*v == '\0' || *end != '\0' || port < 0 || port > 65535)
                    return usage("--port takes 0 to 65535");
                options.port = static_cast<int>(port);
            } else if (a == "--latency-us") {
                char* end = nullptr;
                const long us = std::strtol(v, &end, 10);
                // The upper limit, 10000000 microseconds, is ten seconds per answer.
                if (*v == '\0' || *end != '\0' || us < 0 || us > 10'000'000)
                    return usage("--latency-us takes 0 to 10000000");
                options.latency = std::chrono::microseconds(us);
            } else if (a == "--user") {
                options.user = v;
            } else if (a == "--password") {
                options.password = v;
            } else if (a == "--simulate") {
                // Scripts are kept in command-line order and run in that order below, each after
                // the demo databases.
                scripts.emplace_back(v);
            } else {
                saveState = v;
            }
        } else {
            return usage("unknown option '" + a + "'");
        }
    }

    // Stopped by a signal: wait for it here, on the main thread, so the state is saved after
    // every connection has ended.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // Blocked before the endpoint exists, so threads started later inherit the mask and the
    // signals stay pending for sigwait instead of killing the process.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    norvan::sim::Server server;
    try {
        if (demo)
            norvan::sim::loadDemo(
                server, norvan::sim::readDemoScripts(std::string(NORVAN_SOURCE_DIR) + "/data/sim"));
        // Any failing script stops start-up with status 1 before anything listens.
        for (const auto& s : scripts) server.runScriptFile(s);
    } catch (const std::exception& e) {
        std::cerr << "tds-endpoint: cannot set up the server: " << e.what() << "\n";
        return 1;
    }
    {
        try {
            norvan::tds::Endpoint endpoint(server, options);
            // std::endl flushes, so a process reading this output sees the port as soon as
            // connections are accepted.
            std::cout << "listening on 127.0.0.1," << endpoint.port() << std::endl;
            int signal = 0;
            // Returns once SIGINT or SIGTERM arrives; which of the two it was is not used.
            sigwait(&stop, &signal);
        } catch (const std::exception& e) {
            std::cerr << "tds-endpoint: " << e.what() << "\n";
            return 1;
        }
    }
    if (!saveState.empty()) {
        std::ofstream out(saveState, std::ios::binary);
        out << server.dump();
        // The stream state is checked after writing, so both a file that cannot be opened and a
        // failed write give status 1.
        if (!out) {
            std::cerr << "tds-endpoint: cannot write " << saveState << "\n";
            return 1;
        }
    }
    return 0;
}
