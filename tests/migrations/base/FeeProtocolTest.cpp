// The fee protocol, bank account and help tables stretch, run by the stage frame
// on the simulated server over a tenant database that holds the base schema.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../schema/Fakes.h"
#include "HelpReload.h"
#include "db/FaultConnection.h"
#include "migrations/Frame.h"
#include "refdata/ReferenceData.h"
#include "sim/Server.h"

namespace norvan::migrations {
namespace {

using testing::RecordingUi;

// The catalog every tenant creates, switches to, opens its connection on and queries; each helper
// below passes it to the server explicitly.
const std::string kDb = "Norvan001";

const std::string& baseSchema() {
    // Read once, on the first call, from the source tree and then shared by every tenant; binary
    // mode keeps the file's line endings as they are. If the file cannot be opened, the insertion
    // copies nothing and the text is empty, so the tenant starts without the base tables.
    static const std::string text = [] {
        std::ifstream in(std::string(NORVAN_SOURCE_DIR) + "/data/sim/base_schema.sql",
                         std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }();
    return text;
}

/// The lines of `text`, sorted: the dump's order of tables follows their creation, and
/// the template tables are re-created on every pass.
std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Comparing sorted lines treats two dumps as equal when they hold the same lines in any order:
    // "b\na" and "a\nb" both give {"a","b"}. Duplicates are kept, so a line that appears twice in
    // only one dump still counts as a difference.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Done when acOKExecute returns, PassEnded when it throws PassEnded, and RunEnded when a db::Error
// escapes it; pass() maps each case.
enum class Outcome { Done, RunEnded, PassEnded };

/// A tenant with the base schema and `rows`, and passes of the base stage over it.
struct Tenant {
    // The rows run after the schema in the same script, behind a GO, so they can also create
    // tables the stage later finds already there, as the MandKonten and tblVersion cases do. The
    // reference-data hooks capture this, so they read this tenant's data; a copy of the Tenant
    // would still read the original's.
    explicit Tenant(const std::string& rows = {}) {
        server.runScript("CREATE DATABASE " + kDb);
        server.runScript("USE " + kDb + "\nGO\n" + baseSchema() + "\nGO\n" + rows);
        context.referenceData.text = [this](std::string_view n) {
            return std::string(data.script(n));
        };
        // Tests may replace this hook between passes to make a named set count as incomplete.
        context.referenceData.complete = [this](std::string_view n) { return data.complete(n); };
    }

    /// One pass; `sessionStart` is sent first on its connection when given.
    Outcome pass(const std::string& sessionStart = {}) {
        // Marks where this pass's calls begin in the server's transcript, so sentWith sees only
        // this pass.
        passStart = server.transcript().size();
        // Each pass gets a fresh connection, but it shares the tenant's fault rules through the
        // shared pointer. Rules added or cleared between passes therefore act on the next pass.
        auto connection = std::make_unique<db::FaultConnection>(server.connect(), faults);
        connection->open("Provider=SQLOLEDB.1;Initial Catalog=" + kDb + ";Data Source=sim;");
        // Sent on the same connection before the toolkit exists, so session settings such as SET
        // DATEFORMAT stay in effect for every statement of the stage.
        if (!sessionStart.empty()) connection->execute(sessionStart);
        schema::Toolkit tk(*connection, ui);
        tk.setDatabaseName(kDb);
        // The base stage up to this stretch: the later ones rebuild the club accounts.
        Catalogue catalogue;
        // Copies the standard base stretches in order up to and including feeProtocol. The break
        // comes after push_back, so feeProtocol itself runs. If no entry carries that name, the
        // whole base list runs.
        for (const StretchEntry& stretch : standardCatalogue().base) {
            catalogue.base.push_back(stretch);
            if (stretch.name == std::string("feeProtocol")) break;
        }
        try {
            acOKExecute(tk, context, catalogue);
            return Outcome::Done;
        } catch (const PassEnded& e) {
            failure = e.what();
            return Outcome::PassEnded;
        } catch (const db::Error& e) {
            failure = e.what();
            return Outcome::RunEnded;
        }
    }

    /// The first column ("v") of every row of `sql`, NULL as "NULL".
    std::vector<std::string> column(const std::string& sql) {
        // Values are read by the column name "v", so every query given here must alias its first
        // column as v.
        const db::Rows rows = server.query(kDb, sql);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const db::Value& v = rows.value(i, "v");
            out.push_back(v ? *v : "NULL");
        }
        return out;
    }
    bool hasColumn(const std::string& table, const std::string& col) {
        // True when the information schema lists at least one row for the pair. The names are
        // spliced into the SQL text, which is why the callers here pass only literals.
        return !server
                    .query(kDb, "SELECT * FROM Information_Schema.Columns WHERE Table_Name='" +
                                    table + "' AND Column_Name='" + col + "'")
                    .empty();
    }
    /// The calls of the last pass whose text contains `part`.
    std::vector<sim::TranscriptEntry> sentWith(const std::string& part) const {
        std::vector<sim::TranscriptEntry> out;
        const auto& t = server.transcript();
        // The match is a case-sensitive substring search, so "Insert Into tblHelp" does not find
        // "INSERT INTO tblHelp". Entries keep their sending order.
        for (std::size_t i = passStart; i < t.size(); ++i)
            if (t[i].sql.find(part) != std::string::npos) out.push_back(t[i]);
        return out;
    }
    // pass() does not reset ui.dialogs, so this covers every pass since construction or since the
    // last clear.
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& d : ui.dialogs) out.push_back(d.caption);
        return out;
    }

