// The ODBC layer driving FreeTDS through unixODBC, as in production, against
// a scripted stand-in for the server: what the login carries, the session
// settings, that every result of a batch is read and nothing cancelled, and
// that a server which never answers neither outlasts the login time-out nor a
// stop request.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "FakeTdsServer.h"
#include "FreeTdsInstalled.h"
#include "db/odbc/OdbcConnection.h"

using namespace norvan::db;
using namespace norvan::db::odbc;
using norvan::db::testing::FakeTdsServer;
using norvan::db::testing::SilentServer;
namespace tds = norvan::db::testing::tds;

using norvan::db::testing::freeTdsInstalled;

namespace {

// Answers the lead-in "SELECT 1;" with its one-row result, then what `rest` says.
FakeTdsServer::Responder withLeadIn(std::function<std::string(const std::string&)> rest) {
    return [rest](const std::string& batch) {
        std::string out;
        if (batch.rfind("SELECT 1;", 0) == 0) out = tds::intResult(1);
        return out + rest(batch);
    };
}

class FreeTds : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!freeTdsInstalled()) GTEST_SKIP() << "FreeTDS is not registered";
    }

    /// FreeTDS with a login timeout short enough for a test.
    static OdbcOptions freeTdsOptions() {
        OdbcOptions options;
        options.driver = "FreeTDS";
        options.loginTimeoutSeconds = 5;
        return options;
    }

    std::unique_ptr<OdbcConnection> connect(FakeTdsServer& server, std::optional<bool> leadIn = {},
                                            const std::string& database = "Norvan",
                                            const std::string& password = "\"geheim\"",
                                            WireObserver observer = {}) {
        OdbcOptions options = freeTdsOptions();
        options.leadIn = leadIn;
        options.observer = std::move(observer);
        // As the program runs it: the login on a thread of its own, asked to stop.
        options.stopRequested = [] { return false; };
        auto connection = std::make_unique<OdbcConnection>(options);
        connection->open("Provider=SQLOLEDB.1;\r\nPassword=" + password +
                         ";\r\nUser ID=sa;\r\nInitial Catalog=" + database +
                         ";\r\nData Source=127.0.0.1," + std::to_string(server.port()) + ";\r\n");
        return connection;
    }
};

TEST_F(FreeTds, LoginCarriesPasswordAndDatabaseExactlyAndTheSessionIsSetUp) {
    FakeTdsServer server(withLeadIn([](const std::string&) { return tds::done(0); }));
    auto connection = connect(server, {}, "\"Norvan;Server=elsewhere\"", "\"a;b}c\"");
    EXPECT_TRUE(connection->isSqlServer());
    ASSERT_EQ(server.logins().size(), 1u);
    EXPECT_EQ(server.logins()[0].user, "sa");
    EXPECT_EQ(server.logins()[0].password, "a;b}c");
    EXPECT_EQ(server.logins()[0].database, "Norvan;Server=elsewhere");
    EXPECT_EQ(connection->database(), "Norvan;Server=elsewhere");
    ASSERT_FALSE(server.batches().empty());
    const std::string session = server.batches().front();
    for (const char* setting :
         {"SET ANSI_NULLS ON", "SET ANSI_PADDING ON", "SET ANSI_WARNINGS ON",
          "SET ANSI_NULL_DFLT_ON ON", "SET CONCAT_NULL_YIELDS_NULL ON", "SET QUOTED_IDENTIFIER ON",
          "SET IMPLICIT_TRANSACTIONS OFF", "SET DATEFORMAT dmy"})
        EXPECT_NE(session.find(setting), std::string::npos) << setting;
}

