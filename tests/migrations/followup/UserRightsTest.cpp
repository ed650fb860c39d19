// The user-rights stretch over a tenant on the simulated server: the rights table
// filled for the users there when it is created, the users whose names do not fit
// it, and the failures of its statements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Tenant.h"

namespace norvan::migrations::testing {
namespace {

const std::string kThreeUsers =
    "INSERT INTO PASS (BENUTZER) VALUES ('ADMIN')\n"
    "INSERT INTO PASS (BENUTZER) VALUES ('KASSE')\n"
    "INSERT INTO PASS (BENUTZER) VALUES ('GDPdU')\n";

Catalogue stretches() {
    return baseAnd({"fixedAssets", "userRights"});
}

const std::vector<std::string> kShortNames = {"Vereinsdaten",
                                              "Adressen",
                                              "Beitrage",
                                              "Sollstellung",
                                              "SollstellungLoschen",
                                              "SEPA",
                                              "BeitragseinzugErstellen",
                                              "BeitragrechnungenSchreiben",
                                              "BezahlteBeitrageAusgleichen",
                                              "RucklastschriftenBuchen",
                                              "OffeneBeitragszahlungenAnmahnen",
                                              "BankgeschafteDurchfuhren",
                                              "StatistischeAuswertungen",
                                              "Korrespondenz",
                                              "ZuwendungsbestatigungenErstellen",
                                              "Buchhaltung",
                                              "Faktura"};

/// The short names by ID: each right for `users` users before the next right.
std::vector<std::string> rightByRight(std::size_t users) {
    std::vector<std::string> out;
    for (const std::string& name : kShortNames) out.insert(out.end(), users, name);
    return out;
}

std::vector<std::string> captions(const ::norvan::testing::RecordingUi& ui) {
    std::vector<std::string> out;
    for (const auto& d : ui.dialogs) out.push_back(d.caption);
    return out;
}

/// The (user, right) pairs that stand more than once.
std::string doubledPairs(Tenant& t) {
    return t
        .column(
            "SELECT CAST(COUNT(*) AS varchar) AS v FROM (SELECT BENUTZER, RB, Kurzname FROM "
            "tblRechte GROUP BY BENUTZER, RB, Kurzname HAVING COUNT(*) > 1) AS d")
        .at(0);
}

TEST(UserRights, EveryUserGetsEveryRightRightByRight) {
    Tenant t(kThreeUsers, stretches());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    EXPECT_EQ(t.count("tblRechte"), "51");
    EXPECT_EQ(t.column("SELECT Kurzname AS v FROM tblRechte ORDER BY ID"), rightByRight(3));
    EXPECT_EQ(t.column("SELECT CAST(MIN(ID) AS varchar) + '-' + CAST(MAX(ID) AS varchar) AS v "
                       "FROM tblRechte"),
              std::vector<std::string>{"1-51"});
    EXPECT_EQ(t.column("SELECT BENUTZER AS v FROM tblRechte WHERE RB=1 ORDER BY BENUTZER"),
              (std::vector<std::string>{"ADMIN", "GDPdU", "KASSE"}));
    EXPECT_EQ(t.column("SELECT DISTINCT Bezeichnung + '|' + Ind AS v FROM tblRechte WHERE RB=8"),
              std::vector<std::string>{"Beitragsrechnungen schreiben|J"});
    EXPECT_EQ(t.column("SELECT DISTINCT Bezeichnung AS v FROM tblRechte WHERE Kurzname='Beitrage'"),
              std::vector<std::string>{"Beiträge anlegen, bearbeiten"});
    EXPECT_EQ(t.column("SELECT name AS v FROM sys.indexes WHERE object_id=OBJECT_ID('tblRechte') "
                       "AND name='iBenutzer'"),
              std::vector<std::string>{"iBenutzer"});
    EXPECT_EQ(t.typeOf("AnlageGut", "AfaArt"), "varchar(255)");
    EXPECT_EQ(t.typeOf("F5BuText", "SollHaben"), "varchar(5)");
    EXPECT_EQ(t.count("tblUpdateGate"), "0");

    // A user added later gets no rights from the updater; right 8's wording is
    // seen to on every pass.
    const std::string first = maskHelpReload(t.server.dump());
    t.exec("INSERT INTO PASS (BENUTZER) VALUES ('SPAETER')");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.count("tblRechte"), "51");
    t.exec("DELETE FROM PASS WHERE BENUTZER='SPAETER'");
    EXPECT_EQ(difference(first, maskHelpReload(t.server.dump())), std::vector<std::string>{});
    t.exec("UPDATE tblRechte SET Bezeichnung='alt' WHERE RB=8");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.column("SELECT DISTINCT Bezeichnung AS v FROM tblRechte WHERE RB=8"),
              std::vector<std::string>{"Beitragsrechnungen schreiben"});
}

TEST(UserRights, EmptyUserTableGivesAnEmptyTableForGood) {
    Tenant t("", stretches());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.count("tblRechte"), "0");
    t.exec("INSERT INTO PASS (BENUTZER) VALUES ('ADMIN')");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.count("tblRechte"), "0");
}

