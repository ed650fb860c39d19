// The income-statement keys of the SKR 49 chart over a tenant that holds the base
// schema: the two tables, the load of the fixed groups and lines behind the marker
// groups, the renaming of an older wording, and each statement's failure policy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Tenant.h"

namespace norvan::migrations::testing {
namespace {

using Texts = std::vector<std::string>;

// Checks that the incomeKeysSkr49 stretch creates the groups table GuVKennz49 and the lines table
// GuVKennz49D with their keys and cascading foreign key, loads 24 groups and 68 lines, and sends
// two renames on every pass. Each test builds a fresh Tenant from the base schema plus this
// stretch, runs passes, and reads the outcome, the recorded dialogs, the statements sent and the
// server's dump. The club-rows and lines-table tests show when the load is skipped and when it
// runs again. The fault test fails one statement at a time and requires that later passes reach
// the same dump as two undisturbed passes.
const std::string kMessage = "Lock request time out period exceeded.";

// Every tenant here runs the base schema's catalogue with only incomeKeysSkr49 added by baseAnd.
Catalogue incomeKeys() {
    return baseAnd({"incomeKeysSkr49"});
}

// One text per group, RimNr, Kennz and Bezeichnung joined by spaces, in key order; the first is
// "II A Ideeller Bereich".
const char* const kGroups =
    "SELECT RimNr + ' ' + Kennz + ' ' + Bezeichnung AS v FROM GuVKennz49 ORDER BY RimNr, Kennz";
// One text per group that has lines, with RimNr and Kennz joined without a space and the line
// count after a colon, e.g. "IIB:6"; groups without lines give no row, so 22 entries stand for 24
// groups.
const char* const kLinesPerGroup =
    "SELECT RimNr + Kennz + ':' + CAST(COUNT(*) AS varchar) AS v FROM GuVKennz49D GROUP BY "
    "RimNr, Kennz ORDER BY RimNr, Kennz";
// Rows left in tblUpdateGate; the first test expects none after a finished pass.
const char* const kGates = "SELECT Gate AS v FROM tblUpdateGate ORDER BY Gate";

// The statements of the last pass that name the stretch's tables, queries left out.
Texts changesSent(const Tenant& t) {
    Texts out;
    // The name test also matches GuVKennz49D statements, and rfind with position 0 checks only the
    // start, so only statements that begin with upper-case SELECT are dropped.
    for (const std::string& sql : t.sentInLastPass())
        if (sql.find("GuVKennz49") != std::string::npos && sql.rfind("SELECT", 0) != 0)
            out.push_back(sql);
    return out;
}

// The state two undisturbed passes leave on a fresh tenant.
const std::string& undisturbed() {
    // The static lambda runs once per test program and every fault case reuses its result; its
    // EXPECTs report in whichever test calls it first, and the dump gets the same masking as every
    // dump compared against it.
    static const std::string state = [] {
        Tenant t({}, incomeKeys());
        EXPECT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.pass(), Outcome::Done) << t.failure;
        return maskHelpReload(t.server.dump());
    }();
    return state;
}

// Renames of the Zweckbetriebe Sport 2 groups from the Kontenklasse 6 wording to Kontenklasse 5;
// they are the last two changes of a first pass and the only changes of a second, and match no row
// once the wording is current.
const Texts kRenames = {
    "UPDATE GuVKennz49 SET Bezeichnung=\r\n'Zweckbetriebe Sport 2 (Ust-frei) - Kontenklasse 5 "
    "Einnahmen/Erträge'\r\n WHERE Bezeichnung= 'Zweckbetriebe Sport 2 (Ust-frei) - Kontenklasse "
    "6 Einnahmen/Erträge'\r\n",
    "UPDATE GuVKennz49 SET Bezeichnung=\r\n'Zweckbetriebe Sport 2 (Ust-frei) - Kontenklasse 5 "
    "Ausgaben/Aufwendungen'\r\n WHERE Bezeichnung= 'Zweckbetriebe Sport 2 (Ust-frei) - "
    "Kontenklasse 6 Ausgaben/Aufwendungen'\r\n",
};

TEST(IncomeKeysSkr49, FirstPassCreatesAndLoadsTheKeysWithoutADialogAndASecondChangesNothing) {
    Tenant t({}, incomeKeys());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    // The streamed message is evaluated only when the expectation fails, so front() is reached
    // only on a non-empty list.
    EXPECT_TRUE(t.ui.dialogs.empty()) << t.ui.dialogs.front().message;
    EXPECT_TRUE(t.ui.notes.empty()) << t.ui.notes.front();

    EXPECT_EQ(t.typeOf("GuVKennz49", "RimNr"), "varchar(4) NOT NULL");
    EXPECT_EQ(t.typeOf("GuVKennz49", "Kennz"), "varchar(1) NOT NULL");
    EXPECT_EQ(t.typeOf("GuVKennz49", "Bezeichnung"), "varchar(120) NOT NULL");
    EXPECT_EQ(t.typeOf("GuVKennz49D", "Nr"), "int NOT NULL");
    EXPECT_EQ(t.typeOf("GuVKennz49D", "Bezeichnung"), "varchar(120) NOT NULL");
    EXPECT_EQ(t.typeOf("GuVKennz49D", "EA"), "char(1)");
    EXPECT_EQ(t.primaryKey("GuVKennz49"), (Texts{"RimNr", "Kennz"}));
    // Lines are keyed by Nr inside their group, so the same Nr may appear in different groups but
    // not twice in one.
    EXPECT_EQ(t.primaryKey("GuVKennz49D"), (Texts{"Nr", "RimNr", "Kennz"}));
    // Both cascades (1 in sys.foreign_keys).
    EXPECT_EQ(t.column("SELECT name + ':' + CAST(delete_referential_action AS varchar) + "
                       "CAST(update_referential_action AS varchar) AS v FROM sys.foreign_keys "
                       "WHERE parent_object_id=OBJECT_ID('GuVKennz49D')"),
              Texts{"FK_GuVKennz49D_GuVKennz49:11"});

    // 68 is the sum of the per-group counts below, e.g. 6 + 2 + 2 + 2 for II B to II E and so on
    // up to VII D.
    EXPECT_EQ(t.count("GuVKennz49"), "24");
    EXPECT_EQ(t.count("GuVKennz49D"), "68");
    const Texts groups = t.column(kGroups);
    EXPECT_EQ(groups.front(), "II A Ideeller Bereich");
    EXPECT_EQ(groups.back(),
              "VII D Sonstige Geschäftsbetriebe 2 - Kontenklasse 8 "
              "Ausgaben/Aufwendungen");
    EXPECT_EQ(t.column(kLinesPerGroup),
              (Texts{"IIB:6", "IIC:2", "IID:2",  "IIE:2",  "IIIA:4", "IIIB:2", "IVA:2", "IVB:4",
                     "IVC:2", "IVD:4", "VA:5",   "VB:3",   "VC:5",   "VD:3",   "VIA:1", "VIB:4",
                     "VIC:1", "VID:1", "VIIA:5", "VIIB:3", "VIIC:4", "VIID:3"}));
    // II B keeps the lines of its first entry; the repeated 1 and 2 are rejected.
    EXPECT_EQ(t.column("SELECT CAST(Nr AS varchar) + ' ' + Bezeichnung + ' ' + EA AS v FROM "
                       "GuVKennz49D WHERE RimNr='II' AND Kennz='B' AND Nr<3 ORDER BY Nr"),
              (Texts{"1 Schenkungen E", "2 Erbschaften/Vermächtnisse E"}));
    // 32 A lines plus 36 E lines account for all 68 lines.
    EXPECT_EQ(t.column("SELECT EA + ':' + CAST(COUNT(*) AS varchar) AS v FROM GuVKennz49D GROUP "
                       "BY EA ORDER BY EA"),
              (Texts{"A:32", "E:36"}));
    EXPECT_EQ(t.column(kGates), Texts{});

    // Dump after the first pass, compared after the second to show that the resent renames change
    // no data.
    const std::string afterFirst = maskHelpReload(t.server.dump());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    EXPECT_EQ(changesSent(t), kRenames);
    EXPECT_EQ(difference(afterFirst, maskHelpReload(t.server.dump())), Texts{});
}

TEST(IncomeKeysSkr49, TheLoadGoesOutStatementByStatementAndOnlyTheRepeatedLinesFail) {
    Tenant t({}, incomeKeys());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    Texts sent = changesSent(t);
    // 5 statements before the deletes, 2 delete batches, 24 group inserts, 70 line inserts (the 68
    // kept lines plus the two rejected repeats) and the 2 renames.
    ASSERT_EQ(sent.size(), 5u + 2u + 24u + 70u + 2u);
    // sent[5] clears the groups alone, sent[6] clears groups and lines in one batch, and sent[7]
    // is the first of the 24 group inserts.
    EXPECT_EQ(sent[5], "DELETE FROM  dbo.GuVKennz49\r\n");
    EXPECT_EQ(sent[6], "DELETE FROM  dbo.GuVKennz49\r\nDELETE FROM  dbo.GuVKennz49D\r\n");
    EXPECT_EQ(sent[7],
              "INSERT INTO GuVKennz49 (RimNr, Kennz, Bezeichnung)\r\nVALUES "
              "('II','A','Ideeller Bereich')\r\n");
    // 7 + 24 = 31: the line inserts follow all group inserts.
    EXPECT_EQ(sent[31],
              "INSERT INTO GuVKennz49D (RimNr, Kennz, Nr, Bezeichnung, EA)\r\nVALUES "
              "('II','B',1,'Schenkungen','E')\r\n");
    EXPECT_EQ(Texts(sent.end() - 2, sent.end()), kRenames);

    // Statements the server rejected since this pass began; passStart marks where the pass starts
    // in the transcript.
    Texts failed;
    const auto& transcript = t.server.transcript();
    for (std::size_t i = t.passStart; i < transcript.size(); ++i)
        if (!transcript[i].ok) failed.push_back(transcript[i].sql);
    EXPECT_EQ(failed, (Texts{"INSERT INTO GuVKennz49D (RimNr, Kennz, Nr, Bezeichnung, EA)\r\n"
                             "VALUES ('II','B',1,'Steuerneutrale Einnahmen','E')\r\n",
                             "INSERT INTO GuVKennz49D (RimNr, Kennz, Nr, Bezeichnung, EA)\r\n"
                             "VALUES ('II','B',2,'Nicht abziehbare Ausgaben','A')\r\n"}));
}

TEST(IncomeKeysSkr49, ClubGroupsStayWhileBothMarkersAreThereAndGoWithTheNextLoad) {
    Tenant t({}, incomeKeys());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    // A group and a line of the club's own, and two groups in the older wording.
    t.exec("INSERT INTO GuVKennz49 VALUES ('VIII', 'A', 'Eigene Gruppe')");
    t.exec("INSERT INTO GuVKennz49D VALUES ('VIII', 'A', 1, 'Eigene Zeile', 'E')");
    t.exec(
        "UPDATE GuVKennz49 SET Bezeichnung=REPLACE(Bezeichnung, 'Kontenklasse 5', "
        "'Kontenklasse 6') WHERE RimNr='IV' AND Kennz IN ('C', 'D')");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    // After the pass the Sport 2 groups read Kontenklasse 5 again while the Sonstige Zweckbetriebe
    // 2 groups, which no rename names, keep Kontenklasse 6, and the club group VIII A survives.
    EXPECT_EQ(t.column("SELECT Bezeichnung AS v FROM GuVKennz49 WHERE Bezeichnung LIKE "
                       "'%2 (Ust-frei)%' OR RimNr='VIII' ORDER BY RimNr, Kennz"),
              (Texts{"Zweckbetriebe Sport 2 (Ust-frei) - Kontenklasse 5 Einnahmen/Erträge",
                     "Zweckbetriebe Sport 2 (Ust-frei) - Kontenklasse 5 Ausgaben/Aufwendungen",
                     "Sonstige Zweckbetriebe 2 (Ust-frei) - Kontenklasse 6 Einnahmen/Erträge",
                     "Sonstige Zweckbetriebe 2 (Ust-frei) - Kontenklasse 6 Ausgaben/Aufwendungen",
                     "Eigene Gruppe"}));
    // 68 loaded lines plus the club's line: with both marker groups present the set was not loaded
    // again.
    EXPECT_EQ(t.count("GuVKennz49D"), "69");

    // A marker renamed or deleted: the whole set is loaded again, the club's rows gone.
    for (const char* change :
         {"UPDATE GuVKennz49 SET Bezeichnung='Ideeller Bereich e.V.' WHERE RimNr='II' AND "
          "Kennz='A'",
          "DELETE FROM GuVKennz49 WHERE Bezeichnung='Sonstige Zweckbetriebe'"}) {
        // Each round adds a fresh club group VIII B, since the previous round's reload removed it;
        // the first round renames marker II A and the second deletes the Sonstige Zweckbetriebe
        // group.
        SCOPED_TRACE(change);
        t.exec("INSERT INTO GuVKennz49 VALUES ('VIII', 'B', 'Eigene Gruppe')");
        t.exec("INSERT INTO GuVKennz49D VALUES ('VIII', 'B', 1, 'Eigene Zeile', 'A')");
        t.exec(change);
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_TRUE(t.ui.dialogs.empty());
        // Counts return to 24 and 68 and VIII is gone, so the reload replaced the tables' contents
        // instead of adding to them.
        EXPECT_EQ(t.count("GuVKennz49"), "24");
        EXPECT_EQ(t.count("GuVKennz49D"), "68");
        EXPECT_EQ(t.column("SELECT RimNr AS v FROM GuVKennz49 WHERE RimNr='VIII'"), Texts{});
    }
}

TEST(IncomeKeysSkr49, LinesTableMadeBesideMarkedGroupsStaysEmpty) {
    // The groups table already holds only the two marker groups, and there is no lines table yet.
    Tenant t(
        "CREATE TABLE GuVKennz49 (RimNr varchar(4) NOT NULL, Kennz varchar(1) NOT NULL, "
        "Bezeichnung varchar(120) NOT NULL, CONSTRAINT PK_GuVKennz49 PRIMARY KEY (RimNr, Kennz))\n"
        "INSERT INTO GuVKennz49 VALUES ('II', 'A', 'Ideeller Bereich'), "
        "('II', 'D', 'Sonstige Zweckbetriebe')\n",
        incomeKeys());
    // On both passes the lines table is created with its key but nothing is loaded, so the two
    // groups stay and the lines stay empty.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_TRUE(t.ui.dialogs.empty());
        EXPECT_EQ(t.primaryKey("GuVKennz49D"), (Texts{"Nr", "RimNr", "Kennz"}));
        EXPECT_EQ(t.count("GuVKennz49"), "2");
        EXPECT_EQ(t.count("GuVKennz49D"), "0");
    }
}

