#pragma once
// The simulated server loaded with the demo databases, a database's state in a
// form two runs can be compared by, a connection that fails where it is told, and
// a folder with the settings a simulated run reads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../migrations/base/HelpReload.h"
#include "db/ConnectionDecorator.h"
#include "run/UpdateRun.h"
#include "sim/Demo.h"
#include "sim/Server.h"
#include "util/Text.h"

namespace norvan::run {

/// The demo server: the databases and the base schema in every product
/// database, then, with `rows`, the sample rows. `extraDatabases` are created
/// beside the demo's own before the schemas are loaded.
inline void loadDemo(sim::Server& server, bool rows,
                     const std::vector<std::string>& extraDatabases = {}) {
    sim::DemoScripts scripts =
        sim::readDemoScripts(std::filesystem::path(NORVAN_SOURCE_DIR) / "data" / "sim");
    for (const std::string& name : extraDatabases)
        scripts.databases += "\nGO\nCREATE DATABASE " + util::sqlBracketed(name) + "\nGO\n";
    sim::DemoOptions options;
    options.rows = rows;
    sim::loadDemo(server, scripts, options);
}

inline void loadDemo(sim::Server& server, bool rows, const std::string& extraDatabase) {
    loadDemo(server, rows, std::vector<std::string>{extraDatabase});
}

/// The lines of `database`'s part of a dump, sorted; the help texts reloaded on every
/// pass masked.
inline std::vector<std::string> databaseState(const std::string& dump,
                                              const std::string& database) {
    std::istringstream in(migrations::maskHelpReload(dump));
    std::vector<std::string> out;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("USE ", 0) == 0) {
            inside = line == "USE [" + database + "]";
            continue;
        }
        if (inside) out.push_back(line);
    }
    std::sort(out.begin(), out.end());
    return out;
}

/// A folder of the running test's own, holding a SysDBAdo.INI for the simulated
/// server, and run options that read it (incomplete reference sets allowed, as a
/// simulated run has them); removed with everything in it at the end.
struct SimulatedRunFolder {
    explicit SimulatedRunFolder(const std::string& prefix)
        : dir(std::filesystem::temp_directory_path() /
              (prefix + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "SysDBAdo.INI")
            << "[Datenbank]\r\nProvider=SQLOLEDB.1\r\nData Source=sim\r\n";
        options.iniFile = dir / "SysDBAdo.INI";
        options.allowPartialReferenceData = true;
    }
    ~SimulatedRunFolder() { std::filesystem::remove_all(dir); }
    SimulatedRunFolder(const SimulatedRunFolder&) = delete;
    SimulatedRunFolder& operator=(const SimulatedRunFolder&) = delete;

    std::filesystem::path dir;
    RunOptions options;
};

/// Fails every statement holding `needle` that is sent to `database`.
class FailsIn : public db::ConnectionDecorator {
  public:
    FailsIn(std::unique_ptr<db::Connection> inner, std::string database, std::string needle)
        : ConnectionDecorator(std::move(inner)),
          database_(std::move(database)),
          needle_(std::move(needle)) {}
    void execute(const std::string& sql, const std::vector<db::Param>& params) override {
        if (database() == database_ && sql.find(needle_) != std::string::npos)
            throw db::Error("Arithmetic overflow error converting numeric to data type char.");
        ConnectionDecorator::execute(sql, params);
    }

  private:
    std::string database_, needle_;
};

}  // namespace norvan::run
