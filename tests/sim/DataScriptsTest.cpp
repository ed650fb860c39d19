// The simulator loads the project's T-SQL setup scripts as a person would run them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/Server.h"
#include "util/Text.h"

namespace {

const std::filesystem::path kDataDir = std::filesystem::path(NORVAN_SOURCE_DIR) / "data" / "sim";

// Schema scripts are run in each database whose name carries the NORVAN prefix, ignoring ASCII
// case, and then the rows script runs. The dump must reload into a server whose own dump and
// database names match, so anything dump leaves out or writes differently fails here.
TEST(DataScripts, DemoServerLoadsAndDumpReloadsToTheSameState) {
    if (!std::filesystem::exists(kDataDir / "demo_databases.sql"))
        GTEST_SKIP() << "no demo scripts";
    norvan::sim::Server server;
    server.runScriptFile(kDataDir / "demo_databases.sql");
    for (const auto& name : server.databaseNames()) {
        std::string upper = norvan::util::upperAscii(name);
        // rfind with position 0 is a starts-with test; databases without the prefix get no schema.
        if (upper.rfind("NORVAN", 0) != 0) continue;
        // A NORVANTMP name also starts with NORVAN, so the longer prefix is checked to pick the
        // temporary schema.
        std::string schema =
            upper.rfind("NORVANTMP", 0) == 0 ? "base_schema_tmp.sql" : "base_schema.sql";
        std::ifstream in(kDataDir / schema);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // GO ends the USE batch so that the schema script runs inside that database; the brackets
        // quote the name.
        server.runScript("USE [" + name + "]\nGO\n" + text);
    }
    server.runScriptFile(kDataDir / "demo_rows.sql");

    std::string dump = server.dump();
    norvan::sim::Server copy;
    copy.runScript(dump);
    EXPECT_EQ(copy.dump(), dump);
    EXPECT_EQ(copy.databaseNames(), server.databaseNames());
}

}  // namespace
