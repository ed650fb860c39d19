// The database-interface conformance suite, run against the simulated server.

#include "../db/ConnectionConformance.h"
#include "sim/Server.h"

namespace norvan::db::conformance {
namespace {

// One server serves every conformance case and is built on first use, so a database that
// freshDatabase creates is visible to connections made by the factory.
sim::Server& server() {
    static sim::Server s;
    return s;
}

// Each call creates a new database, Conformance1, Conformance2 and so on, so cases never share
// tables. It returns a connection string whose Initial Catalog names that database.
std::string freshDatabase() {
    static int counter = 0;
    std::string name = "Conformance" + std::to_string(++counter);
    server().runScript("CREATE DATABASE " + name + "\nGO\n");
    return "Provider=SQLOLEDB.1;Persist Security Info=True;Password=secret;User ID=sa;\r\nInitial "
           "Catalog=" +
           name + ";\r\nData Source=simulated;";
}

// The last connection string names a catalog that no script creates; target.param.name labels each
// generated test.
INSTANTIATE_TEST_SUITE_P(
    Simulator, ConnectionConformance,
    ::testing::Values(ConformanceTarget{
        "Simulator", [] { return server().connect(); }, freshDatabase,
        "Provider=SQLOLEDB.1;Initial Catalog=NoSuchDatabase;Data Source=simulated;", true}),
    [](const auto& target) { return target.param.name; });

}  // namespace
}  // namespace norvan::db::conformance
