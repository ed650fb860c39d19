/*
 * Drives config::connect with a fake connection that records every string it is opened with and a
 * recorder for the two kinds of dialog. Together they pin down the exact OLE DB string built for
 * system and tenant databases and the text shown when opening fails. Some tests rewrite the
 * settings file between calls to show it is reread each time, and the failure tests check that the
 * password is masked. The last test uses the real ODBC connection with no server reachable.
 */
#include <gtest/gtest.h>

#include "../TempDir.h"
#include "config/Connect.h"
#include "db/ConnectionString.h"
#include "db/odbc/OdbcConnection.h"
#include "db/odbc/OdbcConnectionString.h"

using namespace norvan;
using namespace norvan::config;
using norvan::testing::TempDir;

namespace {

// Records the strings it is opened with; fails to open while `failWith` is set.
class RecordingConnection : public db::Connection {
  public:
    // The string is recorded before any failure check, so tests can see what was attempted even
    // when open throws. The checks run in a fixed order: echoString wins over failWith, which wins
    // over stop.
    void open(const std::string& text) override {
        opened.push_back(text);
        if (echoString) throw db::Error("Cannot read the connection string \"" + text + "\".");
        if (!failWith.empty()) throw db::Error(failWith);
        if (stop) throw db::StopRequested("The connection attempt was given up.");
        // Only an open that does not throw marks the connection open, so tests can assert isOpen()
        // is false after a failure.
        open_ = true;
    }
    void close() noexcept override { open_ = false; }
    bool isOpen() const noexcept override { return open_; }
    std::string database() const override { return {}; }
    void execute(const std::string&, const std::vector<db::Param>&) override {}
    db::Rows query(const std::string&, const std::vector<db::Param>&) override { return {}; }

    std::vector<std::string> opened;
    std::string failWith;
    bool echoString = false;  ///< fails with a message that repeats the whole string
    bool stop = false;        ///< gives the login up as on a stop request