    sim::Server server;
    std::shared_ptr<db::FaultRules> faults = std::make_shared<db::FaultRules>();
    RecordingUi ui;
    // The built-in reference data whose scripts and completeness the context hooks report to the
    // stage.
    refdata::ReferenceData data = refdata::ReferenceData::builtIn();
    RunContext context{};
    std::size_t passStart = 0;
    std::string failure;
};

// Expected in Kennung order. The query joins Kennung and Nr with a space, e.g. "Beitragsverwaltung
// 2".
const std::vector<std::string> kHelpGroups = {"Beitragsverwaltung 2", "Finanzbuchhaltung 3",
                                              "Mitgliederverwaltung 1"};
const char* const kHelpGroupsQuery =
    "SELECT Kennung + ' ' + CAST(Nr AS varchar) AS v FROM tblHelpGruppe ORDER BY Kennung";

TEST(FeeProtocol, FirstPassBuildsTheTablesAndColumnsAndASecondChangesNothingMore) {
    // One club row, one user and two booking-year accounts. Only 3220 is expected to be marked as
    // a donation account below.
    Tenant t(
        "INSERT INTO Mandstam (MandNr) VALUES (1)\n"
        "INSERT INTO PASS (BENUTZER) VALUES ('ANNA')\n"
        "INSERT INTO F5Kont (BUCHJAHR, KONTONR) VALUES (2024, 3220)\n"
        "INSERT INTO F5Kont (BUCHJAHR, KONTONR) VALUES (2024, 4100)\n");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.captions(), std::vector<std::string>{});

    // Each new table with its key columns, in key order.
    const std::pair<const char*, std::vector<std::string>> keys[] = {
        {"tblBeitassProt", {"ID"}},
        {"MgUeberw", {"LfdNr"}},
        {"MgKontoUms", {"LfdNr"}},
        {"MgUeberwVorl", {"LfdNr"}},
        {"MandKonten", {"LfdNr"}},
        {"MgBuText", {"Buchungstext"}},
        {"tblHelp", {"FORM", "CID", "PROGRAM"}},
        {"tblHelpGruppe", {"Kennung"}},
    };
    // For each table, its primary-key columns are read in key_ordinal order. tblHelp's
    // three-column key must therefore come out as FORM, CID, PROGRAM.
    for (const auto& [table, key] : keys) {
        SCOPED_TRACE(table);
        EXPECT_EQ(t.column("SELECT c.name AS v FROM sys.indexes AS i INNER JOIN sys.index_columns "
                           "AS ic ON i.object_id = ic.object_id AND i.index_id = ic.index_id "
                           "INNER JOIN sys.columns AS c ON c.object_id = ic.object_id AND "
                           "c.column_id = ic.column_id WHERE i.is_primary_key = 1 AND "
                           "OBJECT_NAME(i.object_id)='" +
                           std::string(table) + "' ORDER BY ic.key_ordinal"),
                  key);
    }
    EXPECT_TRUE(t.hasColumn("tmpJournal", "HabenSt"));
    for (const char* c : {"AdrNrKIH"}) EXPECT_TRUE(t.hasColumn("Adresse", c));
    for (const char* c : {"VerwZw4r", "BankKontoFuerendeNull", "Online1", "IBAN3", "Online3"})
        EXPECT_TRUE(t.hasColumn("Mandstam", c)) << c;
    for (const char* c : {"KoSt", "OnlineKonto", "Lastschrift"})
        EXPECT_TRUE(t.hasColumn("MgKontoUms", c)) << c;
    EXPECT_TRUE(t.hasColumn("MgLast", "BankFibuKonto"));
    EXPECT_TRUE(t.hasColumn("F5Sicht", "Verzicht_G"));

    // The one-time conversions behind their new columns.
    EXPECT_EQ(t.column("SELECT BankKontoFuerendeNull AS v FROM Mandstam"),
              std::vector<std::string>{"N"});
    // Ordered by KONTONR, account 3220 gives "J" and 4100 keeps NULL, shown as "-" by the ISNULL.
    EXPECT_EQ(t.column("SELECT RTRIM(ISNULL(Spende,'-')) AS v FROM F5Kont ORDER BY KONTONR"),
              (std::vector<std::string>{"J", "-"}));
    EXPECT_EQ(t.column("SELECT HelpAend AS v FROM PASS"), std::vector<std::string>{"N"});
    // The every-pass steps.
    EXPECT_EQ(t.column(kHelpGroupsQuery), kHelpGroups);
    // Ten help rows, which is the count listed by the ordering test further down.
    EXPECT_EQ(t.column("SELECT CAST(COUNT(*) AS varchar) AS v FROM tblHelp"),
              std::vector<std::string>{"10"});
    EXPECT_EQ(t.column("SELECT Version AS v FROM tblVersion"), std::vector<std::string>{"20.1"});

    // The second pass: the users' flags set since stay, no column is added, and
    // nothing changes beyond the help rows' new identities.
    t.server.execute(kDb, "UPDATE PASS SET HelpAend='J'");
    t.server.execute(kDb, "UPDATE Mandstam SET BankKontoFuerendeNull='J'");
    // Masked before sorting, so the help rows' identities, which the reload renews, do not count
    // as changes.
    const std::string afterFirst = maskHelpReload(t.server.dump());
    const char* const columns =
        "SELECT CAST(COUNT(*) AS varchar) AS v FROM Information_Schema.Columns";
    // The total column count across the database must be unchanged after the second pass, which
    // shows no column was added twice.
    const auto columnsBefore = t.column(columns);
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.column(columns), columnsBefore);
    EXPECT_EQ(sortedLines(maskHelpReload(t.server.dump())), sortedLines(afterFirst));
    EXPECT_EQ(t.captions(), std::vector<std::string>{});
}

