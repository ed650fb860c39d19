// The birthday-function stretch on the simulated server: the function's days, the copy
// of the system database's income-statement lines into the tenants in the system
// database's pass, and the failures of its statements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Installation.h"
#include "../Tenant.h"

namespace norvan::migrations::testing {
namespace {

using Strings = std::vector<std::string>;

const std::string kMessage = "Meldung des Servers";

Catalogue stretches() {
    return baseAnd({"incomeKeysSkr49", "birthdayFunction"});
}

const std::string kSettings = "INSERT INTO EINST (Nr) VALUES (1)\n";

std::vector<std::string> captions(const ::norvan::testing::RecordingUi& ui) {
    std::vector<std::string> out;
    for (const auto& d : ui.dialogs) out.push_back(d.caption);
    return out;
}

bool sent(const Strings& statements, const std::string& part) {
    for (const std::string& s : statements)
        if (s.find(part) != std::string::npos) return true;
    return false;
}

// Both line tables of a database, one row a line, in key order.
Strings lines(Installation& in, const std::string& database) {
    Strings out;
    for (const char* table : {"GuVKennzD", "GuVKennz49D"}) {
        const Strings rows = in.column(
            database, std::string("SELECT RimNr + '|' + Kennz + '|' + CAST(Nr AS varchar) + '|' + "
                                  "Bezeichnung + '|' + ISNULL(EA, '-') AS v FROM ") +
                          table + " ORDER BY RimNr, Kennz, Nr");
        out.push_back(table);
        out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
}

TEST(BirthdayFunction, DaysToTheNextBirthday) {
    Tenant t(kSettings, stretches());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    struct Case {
        const char* birth;
        const char* today;
        const char* days;
    };
    const Case cases[] = {
        {"19800510", "20240501", "9"},
        {"19800510", "20240510", "0"},
        {"19800510", "20240511", "364"},
        // 29 February moves to the 28th in the first year added and stays there.
        {"19800229", "20230228", "0"},
        {"19800229", "20230301", "364"},
        {"19800229", "20240229", "365"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.birth) + " " + c.today);
        EXPECT_EQ(t.column(std::string("SELECT CAST(dbo.fnDays2NextBirthday('") + c.birth + "', '" +
                           c.today + "') AS varchar) AS v"),
                  Strings{c.days});
    }
}

// The run's order: a tenant migrated before the system database, the system database,
// a temporary database, a tenant migrated in an earlier run, one still of an old
// version (its lines without EA), and one whose name needs its brackets.
TEST(BirthdayFunction, TheSystemDatabasesLinesReachEveryTenantMigratedBeforeOrAfterIt) {
    Installation in(stretches());
    const std::string ownLine =
        "INSERT INTO GuVKennzD (RimNr, Kennz, Nr, Bezeichnung, EA) VALUES ('I', 'A', 999, "
        "'Eigene Zeile', 'E')";
    in.create("Norvan001", baseSchema() + "\nGO\n" + kSettings);
    in.create("Norvan", baseSchema() + "\nGO\n" + kSettings);
    in.create("NorvanTMP1", tmpSchema() +
                                "\nGO\nCREATE TABLE GuVKennzD (RimNr varchar(4), Kennz varchar(1), "
                                "Nr int, Bezeichnung varchar(50), EA char(1))\nGO\n" +
                                ownLine);
    in.create("Norvan002", baseSchema() + "\nGO\n" + kSettings);
    in.create("Norvan003", baseSchema() +
                               "\nGO\nCREATE TABLE GuVKennzD (RimNr varchar(4) NOT NULL, Kennz "
                               "varchar(1) NOT NULL, Nr int NOT NULL, Bezeichnung varchar(50) "
                               "NOT NULL)\nGO\nINSERT INTO GuVKennzD VALUES ('I', 'A', 1, 'Alt')");
    in.create("Norvan]04", baseSchema() + "\nGO\n" + kSettings);
    ASSERT_EQ(in.listed(), (Strings{"Norvan001", "Norvan", "Norvan002", "Norvan003", "Norvan]04"}));

    // Norvan002 and Norvan]04 were migrated by an earlier run, before the system database.
    for (const std::string db : {"Norvan002", "Norvan]04"}) {
        ASSERT_EQ(in.pass(db), Outcome::Done) << in.failure;
        in.server.execute(db, ownLine);
    }
    ASSERT_EQ(in.pass("Norvan001"), Outcome::Done) << in.failure;
    in.server.execute("Norvan001", ownLine);
    EXPECT_FALSE(sent(in.sentInLastPass(), ".dbo.GuVKennz")) << "a tenant's pass copies nothing";
    ASSERT_TRUE(in.ui.dialogs.empty());

    // The system database's pass: the tenants migrated before it take the lines now; its
    // insert into Norvan001's GuVKennzD fails once, and that table keeps its lines whole.
    in.faults->addFirst("INSERT INTO [Norvan001].dbo.GuVKennzD", 1, kMessage);
    ASSERT_EQ(in.pass("Norvan"), Outcome::Done) << in.failure;
    const Strings system = lines(in, "Norvan");
    ASSERT_GT(system.size(), 10u);
    for (const std::string db : {"Norvan002", "Norvan]04"}) {
        SCOPED_TRACE(db);
        EXPECT_EQ(lines(in, db), system);
    }
    EXPECT_TRUE(sent(in.sentInLastPass(), "DELETE FROM [Norvan]]04].dbo.GuVKennzD"));
    EXPECT_EQ(captions(in.ui), Strings{"Warnung"});
    EXPECT_EQ(in.column("Norvan001", "SELECT Bezeichnung AS v FROM GuVKennzD WHERE Nr=999"),
              Strings{"Eigene Zeile"});
    // Not migrated yet, so not able to take them: untouched, nothing told.
    EXPECT_FALSE(sent(in.sentInLastPass(), "[Norvan003].dbo.GuVKennz"));
    EXPECT_EQ(in.column("Norvan003", "SELECT Bezeichnung AS v FROM GuVKennzD"), Strings{"Alt"});
    EXPECT_EQ(in.column("NorvanTMP1", "SELECT Bezeichnung AS v FROM GuVKennzD"),
              Strings{"Eigene Zeile"});

    // Their own passes finish the copy: Norvan003 migrated after the system database,
    // Norvan001 where it failed. Once done, no pass copies again.
    for (const std::string db : {"Norvan003", "Norvan001"}) {
        SCOPED_TRACE(db);
        ASSERT_EQ(in.pass(db), Outcome::Done) << in.failure;
        EXPECT_EQ(lines(in, db), system);
        EXPECT_EQ(in.ui.dialogs.size(), 1u);
        in.server.execute(db, ownLine);
        ASSERT_EQ(in.pass(db), Outcome::Done) << in.failure;
        EXPECT_FALSE(sent(in.sentInLastPass(), ".dbo.GuVKennz"));
    }
    for (const std::string& note : in.ui.notes)
        EXPECT_EQ(note.find("Unfinished"), std::string::npos) << note;

    // Once the function exists, the system database's pass copies nothing more.
    ASSERT_EQ(in.pass("Norvan"), Outcome::Done) << in.failure;
    EXPECT_FALSE(sent(in.sentInLastPass(), ".dbo.GuVKennz"));
    EXPECT_EQ(in.column("Norvan001", "SELECT Bezeichnung AS v FROM GuVKennzD WHERE Nr=999"),
              Strings{"Eigene Zeile"});
}

// A load of the system database's lines left for later holds the copy back until it is
// finished: a tenant must not take an incomplete set for good.
TEST(BirthdayFunction, TheCopyWaitsForTheSystemDatabasesOwnLines) {
    Installation in(stretches());
    in.create("Norvan", baseSchema() + "\nGO\n" + kSettings);
    in.create("Norvan001", baseSchema() + "\nGO\n" + kSettings);
    ASSERT_EQ(in.pass("Norvan001"), Outcome::Done) << in.failure;
    const Strings own = lines(in, "Norvan001");
    in.faults->addFirst("INSERT INTO GuVKennz49D", 1, kMessage);

    ASSERT_EQ(in.pass("Norvan"), Outcome::Done) << in.failure;
    EXPECT_FALSE(sent(in.sentInLastPass(), "[Norvan001].dbo.GuVKennz"));
    EXPECT_EQ(lines(in, "Norvan001"), own);

    ASSERT_EQ(in.pass("Norvan"), Outcome::Done) << in.failure;
    EXPECT_TRUE(sent(in.sentInLastPass(), "DELETE FROM [Norvan001].dbo.GuVKennz49D"));
    EXPECT_EQ(lines(in, "Norvan001"), lines(in, "Norvan"));
    ASSERT_EQ(in.pass("Norvan"), Outcome::Done) << in.failure;
    EXPECT_FALSE(sent(in.sentInLastPass(), ".dbo.GuVKennz"));
}

TEST(BirthdayFunction, FirstPassAddsEverythingAndTheSecondChangesNothing) {
    Tenant t(kSettings + "INSERT INTO PASS (BENUTZER) VALUES ('ADMIN')\n", stretches());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    EXPECT_EQ(t.column("SELECT MeldungKeinGeburtsdatum + MeldungKeinEintrittsdatum + "
                       "MeldungKeinAbteilung + MeldungKeinSportarten AS v FROM EINST"),
              Strings{"JJNN"});
    EXPECT_EQ(t.primaryKey("Doomy"), Strings{"LfdNr"});
    EXPECT_TRUE(t.isIdentity("Doomy", "LfdNr"));
    EXPECT_EQ(t.primaryKey("tblLOGLSEinzug"), Strings{"ID"});
    EXPECT_EQ(t.primaryKey("tblLOGLSEinzugS"), Strings{"ID"});
    EXPECT_EQ(t.typeOf("tblLOGLSEinzugS", "Name"), "nvarchar(256)");
    EXPECT_EQ(t.typeOf("LogAnd", "Bezeichnung"), "varchar(512)");
    EXPECT_EQ(t.typeOf("MgUeberw", "Art"), "char(1)");
    EXPECT_EQ(t.column("SELECT name AS v FROM sys.indexes WHERE name IN ('imandatsrefenz', "
                       "'iMgSolln1', 'iRechn1') ORDER BY name"),
              (Strings{"imandatsrefenz", "iMgSolln1", "iRechn1"}));

    const std::string before = maskHelpReload(t.server.dump());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(difference(before, maskHelpReload(t.server.dump())), Strings{});
    EXPECT_FALSE(sent(t.sentInLastPass(), "create function fnDays2NextBirthday"));
}

TEST(BirthdayFunction, EachStatementFailsUnderItsPolicyAndTheNextPassEndsUndisturbed) {
    struct Case {
        const char* failing;  // a text of the statement that fails once
        Outcome outcome;
        const char* caption;  // of the dialog, "" for none
    };
    const Case cases[] = {
        {"AND specific_name = 'fnDays2NextBirthday'", Outcome::RunEnded, ""},
        // The function is created by the next pass: its gate stays unfinished.
        {"create function fnDays2NextBirthday", Outcome::Done, "Warnung"},
        {"ALTER TABLE dbo.MgKontoUms ADD FibuMonat", Outcome::Done, ""},
        {"UPDATE MgUeberw SET LfdNrSammelU=LfdNr", Outcome::RunEnded, ""},
        {"UPDATE MgUeberw SET Art='E'", Outcome::RunEnded, ""},
        {"CREATE NONCLUSTERED INDEX iMgSolln1", Outcome::Done, "Warnung"},
        {"CREATE TABLE dbo.tblLOGLSEinzug (", Outcome::Done, "Warnung"},
        {"UPDATE EINST SET MeldungKeinAbteilung='N'", Outcome::RunEnded, ""},
        {"CONSTRAINT [PK_Doomy]", Outcome::RunEnded, ""},
        {"CREATE TABLE dbo.tblLOGLSEinzugS (", Outcome::Done, "Warnung"},
    };
    Tenant undisturbed(kSettings, stretches());
    ASSERT_EQ(undisturbed.pass(), Outcome::Done);
    const std::string expected = maskHelpReload(undisturbed.server.dump());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        Tenant t(kSettings, stretches());
        t.faults->addFirst(c.failing, 1, kMessage);
        EXPECT_EQ(t.pass(), c.outcome);
        if (c.outcome == Outcome::RunEnded) {
            EXPECT_EQ(t.failure, kMessage);
        }
        EXPECT_EQ(captions(t.ui), *c.caption ? Strings{c.caption} : Strings{});
        ASSERT_TRUE(t.passUntilQuiet());
        EXPECT_EQ(difference(expected, maskHelpReload(t.server.dump())), Strings{});
    }
}

}  // namespace
}  // namespace norvan::migrations::testing