TEST(IncomeKeysSkr49, EachStatementFailsUnderItsPolicyAndTheNextPassesFinishTheKeys) {
    // One injected failure; groups is the expected GuVKennz49 count after the failing pass, or
    // nullptr where the table is not checked because its creation failed.
    struct Case {
        const char* failing;  // a text of the statement that fails
        int occurrence;       // the how-many-th statement holding it
        Outcome outcome;
        Texts captions;      // the dialogs of the failing pass
        const char* groups;  // rows of GuVKennz49 after it
    };
    // occurrence picks among statements holding the same text: "DELETE FROM  dbo.GuVKennz49" #1 is
    // the groups-only delete, not the batch after it that also holds the text; the last case fails
    // only the renames, so the 24 groups stay loaded.
    const Case cases[] = {
        // The groups' table and its key fail, so does the lines' foreign key, and the
        // marker test on the missing table ends the run.
        {"CREATE TABLE dbo.GuVKennz49 (",
         1,
         Outcome::RunEnded,
         {"Warnung", "Warnung", "Warnung"},
         nullptr},
        // Without a key on the groups the lines' foreign key fails as well; the load
        // waits for the lines' table to have its keys.
        {"[PK_GuVKennz49] PRIMARY KEY", 1, Outcome::Done, {"Warnung", "Warnung"}, "0"},
        {"CREATE TABLE dbo.GuVKennz49D (",
         1,
         Outcome::Done,
         {"Warnung", "Warnung", "Warnung"},
         "0"},
        {"[PK_GuVKennz49D] PRIMARY KEY", 1, Outcome::Done, {"Warnung"}, "0"},
        {"[FK_GuVKennz49D_GuVKennz49] FOREIGN KEY", 1, Outcome::Done, {"Warnung"}, "0"},
        {"name='GuVKennz49D'", 1, Outcome::RunEnded, {}, "0"},
        {"WHERE Bezeichnung='Sonstige Zweckbetriebe'", 1, Outcome::RunEnded, {}, "0"},
        {"WHERE Bezeichnung='Ideeller Bereich'", 1, Outcome::RunEnded, {}, "0"},
        // Inside the load's transaction: rolled back before the dialog, or in silence.
        {"DELETE FROM  dbo.GuVKennz49", 1, Outcome::Done, {"Warnung"}, "0"},
        {"DELETE FROM  dbo.GuVKennz49D", 1, Outcome::Done, {"Warnung"}, "0"},
        {"name='GuVKennz49D'", 2, Outcome::RunEnded, {}, "0"},
        {"VALUES ('VII','D','Sonstige", 1, Outcome::Done, {}, "0"},
        {"'Schenkungen'", 1, Outcome::Done, {}, "0"},
        {"UPDATE GuVKennz49 SET", 1, Outcome::Done, {"Warnung"}, "24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + " #" + std::to_string(c.occurrence));
        Tenant t({}, incomeKeys());
        // Fails the occurrence-th statement containing the text with kMessage, which the first
        // dialog or the run's failure must then carry.
        t.faults->add(c.failing, c.occurrence, kMessage);
        EXPECT_EQ(t.pass(), c.outcome) << t.failure;
        // Exactly one firing shows the statement was reached; otherwise the rest of this case is
        // meaningless and ASSERT stops it.
        ASSERT_EQ(t.faults->fired(), 1) << "the statement was sent";
        Texts captions;
        for (const auto& d : t.ui.dialogs) captions.push_back(d.caption);
        EXPECT_EQ(captions, c.captions);
        if (!t.ui.dialogs.empty()) {
            EXPECT_EQ(t.ui.dialogs.front().message, kMessage);
        }
        // A run ended without any dialog must hand the server's message back as its failure.
        if (c.outcome == Outcome::RunEnded && c.captions.empty()) {
            EXPECT_EQ(t.failure, kMessage);
        }
        if (c.groups) {
            EXPECT_EQ(t.count("GuVKennz49"), c.groups);
        }

        // The following passes must finish the keys and leave the same masked dump as two
        // undisturbed passes.
        ASSERT_TRUE(t.passUntilQuiet()) << t.failure;
        EXPECT_EQ(difference(undisturbed(), maskHelpReload(t.server.dump())), Texts{});
        // UI cleared so that the extra pass's own notes and dialogs can be checked empty.
        t.ui.notes.clear();
        t.ui.dialogs.clear();
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.ui.notes, Texts{});
        EXPECT_TRUE(t.ui.dialogs.empty());
    }
}

}  // namespace
}  // namespace norvan::migrations::testing