TEST(FeeProtocol, NewClubAccountsAreCopiedFromTheFilledBankSlotsAsParameters) {
    // Slot 1 without booking account and blanks around its texts, slot 2 without
    // account number, slot 3 with booking account 1200 and an apostrophe.
    Tenant t(
        "INSERT INTO Mandstam (MandNr, Bank1, Konto1, BLZ1, Bank2, Konto2, BLZ2, Fibukonto2, "
        "Bank3, Konto3, BLZ3, Fibukonto3) VALUES (1, '  Sparkasse Nord ', ' 4711', '20050550 ', "
        "'Volksbank', '  ', '20190000', 1210, 'Raiffeisenbank O''Hara', '815', '30060601', "
        "1200)\n");
    // Slot 2's account number is only blanks, so that slot is skipped. Slot 3 therefore becomes
    // LfdNr 2, and slot 1's surrounding blanks are trimmed.
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.column("SELECT CAST(LfdNr AS varchar) + '|' + Bank + '|' + Konto + '|' + BLZ + "
                       "'|' + ISNULL(CAST(FibuKonto AS varchar), 'NULL') AS v FROM MandKonten "
                       "ORDER BY LfdNr"),
              (std::vector<std::string>{"1|Sparkasse Nord|4711|20050550|NULL",
                                        "2|Raiffeisenbank O'Hara|815|30060601|1200"}));
    // The texts never stand in the statement; account number and bank code go as
    // bank data that no record shows.
    const auto inserts = t.sentWith("INSERT INTO MandKonten");
    ASSERT_EQ(inserts.size(), 2u);
    // Slot 1 has no booking account, so its statement names only three columns; it ends in CRLF as
    // sent.
    EXPECT_EQ(inserts[0].sql, "INSERT INTO MandKonten (Bank,Konto,BLZ) VALUES (?,?,?)\r\n");
    // The booking account travels as the text "1200". Account number and bank code are wrapped as
    // Sensitive, and the apostrophe reaches the row unescaped because it is a parameter.
    EXPECT_EQ(inserts[1].params,
              (std::vector<db::Param>{std::string("Raiffeisenbank O'Hara"), db::Sensitive{"815"},
                                      db::Sensitive{"30060601"}, std::string("1200")}));

    // The table is there now: changed slots are not copied again.
    t.server.execute(kDb, "UPDATE Mandstam SET Konto2='999'");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.sentWith("INSERT INTO MandKonten").empty());
}