  private:
    bool open_ = false;
};

// Keeps the two reporter callbacks apart: the first gets message-box text such as a settings read
// failure, the second the connection error dialog. The lambdas capture this, so a Dialogs must
// outlive the reporters it hands out.
struct Dialogs {
    std::vector<std::string> messageBoxes;
    std::vector<std::string> errors;
    ConnectReporter reporter() {
        return {[this](const std::string& t) { messageBoxes.push_back(t); },
                [this](const std::string& t) { errors.push_back(t); }};
    }
};

// The Initial Catalog in the file is read into Settings but not used in the string, because
// connect takes the database name as an argument.
const std::string kIni =
    "[Datenbank]\r\nProvider=SQLOLEDB.1\r\nPassword=geheim\r\nPersist Security Info=False\r\n"
    "User ID=sa\r\nInitial Catalog=Ignored\r\nData Source=srv\\SQLEXPRESS\r\n";

// Both strings keep the file's items, replace Initial Catalog with the given name and end each
// item with ';' and CRLF. Only the position of Persist Security Info relative to the login items
// differs.
TEST(Connect, SystemAndTenantStringsDifferOnlyInTheOrderOfTheirItems) {
    TempDir dir;
    auto ini = dir.write("SysDBAdo.INI", kIni);
    RecordingConnection connection;
    Dialogs dialogs;
    Settings fields;
    connect(connection, ConnectionKind::System, ini, "Norvan", fields, dialogs.reporter());
    connect(connection, ConnectionKind::Tenant, ini, "Norvan001", fields, dialogs.reporter());
    ASSERT_EQ(connection.opened.size(), 2u);
    EXPECT_EQ(connection.opened[0],
              "Provider=SQLOLEDB.1;\r\nPersist Security Info=False;\r\nPassword=geheim;\r\nUser "
              "ID=sa;\r\n"
              "Initial Catalog=Norvan;\r\nData Source=srv\\SQLEXPRESS;\r\n");
    EXPECT_EQ(connection.opened[1],
              "Provider=SQLOLEDB.1;\r\nPassword=geheim;\r\nUser ID=sa;\r\nPersist Security "
              "Info=False;\r\n"
              "Initial Catalog=Norvan001;\r\nData Source=srv\\SQLEXPRESS;\r\n");
    EXPECT_TRUE(connection.isOpen());
    EXPECT_TRUE(dialogs.messageBoxes.empty());
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_EQ(fields.initialCatalog, "Ignored");
}

// With WinAuth=J, Password and User ID give way to one Integrated Security=SSPI item where the
// password stood.
TEST(Connect, IntegratedLoginReplacesPasswordAndUser) {
    TempDir dir;
    auto ini = dir.write("SysDBAdo.INI", kIni + "WinAuth=J\r\nCODE=J\r\n");
    RecordingConnection connection;
    Dialogs dialogs;
    Settings fields;
    connect(connection, ConnectionKind::System, ini, "Norvan", fields, dialogs.reporter());
    connect(connection, ConnectionKind::Tenant, ini, "Norvan001", fields, dialogs.reporter());
    EXPECT_EQ(
        connection.opened[0],
        "Provider=SQLOLEDB.1;\r\nPersist Security Info=False;\r\nIntegrated Security=SSPI;\r\n"
        "Initial Catalog=Norvan;\r\nData Source=srv\\SQLEXPRESS;\r\n");
    EXPECT_EQ(
        connection.opened[1],
        "Provider=SQLOLEDB.1;\r\nIntegrated Security=SSPI;\r\nPersist Security Info=False;\r\n"
        "Initial Catalog=Norvan001;\r\nData Source=srv\\SQLEXPRESS;\r\n");
}

// The rewrite adds a driver, WinAuth and a TDS version, and the second string shows all three. So
// connect rereads the file rather than reusing fields, and it appends the extra items after Data
// Source.
TEST(Connect, FileIsReadAfreshAtEveryConnection) {
    TempDir dir;
    auto ini = dir.write("SysDBAdo.INI", kIni);
    RecordingConnection connection;
    Dialogs dialogs;
    Settings fields;
    connect(connection, ConnectionKind::Tenant, ini, "Norvan001", fields, dialogs.reporter());
    dir.write("SysDBAdo.INI",
              kIni + "OdbcDriver=ODBC Driver 18 for SQL Server\r\nWinAuth=J\r\nTdsVersion=7.3\r\n");
    connect(connection, ConnectionKind::Tenant, ini, "Norvan002", fields, dialogs.reporter());
    EXPECT_EQ(
        connection.opened[1],
        "Provider=SQLOLEDB.1;\r\nIntegrated Security=SSPI;\r\nPersist Security Info=False;\r\n"
        "Initial Catalog=Norvan002;\r\nData Source=srv\\SQLEXPRESS;\r\n"
        "Odbc Driver=ODBC Driver 18 for SQL Server;\r\nTDS Version=7.3;\r\n");
}

// StopRequested propagates out of connect instead of becoming the error dialog.
TEST(Connect, AStopDuringTheLoginIsNoConnectionFailure) {
    TempDir dir;
    auto ini = dir.write("SysDBAdo.INI", kIni);
    RecordingConnection connection;
    connection.stop = true;
    Dialogs dialogs;
    Settings fields;
    EXPECT_THROW(
        connect(connection, ConnectionKind::Tenant, ini, "Norvan001", fields, dialogs.reporter()),
        db::StopRequested);
    EXPECT_TRUE(dialogs.errors.empty());
    EXPECT_FALSE(connection.isOpen());
}

// The quote in the database name reaches open unchanged but is doubled inside the quoted name in
// the dialog.
TEST(Connect, FailureShowsTheDialogTextWithTheQuoteDoubledAndNoPassword) {
    TempDir dir;
    auto ini = dir.write("SysDBAdo.INI", kIni);
    RecordingConnection connection;
    connection.failWith = "Login failed (password geheim rejected).";
    Dialogs dialogs;
    Settings fields;
    connect(connection, ConnectionKind::Tenant, ini, "Norvan O'Hara", fields, dialogs.reporter());
    EXPECT_FALSE(connection.isOpen());
    ASSERT_EQ(connection.opened.size(), 1u);
    EXPECT_NE(connection.opened[0].find("\r\nInitial Catalog=Norvan O'Hara;\r\n"),
              std::string::npos);
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_EQ(dialogs.errors[0],
              "False parameters for database connection.\nUnable to connect to database 'Norvan "
              "O''Hara'.\n\n"
              "Login failed (password *** rejected).");
}

// The password is masked where quotes, '=', ';', brackets, blanks or the string's edges bound it.
// It stays where it is a prefix or suffix of a longer word. connectionFailureText builds the
// expected dialog around the masked text.
TEST(Connect, NoFailedLoginMessageCarriesThePasswordWhereItStandsWhole) {
    // The password is also the name of a database: where it is part of a longer
    // name the message stays readable, wherever it stands whole it is blanked.
    TempDir dir;
    auto ini = dir.write("SysDBAdo.INI",
                         "[Datenbank]\r\nProvider=SQLOLEDB.1\r\nPassword=Norvan\r\nUser ID=sa\r\n"
                         "Data Source=srv\r\n");
    struct Case {
        std::string driverSays;
        std::string shown;
    };
    for (const Case& c : {
             Case{"Login failed for user 'sa' with password 'Norvan'.",
                  "Login failed for user 'sa' with password '***'."},
             Case{"Bad item PWD=Norvan;UID=sa", "Bad item PWD=***;UID=sa"},
             Case{"Cannot open database \"Norvan001\" requested by the login.",
                  "Cannot open database \"Norvan001\" requested by the login."},
             Case{"Norvan rejected: Norvan001, xNorvan, Norvan_old, [Norvan]",
                  "*** rejected: Norvan001, xNorvan, Norvan_old, [***]"},
             Case{"key=Norvan;next", "key=***;next"},
         }) {
        RecordingConnection connection;
        connection.failWith = c.driverSays;
        Dialogs dialogs;
        Settings fields;
        connect(connection, ConnectionKind::System, ini, "Norvan", fields, dialogs.reporter());
        ASSERT_EQ(dialogs.errors.size(), 1u);
        EXPECT_EQ(dialogs.errors[0], connectionFailureText("Norvan", c.shown)) << c.driverSays;
    }
}

// The password equals the user ID, yet only the Password item's value is masked in the echoed
// string, so masking there goes by item and not by token.
TEST(Connect, FailureMessageThatRepeatsTheStringHidesEvenAShortPassword) {
    TempDir dir;
    auto ini = dir.write("SysDBAdo.INI",
                         "[Datenbank]\r\nProvider=SQLOLEDB.1\r\nPassword=sa\r\nUser ID=sa\r\n"
                         "Data Source=srv\r\n");
    RecordingConnection connection;
    connection.echoString = true;
    Dialogs dialogs;
    Settings fields;
    connect(connection, ConnectionKind::Tenant, ini, "Norvan001", fields, dialogs.reporter());
    ASSERT_EQ(dialogs.errors.size(), 1u);
    // Persist Security Info shows up empty because this file does not set it.
    EXPECT_EQ(
        dialogs.errors[0],
        "False parameters for database connection.\nUnable to connect to database 'Norvan001'.\n\n"
        "Cannot read the connection string \"Provider=SQLOLEDB.1;\r\nPassword=***;\r\nUser "
        "ID=sa;\r\n"
        "Persist Security Info=;\r\nInitial Catalog=Norvan001;\r\nData Source=srv;\r\n\".");
}

// The second read hits a UTF-8 mark followed by an invalid byte. It is reported as a message box,
// and connect still opens with the fields kept from the first read, minus WinAuth, which the
// failed read cleared.
TEST(Connect, ReadFailureShowsAMessageBoxAndTheEarlierFieldsStillConnect) {
    TempDir dir;
    auto ini = dir.write("SysDBAdo.INI", kIni + "WinAuth=J\r\n");
    RecordingConnection connection;
    Dialogs dialogs;
    Settings fields;
    connect(connection, ConnectionKind::System, ini, "Norvan", fields, dialogs.reporter());
    dir.write("SysDBAdo.INI", "\xEF\xBB\xBF[Datenbank]\nProvider=\xFF\n");
    connect(connection, ConnectionKind::System, ini, "Norvan", fields, dialogs.reporter());
    ASSERT_EQ(dialogs.messageBoxes.size(), 1u);
    EXPECT_NE(dialogs.messageBoxes[0].find("UTF-8"), std::string::npos) << dialogs.messageBoxes[0];
    ASSERT_EQ(connection.opened.size(), 2u);
    // WinAuth was not read this time, so the login items come back.
    EXPECT_EQ(connection.opened[1],
              "Provider=SQLOLEDB.1;\r\nPersist Security Info=False;\r\nPassword=geheim;\r\nUser "
              "ID=sa;\r\n"
              "Initial Catalog=Norvan;\r\nData Source=srv\\SQLEXPRESS;\r\n");
}

// Builds the OLE DB string from Settings without a file. Names and passwords holding ';', quotes,
// braces or edge blanks must parse back unchanged. The ODBC string braces every password, but the
// database name only in the case containing ';', while odbc.database and odbc.password carry the
// raw values.
TEST(Connect, NamesAndSecretsFromOutsideArriveExactlyAtTheDriver) {
    struct Case {
        std::string database;
        std::string password;  // as the clear text in the file
        std::string odbcDatabase;
        std::string odbcPassword;
    };
    for (const auto& c :
         {Case{"Norvan;Server=elsewhere", "a;b", "{Norvan;Server=elsewhere}", "{a;b}"},
          Case{"Norvan O'Hara", "p\"w}x", "Norvan O'Hara", "{p\"w}x}"},
          Case{"Norvan001", "  blanks  ", "Norvan001", "{  blanks  }"}}) {
        Settings fields;
        fields.provider = "SQLOLEDB.1";
        fields.password = c.password;
        fields.userId = "sa";
        fields.dataSource = "srv";
        auto oleDb = connectionString(ConnectionKind::Tenant, fields, c.database);
        auto items = db::parseConnectionString(oleDb);
        EXPECT_EQ(db::findItem(items, "Initial Catalog"), c.database);
        EXPECT_EQ(db::findItem(items, "Password"), c.password);
        auto odbc = db::odbc::toOdbc(oleDb, "FreeTDS", db::odbc::FreeTdsVersion{1, 3, 17});
        EXPECT_NE(odbc.connectionString.find("Database=" + c.odbcDatabase + ";"), std::string::npos)
            << odbc.connectionString;
        EXPECT_NE(odbc.connectionString.find("PWD=" + c.odbcPassword + ";"), std::string::npos)
            << c.database;
        EXPECT_EQ(odbc.database, c.database);
        EXPECT_EQ(odbc.password, c.password);
    }
}

// A real ODBC connection with FreeTDS and a 3-second login timeout keeps the test short. A missing
// file yields the ERROR provider in the error dialog, not a message box. The second file aims at
// port 1 on the loopback address with a non-ASCII, ';'-bearing password, and the dialog must name
// the database but not contain the password.
TEST(Connect, MissingFileAndUnreachableServerEndInTheErrorDialogOverOdbc) {
    TempDir dir;
    db::odbc::OdbcOptions options;
    options.loginTimeoutSeconds = 3;
    options.driver = "FreeTDS";
    db::odbc::OdbcConnection connection(options);
    Dialogs dialogs;
    Settings fields;
    connect(connection, ConnectionKind::System, dir.path() / "SysDBAdo.INI", "Norvan", fields,
            dialogs.reporter());
    EXPECT_FALSE(connection.isOpen());
    EXPECT_TRUE(dialogs.messageBoxes.empty());
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_TRUE(dialogs.errors[0].starts_with(
        "False parameters for database connection.\nUnable to connect to database 'Norvan'.\n\n"))
        << dialogs.errors[0];
    EXPECT_NE(dialogs.errors[0].find("Provider=ERROR"), std::string::npos) << dialogs.errors[0];

    auto ini = dir.write("SysDBAdo.INI",
                         "[Datenbank]\nProvider=SQLOLEDB.1\nPassword=\xA7Geheim;Wort\nUser "
                         "ID=sa\nData Source=127.0.0.1,1\n");
    connect(connection, ConnectionKind::Tenant, ini, "Norvan001", fields, dialogs.reporter());
    EXPECT_FALSE(connection.isOpen());
    ASSERT_EQ(dialogs.errors.size(), 2u);
    EXPECT_NE(dialogs.errors[1].find("Norvan001"), std::string::npos);
    EXPECT_EQ(dialogs.errors[1].find("Geheim"), std::string::npos) << dialogs.errors[1];
}

}  // namespace
