// The fixed-asset stretch over a tenant on the simulated server: the asset register
// with its depreciation table, the letter settings, the protocol of single runs, the
// columns it adds and its three one-time steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Tenant.h"

namespace norvan::migrations::testing {
namespace {

const std::string kUsersAndMonths =
    "INSERT INTO PASS (BENUTZER) VALUES ('ADMIN')\n"
    "INSERT INTO PASS (BENUTZER) VALUES ('KASSE')\n"
    "INSERT INTO F5einst (BUCHJAHR, MONAT) VALUES (2025, 12)\n"
    "INSERT INTO F5einst (BUCHJAHR, MONAT) VALUES (2026, 3)\n";

Catalogue stretch() {
    return baseAnd({"fixedAssets"});
}

std::vector<std::string> dialogCaptions(
    const std::vector<::norvan::testing::RecordingUi::Dialog>& d) {
    std::vector<std::string> out;
    for (const auto& dialog : d) out.push_back(dialog.caption);
    return out;
}

bool sentAny(const Tenant& t, const std::string& part) {
    const auto sent = t.sentInLastPass();
    return std::any_of(sent.begin(), sent.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

/// `diff` without the column lines that only moved: a column added by a later run
/// stands after those added since, and its line or its neighbour's gains or loses
/// the trailing comma.
std::vector<std::string> withoutMovedColumns(const std::vector<std::string>& diff) {
    auto bare = [](std::string line) {
        if (!line.empty() && line.back() == ',') line.pop_back();
        return line.substr(2);
    };
    std::vector<std::string> out;
    for (const std::string& line : diff) {
        const bool moved = std::any_of(diff.begin(), diff.end(), [&](const std::string& other) {
            return other[0] != line[0] && bare(other) == bare(line);
        });
        if (!moved) out.push_back(line);
    }
    return out;
}

TEST(FixedAssets, FirstPassBuildsTheRegisterAndTheSecondChangesNothing) {
    Tenant t(kUsersAndMonths, stretch());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty()) << t.ui.dialogs.at(0).message;

    EXPECT_EQ(t.primaryKey("Anlagegut"), std::vector<std::string>{"InventarNr"});
    EXPECT_EQ(t.primaryKey("Anlagetabelle"), std::vector<std::string>{"Name"});
    EXPECT_EQ(t.primaryKey("AnlageAbschr"), (std::vector<std::string>{"InventarNr", "Jahr"}));
    EXPECT_EQ(t.primaryKey("DEEinzelProt"), std::vector<std::string>{"LfdNr"});
    EXPECT_EQ(t.primaryKey("DEEinzelProtS"), std::vector<std::string>{"ID"});
    EXPECT_TRUE(t.isIdentity("AnlageAbschr", "ID"));
    EXPECT_TRUE(t.isIdentity("tblBriefEinst", "ID"));
    EXPECT_TRUE(t.isIdentity("DEEinzelProtS", "ID"));
    EXPECT_TRUE(t.primaryKey("tblBriefEinst").empty());
    // Betreff is added twice in the pass that creates it: the first width stays.
    EXPECT_EQ(t.typeOf("tblBriefEinst", "Betreff"), "varchar(200)");
    EXPECT_EQ(t.typeOf("Anlagegut", "Vereinfachnug"), "char(1)");
    EXPECT_EQ(t.typeOf("Anlagegut", "AbgangDatum"), "datetime");
    EXPECT_EQ(t.typeOf("Einst", "Anlage3"), "char(1)");
    EXPECT_EQ(t.typeOf("PASS", "EMail"), "varchar(200)");
    EXPECT_EQ(t.typeOf("F5Bw4sa", "Soll_Haben"), "varchar(10)");

    EXPECT_EQ(t.column("SELECT CAST(MONATBIS AS varchar) AS v FROM F5einst ORDER BY BUCHJAHR"),
              (std::vector<std::string>{"12", "3"}));
    EXPECT_EQ(t.column("SELECT Verwalter AS v FROM PASS"), (std::vector<std::string>{"J", "J"}));
    // The carried kinds of asset, the low-value entry among them.
    EXPECT_EQ(t.count("Anlagetabelle"), "4");
    EXPECT_EQ(t.column("SELECT CAST(Nutzungsdauer AS varchar) + '|' + Fundstelle AS v FROM "
                       "Anlagetabelle WHERE Name='GwG bis 410,- €'"),
              std::vector<std::string>{"1|"});
    EXPECT_EQ(t.count("tblUpdateGate"), "0");

    const std::string first = maskHelpReload(t.server.dump());
    t.exec("INSERT INTO PASS (BENUTZER) VALUES ('NEU')");
    t.exec("INSERT INTO Anlagetabelle VALUES ('Eigene Art', 7, '9.9')");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    EXPECT_FALSE(sentAny(t, "AnlageTabelle"));
    EXPECT_FALSE(sentAny(t, "ALTER TABLE dbo.Anlagegut ADD"));
    EXPECT_FALSE(sentAny(t, "Verwalter='J'"));
    EXPECT_EQ(t.column("SELECT ISNULL(Verwalter, '-') AS v FROM PASS WHERE BENUTZER='NEU'"),
              std::vector<std::string>{"-"});
    t.exec("DELETE FROM PASS WHERE BENUTZER='NEU'");
    t.exec("DELETE FROM Anlagetabelle WHERE Name='Eigene Art'");
    EXPECT_EQ(difference(first, maskHelpReload(t.server.dump())), std::vector<std::string>{});
}

// An older register without its depreciation table: the wipe and the load fail in
// the pass that adds Anlage3; later runs cannot load it and leave it for a person.
TEST(FixedAssets, RegisterWithoutDepreciationTable) {
    Tenant t("CREATE TABLE Anlagegut (InventarNr varchar(20) NOT NULL)\n", stretch());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(dialogCaptions(t.ui.dialogs), (std::vector<std::string>{"Warnung", "Warnung"}));
    EXPECT_EQ(t.typeOf("Anlagetabelle", "Name"), "missing");
    EXPECT_EQ(t.typeOf("AnlageAbschr", "ID"), "missing");
    EXPECT_EQ(t.typeOf("Anlagegut", "Optionen"), "text(2147483647)");

    t.ui.dialogs.clear();
    t.ui.notes.clear();
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    EXPECT_EQ(t.column("SELECT Gate AS v FROM tblUpdateGate"),
              std::vector<std::string>{"Einst.Anlage3"});
    EXPECT_FALSE(sentAny(t, "DELETE FROM AnlageTabelle"));
    ASSERT_FALSE(t.ui.notes.empty());
    EXPECT_NE(t.ui.notes.back().find("AnlageTabelle is missing"), std::string::npos);
}

// Without the full set of kinds (a real server), neither the wipe nor the load runs
// and the rows in place stay; the gate waits for a run with the full set, which adds
// the kinds missing and keeps the rows users wrote meanwhile.
TEST(FixedAssets, DepreciationTableWaitsForTheFullSet) {
    for (const bool usersAddedRows : {false, true}) {
        SCOPED_TRACE(usersAddedRows ? "rows added meanwhile" : "table still empty");
        Tenant t(kUsersAndMonths, stretch());
        t.complete = [](std::string_view n) { return n != "cmdAnlageTyp"; };
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_FALSE(sentAny(t, "AnlageTabelle"));
        EXPECT_EQ(t.count("Anlagetabelle"), "0");
        EXPECT_TRUE(t.ui.dialogs.empty());
        EXPECT_EQ(t.column("SELECT Gate AS v FROM tblUpdateGate"),
                  std::vector<std::string>{"Einst.Anlage3"});
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_FALSE(sentAny(t, "DELETE FROM AnlageTabelle"));
        EXPECT_FALSE(sentAny(t, "Insert Into AnlageTabelle"));

        if (usersAddedRows) {
            t.exec("INSERT INTO Anlagetabelle VALUES ('Eigene Art', 7, '9.9')");
            t.exec("INSERT INTO Anlagetabelle VALUES ('Fahrzeuge', 6, '4')");
        }
        t.complete = [](std::string_view) { return true; };
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_TRUE(t.ui.dialogs.empty());
        EXPECT_EQ(t.count("Anlagetabelle"), usersAddedRows ? "5" : "4");
        EXPECT_EQ(t.column("SELECT CAST(Nutzungsdauer AS varchar) AS v FROM Anlagetabelle WHERE "
                           "Name='Fahrzeuge'"),
                  std::vector<std::string>{usersAddedRows ? "6" : "0"});
        EXPECT_EQ(t.count("tblUpdateGate"), "0");
    }
}

// Each statement failing once: what the pass does, which dialogs it shows, and that
// the runs after it end where undisturbed passes end.
TEST(FixedAssets, FailuresAndTheRunsAfterThem) {
    Tenant undisturbed(kUsersAndMonths, stretch());
    ASSERT_TRUE(undisturbed.passUntilQuiet());
    const std::string expected = maskHelpReload(undisturbed.server.dump());

    struct Case {
        std::string statement;
        Outcome outcome;
        std::vector<std::string> dialogs;
    };
    const std::vector<Case> cases = {
        // The key after a failed CREATE fails in turn; the record re-enters both.
        {"CREATE TABLE dbo.Anlagegut", Outcome::Done, {"Warnung", "Warnung"}},
        {"CONSTRAINT [PK_Anlagegut]", Outcome::Done, {"Warnung"}},
        // Without the table its key, wipe and load fail too.
        {"CREATE TABLE dbo.Anlagetabelle",
         Outcome::Done,
         {"Warnung", "Warnung", "Warnung", "Warnung"}},
        {"CONSTRAINT [PK_AnlageAbschr]", Outcome::Done, {"Warnung"}},
        {"CREATE TABLE [dbo].[tblBriefEinst]", Outcome::Done, {"Fehler"}},
        {"UPDATE F5einst SET MONATBIS=MONAT", Outcome::RunEnded, {}},
        // Ignored; the next run adds the subject as wide as the first addition says.
        {"ADD Betreff", Outcome::Done, {}},
        {"CREATE TABLE DEEinzelProt (", Outcome::Done, {"Warnung"}},
        {"CREATE TABLE DEEinzelProtS", Outcome::Done, {"Warnung"}},
        // The load still runs after a failed wipe; re-entered, it adds nothing more.
        {"DELETE FROM AnlageTabelle", Outcome::Done, {"Warnung"}},
        {"Insert Into AnlageTabelle", Outcome::Done, {"Warnung"}},
        {"UPDATE PASS SET Verwalter='J'", Outcome::Done, {"Warnung"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        Tenant t(kUsersAndMonths, stretch());
        t.faults->addFirst(c.statement, 1, "Meldung des Servers");
        EXPECT_EQ(t.pass(), c.outcome) << t.failure;
        EXPECT_EQ(t.faults->fired(), 1);
        EXPECT_EQ(dialogCaptions(t.ui.dialogs), c.dialogs);
        ASSERT_TRUE(t.passUntilQuiet()) << t.failure;
        EXPECT_EQ(withoutMovedColumns(difference(expected, maskHelpReload(t.server.dump()))),
                  std::vector<std::string>{});
        EXPECT_EQ(t.typeOf("tblBriefEinst", "Betreff"), "varchar(200)");
    }
}

}  // namespace
}  // namespace norvan::migrations::testing
