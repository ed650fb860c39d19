// The first follow-up stretch over a tenant on the simulated server: the sports
// tables re-keyed once with Kn5a, the due-date function recreated on every pass,
// the widths, keys and values of every pass, and the policies of its statements.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "../Tenant.h"

namespace norvan::migrations::testing {
namespace {

using Strings = std::vector<std::string>;

// The server message every injected fault carries; the failure tests compare both the ended run's
// failure text and each dialog's message against it.
const std::string kMessage = "Meldung des Servers";

// A mandate version, which the re-keying of the sports tables must keep (the table as
// the SEPA mandate stretch creates it; it leaves a table there before alone).
const std::string kMandateVersion =
    "CREATE TABLE AdrSepaVer (AdrNr int NOT NULL, MandatsNr varchar (35) NOT NULL, MandKey "
    "varchar (35) NOT NULL, LfdNr int NOT NULL, Lastschriftart varchar (20) NOT NULL, Typ char "
    "(1) NOT NULL, Status varchar (20) NOT NULL, AngelegtAm datetime NULL, GultigBis datetime "
    "NULL, UnterschriftDatum datetime NULL, ErsteVerwendung datetime NULL, LetzteVerwendung "
    "datetime NULL, WiderrufenAm datetime NULL)\n"
    "INSERT INTO AdrSepaVer (AdrNr, MandatsNr, MandKey, LfdNr, Lastschriftart, Typ, Status, "
    "UnterschriftDatum) VALUES (1, 'M1', 'K1', 1, 'CORE', 'E', 'aktiv', '20131001')\n";

// Rows in every table the stretch touches, with values of every pass's conversions.
const std::string kRows =
    kMandateVersion +
    "INSERT INTO Sportarten (KZ, NUMMER, SPORTART) VALUES ('BLSV', '01', 'Alt')\n"
    "INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('BLSV', '01', 'Alt')\n"
    "INSERT INTO SportartenV (NUMMER, SPORTART) VALUES ('1', 'Tennis'), ('2', 'Judo')\n"
    "INSERT INTO AdrSArt (AdrNr, SArt, SPORTART) VALUES (1, '1', 'Tennis'), (2, '1', 'Tennis')\n"
    "INSERT INTO Mgart (Art, Bezeichnung) VALUES (1, 'Beitrag')\n"
    "INSERT INTO MgSolln (AdrNr, VertragNr, Jahr, Monat, Art, ArtName) VALUES "
    "(1, 'V1', 2013, 1, 1, 'alt'), (1, 'V2', 2011, 5, 9, 'Kurs 2011')\n"
    "INSERT INTO F5Bew4s (BUCHJAHR, Stapel, LfdNr, Soll, Haben) VALUES "
    "(2013, 'S', 1, 10.001, -10.009), (2013, 'S', 2, 5.5, 0)\n"
    "INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr) VALUES "
    "('20130101', 'u', 1, '10:00', 1), ('20130101', 'u', 1, '11:00', 2)\n"
    "INSERT INTO EINST (Nr) VALUES (1)\n";

/// The masked state without the settings row, whose columns a rolled-back marker
/// takes up again after those added since: the same values in another order.
std::string withoutSettingsRow(const std::string& dump) {
    // Each line of the masked dump is copied with a newline, except those starting with the
    // settings table's insert, so two dumps compare equal even when EINST's columns come back in
    // another order.
    std::string out;
    std::istringstream in(maskHelpReload(dump));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("INSERT INTO [dbo].[EINST]", 0) != 0) out += line + "\n";
    return out;
}

// True when any statement contains `part` as a substring, so a short text such as "DELETE FROM
// dbo." matches a delete from any dbo table.
bool sent(const Strings& statements, const std::string& part) {
    return std::any_of(statements.begin(), statements.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

// One tenant, two passes: the first does all the re-keying and conversions, the second must send
// only the function's drop and creation and change no data.
TEST(SportsKeys, FirstPassReKeysTheSportsTablesAndASecondOnlyRecreatesTheFunction) {
    Tenant t(kRows, baseAnd({"sportsKeys"}));
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());

    // Keyed by a running number; the catalogues emptied for the loads that refill them.
    EXPECT_EQ(t.primaryKey("Sportarten"), (Strings{"KZ", "NUMMER", "LfdNr"}));
    EXPECT_EQ(t.primaryKey("fachverbaende"), (Strings{"KZ", "NUMMER", "LfdNr"}));
    // SportartenV is keyed by LfdNr alone and AdrSArt by its own columns plus LfdNr, unlike the
    // two catalogues keyed by KZ, NUMMER, LfdNr.
    EXPECT_EQ(t.primaryKey("SportartenV"), Strings{"LfdNr"});
    EXPECT_EQ(t.primaryKey("AdrSArt"), (Strings{"AdrNr", "SArt", "LfdNr"}));
    for (const char* table : {"Sportarten", "fachverbaende", "SportartenV", "AdrSArt"}) {
        EXPECT_TRUE(t.isIdentity(table, "LfdNr")) << table;
        EXPECT_EQ(t.typeOf(table, "LfdNr"), "int NOT NULL") << table;
    }
    // kRows put one row in each catalogue; both counts are zero because the re-keying empties them
    // for the loads that refill them.
    EXPECT_EQ(t.count("Sportarten"), "0");
    EXPECT_EQ(t.count("fachverbaende"), "0");
    // SportartenV keeps its rows and numbers them in load order: LfdNr 1 with NUMMER '1' gives
    // "11", LfdNr 2 with '2' gives "22".
    EXPECT_EQ(t.column("SELECT CAST(LfdNr AS varchar) + NUMMER AS v FROM SportartenV ORDER BY "
                       "LfdNr"),
              (Strings{"11", "22"}));
    // Both AdrSArt rows survive the re-keying, as their (AdrNr, SArt) pairs (1,'1') and (2,'1')
    // differ.
    EXPECT_EQ(t.count("AdrSArt"), "2");
    // The mandate versions have nothing to do with sports.
    EXPECT_EQ(t.column("SELECT MandatsNr AS v FROM AdrSepaVer"), Strings{"M1"});

    // An expected column type in the form typeOf returns it, which per these cases ends in " NOT
    // NULL" only for columns that take no NULL.
    struct Width {
        const char* table;
        const char* column;
        const char* type;
    };
    const Width widths[] = {
        {"SportartenV", "VerbandNr", "varchar(20)"},
        {"Sportarten", "VerbandNr", "varchar(20)"},
        {"AdrSArt", "VerbandNr", "varchar(20)"},
        {"Inter", "VerbandNr", "varchar(20)"},
        {"AdrSArt", "SArt", "varchar(20) NOT NULL"},
        {"Sportarten", "KZ", "varchar(50) NOT NULL"},
        {"fachverbaende", "NUMMER", "varchar(20) NOT NULL"},
        {"SportartenV", "NUMMER", "varchar(20) NOT NULL"},
        {"tmpKSBja", "Skz2", "varchar(20)"},
        {"tmpKSBjaList", "Fachverband", "varchar(20)"},
        {"MgKontoUms", "WZ1", "varchar(140)"},
        {"tmpMgKontoUms", "WZ1", "varchar(140)"},
        {"MgUeberw", "WZ2", "varchar(70)"},
        {"MgUeberwVorl", "WZ1", "varchar(70)"},
        {"Sportarten", "SPORTART", "varchar(120)"},
        {"fachverbaende", "FACHVERBAN", "varchar(120)"},
        {"AdrSArt", "FACHVERBAN", "varchar(120)"},
        {"fachverbaende", "Kn", "char(1)"},
        {"EINST", "SEPAVersion", "varchar(25)"},
        {"W_Vorl", "LfdNrN", "int"},
    };
    // The failure message names only the column; VerbandNr appears in four tables, so the table
    // must be read from the expected type or trace.
    for (const Width& w : widths) EXPECT_EQ(t.typeOf(w.table, w.column), w.type) << w.column;

    EXPECT_EQ(t.primaryKey("W_Vorl"), (Strings{"G_DATUM", "BENUTZER", "ADRNR", "ZEIT", "LfdNr"}));
    // In LIKE, '_' matches any single character, so 'IX_%tritt' finds every index name of "IX",
    // one character, anything, then "tritt".
    EXPECT_EQ(t.column("SELECT name AS v FROM sys.indexes WHERE name LIKE 'IX_%tritt' ORDER BY "
                       "name"),
              (Strings{"IX_Austritt", "IX_Eintritt"}));
    EXPECT_EQ(t.column("SELECT SEPAVersion AS v FROM EINST"), Strings{"2.6"});
    EXPECT_EQ(t.column("SELECT Kennung AS v FROM tblLSB WHERE Kennung LIKE 'Sportbund %' ORDER BY "
                       "Kennung"),
              (Strings{"Sportbund Pfalz", "Sportbund Rheinhessen", "Sportbund Rheinland"}));
    // Rounded up to whole cents: 10.001 to 10.01, -10.009 to -10.00.
    EXPECT_EQ(t.column("SELECT CAST(CAST(Soll AS decimal(9,2)) AS varchar) + '/' + "
                       "CAST(CAST(Haben AS decimal(9,2)) AS varchar) AS v FROM F5Bew4s ORDER BY "
                       "LfdNr"),
              (Strings{"10.01/-10.00", "5.50/0.00"}));
    // A receivable whose fee kind is gone keeps its name.
    EXPECT_EQ(t.column("SELECT ArtName AS v FROM MgSolln ORDER BY VertragNr"),
              (Strings{"Beitrag", "Kurs 2011"}));
    // After the first pass the due-date function exists, which the second pass then drops and
    // creates again.
    EXPECT_EQ(t.column("SELECT name AS v FROM sysobjects WHERE name='fFalligkeitDatum'"),
              Strings{"fFalligkeitDatum"});

    // The second pass: the function dropped and created again, nothing else changes.
    // One KZ and NUMMER twice in the catalogue: told apart by LfdNr.
    t.exec("INSERT INTO Sportarten (KZ, NUMMER, SPORTART) VALUES ('BLSV', '01', 'Neu')");
    t.exec("INSERT INTO Sportarten (KZ, NUMMER, SPORTART) VALUES ('BLSV', '01', 'Neu')");
    // The snapshot is taken after the two duplicate rows, so an equal dump after the second pass
    // shows it neither emptied the catalogue nor failed on the repeated KZ and NUMMER.
    const std::string withRows = maskHelpReload(t.server.dump());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    const Strings second = t.sentInLastPass();
    EXPECT_TRUE(sent(second, "DROP FUNCTION dbo.fFalligkeitDatum"));
    EXPECT_TRUE(sent(second, "CREATE FUNCTION [dbo].[fFalligkeitDatum]"));
    // No delete from a dbo table and no W_vorl key statement: the re-keying and the key change ran
    // only in the first pass.
    EXPECT_FALSE(sent(second, "DELETE FROM dbo."));
    EXPECT_FALSE(sent(second, "PK_W_vorl"));
    EXPECT_EQ(difference(withRows, maskHelpReload(t.server.dump())), Strings{});
}

// Three earlier shapes of LfdNr in both catalogues; each must end as an identity inside the
// three-column key after one pass.
TEST(SportsKeys, LfdNrThereBeforeInAnyFormEndsAsTheIdentityUnderTheKey) {
    // The catalogues as earlier updaters or a stopped run may have left them. The column
    // cache lists LfdNr in each: only the server's catalogue tells what is there now.
    struct Case {
        const char* name;
        const char* rows;
    };
    const Case cases[] = {
        {"plain column",
         "ALTER TABLE Sportarten ADD LfdNr int NULL\n"
         "ALTER TABLE fachverbaende ADD LfdNr int NULL\n"},
        {"identity",
         "ALTER TABLE Sportarten ADD LfdNr int IDENTITY(1,1) NOT NULL\n"
         "ALTER TABLE fachverbaende ADD LfdNr int IDENTITY(1,1) NOT NULL\n"},
        {"held by keys, an index and a default",
         "ALTER TABLE Sportarten DROP CONSTRAINT PK_Sportarten\n"
         "ALTER TABLE Sportarten ADD LfdNr int NOT NULL DEFAULT 0\nGO\n"
         "ALTER TABLE Sportarten ADD CONSTRAINT PK_Sportarten_1 PRIMARY KEY (KZ, NUMMER, LfdNr)\n"
         "ALTER TABLE fachverbaende DROP CONSTRAINT PK_fachverbaende\n"
         "ALTER TABLE fachverbaende ADD LfdNr int NOT NULL DEFAULT 0\nGO\n"
         "ALTER TABLE fachverbaende ADD CONSTRAINT PK_fachverbaende PRIMARY KEY (KZ, NUMMER, "
         "LfdNr)\n"
         "CREATE INDEX IX_fv_LfdNr ON fachverbaende (LfdNr)\n"
         "INSERT INTO fachverbaende (KZ, NUMMER) VALUES ('BLSV', '01')\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tenant per case, so no case starts from the state another left.
        Tenant t(c.rows, baseAnd({"sportsKeys"}));
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_TRUE(t.ui.dialogs.empty());
        for (const char* table : {"Sportarten", "fachverbaende"}) {
            EXPECT_EQ(t.primaryKey(table), (Strings{"KZ", "NUMMER", "LfdNr"})) << table;
            EXPECT_TRUE(t.isIdentity(table, "LfdNr")) << table;
        }
        // Further passes must settle with nothing left to do, whatever form LfdNr had before.
        EXPECT_TRUE(t.passUntilQuiet());
    }
}

TEST(SportsKeys, ACatalogueWhoseLoadWillNotRunKeepsItsRowsAndIsStillReKeyed) {
    struct Case {
        const char* name;
        const char* incomplete;  // a set that may not run on this server, or ""
        const char* sportsLeft;
        const char* federationsLeft;
    };
    // With the sports set incomplete Sportarten keeps its one kRows row while fachverbaende is
    // emptied as usual, and the other way round for the federations set.
    const Case cases[] = {
        {"sports set incomplete", "cmdSportarten", "1", "0"},
        {"federations set incomplete", "cmdFachverbaendeNeu", "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tenant t(kRows, baseAnd({"sportsKeys"}));
        const std::string incomplete = c.incomplete;
        // Every set counts as complete except the one named by the case.
        t.complete = [incomplete](std::string_view n) { return n != incomplete; };
        // With partial reference data not allowed, the incomplete set's load does not run, so its
        // catalogue is not emptied.
        t.context.allowPartialReferenceData = false;
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.count("Sportarten"), c.sportsLeft);
        EXPECT_EQ(t.count("fachverbaende"), c.federationsLeft);
        EXPECT_EQ(t.primaryKey("Sportarten"), (Strings{"KZ", "NUMMER", "LfdNr"}));
        EXPECT_EQ(t.primaryKey("fachverbaende"), (Strings{"KZ", "NUMMER", "LfdNr"}));
        EXPECT_TRUE(t.isIdentity("fachverbaende", "LfdNr"));
        // No gate waits on the Kn5a marker, showing the re-keying ran even though one load was
        // held back.
        EXPECT_EQ(t.column("SELECT Gate AS v FROM tblUpdateGate WHERE Gate='EINST.Kn5a'"),
                  Strings{});
    }
}

TEST(SportsKeys, WithoutTheFunctionsScriptTheFunctionInPlaceIsKept) {
    Tenant t(kRows, baseAnd({"sportsKeys"}));
    // The first pass runs with every script complete and creates the function.
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    // Only the functions' script is incomplete in the second pass, which then sends nothing naming
    // the function and leaves the first pass's one in place.
    t.complete = [](std::string_view n) { return n != "MemoFDat"; };
    t.context.allowPartialReferenceData = false;
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_FALSE(sent(t.sentInLastPass(), "fFalligkeitDatum"));
    EXPECT_EQ(t.column("SELECT name AS v FROM sysobjects WHERE name='fFalligkeitDatum'"),
              Strings{"fFalligkeitDatum"});
}

TEST(SportsKeys, EachStatementFailsUnderItsPolicyAndTheNextPassEndsUndisturbed) {
    struct Case {
        const char* failing;  // a text of the statement that fails once
        Outcome outcome;
        // An empty caption means the case expects no dialog at all.
        const char* caption;  // of the dialog, "" for none
    };
    // Captions for cases reported under the application title point into this string, which lives
    // until the end of the test.
    const std::string title = ui::kApplicationTitle;
    // RunEnded cases end the run with the server's message and no dialog; Done cases go on, some
    // showing a "Warnung" or titled dialog, some failing without any dialog.
    const Case cases[] = {
        {"ALTER TABLE dbo.INTER ALTER COLUMN VerbandNr", Outcome::RunEnded, ""},
        // The re-keying is one transaction: rolled back with its marker and repeated.
        {"DELETE FROM dbo.Sportarten", Outcome::RunEnded, ""},
        {"ALTER TABLE tmpKSBjaList ALTER COLUMN Skz2", Outcome::RunEnded, ""},
        {"ALTER COLUMN KZ VARCHAR (50) NOT NULL", Outcome::Done, "Warnung"},
        {"ALTER TABLE dbo.Sportarten DROP COLUMN LfdNr", Outcome::RunEnded, ""},
        {"ADD CONSTRAINT [PK_AdrSArt]", Outcome::Done, "Warnung"},
        {"INSERT INTO tblLSB (Kennung,Bezeichnung) VALUES ('Sportbund Pfalz'", Outcome::Done, ""},
        {"DROP FUNCTION dbo.fFalligkeitDatum", Outcome::Done, ""},
        {"CREATE FUNCTION [dbo].[fFalligkeitDatum]", Outcome::Done, title.c_str()},
        {"GRANT EXECUTE ON dbo.fFalligkeitDatum", Outcome::Done, ""},
        {"ALTER TABLE dbo.MgUeberwVorl ALTER COLUMN WZ2", Outcome::RunEnded, ""},
        {"update MgSolln set ArtName", Outcome::RunEnded, ""},
        {"ALTER TABLE dbo.ADRSART ALTER COLUMN FACHVERBAN", Outcome::RunEnded, ""},
        {"Alter Table W_vorl Drop Constraint PK_W_vorl", Outcome::Done, title.c_str()},
        {"CONSTRAINT [PK_W_vorl] PRIMARY KEY", Outcome::Done, title.c_str()},
        {"UPDATE EINST SET SEPAVersion", Outcome::Done, "Warnung"},
        {"update f5bew4sg set soll", Outcome::RunEnded, ""},
    };
    Tenant undisturbed(kRows, baseAnd({"sportsKeys"}));
    ASSERT_EQ(undisturbed.pass(), Outcome::Done);
    // Two passes, so the baseline already holds the function as the second pass recreates it, as a
    // disturbed tenant's later passes do.
    ASSERT_EQ(undisturbed.pass(), Outcome::Done);
    // The settings row is left out, since a rolled-back marker returns its columns in another
    // order.
    const std::string expected = withoutSettingsRow(undisturbed.server.dump());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        Tenant t(kRows, baseAnd({"sportsKeys"}));
        // The first statement containing the case's text fails once with kMessage; later passes
        // run it normally.
        t.faults->addFirst(c.failing, 1, kMessage);
        EXPECT_EQ(t.pass(), c.outcome);
        if (c.outcome == Outcome::RunEnded) {
            EXPECT_EQ(t.failure, kMessage);
        }
        // Tests the first character, so a non-empty caption requires exactly one dialog with that
        // caption and the server's message.
        if (*c.caption) {
            ASSERT_EQ(t.ui.dialogs.size(), 1u);
            EXPECT_EQ(t.ui.dialogs[0].caption, c.caption);
            EXPECT_EQ(t.ui.dialogs[0].message, kMessage);
        } else {
            EXPECT_TRUE(t.ui.dialogs.empty());
        }
        // Passes repeat until quiet, after which the state must match the undisturbed one without
        // the settings row.
        ASSERT_TRUE(t.passUntilQuiet());
        EXPECT_EQ(difference(expected, withoutSettingsRow(t.server.dump())), Strings{});
        // ISNULL turns a NULL Kn5a into '-', so "-2.6" means Kn5a is NULL and SEPAVersion reached
        // 2.6 despite the fault.
        EXPECT_EQ(t.column("SELECT ISNULL(Kn5a, '-') + SEPAVersion AS v FROM EINST"),
                  Strings{"-2.6"});
    }
}

}  // namespace
}  // namespace norvan::migrations::testing
