#pragma once
// The simulated server loaded with the demo databases, and a database's state in
// a form two runs can be compared by.

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../migrations/base/HelpReload.h"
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

}  // namespace norvan::run
