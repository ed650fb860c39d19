#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "../util/CaseName.h"
#include "db/Connection.h"
#include "db/odbc/OdbcConnectionString.h"

using namespace norvan::db;
using namespace norvan::db::odbc;

namespace {

constexpr FreeTdsVersion kFreeTds13{1, 3, 17};

struct MapCase {
    const char* what;
    std::string oleDb;
    std::string driverOverride;
    std::string expected;
    std::optional<FreeTdsVersion> release = kFreeTds13;
};

void PrintTo(const MapCase& c, std::ostream* out) {
    *out << c.what;
}

const std::string kLogin = "Password=geheim;\r\nUser ID=sa;\r\n";

class OdbcMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(OdbcMapping, BuildsTheDriversString) {
    const auto& c = GetParam();
    EXPECT_EQ(toOdbc(c.oleDb, c.driverOverride, c.release).connectionString, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OdbcMapping,
    ::testing::Values(
        MapCase{"system connection, plain host",
                "Provider=SQLOLEDB.1;\r\nPersist Security Info=False;\r\n" + kLogin +
                    "Initial Catalog=Norvan;\r\nData Source=srv;\r\n",
                "",
                "Driver=FreeTDS;Server=srv;TDS_Version=7.4;ClientCharset=UTF-8;Database=Norvan;UID="
                "sa;PWD=geheim;"},
        MapCase{
            "host,port",
            "Provider=SQLOLEDB;" + kLogin + "Initial Catalog=Norvan001;Data Source=10.0.0.5, 1433;",
            "",
            "Driver=FreeTDS;Server=10.0.0.5;Port=1433;TDS_Version=7.4;ClientCharset=UTF-8;Database="
            "Norvan001;UID="
            "sa;PWD=geheim;"},
        MapCase{
            "host\\instance, SQLNCLI11",
            "Provider=SQLNCLI11;" + kLogin + "Initial Catalog=Norvan;Data Source=srv\\SQLEXPRESS;",
            "",
            "Driver=FreeTDS;Server=srv\\SQLEXPRESS;TDS_Version=7.4;ClientCharset=UTF-8;Database="
            "Norvan;UID=sa;PWD="
            "geheim;"},
        MapCase{"(local) and tcp:",
                "Provider=MSOLEDBSQL19;" + kLogin +
                    "Initial Catalog=Norvan;Data Source=tcp:(local),1500;",
                "",
                "Driver=FreeTDS;Server=localhost;Port=1500;TDS_Version=7.4;ClientCharset=UTF-8;"
                "Database=Norvan;UID="
                "sa;PWD=geheim;"},
        MapCase{"integrated login",
                "Provider=sqloledb.1;Integrated Security=SSPI;Persist Security Info=False;Initial "
                "Catalog=Norvan;Data Source=srv;",
                "",
                "Driver=FreeTDS;Server=srv;TDS_Version=7.4;ClientCharset=UTF-8;Database=Norvan;"
                "Trusted_Connection="
                "Yes;"},
        MapCase{"password with semicolon and brace",
                "Provider=SQLOLEDB.1;Password=\"a;b}c \";User ID=sa;Initial Catalog=Norvan;Data "
                "Source=srv;",
                "",
                "Driver=FreeTDS;Server=srv;TDS_Version=7.4;ClientCharset=UTF-8;Database=Norvan;UID="
                "sa;PWD={a;b}c };"},
        MapCase{
            "other drivers double the brace",
            "Provider=SQLOLEDB.1;Password=\"a}b;\";User ID=sa;Initial Catalog=Norvan;Data "
            "Source=srv;",
            "ODBC Driver 18 for SQL Server",
            "Driver=ODBC Driver 18 for SQL Server;Server=srv;Database=Norvan;UID=sa;PWD={a}}b;};"},
        MapCase{"database name that tries to add an item",
                "Provider=SQLOLEDB.1;" + kLogin +
                    "Initial Catalog=\"Norvan;Server=elsewhere\";Data Source=srv;",
                "",
                "Driver=FreeTDS;Server=srv;TDS_Version=7.4;ClientCharset=UTF-8;Database={Norvan;"
                "Server=elsewhere};"
                "UID=sa;PWD=geheim;"},
        MapCase{
            "database name with a quote",
            "Provider=SQLOLEDB.1;" + kLogin + "Initial Catalog=\"Norvan O'Hara\";Data Source=srv;",
            "",
            "Driver=FreeTDS;Server=srv;TDS_Version=7.4;ClientCharset=UTF-8;Database=Norvan "
            "O'Hara;UID=sa;PWD=geheim;"},
        MapCase{"driver from the string's item",
                "Provider=SQLOLEDB.1;" + kLogin +
                    "Initial Catalog=Norvan;Data Source=srv,1433;Odbc Driver=ODBC Driver 18 for "
                    "SQL Server;",
                "",
                "Driver=ODBC Driver 18 for SQL "
                "Server;Server=srv,1433;Database=Norvan;UID=sa;PWD=geheim;"},
        MapCase{"override wins over the item",
                "Provider=SQLOLEDB.1;" + kLogin +
                    "Initial Catalog=Norvan;Data Source=srv;Odbc Driver=Other;",
                "MyTDS",
                "Driver=MyTDS;Server=srv;TDS_Version=7.4;ClientCharset=UTF-8;Database=Norvan;UID="
                "sa;PWD=geheim;"},
        MapCase{"FreeTDS 1.4 and later double the brace",
                "Provider=SQLOLEDB.1;Password=\"a}b;\";User ID=sa;Initial Catalog=Norvan;Data "
                "Source=srv;",
                "",
                "Driver=FreeTDS;Server=srv;TDS_Version=7.4;ClientCharset=UTF-8;Database=Norvan;UID="
                "sa;PWD={a}}b;};",
                FreeTdsVersion{1, 4, 0}},
        MapCase{"FreeTDS of an unknown release, no brace in any value",
                "Provider=SQLOLEDB.1;Password=\"a;{b\";User ID=sa;Initial Catalog=Norvan;Data "
                "Source=srv;",
                "",
                "Driver=FreeTDS;Server=srv;TDS_Version=7.4;ClientCharset=UTF-8;Database=Norvan;UID="
                "sa;PWD={a;{b};",
                std::nullopt},
        MapCase{"TDS version from the item",
                "Provider=SQLOLEDB.1;" + kLogin +
                    "Initial Catalog=Norvan;Data Source=srv;TDS Version= 7.2 ;",
                "",
                "Driver=FreeTDS;Server=srv;TDS_Version=7.2;ClientCharset=UTF-8;Database=Norvan;UID="
                "sa;PWD=geheim;"},
        MapCase{"an ODBC string passes unchanged", "Driver=SQLite3;Database=/tmp/x.db;", "FreeTDS",
                "Driver=SQLite3;Database=/tmp/x.db;"}),
    [](const auto& testCase) { return norvan::testcase::caseName(testCase.param.what); });

TEST(OdbcMapping, KnowsPasswordAndDatabaseOfTheTarget) {
    auto target = toOdbc(
        "Provider=SQLOLEDB.1;Password=\"x;y\";User ID=sa;Initial Catalog=Norvan;Data Source=srv;");
    EXPECT_EQ(target.password, "x;y");
    EXPECT_EQ(target.database, "Norvan");
    EXPECT_FALSE(target.passThrough);
    EXPECT_TRUE(toOdbc("DSN=prod;PWD=x").passThrough);
}

TEST(OdbcMapping, RefusesWhatNoDriverServesWithAClearMessageWithoutThePassword) {
    struct Refused {
        std::string oleDb;
        std::string mentions;
    };
    for (const auto& c : {
             Refused{
                 "Provider=ERROR;\r\nPersist Security Info=;\r\nPassword=geheim;\r\nUser ID=;\r\n"
                 "Initial Catalog=Norvan;\r\nData Source=;\r\n",
                 "configuration file"},
             Refused{"Provider=Microsoft.Jet.OLEDB.4.0;Password=geheim;Data Source=x.mdb;",
                     "Microsoft.Jet.OLEDB.4.0"},
             Refused{"Password=geheim;Data Source=srv;", "provider"},
             Refused{"Provider=SQLOLEDB.1;Password=geheim;Initial Catalog=Norvan;Data Source=;",
                     "Data Source"},
             Refused{"Provider=SQLOLEDB.1;Password=\"geheim};x\";Initial Catalog=Norvan;Data "
                     "Source=srv;",
                     "Password (PWD) holds \"};\""},
             Refused{"Provider=SQLOLEDB.1;Password=geheim;Initial Catalog=Norvan;Data Source=srv;"
                     "TDS Version=auto;",
                     "(TdsVersion)"},
             Refused{"Provider=SQLOLEDB.1;Password=geheim;Initial Catalog=Norvan;Data Source=srv;"
                     "TDS Version=\"7.4;Port=1\";",
                     "(TdsVersion)"},
         }) {
        try {
            toOdbc(c.oleDb, {}, kFreeTds13);
            FAIL() << c.oleDb;
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("geheim"), std::string::npos) << e.what();
        }
    }
}

TEST(OdbcMapping, ABraceForFreeTdsOfAnUnknownReleaseIsRefusedNamingTheKey) {
    struct Refused {
        std::string item;
        std::string key;
    };
    for (const auto& c : {Refused{"Password=\"geh}eim\";User ID=sa", "Password (PWD)"},
                          Refused{"Password=geheim;User ID=\"x}\"", "User ID (UID)"},
                          Refused{"Password=geheim;Initial Catalog=\"Norvan{1}\"", "(Database)"}}) {
        const std::string oleDb = "Provider=SQLOLEDB.1;" + c.item + ";Data Source=srv;";
        try {
            toOdbc(oleDb, "FreeTDS", std::nullopt);
            FAIL() << oleDb;
        } catch (const Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
            EXPECT_NE(message.find("not known"), std::string::npos) << message;
            EXPECT_EQ(message.find("geh"), std::string::npos) << message;
        }
        // Another driver takes the ODBC rule whatever FreeTDS's release.
        EXPECT_NO_THROW(toOdbc(oleDb, "ODBC Driver 18 for SQL Server", std::nullopt));
    }
}

TEST(OdbcMapping, SqlServerProviderNames) {
    for (const char* p : {"SQLOLEDB", "SQLOLEDB.1", "sqloledb.1", "SQLNCLI", "SQLNCLI11",
                          "MSOLEDBSQL", "MSOLEDBSQL19"})
        EXPECT_TRUE(isSqlServerProvider(p)) << p;
    for (const char* p : {"ERROR", "", "Microsoft.ACE.OLEDB.12.0", "SQLOLEDB.2x", "MSDASQL"})
        EXPECT_FALSE(isSqlServerProvider(p)) << p;
}

}  // namespace