TEST_F(FreeTds, TheObserverSeesWhatWentOverTheWireAndWhatTheUpdaterAskedFor) {
    FakeTdsServer server(withLeadIn([](const std::string& text) {
        if (text.find("PRINT") != std::string::npos)
            return tds::info(0, "Spalte angelegt") + tds::done(0);
        if (text.find("Fehlt") != std::string::npos)
            return tds::error(208, "Invalid object name 'Fehlt'.", false);
        return tds::done(0);
    }));
    std::vector<WireEvent> events;
    auto connection = connect(server, {}, "Norvan", "\"geheim\"",
                              [&](const WireEvent& e) { events.push_back(e); });
    connection->execute("PRINT 'Spalte angelegt'");
    const std::string function = "CREATE FUNCTION dbo.f() RETURNS int AS BEGIN RETURN 1 END";
    connection->execute(function);
    EXPECT_THROW(connection->query("SELECT * FROM Fehlt"), Error);
    connection->close();

    const std::vector<std::string>& sent = server.batches();
    ASSERT_EQ(sent.size(), 4u);  // the session's settings, PRINT, the function, the query
    std::vector<WireEventKind> kinds;
    for (const auto& e : events) kinds.push_back(e.kind);
    using K = WireEventKind;
    ASSERT_EQ(kinds, (std::vector<K>{K::Connect, K::Session, K::Statement, K::Message, K::Statement,
                                     K::Statement, K::Disconnect}));
    EXPECT_EQ(events[0].database, "Norvan");
    EXPECT_EQ(events[0].driver, "FreeTDS");
    EXPECT_TRUE(events[0].ok);
    // The session's own batch, and the lead-in before a statement, exactly as sent.
    ASSERT_TRUE(events[1].wire);
    EXPECT_EQ(*events[1].wire, sent[0]);
    EXPECT_EQ("SELECT 1;" + events[1].sql, sent[0]);
    EXPECT_NE(events[1].sql.find("SET DATEFORMAT dmy"), std::string::npos);
    EXPECT_EQ(events[2].sql, "PRINT 'Spalte angelegt'");
    ASSERT_TRUE(events[2].wire);
    EXPECT_EQ(*events[2].wire, sent[1]);
    EXPECT_FALSE(events[2].query);
    EXPECT_NE(events[3].message.message.find("Spalte angelegt"), std::string::npos);
    EXPECT_EQ(events[4].sql, function);  // sent as it is: no wire text of its own
    EXPECT_FALSE(events[4].wire);
    EXPECT_EQ(sent[2], function);
    EXPECT_TRUE(events[5].query);
    EXPECT_EQ(events[5].wire, sent[3]);
    EXPECT_FALSE(events[5].ok);
    EXPECT_NE(events[5].error.find("Invalid object name 'Fehlt'."), std::string::npos);
    EXPECT_EQ(events[6].database, "Norvan");
    for (const auto& e : events) {
        EXPECT_EQ(e.sql.find("geheim"), std::string::npos);
        EXPECT_EQ(e.error.find("geheim"), std::string::npos);
    }
}

TEST_F(FreeTds, AFailedLoginIsToldWithoutThePassword) {
    std::vector<WireEvent> events;
    OdbcOptions options;
    options.driver = "FreeTDS";
    options.loginTimeoutSeconds = 3;
    options.observer = [&](const WireEvent& e) { events.push_back(e); };
    OdbcConnection connection(options);
    EXPECT_THROW(connection.open("Provider=SQLOLEDB.1;Password=geheim;User ID=sa;"
                                 "Initial Catalog=Norvan;Data Source=127.0.0.1,1;"),
                 Error);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, WireEventKind::Connect);
    EXPECT_FALSE(events[0].ok);
    EXPECT_FALSE(events[0].error.empty());
    EXPECT_EQ(events[0].error.find("geheim"), std::string::npos);
}

