// The gates of the first four stretches on the simulated server, over a tenant
// database that holds rows: each counted statement of a gate's body fails once,
// then clean passes run until one changes nothing; the end state must be the
// one two undisturbed passes leave.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "../../schema/Fakes.h"
#include "HelpReload.h"
#include "db/ConnectionDecorator.h"
#include "db/FaultConnection.h"
#include "migrations/Frame.h"
#include "refdata/ReferenceData.h"
#include "sim/Server.h"

namespace norvan::migrations {
namespace {

using testing::RecordingUi;

const std::string kDb = "Norvan001";

std::string baseSchema() {
    std::ifstream in(std::string(NORVAN_SOURCE_DIR) + "/data/sim/base_schema.sql",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A tenant that holds rows for every conversion: users, the club, addresses with
// and without a function, appointments, tax keys and chart accounts to renumber.
const char* const kRows =
    "INSERT INTO PASS (BENUTZER) VALUES ('ANNA')\n"
    "INSERT INTO PASS (BENUTZER) VALUES ('BERT')\n"
    "INSERT INTO Mandstam (MandNr) VALUES (1)\n"
    "INSERT INTO Adresse (AdrNr, Funktion) VALUES (1, 'Vorsitzende')\n"
    "INSERT INTO Adresse (AdrNr, Funktion) VALUES (2, 'Kassenwart')\n"
    "INSERT INTO Adresse (AdrNr, Funktion) VALUES (3, NULL)\n"
    "INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr, Datum, UhrZeit) VALUES "
    "('20240315', 'ANNA', 1, '09:05', 1, '20240315', '19000101 09:05:00')\n"
    "INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr, Datum, UhrZeit) VALUES "
    "('20240316', 'ANNA', 1, '10:00', 2, '20240316', '19000101 10:30:00')\n"
    "INSERT INTO F5Dat (STEUERSCHL) VALUES (1190)\n"
    "INSERT INTO F5Dat (STEUERSCHL) VALUES (1170)\n"
    "INSERT INTO F5Dat (STEUERSCHL) VALUES (19)\n"
    "INSERT INTO F5Kont (BUCHJAHR, KONTONR, STSCHL) VALUES (2024, 4100, 1190)\n"
    "INSERT INTO F5Kont (BUCHJAHR, KONTONR, STSCHL) VALUES (2024, 4200, 1170)\n";

// Income-statement tables the product made before this version: entries to
// classify, and sections without section VII, so the sections are reloaded.
const char* const kIncomeStatementRows =
    "CREATE TABLE GuVKennz (RimNr varchar(4) NOT NULL, Kennz varchar(1) NOT NULL, "
    "Bezeichnung varchar(50) NOT NULL)\n"
    "CREATE TABLE GuVKennzD (RimNr varchar(4) NOT NULL, Kennz varchar(1) NOT NULL, "
    "Nr int NOT NULL, Bezeichnung varchar(50) NOT NULL)\n"
    "INSERT INTO GuVKennz VALUES ('I', 'A', 'alt')\n"
    "INSERT INTO GuVKennzD VALUES ('I', 'A', 1, 'Beiträge')\n"
    "INSERT INTO GuVKennzD VALUES ('I', 'B', 1, 'Übungsleiter')\n";

/// Drops the connection after the statement that contains `pattern` has run,
/// the way a killed program does: no ROLLBACK, nothing more sent.
class KilledAfter : public db::ConnectionDecorator {
  public:
    KilledAfter(std::unique_ptr<db::Connection> inner, std::string pattern)
        : ConnectionDecorator(std::move(inner)), pattern_(std::move(pattern)) {}

    struct Killed : std::runtime_error {
        Killed() : std::runtime_error("killed") {}
    };

    void execute(const std::string& sql, const std::vector<db::Param>& params) override {
        if (killed_) throw Killed();
        ConnectionDecorator::execute(sql, params);
        if (sql.find(pattern_) != std::string::npos) {
            killed_ = true;
            inner().close();  // the server rolls back what the session left open
            throw Killed();
        }
    }
    db::Rows query(const std::string& sql, const std::vector<db::Param>& params) override {
        if (killed_) throw Killed();
        return ConnectionDecorator::query(sql, params);
    }

  private:
    std::string pattern_;
    bool killed_ = false;
};

enum class Outcome { Done, RunEnded, PassEnded, Killed };

/// A simulated server holding one tenant with rows, and passes over it.
struct Tenant {
    explicit Tenant(bool incomeStatements) {
        server.runScript("CREATE DATABASE " + kDb);
        server.runScript("USE " + kDb + "\nGO\n" + baseSchema() + "\nGO\n" + kRows +
                         (incomeStatements ? kIncomeStatementRows : ""));
        // The bank codes as one row per slice and the SKR 49 chart as one account: the
        // whole sets, loaded by the follow-up stage, would make every pass of every case
        // some 17,000 rows longer.
        context.referenceData.text = [this](std::string_view n) {
            const bool firstRowOnly = n.rfind("cmdD_blz", 0) == 0 || n == "cmdSKR49";
            const std::string_view text = data.script(n);
            return std::string(firstRowOnly ? text.substr(0, text.find('\n')) : text);
        };
        context.referenceData.complete = [](std::string_view) { return true; };
    }

    /// One pass of both stages, through `faults`; `killAfter` drops the connection
    /// right after the statement holding it.
    Outcome pass(const std::string& killAfter = {}) {
        std::unique_ptr<db::Connection> connection =
            std::make_unique<db::FaultConnection>(server.connect(), faults);
        if (!killAfter.empty())
            connection = std::make_unique<KilledAfter>(std::move(connection), killAfter);
        connection->open("Provider=SQLOLEDB.1;Initial Catalog=" + kDb + ";Data Source=sim;");
        schema::Toolkit tk(*connection, ui);
        tk.setDatabaseName(kDb);
        try {
            acOKExecute(tk, context);
            return Outcome::Done;
        } catch (const PassEnded& e) {
            failure = e.what();
            return Outcome::PassEnded;
        } catch (const db::Error& e) {
            failure = e.what();
            return Outcome::RunEnded;
        } catch (const KilledAfter::Killed&) {
            return Outcome::Killed;
        }
    }
    /// Clean passes until one changes nothing (at most four). False if none was quiet.
    bool passUntilQuiet() {
        faults->clear();
        for (int n = 0; n < 4; ++n) {
            const std::string before = maskHelpReload(server.dump());
            if (pass() != Outcome::Done) return false;
            if (maskHelpReload(server.dump()) == before) return true;
        }
        return false;
    }
    std::vector<std::string> column(const std::string& sql) {
        const db::Rows rows = server.query(kDb, sql);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < rows.size(); ++i) out.push_back(rows.text(i, "v"));
        return out;
    }
    void exec(const std::string& sql) { server.execute(kDb, sql); }

    sim::Server server;
    std::shared_ptr<db::FaultRules> faults = std::make_shared<db::FaultRules>();
    RecordingUi ui;
    refdata::ReferenceData data = refdata::ReferenceData::builtIn();
    RunContext context{};
    std::string failure;
};

/// The state's lines that only one of the two holds, each marked - or +.
std::vector<std::string> difference(const std::string& expected, const std::string& actual) {
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto a = lines(expected), b = lines(actual);
    std::vector<std::string> gone, added, out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(added));
    for (const auto& l : gone) out.push_back("- " + l);
    for (const auto& l : added) out.push_back("+ " + l);
    return out;
}

/// The state two undisturbed passes leave on a tenant set up so.
const std::string& undisturbed(bool incomeStatements) {
    static std::string states[2];
    std::string& state = states[incomeStatements ? 1 : 0];
    if (state.empty()) {
        Tenant t(incomeStatements);
        EXPECT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.pass(), Outcome::Done) << t.failure;
        state = maskHelpReload(t.server.dump());
    }
    return state;
}

struct FaultCase {
    const char* gate;
    const char* failing;  ///< a text of the statement that fails once
    bool incomeStatements;
    /// A marker column that the rolled-back gate adds again on the next run, after the
    /// columns added since: the table's rows then list it elsewhere.
    const char* movedColumnTable = nullptr;
};

// Every statement of a gate's body whose failure counts, and the statements that
// keep the gates' records and transactions.
const FaultCase kFaultCases[] = {
    {"AdrFunktion", "CREATE TABLE dbo.AdrFunktion", false},
    {"AdrFunktion", "[PK_AdrFunktion] PRIMARY KEY", false},
    {"AdrFunktion", "[FK_AdrFunktion_Adresse] FOREIGN KEY", false},
    {"AdrFunktion", "INSERT INTO AdrFunktion", false},
    {"F5Dat.Klasse", "ADD LfdNr", false},
    {"F5Dat.Klasse", "DROP CONSTRAINT [PK_F5DAT]", false},
    {"F5Dat.Klasse", "WITH NOCHECK ADD", false},
    {"F5Dat.Klasse", "SET STEUERSCHL=17", false},
    {"F5Dat.Klasse", "SET STEUERSCHL=16", false},
    {"F5kennzD", "[PK_F5kennzD] PRIMARY KEY", false},
    {"F5kennzD", "[FK_F5kennzD_F5kennz] FOREIGN KEY", false},
    {"GuVKennz", "[PK_GuVKennz] PRIMARY KEY", false},
    {"GuVKennz sections", "DELETE FROM  dbo.GuVKennz", true},
    {"GuVKennz sections", "VALUES ('I','A'", true},
    {"GuVKennz sections", "VALUES ('IV','B'", false},
    {"GuVKennzD", "[FK_GuVKennzD_GuVKennz] FOREIGN KEY", false},
    {"F5DatSonstiger", "ADD CONSTRAINT [PK_F5DatSonstiger]", false},
    {"PASS.AutoDatSichDeaktiv", "UPDATE PASS SET AutoDatSichDeaktiv='N'", false},
    {"GuVKennzD.EA", "SET EA='A'", true},
    {"W_Vorl.DatumBis", "UPDATE W_Vorl SET DatumVon=", false},
    {"W_Vorl.DatumBis", "UPDATE W_Vorl SET DatumBis=", false},
    {"F6KoStGr", "[PK_F6KoStGr] PRIMARY KEY", false},
    {"tblLSB", "[PK_tblLSB] PRIMARY KEY", false},
    {"tblLSB", "('LSB Hessen'", false},
    {"mandstam.FibuKost", "UPDATE mandstam SET FibuKost='N'", false},
    {"Adresse.SEPA_FE", "UPDATE Adresse SET SEPA_FE='N'", false},
    {"tblBeitassProt", "[PK_tblBeitassProt] PRIMARY KEY", false},
    {"MgUeberw", "CREATE TABLE dbo.MgUeberw (", false},
    {"MandKonten", "[PK_MandKonten] PRIMARY KEY", false},
    {"Mandstam.BankKontoFuerendeNull", "UPDATE F5kont SET Spende='J'", false},
    {"F5BEW4SG.Verzicht", "UPDATE F5BEW4SG SET Verzicht='N'", false},
    {"tblHelp", "[PK_tblHelp1] PRIMARY KEY", false},
    {"PASS.HelpAend", "UPDATE PASS SET HelpAend='N'", false, "PASS"},
    {"tblVersion", "INSERT INTO tblVersion (Version) VALUES ('0')", false},
    {"the record", "INSERT INTO tblUpdateGate", false},
    {"the record", "DELETE FROM tblUpdateGate", false},
    {"the record", "CREATE TABLE dbo.tblUpdateGate", false},
    {"the transaction", "BEGIN TRANSACTION", false},
    {"the transaction", "COMMIT TRANSACTION", false},
};

TEST(GatesOnTheSimulatedServer, AStatementThatFailsOnceIsMadeGoodByTheNextRun) {
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(std::string(c.gate) + ": " + c.failing);
        Tenant t(c.incomeStatements);
        t.faults->addFirst(c.failing, 1, "Lock request time out period exceeded.");
        t.pass();
        ASSERT_EQ(t.faults->fired(), 1) << "the statement was sent";
        ASSERT_TRUE(t.passUntilQuiet()) << t.failure;
        std::vector<std::string> differs =
            difference(undisturbed(c.incomeStatements), maskHelpReload(t.server.dump()));
        if (c.movedColumnTable) {
            const std::string rows = std::string("INSERT INTO [dbo].[") + c.movedColumnTable + "]";
            differs.erase(std::remove_if(differs.begin(), differs.end(),
                                         [&](const std::string& line) {
                                             return line.compare(2, rows.size(), rows) == 0;
                                         }),
                          differs.end());
            EXPECT_EQ(t.column("SELECT DISTINCT HelpAend AS v FROM PASS"),
                      std::vector<std::string>{"N"});
        }
        EXPECT_EQ(differs, std::vector<std::string>{});
        // Finished: nothing is told as unfinished any more.
        t.ui.notes.clear();
        ASSERT_EQ(t.pass(), Outcome::Done);
        EXPECT_EQ(t.ui.notes, std::vector<std::string>{});
    }
}