TEST(FeeProtocol, ClubAccountsWithoutAClubRowOrWithTheirTableThereAreLeftAlone) {
    // Without a Mandstam row there is nothing to copy, so MandKonten stays empty.
    Tenant empty;
    ASSERT_EQ(empty.pass(), Outcome::Done) << empty.failure;
    EXPECT_EQ(empty.column("SELECT Bank AS v FROM MandKonten"), std::vector<std::string>{});

    // A MandKonten table that already exists, even an empty one, stops slot 1 from being copied.
    Tenant there(
        "CREATE TABLE MandKonten (LfdNr int IDENTITY(1,1) NOT NULL, Bank varchar(80) NOT NULL, "
        "Konto varchar(15) NOT NULL, BLZ varchar(10) NOT NULL, FibuKonto int NULL)\n"
        "INSERT INTO Mandstam (MandNr, Bank1, Konto1, BLZ1) VALUES (1, 'Sparkasse', '1', '2')\n");
    ASSERT_EQ(there.pass(), Outcome::Done) << there.failure;
    EXPECT_EQ(there.column("SELECT Bank AS v FROM MandKonten"), std::vector<std::string>{});
}

TEST(FeeProtocol, AFailedClubAccountIsCopiedByTheNextRunAndNoneTwice) {
    Tenant t(
        "INSERT INTO Mandstam (MandNr, Bank1, Konto1, BLZ1, Bank3, Konto3, BLZ3) VALUES (1, "
        "'Sparkasse', '4711', '20050550', 'Volksbank', '815', '20190000')\n");
    // Both slot inserts are made to fail with "Zeitlimit". Each failure raises a warning, and the
    // pass still ends Done.
    t.faults->addFirst("INSERT INTO MandKonten (Bank,Konto,BLZ) VALUES", 2, "Zeitlimit");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.captions(), (std::vector<std::string>{"Warnung", "Warnung"}));
    t.faults->clear();
    // Stands in for the one account that reached the table. The next pass must then add Volksbank
    // only, so Sparkasse does not appear twice.
    t.server.execute(kDb,
                     "INSERT INTO MandKonten (Bank,Konto,BLZ) VALUES ('Sparkasse','4711',"
                     "'20050550')");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.column("SELECT Bank AS v FROM MandKonten ORDER BY LfdNr"),
              (std::vector<std::string>{"Sparkasse", "Volksbank"}));
}

TEST(FeeProtocol, TheVersionMarkEndsInEveryRowOfTheVersionTable) {
    struct Case {
        const char* name;
        const char* rows;
        std::vector<std::string> versions;
    };
    // The table missing, present but empty, or holding two older versions. Every row ends as
    // "20.1", and a second pass adds no row.
    const Case cases[] = {
        {"missing", "", {"20.1"}},
        {"empty", "CREATE TABLE tblVersion (Version varchar(50) NOT NULL)\n", {"20.1"}},
        {"two rows",
         "CREATE TABLE tblVersion (Version varchar(50) NOT NULL)\n"
         "INSERT INTO tblVersion VALUES ('18.0')\nINSERT INTO tblVersion VALUES ('19.2')\n",
         {"20.1", "20.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tenant t(c.rows);
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.column("SELECT Version AS v FROM tblVersion"), c.versions);
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.column("SELECT Version AS v FROM tblVersion"), c.versions);
    }
}