TEST_F(FreeTds, DatabaseNamesFromOutsideReachExactlyThatDatabase) {
    FakeTdsServer server(withLeadIn([](const std::string&) { return tds::done(0); }));
    const std::vector<std::string> names = {"Norvan;Server=elsewhere", "Norvan O'Hara", "Norvan{x}",
                                            "Norvan Ä€"};
    for (const auto& name : names) connect(server, {}, "\"" + name + "\"");
    ASSERT_EQ(server.logins().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(server.logins()[i].database, names[i]);
}

TEST_F(FreeTds, PasswordsWithSeparatorsAndBracesLogInExactly) {
    FakeTdsServer server(withLeadIn([](const std::string&) { return tds::done(0); }));
    const std::vector<std::string> passwords = {"a;b", "x}", "{y", "p}q;r", " pad ", "Grüße€;"};
    for (const auto& password : passwords) {
        std::string quoted = "\"";
        for (char c : password) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        connect(server, {}, "Norvan", quoted + "\"");
    }
    ASSERT_EQ(server.logins().size(), passwords.size());
    for (std::size_t i = 0; i < passwords.size(); ++i)
        EXPECT_EQ(server.logins()[i].password, passwords[i]);
}

TEST_F(FreeTds, EveryErrorOfABatchIsReportedAndNothingIsCancelled) {
    const std::string batch =
        "INSERT INTO a VALUES (1);\r\nINSERT INTO b VALUES (2);\r\nINSERT INTO c VALUES (3)";
    FakeTdsServer server(withLeadIn([&](const std::string& text) {
        if (text.find("INSERT INTO a") == std::string::npos) return tds::done(0);
        return tds::error(208, "Invalid object name 'a'.") + tds::rowCount(1) +
               tds::error(2627, "Violation of PRIMARY KEY constraint 'PK_c'.") +
               tds::error(3621, "The statement has been terminated.", false);
    }));
    auto connection = connect(server);
    try {
        connection->execute(batch);
        FAIL() << "the batch's errors were lost";
    } catch (const Error& e) {
        ASSERT_EQ(e.diagnostics().size(), 3u) << e.what();
        EXPECT_NE(e.diagnostics()[0].message.find("Invalid object name 'a'."), std::string::npos);
        EXPECT_EQ(e.diagnostics()[0].nativeError, 208);
        EXPECT_NE(e.diagnostics()[1].message.find("PK_c"), std::string::npos);
        EXPECT_NE(e.diagnostics()[2].message.find("terminated"), std::string::npos);
    }
    EXPECT_EQ(server.batches().back(), "SELECT 1;" + batch);  // on the batch's first line
    EXPECT_EQ(server.attentions(), 0);
    connection->execute("UPDATE x SET y = 1");  // the connection goes on
}

TEST_F(FreeTds, AReloadWhoseWipeFailedShowsTheFirstMessagesAndKeepsEveryRecord) {
    // The wipe is refused, so each of the thousand rows hits one already there.
    const std::string wipeRefused =
        "The DELETE statement conflicted with the REFERENCE constraint \"FK_Konto_BLZ\". The "
        "conflict occurred in database \"Norvan001\", table \"dbo.Konto\", column 'BLZ'.";
    auto duplicate = [](int row) {
        return "Violation of PRIMARY KEY constraint 'PK_BLZ'. Cannot insert duplicate key in "
               "object 'dbo.BLZ'. The duplicate key value is (" +
               std::to_string(10000000 + row) + ").";
    };
    constexpr int kRows = 1000;
    std::string reload = "DELETE FROM BLZ\r\n";
    for (int row = 1; row <= kRows; ++row)
        reload += "INSERT INTO BLZ (BLZ, Name) VALUES ('" + std::to_string(10000000 + row) +
                  "', 'Bank')\r\n";
    FakeTdsServer server(withLeadIn([&](const std::string& text) {
        if (text.find("DELETE FROM BLZ") == std::string::npos) return tds::done(0);
        std::string out = tds::failedChange(547, wipeRefused);
        for (int row = 1; row <= kRows; ++row)
            out += tds::failedChange(2627, duplicate(row), row < kRows);
        return out;
    }));
    auto connection = connect(server);
    try {
        connection->execute(reload);
        FAIL() << "the reload's failures were lost";
    } catch (const Error& e) {
        // Shown: the server's own texts, no driver prefix, no 3621, the rest counted.
        std::string shown = wipeRefused;
        for (int row = 1; row <= 4; ++row) shown += "\n" + duplicate(row);
        EXPECT_EQ(e.what(), shown + "\n… and 996 more");
        // Kept: every record with its state and number.
        const auto& records = e.diagnostics();
        ASSERT_EQ(records.size(), 2u * (kRows + 1));
        EXPECT_EQ(records[0].nativeError, 547);
        EXPECT_EQ(records[0].message, wipeRefused);
        EXPECT_EQ(records[0].sqlState.size(), 5u);
        EXPECT_EQ(records[1].nativeError, 3621);
        EXPECT_EQ(records[1].message, "The statement has been terminated.");
        EXPECT_EQ(records.back().nativeError, 3621);
        EXPECT_EQ(records[records.size() - 2].nativeError, 2627);
        EXPECT_EQ(records[records.size() - 2].message, duplicate(kRows));
    }
    EXPECT_EQ(server.attentions(), 0);
    connection->execute("UPDATE x SET y = 1");
}

TEST_F(FreeTds, WithoutTheLeadInTheDriverManagerLosesLaterErrors) {
    // Shows why the lead-in exists: the same answer read without it.
    FakeTdsServer server([](const std::string& text) {
        if (text.find("INSERT INTO a") == std::string::npos) return tds::done(0);
        return tds::error(208, "Invalid object name 'a'.") +
               tds::error(2627, "Second failure.", false);
    });
    auto connection = connect(server, false);
    try {
        connection->execute("INSERT INTO a VALUES (1); INSERT INTO b VALUES (2)");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()).find("Second failure."), std::string::npos) << e.what();
    }
    EXPECT_GT(server.attentions(), 0);  // and the unread rest was cancelled
}

