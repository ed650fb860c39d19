// The statement-indexes stretch over a tenant on the simulated server: the indexes,
// the document counters (raised, never lowered, never in the system database), the
// sex field, the renamed depreciation entry and the settings' first values.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Tenant.h"

namespace norvan::migrations::testing {
namespace {

using Strings = std::vector<std::string>;

const std::string kUsersAndAddresses =
    "INSERT INTO PASS (BENUTZER, Passwort) VALUES ('ADMIN', 'x')\n"
    "INSERT INTO EINST (Nr) VALUES (1)\n"
    "INSERT INTO Adresse (AdrNr, Anrede, Betreung) VALUES (1, 'Herr', 'WEIBLICH')\n"
    "INSERT INTO Adresse (AdrNr, Anrede, Betreung) VALUES (2, 'Frau', NULL)\n"
    "INSERT INTO Adresse (AdrNr, Anrede, Betreung) VALUES (3, 'Firma', 'X')\n"
    "INSERT INTO Adresse (AdrNr, Anrede, Betreung) VALUES (4, NULL, NULL)\n";

Catalogue stretches() {
    return baseAnd({"sportsKeys", "fixedAssets", "userRights", "incomeKeysSkr49", "skr49Chart",
                    "signedAmounts", "statementIndexes"});
}

std::string invoices(const std::string& form, const Strings& numbers) {
    std::string out;
    for (const std::string& n : numbers)
        out += "INSERT INTO RECHN (RechNummer, FORM_ART) VALUES ('" + n + "', '" + form + "')\n";
    return out;
}

TEST(StatementIndexes, FirstPassSetsItsValuesAndTheSecondChangesNothing) {
    Tenant t(kUsersAndAddresses, stretches());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty()) << t.ui.dialogs.at(0).message;

    EXPECT_EQ(t.column("SELECT name AS v FROM sys.indexes WHERE OBJECT_NAME(object_id)="
                       "'MgKontoUms' AND name LIKE 'IX[_]%' ORDER BY name"),
              (Strings{"IX_Auswahl", "IX_Datum", "IX_Erl", "IX_OnlineBLZ", "IX_OnlineKonto"}));
    EXPECT_EQ(t.column("SELECT ISNULL(Betreung, 'NULL') AS v FROM Adresse ORDER BY AdrNr"),
              (Strings{"MÄNNLICH", "WEIBLICH", "X", "NULL"}));
    EXPECT_EQ(t.column("SELECT CODE AS v FROM PASS"), Strings{"N"});
    EXPECT_EQ(t.typeOf("PASS", "Passwort"), "varchar(50)");
    EXPECT_EQ(t.column("SELECT SkinForButtons + '/' + CAST(PanelColor AS varchar) + '/' + "
                       "CAST(PanelColorKlein AS varchar) + '/' + CAST(ZZ10 AS varchar) + '/' + "
                       "CAST(SKR49Jahr AS varchar) + '/' + SEPAVersion AS v FROM EINST"),
              Strings{"McSkin/16770229/16777215/0/0/2.6"});
    // No documents: each counter starts at 1.
    EXPECT_EQ(t.column("SELECT CAST(LIFERNR AS varchar) + '/' + CAST(ANGEBNR AS varchar) + '/' "
                       "+ CAST(RECHNR AS varchar) AS v FROM EINST"),
              Strings{"1/1/1"});
    EXPECT_EQ(t.typeOf("RECHN", "Text2_10"), "varchar(120)");
    EXPECT_EQ(t.typeOf("F5BEW4SG", "BuchngsText"), "varchar(140)");
    EXPECT_EQ(t.typeOf("Adresse", "Anrede2"), "varchar(80)");
    EXPECT_EQ(t.typeOf("mandstam", "BZBescheidVom2"), "datetime");
    EXPECT_EQ(t.typeOf("AdrSepa", "GultigBisAlt"), "datetime");

    const std::string after = maskHelpReload(t.server.dump());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty());
    EXPECT_EQ(difference(after, maskHelpReload(t.server.dump())), Strings{});
}

TEST(StatementIndexes, DocumentCountersAreRaisedToTheHighestNumberButNeverLowered) {
    struct Case {
        std::string name;
        std::string columnType;  // of RechNummer and the counters; empty: as the schema has it
        Strings numbers;
        std::string counter;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"raised", "", {"5", "7"}, "3", "7"},
        {"set where there is none", "", {"5"}, "NULL", "5"},
        {"no documents: 1", "", {}, "NULL", "1"},
        {"moved ahead by the club", "", {"5"}, "20", "20"},
        {"last documents deleted", "", {}, "9", "9"},
        {"999 and 1000 with 1000", "", {"999", "1000"}, "1000", "1000"},
        {"text: 999 and 1000 with 998", "varchar(20)", {"999", "1000"}, "'998'", "1000"},
        {"text: 999 and 1000 with 1000", "varchar(20)", {"999", "1000"}, "'1000'", "1000"},
        {"text: not numeric", "varchar(20)", {"A1", "A2"}, "'A1'", "A2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string rows = "INSERT INTO EINST (Nr, RECHNR) VALUES (1, " + c.counter + ")\n";
        if (!c.columnType.empty())
            rows =
                "ALTER TABLE RECHN DROP CONSTRAINT PK_RECHN\nGO\n"
                "ALTER TABLE RECHN ALTER COLUMN RechNummer " +
                c.columnType +
                " NOT NULL\nGO\n"
                "ALTER TABLE EINST ALTER COLUMN RECHNR " +
                c.columnType + " NULL\nGO\n" + rows;
        Tenant t(rows + invoices("Rechnung", c.numbers) + invoices("Angebot", {"4000"}),
                 stretches());
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.column("SELECT CAST(RECHNR AS varchar) AS v FROM EINST"), Strings{c.expected});
        EXPECT_EQ(t.column("SELECT CAST(ANGEBNR AS varchar) AS v FROM EINST"), Strings{"4000"});
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.column("SELECT CAST(RECHNR AS varchar) AS v FROM EINST"), Strings{c.expected});
    }
}