TEST(FeeProtocol, HelpGroupsAreRebuiltAndHelpRowsReloadedOnEveryPass) {
    // A pre-existing group table with other Kennung values; the first pass replaces its contents
    // with exactly the three expected groups.
    Tenant t(
        "CREATE TABLE tblHelpGruppe (Kennung varchar(50) NOT NULL, Nr int NULL)\n"
        "INSERT INTO tblHelpGruppe VALUES ('Alt', 9)\n"
        "INSERT INTO tblHelpGruppe VALUES ('Finanzbuchhaltung', 7)\n");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.column(kHelpGroupsQuery), kHelpGroups);
    // A topic written since is replaced by the carried ones, with the memo's dates.
    t.server.execute(kDb, "DELETE FROM tblHelp WHERE FORM='F_SQL'");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.column("SELECT CONVERT(varchar(10), RadDat, 120) AS v FROM tblHelp WHERE "
                       "FORM IN ('F_Adresse','F_SQL') ORDER BY FORM"),
              (std::vector<std::string>{"2013-02-20", "2013-02-21"}));
    EXPECT_EQ(t.column(kHelpGroupsQuery), kHelpGroups);
}

TEST(FeeProtocol, HelpRowsSurviveASessionReadingDatesMonthFirst) {
    // A login whose language reads dates month first (us_english) runs the reload: its DELETE
    // goes through, so a date its INSERTs wrote day first would leave tblHelp empty.
    Tenant t;
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    // The second pass runs under month-first dates, after the first pass has filled tblHelp.
    ASSERT_EQ(t.pass("SET DATEFORMAT mdy"), Outcome::Done) << t.failure;
    const auto reload = t.sentWith("Insert Into tblHelp");
    // The reload is sent as a single statement, and it must have succeeded on the server.
    ASSERT_EQ(reload.size(), 1u);
    EXPECT_TRUE(reload[0].ok) << reload[0].error;
    EXPECT_EQ(t.column(kHelpGroupsQuery), kHelpGroups);
    // In the memo's order, which the identity keeps.
    EXPECT_EQ(
        t.column("SELECT FORM + ' ' + CONVERT(char(8), RadDat, 112) + ' ' + Gruppe AS v "
                 "FROM tblHelp ORDER BY ID"),
        (std::vector<std::string>{
            "F_Adresse 20130220 Mitgliederverwaltung", "F_SQL 20130221 Mitgliederverwaltung",
            "Form_Stapel 20130221 Finanzbuchhaltung", "frmAssBeit 20130222 Beitragsverwaltung",
            "frmAssBeit1_2 20130222 Beitragsverwaltung",
            "frmAssBeit1_3 20130222 Beitragsverwaltung", "frmAssBeit1A 20130222 Beitragsverwaltung",
            "frmAssistent 20130222 Mitgliederverwaltung", "frmMgArtDat 20130222 Beitragsverwaltung",
            "frmMgOP 20130221 Beitragsverwaltung"}));
}

TEST(FeeProtocol, AnIncompleteHelpSetKeepsTheHelpRowsInPlace) {
    Tenant t;
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    // From here on memoHelp counts as incomplete, while every other set stays complete.
    t.context.referenceData.complete = [](std::string_view n) { return n != "memoHelp"; };
    // Leaves only F_SQL, so the check below tells whether the pass still deleted and reloaded the
    // help rows.
    t.server.execute(kDb, "DELETE FROM tblHelp WHERE FORM<>'F_SQL'");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.column("SELECT FORM AS v FROM tblHelp"), std::vector<std::string>{"F_SQL"});
    ASSERT_FALSE(t.ui.notes.empty());
    // The last note must name the incomplete set.
    EXPECT_NE(t.ui.notes.back().find("memoHelp"), std::string::npos) << t.ui.notes.back();
}