TEST_F(FreeTds, FailureOfAStatementWithParametersIsReported) {
    FakeTdsServer server(withLeadIn([](const std::string&) { return tds::done(0); }),
                         [](const std::string&) {
                             return tds::intResult(1, true, tds::kDoneInProc) +
                                    tds::error(8152, "String or binary data would be truncated.",
                                               true, tds::kDoneInProc) +
                                    tds::procEnd(-6);
                         });
    auto connection = connect(server);
    try {
        connection->execute("INSERT INTO BankKonto (Bank, IBAN) VALUES (?, ?)",
                            {std::string("Sparkasse Müller – Süd"), std::monostate{}});
        FAIL() << "the failure of the insert was lost";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("would be truncated"), std::string::npos) << e.what();
    }
    ASSERT_EQ(server.calls().size(), 1u);
    EXPECT_TRUE(
        server.calls()[0].starts_with("SELECT 1;INSERT INTO BankKonto (Bank, IBAN) VALUES (@P1"))
        << server.calls()[0];
    EXPECT_EQ(server.attentions(), 0);
}

TEST_F(FreeTds, BatchesAreSentUnchangedBehindTheLeadInUnlessTheyMustComeFirst) {
    FakeTdsServer server(withLeadIn([](const std::string&) { return tds::done(0); }));
    auto connection = connect(server);
    const std::string function = "CREATE FUNCTION dbo.f() RETURNS int AS BEGIN RETURN 1 END";
    connection->execute(function);
    EXPECT_EQ(server.batches().back(), function);
    const std::string marked = "\uFEFF\u00A0" + function;  // as an editor may save it
    connection->execute(marked);
    EXPECT_EQ(server.batches().back(), marked);
    const std::string update = "UPDATE Adresse SET Name = N'Müller – 20 €'";
    connection->execute(update);
    EXPECT_EQ(server.batches().back(), "SELECT 1;" + update);  // Unicode text intact
}

TEST_F(FreeTds, QueryReturnsTheFirstResultWithUnicodeAndNullAfterTheLeadIn) {
    FakeTdsServer server(withLeadIn([](const std::string& text) {
        if (text.find("SELECT Name") == std::string::npos) return tds::done(0);
        return tds::textResult("Name", {std::string("Grüße – 20 €"), std::nullopt}) +
               tds::textResult("Other", {std::string("x")}, false);
    }));
    auto connection = connect(server);
    Rows rows = connection->query("SELECT Name FROM Adresse; SELECT Other FROM y");
    ASSERT_EQ(rows.columns.size(), 1u);
    EXPECT_EQ(rows.columns[0].name, "Name");
    EXPECT_EQ(rows.columns[0].type, ColumnType::Text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.value(0, "Name"), Value{"Grüße – 20 €"});
    EXPECT_EQ(rows.value(1, "Name"), std::nullopt);
    EXPECT_EQ(server.attentions(), 0);
}

