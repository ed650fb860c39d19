#include "Passes.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <streambuf>

#include "app/DemoScripts.h"
#include "app/Program.h"
#include "run/Transcript.h"
#include "run/UpdateRun.h"
#include "sim/Demo.h"
#include "ui/console/ConsoleUi.h"

namespace norvan::bench {

namespace fs = std::filesystem;

Workspace::Workspace() {
    std::string pattern = (fs::temp_directory_path() / "norvan-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    dir_ = pattern;
    std::ofstream(iniFile(), std::ios::binary) << app::demoIniText();
}

Workspace::~Workspace() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::string extraTenantName(int k) {
    std::string digits = std::to_string(k);
    return "NorvanB" + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits;
}

void loadDemo(sim::Server& server, int extraTenants) {
    auto script = [](const char* name) { return std::string(app::demoScript(name).value()); };
    const std::string baseSchema = script("base_schema.sql");
    sim::loadDemo(server, sim::DemoScripts{script("demo_databases.sql"), baseSchema,
                                           script("base_schema_tmp.sql"), script("demo_rows.sql")});
    for (int k = 1; k <= extraTenants; ++k) {
        const std::string name = extraTenantName(k);
        server.runScript("CREATE DATABASE [" + name + "]\nGO\nUSE [" + name + "]\nGO\n" +
                         baseSchema);
    }
}

namespace {

/// A stream that drops what it is given: the console's lines cost their formatting, not a
/// terminal's time.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

run::RunReport runPass(const Connections& connect, const fs::path& iniFile,
                       const fs::path* transcriptFile) {
    NullBuffer nothing;
    std::ostream out(&nothing);
    ui::console::ConsoleUi console(out, ui::console::ConsoleUi::Style::Lines);

    run::RunOptions options;
    options.iniFile = iniFile;
    options.allowPartialReferenceData = true;
    options.today = [] { return db::Timestamp{2026, 12, 14}; };

    run::RunReport report;
    if (!transcriptFile) {
        report = run::updateRun(console, connect({}), options);
    } else {
        std::ofstream file(*transcriptFile, std::ios::binary | std::ios::trunc);
        run::Transcript transcript(file);
        transcript.start(run::RunInfo{"bench", true, "sim", "", true, ""});
        options.onListed = [&](const std::vector<std::string>& names) {
            transcript.databases(names);
        };
        // The program's own wiring: statements reach the log through the connections'
        // observer; a failed write ends the run.
        const db::ConnectionFactory guarded =
            run::failOnWriteError(connect(transcript.observer()), transcript);
        run::TranscribedUi recorded(console, transcript);
        report = run::updateRun(recorded, guarded, options);
        transcript.finish(run::toJson(report));
    }
    if (report.outcome != run::RunOutcome::Completed)
        throw std::runtime_error("the pass did not complete: " + report.failure);
    return report;
}

}  // namespace norvan::bench