TEST(UserRights, ExistingTableGetsNoRows) {
    Tenant t(kThreeUsers +
                 "CREATE TABLE tblRechte (ID int IDENTITY(1,1) NOT NULL, BENUTZER varchar(12) NOT "
                 "NULL, RB int NOT NULL, Bezeichnung varchar(100) NOT NULL, Kurzname varchar(50) "
                 "NOT NULL, Ind char(1) NOT NULL)\n"
                 "INSERT INTO tblRechte (BENUTZER, RB, Bezeichnung, Kurzname, Ind) VALUES "
                 "('ADMIN', 8, 'alt', 'BeitragrechnungenSchreiben', 'J')\n",
             stretches());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.column("SELECT Bezeichnung AS v FROM tblRechte"),
              std::vector<std::string>{"Beitragsrechnungen schreiben"});
    EXPECT_EQ(t.column("SELECT name AS v FROM sys.indexes WHERE name='iBenutzer'"),
              std::vector<std::string>{"iBenutzer"});
}

// A name longer than BENUTZER's 12 characters: the others get their rights, the long
// one is told, never cut; while the gate is unfinished a later run completes the
// rows of a shortened name, and once finished users added later get none.
TEST(UserRights, NameTooLongForTheRightsTable) {
    Tenant t(kThreeUsers + "INSERT INTO PASS (BENUTZER) VALUES ('Vereinsvorst1')\n", stretches());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    EXPECT_EQ(t.count("tblRechte"), "51");
    EXPECT_EQ(t.column("SELECT Kurzname AS v FROM tblRechte ORDER BY ID"), rightByRight(3));
    ASSERT_EQ(t.ui.notes.size(), 2u);
    EXPECT_EQ(t.ui.notes[0],
              "No rights are given to these users: the user name is longer than "
              "tblRechte.BENUTZER's 12 characters (BENUTZER): Vereinsvorst1");
    EXPECT_NE(t.ui.notes[1].find("tblRechte"), std::string::npos);  // the unfinished gate

    // Still too long: nothing inserted, told again.
    t.ui.notes.clear();
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.count("tblRechte"), "51");
    EXPECT_EQ(t.ui.notes.size(), 2u);

    t.exec("UPDATE PASS SET BENUTZER='Vorstand1' WHERE BENUTZER='Vereinsvorst1'");
    t.ui.notes.clear();
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.notes.empty());
    EXPECT_EQ(t.count("tblRechte"), "68");
    EXPECT_EQ(doubledPairs(t), "0");
    EXPECT_EQ(
        t.column("SELECT Kurzname AS v FROM tblRechte WHERE BENUTZER='Vorstand1' ORDER BY ID"),
        rightByRight(1));
    EXPECT_EQ(t.count("tblUpdateGate"), "0");

    t.exec("INSERT INTO PASS (BENUTZER) VALUES ('SPAETER')");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.count("tblRechte"), "68");
}

// Each statement failing once: the pass's outcome and dialogs, and clean runs after
// it ending with every user holding every right once, as undisturbed passes leave it.
TEST(UserRights, FailuresAndTheRunsAfterThem) {
    Tenant undisturbed(kThreeUsers, stretches());
    ASSERT_TRUE(undisturbed.passUntilQuiet());
    const std::string expected = maskHelpReload(undisturbed.server.dump());

    struct Case {
        std::string statement;
        Outcome outcome;
        std::vector<std::string> dialogs;
        std::string rowsLeft;
    };
    const std::vector<Case> cases = {
        // The inserts after a failed CREATE fail in turn and end the run.
        {"CREATE TABLE tblRechte", Outcome::RunEnded, {"Warnung"}, "missing"},
        {"SELECT BENUTZER, 1, ", Outcome::RunEnded, {}, "0"},
        {"SELECT BENUTZER, 5, ", Outcome::RunEnded, {}, "12"},
        {"'BankgeschafteDurchfuhren'", Outcome::RunEnded, {}, "33"},
        {"INDEX iBenutzer", Outcome::Done, {"Warnung"}, "51"},
        {"UPDATE tblRechte SET Bezeichnung", Outcome::Done, {"Warnung"}, "51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        Tenant t(kThreeUsers, stretches());
        t.faults->addFirst(c.statement, 1, "Meldung des Servers");
        EXPECT_EQ(t.pass(), c.outcome) << t.failure;
        EXPECT_EQ(t.faults->fired(), 1);
        EXPECT_EQ(captions(t.ui), c.dialogs);
        EXPECT_EQ(t.typeOf("tblRechte", "ID") == "missing" ? "missing" : t.count("tblRechte"),
                  c.rowsLeft);
        ASSERT_TRUE(t.passUntilQuiet()) << t.failure;
        EXPECT_EQ(difference(expected, maskHelpReload(t.server.dump())),
                  std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace norvan::migrations::testing
