// The signed-amounts stretch over a tenant on the simulated server: the journals'
// signed amounts, the dispatch kinds and statement assignments, the sport Novuss,
// the one-time Hesse copy and the copy of used income-statement lines into SKR 49.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Tenant.h"

namespace norvan::migrations::testing {
namespace {

using Strings = std::vector<std::string>;

// The journal had its credit-note flag before the signed amount came.
const std::string kJournal =
    "ALTER TABLE F5BEW4SG ADD BetragDerGutschrift char(1) NULL\n"
    "GO\n"
    "INSERT INTO F5BEW4SG (BUCHJAHR, Stapel, LfdNr, Soll, Haben, BetragDerGutschrift) "
    "VALUES (2026, 'A', 1, 0, 25, 'J')\n"
    "INSERT INTO F5BEW4SG (BUCHJAHR, Stapel, LfdNr, Soll, Haben) VALUES (2026, 'A', 2, 10, 0)\n"
    "INSERT INTO F5BEW4SG (BUCHJAHR, Stapel, LfdNr, Soll, Haben) VALUES (2026, 'A', 3, NULL, "
    "NULL)\n"
    "INSERT INTO F5BEW4SG (BUCHJAHR, Stapel, LfdNr, Soll, Haben) VALUES (2026, 'A', 4, 0, 7)\n"
    "INSERT INTO F5BW4SGA (BUCHJAHR, Stapel, LfdNr, Soll, Haben) VALUES (2025, 'A', 1, 3, 0)\n";

// Tests the signedAmounts stretch, which runs after the sports keys, fixed assets, user rights and
// both SKR 49 stretches. It derives the journals' signed Betrag, adds columns and keys, inserts
// the sport Novuss, copies Saxony's sports lists to Hesse once, and copies used income-statement
// lines into GuVKennz49D. Tenants mostly start under before(), receive the Saxon and Hesse rows
// through withSaxony, then switch to stretches() for the pass under test. Results are read as
// columns, types, keys and masked dumps. The last test fails one statement at a time and compares
// the dump after later passes with an undisturbed run.
const std::string kSaxonyAndHesse =
    "INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Sachsen', '01', "
    "'Judo', '7')\n"
    "INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB Hessen', '99', "
    "'Alt', '9')\n"
    "INSERT INTO fachverbaende (KZ, NUMMER, FACHVERBAN) VALUES ('LSB Sachsen', '01', 'Judo "
    "Sachsen')\n";

// before() with signedAmounts added as the last stretch.
Catalogue stretches() {
    return baseAnd({"sportsKeys", "fixedAssets", "userRights", "incomeKeysSkr49", "skr49Chart",
                    "signedAmounts"});
}

/// A tenant taken through the stretches before this one (the sports keys empty the
/// catalogues for their loads), then given Saxon and Hesse lists and `more`, then
/// through this stretch.
void withSaxony(Tenant& t, const std::string& more = {}) {
    // This pass runs under the catalogue the tenant was built with, which every caller sets to
    // before().
    EXPECT_EQ(t.pass(), Outcome::Done) << t.failure;
    // The rows go straight into the tenant database, outside any stretch.
    t.server.runScript("USE " + kTenantDb + "\nGO\n" + kSaxonyAndHesse + more);
    t.catalogue = stretches();
    EXPECT_EQ(t.pass(), Outcome::Done) << t.failure;
}

// The same stretches as stretches() without signedAmounts.
Catalogue before() {
    return baseAnd({"sportsKeys", "fixedAssets", "userRights", "incomeKeysSkr49", "skr49Chart"});
}

TEST(SignedAmounts, FirstPassDerivesAndCreatesAndTheSecondChangesNothing) {
    Tenant t(kJournal + "INSERT INTO PASSDB (Nr) VALUES (1)\n", before());
    withSaxony(t);
    EXPECT_TRUE(t.ui.dialogs.empty()) << t.ui.dialogs.at(0).message;

    // Credit-note row 1 with Haben 25 and flag J gives -25; row 2 with Soll 10 gives 10; row 3
    // with both NULL stays NULL; row 4 with Haben 7 gives 7.
    EXPECT_EQ(t.column("SELECT ISNULL(CAST(CAST(Betrag AS int) AS varchar), 'NULL') AS v FROM "
                       "F5BEW4SG ORDER BY LfdNr"),
              (Strings{"-25", "10", "NULL", "7"}));
    // The 2025 journal F5BW4SGA gets its amount too: Soll 3 gives 3.
    EXPECT_EQ(t.column("SELECT CAST(CAST(Betrag AS int) AS varchar) AS v FROM F5BW4SGA"),
              Strings{"3"});
    EXPECT_EQ(t.typeOf("F5bw4sga", "BetragDerGutschrift"), "char(1)");
    EXPECT_EQ(t.typeOf("Adresse", "Strasse"), "varchar(50)");
    EXPECT_EQ(t.typeOf("AnlageAbschr", "BuchInterneNr"), "int");
    EXPECT_EQ(t.primaryKey("Versandart"), Strings{"Kennung"});
    EXPECT_EQ(t.primaryKey("MgKontoUmsOS"), (Strings{"LfdNr", "Rbs"}));
    EXPECT_EQ(t.column("SELECT name AS v FROM sys.foreign_keys WHERE "
                       "OBJECT_NAME(parent_object_id)='MgKontoUmsOS'"),
              Strings{"FK_MgKontoUmsOS_MgKontoUms"});

    EXPECT_EQ(t.column("SELECT KZ + '/' + NUMMER + '/' + VerbandNr AS v FROM Sportarten WHERE "
                       "SPORTART='Novuss'"),
              Strings{"BLSV/0176/04"});
    // No sports assigned: Hesse becomes a copy of Saxony, its own rows gone.
    EXPECT_EQ(t.column("SELECT NUMMER + '/' + SPORTART AS v FROM Sportarten WHERE KZ='LSB "
                       "Hessen'"),
              Strings{"01/Judo"});
    EXPECT_EQ(t.column("SELECT FACHVERBAN AS v FROM fachverbaende WHERE KZ='LSB Hessen'"),
              Strings{"Judo Sachsen"});
    // The Hesse copy is recorded in PASSDB, and tblVersion's GuV49Update is set to 1.
    EXPECT_EQ(t.column("SELECT UmsetzungSportartenHessen AS v FROM PASSDB"), Strings{"J"});
    EXPECT_EQ(t.column("SELECT CAST(GuV49Update AS varchar) AS v FROM tblVersion"), Strings{"1"});

    // Another pass must leave the masked dump unchanged.
    const std::string after = maskHelpReload(t.server.dump());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    EXPECT_EQ(difference(after, maskHelpReload(t.server.dump())), Strings{});
}

TEST(SignedAmounts, NovussAndHesseCopyRespectWhatIsThere) {
    // Novuss under another federation; a club with sports assigned keeps Hesse's lists.
    Tenant t("INSERT INTO PASSDB (Nr) VALUES (1)\n", before());
    // SportartenV holds an assigned sport, and Novuss already exists under LSB NRW.
    withSaxony(
        t,
        "INSERT INTO SportartenV (NUMMER, SPORTART, VerbandNr, KZ) VALUES ('01', 'Judo', '7', "
        "'LSB Sachsen')\n"
        "INSERT INTO Sportarten (KZ, NUMMER, SPORTART, VerbandNr) VALUES ('LSB NRW', '55', "
        "'Novuss', '1')\n");
    // Novuss is not added a second time.
    EXPECT_EQ(t.count("Sportarten WHERE SPORTART='Novuss'"), "1");
    // Hesse keeps its own row 99, gets no federation rows, and the PASSDB flag stays NULL.
    EXPECT_EQ(t.column("SELECT NUMMER AS v FROM Sportarten WHERE KZ='LSB Hessen'"), Strings{"99"});
    EXPECT_EQ(t.count("fachverbaende WHERE KZ='LSB Hessen'"), "0");
    EXPECT_EQ(
        t.column(
            "SELECT CASE WHEN UmsetzungSportartenHessen IS NULL THEN 'NULL' END AS v FROM PASSDB"),
        Strings{"NULL"});
}

TEST(SignedAmounts, UsedIncomeStatementLinesAreCopiedIntoSkr49Once) {
    // The SKR 49 tables and keys first; then lines of the ordinary keys, one used by the
    // chart, one not, one used whose SKR 49 line is there already.
    Tenant t({}, before());
    // The first pass under before() creates and loads the SKR 49 tables, so a line present in both
    // charts can be looked up.
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    // A group both charts know, and a line the SKR 49 chart has in it.
    const Strings found = t.column(
        "SELECT TOP 1 d.RimNr + '|' + d.Kennz + '|' + CAST(d.Nr AS varchar) AS v FROM GuVKennz49D "
        "d INNER JOIN GuVKennz g ON g.RimNr=d.RimNr AND g.Kennz=d.Kennz ORDER BY d.RimNr, d.Kennz");
    ASSERT_EQ(found.size(), 1u);
    // Splits "RimNr|Kennz|Nr": e.g. "II|B|1" gives rim "II", kennz as the substring from 3 of
    // length 4 - 2 - 1 = 1, "B", and existing "1".
    const std::string rim = found[0].substr(0, found[0].find('|'));
    const std::string kennz = found[0].substr(rim.size() + 1, found[0].rfind('|') - rim.size() - 1);
    const std::string existing = found[0].substr(found[0].rfind('|') + 1);
    auto line = [&](const std::string& nr, const std::string& name) {
        t.exec("INSERT INTO GuVKennzD (RimNr, Kennz, Nr, Bezeichnung, EA) VALUES ('" + rim + "','" +
               kennz + "'," + nr + ",'" + name + "','E')");
    };
    line("97", "used");
    line("98", "unused");
    line(existing, "own");
    t.exec("INSERT INTO F5Kont (BUCHJAHR, KONTONR, KennzEUR) VALUES (2026, 1, ' " + rim + kennz +
           "97 ')");
    t.exec("INSERT INTO F5Kont (BUCHJAHR, KONTONR, KennzEUR) VALUES (2026, 2, '" + rim + kennz +
           existing + "')");
    t.exec("INSERT INTO F5Kont (BUCHJAHR, KONTONR, KennzEUR) VALUES (2026, 3, '" + rim + kennz +
           "96')");
    const std::string linesBefore = t.count("GuVKennz49D");

    t.catalogue = stretches();
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    // Only "used" reaches SKR 49 at Nr 96 or above: 97 is copied, 98 is unused and 96 has no
    // source line.
    EXPECT_EQ(t.column("SELECT Bezeichnung AS v FROM GuVKennz49D WHERE Nr>=96"), Strings{"used"});
    // Exactly one line is added; the 'own' line does not replace the existing SKR 49 line.
    EXPECT_EQ(std::stoi(t.count("GuVKennz49D")), std::stoi(linesBefore) + 1);
    EXPECT_EQ(t.count("GuVKennz49D WHERE Bezeichnung='own'"), "0");
}

TEST(SignedAmounts, AFailureInsideAGateIsFinishedByTheNextRun) {
    struct Case {
        std::string statement;
        Outcome outcome;
        Strings captions;
    };
    // The two journal updates fail with a warning and the pass finishes; the Hesse copy and the
    // tblVersion update end the run without a dialog.
    const std::vector<Case> cases = {
        {"UPDATE F5bew4sg SET Betrag=Haben WHERE ISNULL(Betrag,0)=0\r\n",
         Outcome::Done,
         {"Warnung"}},
        {"UPDATE F5bw4sga SET Betrag=(-1)*Betrag WHERE BetragDerGutschrift='J'\r\n",
         Outcome::Done,
         {"Warnung"}},
        {"insert into Sportarten(KZ,NUMMER,SPORTART,VerbandNr)\r\n select 'LSB "
         "Hessen',NUMMER,SPORTART,VerbandNr from Sportarten\r\n where 1=1\r\n and KZ='LSB "
         "Sachsen'\r\n",
         Outcome::RunEnded,
         {}},
        {"UPDATE tblVersion SET GuV49Update=1", Outcome::RunEnded, {}},
    };
    // Reference and faulted tenants start from the same rows and catalogue, so only the injected
    // fault tells them apart.
    Tenant undisturbed(kJournal + kSaxonyAndHesse, stretches());
    ASSERT_EQ(undisturbed.pass(), Outcome::Done);
    const std::string expected = maskHelpReload(undisturbed.server.dump());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        Tenant t(kJournal + kSaxonyAndHesse, stretches());
        // Fails the first statement containing the text, once.
        t.faults->addFirst(c.statement, 1, "injected");
        EXPECT_EQ(t.pass(), c.outcome) << t.failure;
        Strings captions;
        for (const auto& d : t.ui.dialogs) captions.push_back(d.caption);
        EXPECT_EQ(captions, c.captions);
        // Later passes must redo the failed work and reach the reference dump.
        ASSERT_TRUE(t.passUntilQuiet()) << t.failure;
        EXPECT_EQ(difference(expected, maskHelpReload(t.server.dump())), Strings{});
    }
}

}  // namespace
}  // namespace norvan::migrations::testing
