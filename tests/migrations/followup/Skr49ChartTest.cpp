// The SKR 49 chart stretch after the sports keys, over a tenant on the simulated
// server: the chart tables and their loads, the DSA sports, and the loads of the
// sports catalogues and bank codes behind the markers of PASSDB, from the states
// earlier updaters and stopped runs left, and on a real server that may not run
// the incomplete sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../Tenant.h"

namespace norvan::migrations::testing {
namespace {

using Strings = std::vector<std::string>;

const std::string kMessage = "Meldung des Servers";

// The groups table as the income-key stretch before this one creates it.
const std::string kGroups =
    "CREATE TABLE GuVKennz49 (RimNr varchar (4) NOT NULL, Kennz Varchar (1) NOT NULL, "
    "Bezeichnung varchar (120) NOT NULL, CONSTRAINT PK_GuVKennz49 PRIMARY KEY (RimNr, Kennz))\n"
    "INSERT INTO GuVKennz49 VALUES ('II','A','Ideeller Bereich')\n";

// A list of twenty federations of three rows: their own LfdNr values out of order,
// which the identity replaces by 1 to 3 in load order.
const std::string kFederations =
    "Insert Into fachverbaende Select KZ='LSB Thüringen', NUMMER='0087', FACHVERBAN='Floorball', "
    "Kn=' ', LfdNr=3429\r\n"
    "Insert Into fachverbaende Select KZ='LSB – Saarland', NUMMER='1', FACHVERBAN=' Gewichtheben', "
    "Kn=' ', LfdNr=1693\r\n"
    "Insert Into fachverbaende Select KZ='BLSV', NUMMER='01', FACHVERBAN='Badminton', Kn=' ', "
    "LfdNr=2000";
const Strings kFederationRows{"1 LSB Thüringen 0087 Floorball", "2 LSB – Saarland 1  Gewichtheben",
                              "3 BLSV 01 Badminton"};

/// One bank code per slice of the list, for the tests that do not count the whole list.
std::string oneBankCode(std::string_view slice) {
    const std::string code = slice == "cmdD_blz1"   ? "10000000"
                             : slice == "cmdD_blz2" ? "50510145"
                                                    : "70051540";
    return "insert into D_blz (BLZ,LfdNr,BANK,ORT,Merkmal,Bezeichnung,PAN,PLZ,BIC,Pr_Ziff,"
           "Datensatznummer,AendKz,BLZ_Loe,NACHFOLGE_BLZ) values('" +
           code + "',1,'Bank','Ort',1,'Bank','','10591','','09','011380','U','0','00000000')";
}

/// A tenant with the stretches up to this one; the federations' list of three rows and,
/// unless `wholeBankCodeList`, one bank code per slice.
struct ChartTenant : Tenant {
    explicit ChartTenant(const std::string& rows = {}, bool wholeBankCodeList = false)
        : Tenant(kGroups + "GO\n" + rows, baseAnd({"sportsKeys", "skr49Chart"})) {
        context.referenceData.text = [this, wholeBankCodeList](std::string_view n) {
            if (n == "cmdFachverbaendeNeu") return kFederations;
            if (!wholeBankCodeList && n.rfind("cmdD_blz", 0) == 0) return oneBankCode(n);
            return std::string(data.script(n));
        };
    }
    Strings federations() {
        return column(
            "SELECT CAST(LfdNr AS varchar) + ' ' + KZ + ' ' + NUMMER + ' ' + FACHVERBAN "
            "AS v FROM fachverbaende ORDER BY LfdNr");
    }
    /// The state every start must end in: the list's rows under the key on an identity
    /// LfdNr, the sports keyed alike, and the bank codes.
    void expectEndState() {
        EXPECT_EQ(federations(), kFederationRows);
        for (const char* table : {"fachverbaende", "Sportarten"}) {
            EXPECT_EQ(primaryKey(table), (Strings{"KZ", "NUMMER", "LfdNr"})) << table;
            EXPECT_TRUE(isIdentity(table, "LfdNr")) << table;
        }
        EXPECT_EQ(count("D_blz"), std::to_string(carried("cmdD_blz1") + carried("cmdD_blz2") +
                                                 carried("cmdD_blz3")));
        EXPECT_EQ(column("SELECT Gate AS v FROM tblUpdateGate"), Strings{});
    }
    /// How many rows a carried set has (one statement a line).
    std::size_t carried(std::string_view set) {
        const std::string text = context.referenceData.text(set);
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    }
};

bool sent(const Strings& statements, const std::string& part) {
    return std::any_of(statements.begin(), statements.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

/// The masked state without the bank codes' row identities: a reloaded list takes new ones,
/// as the server does not reuse identity values after a DELETE.
std::string withoutBankCodeIds(const std::string& dump) {
    std::string out;
    std::istringstream in(maskHelpReload(dump));
    for (std::string line; std::getline(in, line);)
        if (line.find("[d_blz]") == std::string::npos) out += line + "\n";
    return out;
}

/// The statements from this stretch's first one on.
Strings ofThisStretch(const Strings& statements) {
    const auto first = std::find(statements.begin(), statements.end(),
                                 "SELECT * FROM sysobjects WHERE name='F5SKR49'");
    return Strings(first, statements.end());
}

TEST(Skr49Chart, FirstPassLoadsEverySetOnceAndASecondLoadsNothing) {
    ChartTenant t({}, true);
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());

    t.expectEndState();
    EXPECT_GT(t.carried("cmdD_blz1"), 5000u);
    EXPECT_EQ(t.count("Sportarten"), std::to_string(t.carried("cmdSportarten")));
    EXPECT_EQ(t.count("F5SKR49"), std::to_string(t.carried("cmdSKR49")));
    EXPECT_EQ(t.count("F5DatSKR49"), "10");
    EXPECT_EQ(t.count("VerbSportArt"), std::to_string(t.carried("cmdVerbSportArt")));
    EXPECT_EQ(t.count("DSAFachverband"), std::to_string(t.carried("cmdDSAFachverband")));
    EXPECT_EQ(t.column("SELECT Nummer AS v FROM VerbSportArt"), Strings{"0001"});
    EXPECT_EQ(t.primaryKey("VerbSportArt"), Strings{"Nummer"});
    EXPECT_EQ(t.primaryKey("F5SKR49"), (Strings{"BUCHJAHR", "KONTONR"}));
    EXPECT_EQ(t.primaryKey("F5DatSKR49"), (Strings{"STEUERSCHL", "LfdNr"}));
    EXPECT_EQ(t.typeOf("F5SKR49", "DatevAuto"), "char(1)");
    EXPECT_EQ(t.typeOf("F5butext", "Kontoart"), "varchar(10)");
    EXPECT_EQ(t.column("SELECT RimNr + Kennz + ' ' + Bezeichnung AS v FROM GuVKennz49 WHERE "
                       "RimNr='I' ORDER BY Kennz"),
              (Strings{"IA Einnahmen", "IB Ausgaben"}));

    const std::string afterFirst = maskHelpReload(t.server.dump());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    const Strings second = ofThisStretch(t.sentInLastPass());
    for (const char* load : {"DELETE", "Insert Into", "insert into", "DROP COLUMN"})
        EXPECT_FALSE(sent(second, load)) << load;
    EXPECT_EQ(difference(afterFirst, maskHelpReload(t.server.dump())), Strings{});
}

TEST(Skr49Chart, DsaSportNumbersGrowByOneZeroAPassUpToFourCharacters) {
    ChartTenant t(
        "ALTER TABLE PASSDB ADD DSA bit NULL\n"
        "CREATE TABLE dbo.VerbSportArt (Nummer varchar(3) NOT NULL, Sportart varchar(120) NULL, "
        "Kennung varchar(50) NULL, CONSTRAINT PK_VerbSportArt PRIMARY KEY (Nummer))\n"
        "INSERT INTO VerbSportArt (Nummer) VALUES ('12'), ('345'), ('7')\n");
    const Strings expected[] = {{"0345", "012", "07"},
                                {"0345", "0012", "007"},
                                {"0345", "0012", "0007"},
                                {"0345", "0012", "0007"}};
    for (const Strings& numbers : expected) {
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(
            t.column("SELECT Nummer AS v FROM VerbSportArt ORDER BY CAST(Nummer AS int) DESC, "
                     "Nummer"),
            numbers);
        EXPECT_EQ(t.primaryKey("VerbSportArt"), Strings{"Nummer"});
    }
}

TEST(Skr49Chart, EveryStartingStateOfTheCataloguesEndsInTheEndStateInOnePass) {
    // The markers and the catalogues as earlier updaters left them, the broken states of
    // runs that stopped inside their column moves among them.
    const std::string keyed =
        "ALTER TABLE EINST ADD Kn5a char(1) NULL\n"
        "ALTER TABLE fachverbaende ADD Kn char(1) NULL\n"
        "ALTER TABLE Sportarten DROP CONSTRAINT PK_Sportarten\n"
        "ALTER TABLE Sportarten ADD LfdNr int IDENTITY(1,1) NOT NULL\nGO\n"
        "ALTER TABLE Sportarten ADD CONSTRAINT PK_Sportarten PRIMARY KEY (KZ, NUMMER, LfdNr)\n";
    struct Case {
        const char* name;
        std::string rows;
    };
    const Case cases[] = {
        {"before the markers", "INSERT INTO fachverbaende (KZ, NUMMER) VALUES ('HSB', '7')\n"},
        {"with LfdNr already there, before the markers",
         "ALTER TABLE Sportarten ADD LfdNr int NULL\n"
         "ALTER TABLE fachverbaende ADD LfdNr int NOT NULL DEFAULT 5\n"
         "INSERT INTO Sportarten (KZ, NUMMER) VALUES ('HSB', '7')\n"},
        {"at DOSB2, keyed by the re-keying",
         keyed + "ALTER TABLE fachverbaende DROP CONSTRAINT PK_fachverbaende\n"
                 "ALTER TABLE fachverbaende ADD LfdNr int IDENTITY(1,1) NOT NULL\nGO\n"
                 "ALTER TABLE fachverbaende ADD CONSTRAINT PK_fachverbaende PRIMARY KEY (KZ, "
                 "NUMMER, LfdNr)\n"
                 "INSERT INTO fachverbaende (KZ, NUMMER) VALUES ('BLSV', '01')\n"
                 "ALTER TABLE PASSDB ADD DOSB1 bit NULL\nALTER TABLE PASSDB ADD DOSB2 bit NULL\n"},
        // The second run of the earlier updater: the catalogue empty, without key and
        // without LfdNr, the bank codes gone; the sports without their key.
        {"at DOSB4, left broken",
         "ALTER TABLE EINST ADD Kn5a char(1) NULL\n"
         "ALTER TABLE fachverbaende ADD Kn char(1) NULL\n"
         "ALTER TABLE fachverbaende DROP CONSTRAINT PK_fachverbaende\n"
         "ALTER TABLE Sportarten DROP CONSTRAINT PK_Sportarten\n"
         "INSERT INTO Sportarten (KZ, NUMMER) VALUES ('HSB', '7')\n"
         "ALTER TABLE PASSDB ADD DSA bit NULL\nALTER TABLE PASSDB ADD DOSB1 bit NULL\n"
         "ALTER TABLE PASSDB ADD DOSB2 bit NULL\nALTER TABLE PASSDB ADD DOSB3 bit NULL\n"
         "ALTER TABLE PASSDB ADD DOSB4 bit NULL\n"},
        {"at DOSB4, a plain LfdNr left by a failed load",
         keyed + "ALTER TABLE fachverbaende DROP CONSTRAINT PK_fachverbaende\n"
                 "ALTER TABLE fachverbaende ADD LfdNr int NULL\nGO\n"
                 "INSERT INTO fachverbaende (KZ, NUMMER, LfdNr) VALUES ('BLSV', '01', 3)\n"
                 "ALTER TABLE PASSDB ADD DSA bit NULL\nALTER TABLE PASSDB ADD DOSB1 bit NULL\n"
                 "ALTER TABLE PASSDB ADD DOSB2 bit NULL\nALTER TABLE PASSDB ADD DOSB3 bit NULL\n"
                 "ALTER TABLE PASSDB ADD DOSB4 bit NULL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartTenant t(c.rows);
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_TRUE(t.ui.dialogs.empty());
        t.expectEndState();
        const std::string after = maskHelpReload(t.server.dump());
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(difference(after, maskHelpReload(t.server.dump())), Strings{});
    }
}

TEST(Skr49Chart, OnARealServerTheIncompleteSetsSendNothingOfTheirLoadsAndWaitForTheFullOnes) {
    // After the re-keying, with a federation and a sport of the club's own.
    ChartTenant t(
        "INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('HSB', '7', 'Eigener')\n"
        "INSERT INTO Sportarten (KZ, NUMMER, SPORTART) VALUES ('HSB', '7', 'Eigene')\n");
    const Strings incomplete{"cmdSKR49",         "cmdSportarten",
                             "cmdfachverbaende", "cmdFachverbaendeNeu",
                             "cmdVerbSportArt",  "cmdDSAFachverband"};
    t.complete = [&](std::string_view n) {
        return std::find(incomplete.begin(), incomplete.end(), n) == incomplete.end();
    };
    t.context.allowPartialReferenceData = false;

    // What this stretch sends that belongs to a load: wipes, inserts, column moves and
    // keys of the load's target tables (the new chart table's own creation aside).
    const auto loadStatements = [](const Strings& statements) {
        Strings out;
        for (const std::string& sql : statements) {
            // The chart table's own creation and layout belong to no load.
            if (sql.rfind("SELECT", 0) == 0 || sql.find("CREATE TABLE") != std::string::npos ||
                sql.find("[PK_F5SKR49]") != std::string::npos ||
                sql.find("F5SKR49 ADD ") != std::string::npos)
                continue;
            for (const char* table : {"fachverbaende", "Sportarten", "F5SKR49", "DSAFachverband",
                                      "DELETE FROM VerbSportArt", "Into VerbSportArt"})
                if (sql.find(table) != std::string::npos) out.push_back(sql);
        }
        return out;
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_TRUE(t.ui.dialogs.empty());
        EXPECT_EQ(loadStatements(ofThisStretch(t.sentInLastPass())), Strings{});
        EXPECT_EQ(t.column("SELECT FACHVERBAN AS v FROM fachverbaende"), Strings{"Eigener"});
        EXPECT_EQ(t.column("SELECT SPORTART AS v FROM Sportarten"), Strings{"Eigene"});
        EXPECT_EQ(t.count("F5SKR49"), "0");
        // The complete sets run: the tax keys once, the bank codes.
        EXPECT_EQ(t.count("F5DatSKR49"), "10");
        EXPECT_EQ(t.count("D_blz"), "3");
        // The three federations' gate has nothing left once re-entered: the twenty
        // federations' list holds them.
        Strings waiting{"EINST.GuVSKR49", "PASSDB.DOSB3", "PASSDB.DOSB4", "PASSDB.DSA"};
        if (run == 1) waiting.insert(waiting.begin() + 1, "PASSDB.DOSB2");
        EXPECT_EQ(t.column("SELECT Gate AS v FROM tblUpdateGate ORDER BY Gate"), waiting);
    }
    EXPECT_FALSE(sent(t.sentInLastPass(), "F5DATSKR49 ("));
    EXPECT_FALSE(sent(t.sentInLastPass(), "D_blz ("));

    // A run with the full sets finishes every load.
    t.context.allowPartialReferenceData = true;
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    t.expectEndState();
    EXPECT_EQ(t.count("F5SKR49"), std::to_string(t.carried("cmdSKR49")));
    EXPECT_EQ(t.count("F5DatSKR49"), "10");
    EXPECT_TRUE(t.passUntilQuiet());
}

TEST(Skr49Chart, EachLoadFailsUnderItsPolicyAndTheNextPassFinishesIt) {
    struct Case {
        const char* failing;  // a text of the statement that fails once
        Outcome outcome;
        int occurrence = 1;  // which statement with that text fails
    };
    const Case cases[] = {
        {"DELETE FROM VerbSportArt", Outcome::Done},
        {"Insert Into DSAFachverband", Outcome::Done},
        {"ALTER TABLE VerbSportArt ALTER COLUMN NUMMER", Outcome::RunEnded},
        {"and LEN(Nummer)<4", Outcome::RunEnded},
        {"PRIMARY KEY CLUSTERED ([NUMMER])", Outcome::Done},
        {"ALTER COLUMN DSASportArt", Outcome::RunEnded},
        {"VALUES ('I','B','Ausgaben')", Outcome::Done},
        {"Insert Into F5SKR49", Outcome::Done},
        {"DELETE FROM F5DATSKR49", Outcome::Done},
        {"Insert Into fachverbaende Select KZ='BLSV'", Outcome::Done},
        {"DELETE FROM Sportarten where", Outcome::Done},
        {"Insert Into Sportarten", Outcome::Done},
        {"DELETE FROM D_blz", Outcome::Done},
        {"values('50510145'", Outcome::Done},
        {"DELETE FROM fachverbaende\r\n", Outcome::Done},
        {"Kn=' ', LfdNr=3429", Outcome::Done},
        // The re-keying's drop is the first; then those of the three and of the twenty
        // federations' loads.
        {"ALTER TABLE dbo.fachverbaende DROP COLUMN LfdNr", Outcome::RunEnded, 2},
        {"ALTER TABLE dbo.fachverbaende DROP COLUMN LfdNr", Outcome::RunEnded, 3},
        {"ALTER TABLE dbo.fachverbaende DROP COLUMN LfdNr", Outcome::RunEnded, 4},
        {"ALTER TABLE [dbo].[fachverbaende] ADD CONSTRAINT", Outcome::Done},
    };
    ChartTenant undisturbed;
    ASSERT_EQ(undisturbed.pass(), Outcome::Done);
    const std::string expected = withoutBankCodeIds(undisturbed.server.dump());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + " #" + std::to_string(c.occurrence));
        ChartTenant t;
        t.faults->add(c.failing, c.occurrence, kMessage);
        EXPECT_EQ(t.pass(), c.outcome);
        if (c.outcome == Outcome::RunEnded) {
            EXPECT_EQ(t.failure, kMessage);
            EXPECT_TRUE(t.ui.dialogs.empty());
        } else {
            // A key not added over a table not created fails too: a dialog of its own.
            ASSERT_FALSE(t.ui.dialogs.empty());
            EXPECT_EQ(t.ui.dialogs[0].caption, "Warnung");
            EXPECT_EQ(t.ui.dialogs[0].message, kMessage);
        }
        t.ui.dialogs.clear();
        ASSERT_TRUE(t.passUntilQuiet());
        EXPECT_TRUE(t.ui.dialogs.empty());
        t.expectEndState();
        EXPECT_EQ(difference(expected, withoutBankCodeIds(t.server.dump())), Strings{});
    }
}

// A marker whose addition fails in one pass is added by the next, after later stretches
// ran their loads: the re-keying then must not empty what those loaded, nor the three
// federations' list replace the twenty's.
TEST(Skr49Chart, AMarkerAddedOnlyByTheNextPassUndoesNoLoad) {
    ChartTenant undisturbed;
    ASSERT_EQ(undisturbed.pass(), Outcome::Done);
    const std::string expected = withoutBankCodeIds(undisturbed.server.dump());
    for (const char* failing :
         {"ALTER TABLE dbo.EINST ADD Kn5a", "ALTER TABLE dbo.PASSDB ADD DOSB2"}) {
        SCOPED_TRACE(failing);
        ChartTenant t;
        t.faults->addFirst(failing, 1, kMessage);
        EXPECT_EQ(t.pass(), Outcome::Done) << t.failure;
        ASSERT_EQ(t.faults->fired(), 1);
        ASSERT_TRUE(t.passUntilQuiet()) << t.failure;
        t.expectEndState();
        EXPECT_EQ(difference(expected, withoutBankCodeIds(t.server.dump())), Strings{});
    }
}

}  // namespace
}  // namespace norvan::migrations::testing