TEST(StatementIndexes, TheSystemDatabaseKeepsItsDocumentCounters) {
    {
        const std::string name = "Norvan";
        Tenant t({}, stretches());
        t.server.runScript("CREATE DATABASE [" + name + "]\nGO\nUSE [" + name + "]\nGO\n" +
                           baseSchema() + "\nGO\nINSERT INTO EINST (Nr, RECHNR) VALUES (1, 3)\n" +
                           invoices("Rechnung", {"7"}));
        auto connection = t.server.connect();
        connection->open("Provider=SQLOLEDB.1;Initial Catalog=" + name + ";Data Source=sim;");
        schema::Toolkit tk(*connection, t.ui);
        tk.setDatabaseName(name);
        ASSERT_NO_THROW(acOKExecute(tk, t.context, t.catalogue));
        const db::Rows rows = t.server.query(name, "SELECT RECHNR, LIFERNR FROM EINST");
        EXPECT_EQ(rows.value(0, "RECHNR"), db::Value("3"));
        EXPECT_EQ(rows.value(0, "LIFERNR"), db::Value());
    }
}

TEST(StatementIndexes, TheOldDepreciationEntryIsRenamedUnlessTheNewOneIsThere) {
    Tenant t(kUsersAndAddresses, stretches());
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    // The load of the same pass gave the old name, renamed at once.
    EXPECT_EQ(t.column("SELECT Name AS v FROM AnlageTabelle WHERE Name LIKE 'GWG%'"),
              Strings{"GWG von 250,- bis  800,- €"});
    // The old name again beside the new (a re-entered load adds the kinds it misses):
    // the rename would break the key on every pass, so both stay.
    t.exec(
        "INSERT INTO AnlageTabelle (Name, Nutzungsdauer, Fundstelle) VALUES ('GwG bis 410,- "
        "€', 1, '')");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.count("AnlageTabelle WHERE Name LIKE 'GWG%'"), "2");
    // Alone, the old name is renamed on any pass.
    t.exec("DELETE FROM AnlageTabelle WHERE Name='GWG von 250,- bis  800,- €'");
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.column("SELECT Name AS v FROM AnlageTabelle WHERE Name LIKE 'GWG%'"),
              Strings{"GWG von 250,- bis  800,- €"});

    // A failed wipe leaves the load to a later pass, whose load adds the kinds missing by
    // name: the rename waits for it, so the old name does not come back beside the new.
    Tenant wiped(kUsersAndAddresses, stretches());
    wiped.faults->addFirst("DELETE FROM AnlageTabelle", 1, "Meldung des Servers");
    ASSERT_EQ(wiped.pass(), Outcome::Done) << wiped.failure;
    ASSERT_TRUE(wiped.passUntilQuiet()) << wiped.failure;
    EXPECT_EQ(wiped.column("SELECT Name AS v FROM AnlageTabelle WHERE Name LIKE 'GWG%'"),
              Strings{"GWG von 250,- bis  800,- €"});
}

/// What the gates of this stretch leave, in one line.
std::string gatesOutcome(Tenant& t) {
    return t.column(
                "SELECT SkinForButtons + '/' + CAST(PanelColor AS varchar) + '/' + "
                "CAST(PanelColorKlein AS varchar) + '/' + CAST(ZZ10 AS varchar) + '/' + "
                "CAST(SKR49Jahr AS varchar) + '/' + SEPAVersion AS v FROM EINST")
               .at(0) +
           " " + t.column("SELECT CODE AS v FROM PASS").at(0) + " " + t.typeOf("PASS", "Passwort") +
           " " + t.typeOf("RECHN", "Text2_7");
}

TEST(StatementIndexes, AFailureInsideAGateIsFinishedByTheNextRun) {
    struct Case {
        std::string statement;
        int occurrence;  // of the statement in the first pass
        Outcome outcome;
        Strings captions;
    };
    const std::vector<Case> cases = {
        {"ALTER TABLE PASS ALTER COLUMN Passwort VARCHAR (50)", 1, Outcome::RunEnded, {}},
        {"ALTER TABLE RECHN ALTER COLUMN Text2_7 VARCHAR (120)", 1, Outcome::RunEnded, {}},
        {"UPDATE EINST SET ZZ10=0", 1, Outcome::Done, {"Fehler"}},
        // The second: the first is the sports keys' stretch's.
        {"update f5bew4sg set soll=ROUND(CEILING(Soll*100),0)/100", 2, Outcome::RunEnded, {}},
    };
    Tenant undisturbed(kUsersAndAddresses, stretches());
    ASSERT_EQ(undisturbed.pass(), Outcome::Done);
    const std::string expected = gatesOutcome(undisturbed);
    EXPECT_EQ(expected, "McSkin/16770229/16777215/0/0/2.6 N varchar(50) varchar(120)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        Tenant t(kUsersAndAddresses, stretches());
        t.faults->add(c.statement, c.occurrence, "injected");
        EXPECT_EQ(t.pass(), c.outcome) << t.failure;
        Strings captions;
        for (const auto& d : t.ui.dialogs) captions.push_back(d.caption);
        EXPECT_EQ(captions, c.captions);
        ASSERT_TRUE(t.passUntilQuiet()) << t.failure;
        EXPECT_EQ(gatesOutcome(t), expected);
    }
}

}  // namespace
}  // namespace norvan::migrations::testing