TEST(GatesOnTheSimulatedServer, UnfinishedGatesAreToldUntilTheyComplete) {
    Tenant t(false);
    t.faults->addFirst("('LSB Hessen'", 1, "Lock request time out period exceeded.");
    ASSERT_EQ(t.pass(), Outcome::Done);
    EXPECT_EQ(t.ui.notes, std::vector<std::string>{
                              "Unfinished in Norvan001: tblLSB (last error: Lock request time "
                              "out period exceeded.)"});
    EXPECT_EQ(t.column("SELECT Gate + ':' + LastError AS v FROM tblUpdateGate"),
              std::vector<std::string>{"tblLSB:Lock request time out period exceeded."});
    t.ui.notes.clear();
    ASSERT_EQ(t.pass(), Outcome::Done);
    EXPECT_TRUE(t.ui.notes.empty());
    EXPECT_EQ(t.column("SELECT Gate AS v FROM tblUpdateGate"), std::vector<std::string>{});
    // The eighteen of the gate and the three the follow-up stage adds on every pass.
    EXPECT_EQ(t.column("SELECT CAST(COUNT(*) AS varchar) AS v FROM tblLSB"),
              std::vector<std::string>{"21"});
}

TEST(GatesOnTheSimulatedServer, AReEnteredBodyLeavesWhatUsersChangedMeanwhile) {
    struct Case {
        const char* failing;
        bool incomeStatements;
        const char* userChange;  // made between the failed pass and the next
        const char* check;       // a query of one column v
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // An appointment entered with its own start and end, and a start moved.
        {"UPDATE W_Vorl SET DatumBis=",
         false,
         "INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr, Datum, UhrZeit, DatumVon, "
         "DatumBis) VALUES ('20240317', 'ANNA', 1, '11:00', 3, '20240317', '19000101 11:00:00', "
         "'20240317 11:00:00', '20240317 12:00:00')\n"
         "UPDATE W_Vorl SET DatumVon='20240315 08:00:00' WHERE LfdNr=1",
         "SELECT CONVERT(varchar(19), DatumVon, 120) + '|' + CONVERT(varchar(19), DatumBis, 120) "
         "AS v FROM W_Vorl ORDER BY LfdNr",
         {"2024-03-15 08:00:00|2024-03-15 08:43:12", "2024-03-16 10:30:00|2024-03-16 11:13:12",
          "2024-03-17 11:00:00|2024-03-17 12:00:00"}},
        // A function given to an address by hand.
        {"INSERT INTO AdrFunktion",
         false,
         "INSERT INTO AdrFunktion (AdrNr, Funktion, Nr) VALUES (1, 'Kassenprüferin', 1)",
         "SELECT CAST(AdrNr AS varchar) + ':' + Funktion AS v FROM AdrFunktion ORDER BY AdrNr",
         {"1:Kassenprüferin", "2:Kassenwart"}},
        // A federation renamed, and one of a user's own.
        {"('LSB Hessen'",
         false,
         "UPDATE tblLSB SET Bezeichnung='BLSV e.V.' WHERE Kennung='BLSV'\n"
         "INSERT INTO tblLSB (Kennung, Bezeichnung) VALUES ('XY', 'Eigener Verband')",
         "SELECT Bezeichnung AS v FROM tblLSB WHERE Kennung IN ('BLSV', 'XY', 'LSB Hessen') ORDER "
         "BY Kennung",
         {"BLSV e.V.", "Landessportbund Hessen", "Eigener Verband"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        Tenant t(c.incomeStatements);
        t.faults->addFirst(c.failing, 1, "Lock request time out period exceeded.");
        t.pass();
        ASSERT_EQ(t.faults->fired(), 1);
        t.server.runScript("USE " + kDb + "\nGO\n" + c.userChange);
        ASSERT_TRUE(t.passUntilQuiet()) << t.failure;
        EXPECT_EQ(t.column(c.check), c.expected);
    }
}

TEST(GatesOnTheSimulatedServer, TaxKeysAndChartAgreeAfterAFailedRenumbering) {
    Tenant t(false);
    t.faults->addFirst("SET STEUERSCHL=17", 1, "Transaction was deadlocked.");
    EXPECT_EQ(t.pass(), Outcome::RunEnded);
    // Rolled back whole: no class column, no running number, no key changed, and the
    // chart not renumbered either, since the run ended before it.
    EXPECT_EQ(t.column("SELECT CAST(STEUERSCHL AS varchar) AS v FROM F5Dat ORDER BY STEUERSCHL"),
              (std::vector<std::string>{"19", "1170", "1190"}));
    EXPECT_EQ(t.column("SELECT name AS v FROM sys.columns WHERE object_id=OBJECT_ID('F5Dat') AND "
                       "name IN ('Klasse', 'LfdNr')"),
              std::vector<std::string>{});
    ASSERT_TRUE(t.passUntilQuiet()) << t.failure;
    const char* const keys =
        "SELECT CAST(STEUERSCHL AS varchar) AS v FROM F5Dat UNION ALL SELECT 'K' + CAST(STSCHL AS "
        "varchar) AS v FROM F5Kont";
    auto both = t.column(keys);
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (std::vector<std::string>{"17", "19", "19", "K17", "K19"}));
}

TEST(GatesOnTheSimulatedServer, ARunKilledInsideATransactionalGateIsRolledBackAndRepeated) {
    struct Case {
        const char* killAfter;
    };
    for (const Case& c : {Case{"ADD AutoDatSichDeaktiv"}, Case{"SET STEUERSCHL=19"},
                          Case{"UPDATE Adresse SET SEPA_FE='N'"}}) {
        SCOPED_TRACE(c.killAfter);
        Tenant t(false);
        ASSERT_EQ(t.pass(c.killAfter), Outcome::Killed);
        ASSERT_TRUE(t.passUntilQuiet()) << t.failure;
        EXPECT_EQ(difference(undisturbed(false), maskHelpReload(t.server.dump())),
                  std::vector<std::string>{});
    }
}

TEST(GatesOnTheSimulatedServer, AGateThatFailsOnEveryRunEndsOnlyItsDatabasesPass) {
    Tenant t(false);
    t.faults->add("UPDATE Adresse SET SEPA_FE='N'", 0, "Arithmetic overflow error.");
    EXPECT_EQ(t.pass(), Outcome::RunEnded);  // the first entry: as the step list has it
    for (int run = 2; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        t.ui.notes.clear();
        EXPECT_EQ(t.pass(), Outcome::PassEnded);
        EXPECT_EQ(t.failure, "Arithmetic overflow error.");
        EXPECT_EQ(t.ui.notes,
                  std::vector<std::string>{"Unfinished in Norvan001: Adresse.SEPA_FE (last error: "
                                           "Arithmetic overflow error.)"});
    }
    EXPECT_EQ(t.column("SELECT name AS v FROM sys.columns WHERE object_id=OBJECT_ID('Adresse') "
                       "AND name='SEPA_FE'"),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace norvan::migrations
