// norvan-update: brings every database of the product on one server up to date.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Display.h"
#include "app/Program.h"
#include "ui/console/ConsoleUi.h"
#include "ui/console/StopSignal.h"
#include "util/Encoding.h"
#ifdef NORVAN_WITH_QT
#include "app/WindowRunner.h"
#endif

namespace {

using namespace norvan;

std::filesystem::path executableDir(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path();
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

run::RunReport runOnConsole(const app::RunOnUi& run) {
    const auto style = ::isatty(STDERR_FILENO) ? ui::console::ConsoleUi::Style::ProgressBar
                                               : ui::console::ConsoleUi::Style::Lines;
    ui::console::ConsoleUi ui(std::cerr, style, [] { return ui::console::stopSignalled(); });
    run::RunReport report = run(ui);
    ui.finish();
    return report;
}

}  // namespace

int main(int argc, char** argv) {
    // Texts inside the program are UTF-8, and so must be the character set the
    // ODBC driver manager converts through for drivers without wide functions.
    // Chosen once here: it is process-wide state.
    if (!util::useUtf8CharacterSet())
        std::cerr << "norvan-update: no UTF-8 locale is available; ODBC connections will fail\n";
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::parseCommandLine(args);
    if (!parsed.ok()) {
        std::cerr << "norvan-update: " << parsed.error << "\nTry 'norvan-update --help'.\n";
        return app::kExitUsage;
    }
    const app::Options& options = parsed.options;

    const app::UiRunner runner = [&](const app::RunOnUi& run) {
        // In the window as on the terminal, SIGINT, SIGTERM and SIGHUP ask the run to stop
        // after the database being updated rather than ending it mid-statement.
        ui::console::installStopSignals();
#ifdef NORVAN_WITH_QT
        const bool headless = options.headless || !app::displayAvailable(std::getenv);
        if (!headless) {
            if (auto report = app::runInWindow(argc, argv, run, options.screenshot)) return *report;
            std::cerr << "norvan-update: no display could be opened; running without a window\n";
        }
#endif
        return runOnConsole(run);
    };
    const app::ProgramContext context{executableDir(argv[0]),
                                      std::cout,
                                      std::cerr,
                                      {environment("XDG_STATE_HOME"), environment("HOME")}};
    return app::runProgram(options, context, runner);
}