TEST(FeeProtocol, EachStatementFailsUnderItsOwnPolicy) {
    struct Case {
        const char* failing;  // a text of the failing statement (its first sending)
        Outcome outcome;
        std::vector<std::string> dialogs;
        const char* laterColumn;  // "table.column" a later step still adds, or ""
    };
    const Case cases[] = {
        // A failed CREATE is followed by its key, which fails in turn.
        {"CREATE TABLE dbo.MgUeberw (",
         Outcome::Done,
         {"Warnung", "Warnung"},
         "F5Sicht.Verzicht_G"},
        // The help rows then fail without their table.
        {"CREATE TABLE dbo.tblHelp (",
         Outcome::Done,
         {"Fehler", "Fehler", "Warnung"},
         "mandstam.Online3"},
        {"CREATE TABLE dbo.tmpJournal (", Outcome::Done, {"Warnung"}, "MgUeberw.Vorlage"},
        {"UPDATE PASS SET HelpAend='N'", Outcome::Done, {"Fehler"}, "mandstam.Online3"},
        {"DELETE FROM [dbo].[tblHelpGruppe]", Outcome::Done, {"Fehler"}, "mandstam.Online3"},
        {"Insert Into tblHelp", Outcome::Done, {"Warnung"}, "mandstam.Online3"},
        {"INSERT INTO tblVersion (Version) VALUES ('0')", Outcome::Done, {"Fehler"}, ""},
        {"UPDATE tblVersion SET", Outcome::Done, {"Fehler"}, ""},
        // Unguarded: the conversions, the club and version queries.
        {"UPDATE F5kont SET Spende='J'", Outcome::RunEnded, {}, ""},
        {"UPDATE F5BEW4SG SET Verzicht='N'", Outcome::RunEnded, {}, ""},
        {"SELECT * FROM Mandstam", Outcome::RunEnded, {}, ""},
        {"SELECT * FROM tblVersion", Outcome::RunEnded, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        // Each case gets a fresh tenant with one club row and one user, so the conversions have
        // rows to change.
        Tenant t(
            "INSERT INTO Mandstam (MandNr) VALUES (1)\n"
            "INSERT INTO PASS (BENUTZER) VALUES ('ANNA')\n");
        // The first statement containing the case's text fails once, with this server message.
        t.faults->addFirst(c.failing, 1, "Meldung des Servers");
        EXPECT_EQ(t.pass(), c.outcome);
        // Proves the text matched a statement that was actually sent; without this check, a case
        // whose text never matched would pass without testing anything.
        ASSERT_EQ(t.faults->fired(), 1);
        EXPECT_EQ(t.captions(), c.dialogs);
        if (c.outcome == Outcome::RunEnded) {
            // A run-ending failure carries the server's message unchanged in the caught db::Error.
            EXPECT_EQ(t.failure, "Meldung des Servers");
        }
        // An empty laterColumn skips the check. Otherwise the text splits at the first dot:
        // "F5Sicht.Verzicht_G" gives table F5Sicht and column Verzicht_G, which shows the pass
        // went on past the failure.
        if (*c.laterColumn) {
            const std::string col(c.laterColumn);
            const auto dot = col.find('.');
            EXPECT_TRUE(t.hasColumn(col.substr(0, dot), col.substr(dot + 1)));
        }
        // The next run finishes what the failure left: the conversions and the
        // tables, keys and rows of their gates.
        t.ui.dialogs.clear();
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.column("SELECT BankKontoFuerendeNull AS v FROM Mandstam"),
                  std::vector<std::string>{"N"});
        EXPECT_EQ(t.column("SELECT HelpAend AS v FROM PASS"), std::vector<std::string>{"N"});
        EXPECT_EQ(t.column("SELECT Version AS v FROM tblVersion"),
                  std::vector<std::string>{"20.1"});
        EXPECT_EQ(t.column(kHelpGroupsQuery), kHelpGroups);
        // Both keys must exist after the rerun, including the ones whose CREATE or key step failed
        // in the first pass.
        EXPECT_EQ(t.column("SELECT CAST(COUNT(*) AS varchar) AS v FROM sys.indexes AS i WHERE "
                           "i.is_primary_key = 1 AND OBJECT_NAME(i.object_id) IN ('MgUeberw', "
                           "'tblHelp')"),
                  std::vector<std::string>{"2"});
    }
}

}  // namespace
}  // namespace norvan::migrations
