// What the ODBC layer adds beyond the shared conformance suite: FreeTDS
// failing fast on an unreachable server, the choice of driver, no password
// in any message, and which batches may get something put in front.

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "FreeTdsInstalled.h"
#include "db/odbc/OdbcConnection.h"
#include "db/odbc/OdbcConnectionString.h"

using namespace norvan::db;
using namespace norvan::db::odbc;

using norvan::db::testing::freeTdsInstalled;

namespace {

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

const std::string kClosedPort =
    "Provider=SQLOLEDB.1;\r\nPersist Security Info=False;\r\nPassword=\"Geheim;Passwort\";\r\n"
    "User ID=sa;\r\nInitial Catalog=Norvan;\r\nData Source=127.0.0.1,1;\r\n";

TEST(OdbcConnection, UnreachableSqlServerFailsWithTheDriversMessageAndNoPassword) {
    if (!freeTdsInstalled()) GTEST_SKIP() << "FreeTDS is not registered";
    OdbcOptions options;
    options.loginTimeoutSeconds = 3;
    options.driver = "FreeTDS";
    OdbcConnection connection(options);
    try {
        connection.open(kClosedPort);
        FAIL() << "a closed port accepted the login";
    } catch (const Error& e) {
        std::string text = e.what();
        EXPECT_TRUE(text.starts_with("Unable to connect")) << text;  // no driver prefix
        EXPECT_EQ(text.find("Geheim"), std::string::npos) << text;
        ASSERT_FALSE(e.diagnostics().empty());
        EXPECT_EQ(e.diagnostics().front().sqlState.substr(0, 2), "08");
    }
    EXPECT_FALSE(connection.isOpen());
}

TEST(OdbcConnection, DriverComesFromOptionThenEnvironmentThenString) {
    ScopedEnv env(kDriverEnvironmentVariable, "NorvanNoSuchDriverEnv");
    const std::string withItem = kClosedPort + "Odbc Driver=NorvanNoSuchDriverIni;\r\n";
    auto failureOf = [&](OdbcOptions options) {
        OdbcConnection connection(options);
        try {
            connection.open(withItem);
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string("opened");
    };
    EXPECT_NE(failureOf({}).find("NorvanNoSuchDriverEnv"), std::string::npos) << failureOf({});
    OdbcOptions explicitDriver;
    explicitDriver.driver = "NorvanNoSuchDriverOption";
    EXPECT_NE(failureOf(explicitDriver).find("NorvanNoSuchDriverOption"), std::string::npos);
    ::unsetenv(kDriverEnvironmentVariable);
    EXPECT_NE(failureOf({}).find("NorvanNoSuchDriverIni"), std::string::npos) << failureOf({});
}

TEST(OdbcConnection, UnknownProviderFailsBeforeAnyDriverIsAsked) {
    std::vector<WireEvent> events;
    OdbcOptions options;
    options.observer = [&](const WireEvent& e) { events.push_back(e); };
    OdbcConnection connection(options);
    try {
        connection.open(
            "Provider=ERROR;\r\nPassword=geheim;\r\nInitial Catalog=Norvan;\r\nData Source=;\r\n");
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Provider=ERROR"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(connection.isOpen());
    ASSERT_EQ(events.size(), 1u) << "the failed login is told";
    EXPECT_EQ(events[0].kind, WireEventKind::Connect);
    EXPECT_FALSE(events[0].ok);
    EXPECT_NE(events[0].error.find("Provider=ERROR"), std::string::npos);
}

TEST(OdbcConnection, PassThroughStringGetsNoSqlServerSessionAndKeepsItsDatabase) {
    auto file = std::filesystem::temp_directory_path() /
                ("norvan-odbc-passthrough-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    OdbcConnection connection;
    connection.open("Driver=SQLite3;Database=" + file.string() + ";");
    EXPECT_FALSE(connection.isSqlServer());
    EXPECT_EQ(connection.database(), file.string());
    connection.close();
    std::filesystem::remove(file);
}

TEST(OdbcConnection, WithoutAUtf8CharacterSetOpenFailsClearlyAndLeavesTheLocaleAlone) {
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    OdbcConnection connection;
    std::string failure;
    try {
        connection.open("Driver=SQLite3;Database=" +
                        (std::filesystem::temp_directory_path() /
                         ("norvan-odbc-c-" + std::to_string(::getpid()) + ".db"))
                            .string() +
                        ";");
    } catch (const Error& e) {
        failure = e.what();
    }
    const std::string after = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, before.c_str());
    EXPECT_NE(failure.find("not UTF-8"), std::string::npos) << failure;
    EXPECT_EQ(after, "C");
    EXPECT_FALSE(connection.isOpen());
}

TEST(OdbcConnection, OnlyBatchesThatMustStandFirstGetNothingInFront) {
    struct Case {
        const char* sql;
        bool mustOpen;
    };
    for (const auto& c : {
             Case{"CREATE FUNCTION dbo.fFalligkeitDatum (@d datetime) RETURNS datetime AS BEGIN "
                  "RETURN @d END",
                  true},
             Case{"  \r\n-- due dates\r\n/* outer /* nested */ still comment */ create   function "
                  "f() returns int as begin return 1 end",
                  true},
             // What editors leave in front: a byte order mark, no-break and other spaces.
             Case{"\uFEFFCREATE FUNCTION dbo.f() RETURNS int AS BEGIN RETURN 1 END", true},
             Case{"\u00A0\u00A0CREATE\u00A0FUNCTION dbo.f() RETURNS int AS BEGIN RETURN 1 END",
                  true},
             Case{"\r\n\u3000-- f\r\n\u2003\u202FCREATE VIEW v AS SELECT 1", true},
             Case{"\uFEFFUPDATE x SET y = 1", false},
             Case{"CREATE OR ALTER PROCEDURE p AS SELECT 1", true},
             Case{"ALTER VIEW v AS SELECT 1 AS x", true},
             Case{"CREATE TRIGGER t ON x AFTER INSERT AS SELECT 1", true},
             Case{"create proc p as select 1", true},
             Case{"CREATE TABLE tblLSB (LSBNr INT)", false},
             Case{"ALTER TABLE Mandstam ADD Vereinsart VARCHAR(50)", false},
             Case{"INSERT INTO x VALUES (1); CREATE VIEW v AS SELECT 1", false},
             Case{"-- CREATE FUNCTION in a comment\r\nUPDATE x SET y = 1", false},
             Case{"CREATE INDEX IX_FunctionName ON x (y)", false},
             Case{"", false},
         })
        EXPECT_EQ(mustOpenBatch(c.sql), c.mustOpen) << c.sql;
}

TEST(OdbcConnection, DiagnosticsLoseTheDriversPrefixOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"[FreeTDS][SQL Server]Invalid object name 'BLZ'.", "Invalid object name 'BLZ'."},
        {"[unixODBC][Driver Manager]Data source name not found", "Data source name not found"},
        {"[Microsoft][ODBC Driver 18 for SQL Server][SQL Server]Login failed for user 'sa'.",
         "Login failed for user 'sa'."},
        {"[Microsoft][ODBC Driver 18 for SQL Server]Login timeout expired",
         "Login timeout expired"},
        // The server's own text may start with brackets: only the prefix goes.
        {"[FreeTDS][SQL Server][BLZ] is not valid", "[BLZ] is not valid"},
        {"[BLZ] is not valid", "[BLZ] is not valid"},
        {"[FreeTDS]", "[FreeTDS]"},
        {"[][x]y", "[][x]y"},
        {"no such table: BLZ", "no such table: BLZ"},
        {"", ""},
    };
    for (const auto& [raw, text] : cases) EXPECT_EQ(withoutDriverPrefix(raw), text) << raw;
}

}  // namespace

// Only what says the link is gone counts; a warning or a statement's own failure does not.
TEST(OdbcConnection, OnlyLinkFailuresReportALostConnection) {
    struct Case {
        const char* state;
        long native;
        bool lost;
    };
    for (const Case& c :
         {Case{"08S01", 0, true}, Case{"08003", 0, true}, Case{"08007", 0, true},
          Case{"01000", 20017, true}, Case{"HY000", 20004, true}, Case{"HY000", 20006, true},
          Case{"01000", 0, false}, Case{"HY000", 0, false}, Case{"42000", 50000, false}}) {
        EXPECT_EQ(reportsLostConnection(
                      {{"01000", 5701, "Changed database context."}, {c.state, c.native, "m"}}),
                  c.lost)
            << c.state << " " << c.native;
    }
}