std::string oleDbString(int port, const std::string& login) {
    return "Provider=SQLOLEDB.1;" + login + ";Initial Catalog=Norvan;Data Source=127.0.0.1," +
           std::to_string(port) + ";";
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(FreeTds, AServerThatNeverAnswersFailsWithinTheLoginTimeoutAndSaysSo) {
    SilentServer server;
    std::vector<WireEvent> events;
    OdbcOptions options;
    options.driver = "FreeTDS";
    options.loginTimeoutSeconds = 2;
    options.stopRequested = [] { return false; };
    options.observer = [&](const WireEvent& e) { events.push_back(e); };
    OdbcConnection connection(options);
    const auto start = std::chrono::steady_clock::now();
    try {
        connection.open(oleDbString(server.port(), "User ID=sa;Password=geheim"));
        FAIL() << "the login succeeded";
    } catch (const StopRequested&) {
        FAIL() << "taken for a stop";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("did not answer the login within 2 seconds"),
                  std::string::npos)
            << e.what();
    }
    // A bound far above the time-out: without a named TDS version FreeTDS went
    // on trying for minutes.
    EXPECT_LT(secondsSince(start), 30.0);
    EXPECT_FALSE(connection.isOpen());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].ok);
}

TEST_F(FreeTds, AStopRequestEndsALoginAtOnceAndTheNextLoginWorks) {
    SilentServer silent;
    OdbcOptions options;
    options.driver = "FreeTDS";
    options.loginTimeoutSeconds = 120;
    std::atomic<int> asked{0};
    options.stopRequested = [&] { return ++asked > 3; };
    OdbcConnection connection(options);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(connection.open(oleDbString(silent.port(), "User ID=sa;Password=geheim")),
                 StopRequested);
    EXPECT_LT(secondsSince(start),
              60.0);  // half the time-out, which is all it could otherwise end by
    EXPECT_FALSE(connection.isOpen());

    // A stop already requested: no login is tried.
    FakeTdsServer server(withLeadIn([](const std::string&) { return tds::done(0); }));
    EXPECT_THROW(connection.open(oleDbString(server.port(), "User ID=sa;Password=geheim")),
                 StopRequested);
    EXPECT_TRUE(server.logins().empty());
}

TEST_F(FreeTds, TheDriversReleaseDecidesHowABraceInAPasswordTravels) {
    // The installed FreeTDS, recognised from its library file: the password
    // arrives exactly, by whichever rule that release reads braces.
    FakeTdsServer server(withLeadIn([](const std::string&) { return tds::done(0); }));
    for (const std::string password : {"a}b", "}", "x}}y", "{z}"}) {
        connect(server, {}, "Norvan", "\"" + password + "\"");
        EXPECT_EQ(server.logins().back().password, password);
    }
}

TEST_F(FreeTds, AWindowsAccountWithItsPasswordLogsInWithNtlm) {
    FakeTdsServer server(withLeadIn([](const std::string&) { return tds::done(0); }));
    OdbcConnection connection(freeTdsOptions());
    try {
        connection.open(oleDbString(server.port(), "User ID=EXAMPLE\\anna;Password=geheim"));
    } catch (const Error&) {
        // The stand-in knows no NTLM: what counts is what the login carried.
    }
    ASSERT_EQ(server.logins().size(), 1u);
    const FakeTdsServer::Login login = server.logins().at(0);
    EXPECT_TRUE(login.integrated);
    EXPECT_TRUE(login.user.empty());  // neither user nor password in the clear
    EXPECT_TRUE(login.password.empty());
    ASSERT_GE(login.sspi.size(), 12u);
    EXPECT_EQ(login.sspi.substr(0, 8), std::string("NTLMSSP\0", 8));
    EXPECT_EQ(login.sspi[8], '\x01');  // the negotiate message, which opens an NTLM exchange
    EXPECT_NE(login.sspi.find("EXAMPLE"), std::string::npos);  // the account's domain
}

TEST_F(FreeTds, AFailedIntegratedLoginSaysWhatFreeTdsNeeds) {
    FakeTdsServer server(withLeadIn([](const std::string&) { return tds::done(0); }));
    OdbcConnection connection(freeTdsOptions());
    try {
        connection.open(oleDbString(server.port(), "Integrated Security=SSPI"));
        GTEST_SKIP() << "this host has a Kerberos ticket";
    } catch (const Error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("kinit"), std::string::npos) << message;
        EXPECT_NE(message.find("DOMAIN\\user"), std::string::npos) << message;
    }
}

}  // namespace
