// The SEPA mandate stretch run by the stage frame on the simulated server, over a
// tenant database that holds the base schema and members, contracts, direct
// debits and bank codes for each of its conversions.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "../Tenant.h"
#include "HelpReload.h"

namespace norvan::migrations {
namespace {

const std::string kThirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters

// Members: (1,"23") and (12,"3") both make the reference "123"; 6 has a reference
// of a signed mandate; 12345 with a 30-character number makes a reference of
// exactly 35 characters (and a mandate key of 36), 123456 with it a reference of 36.
// 5 has blanks around its membership number, 8 none but a reference of its own; 9
// has left, 10's account is held by someone else, 11 pays otherwise. The mandate
// reference column, the account holder's flag and the BIC columns are there as an
// earlier run of the SEPA transfer and club settings stretches leaves them, so that
// rows can hold values before the pass.
const std::string kRows =
    "ALTER TABLE Adresse ALTER COLUMN MitglNr varchar(40) NULL\n"
    "ALTER TABLE Adresse ADD mandatsrefenz varchar(35) NULL\n"
    "ALTER TABLE Adresse ADD AbwKtoInhCB char(1) NULL\n"
    "ALTER TABLE Adresse ADD BIC1 varchar(40) NULL\n"
    "ALTER TABLE d_blz ADD BIC varchar(80) NULL\n"
    "ALTER TABLE d_blz ADD ID integer identity NOT NULL\n"
    "GO\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart, Strasse, PLZ, Ort, Telefon3, BIC1) VALUES "
    "(1, '23', 'L', 'Hauptstr. 1', '06366', 'Köthen', 'eins@example.org', 'COBADEFF570')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart) VALUES (12, '3', 'L')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart) VALUES (3, 'A5', 'L')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart) VALUES (4, NULL, 'L')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart) VALUES (5, ' 7 ', 'L')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart, mandatsrefenz) VALUES "
    "(8, NULL, 'L', 'REF-8')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart, Austritt) VALUES "
    "(9, '9', 'L', '20201231')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart, AbwKtoInhCB) VALUES (10, '10', 'L', 'J')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart) VALUES (11, '11', 'B')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart, mandatsrefenz) VALUES "
    "(6, '9', 'L', 'M-2013-07')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart, mandatsrefenz) VALUES (7, '8', 'L', '  ')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart) VALUES (12345, '" +
    kThirty +
    "', 'L')\n"
    "INSERT INTO Adresse (AdrNr, MitglNr, Zahlungsart) VALUES (123456, '" +
    kThirty +
    "', NULL)\n"
    "INSERT INTO MgVert (AdrNr, VertragNr, AbwAdrNr) VALUES (3, 'V1', 1)\n"
    "INSERT INTO MgVert (AdrNr, VertragNr, AbwAdrNr) VALUES (3, 'V2', 0)\n"
    "INSERT INTO MgVert (AdrNr, VertragNr, AbwAdrNr) VALUES (4, 'V1', NULL)\n"
    "INSERT INTO MgLast (LfdNr, AdrNr) VALUES (1, 1)\n"
    "INSERT INTO Mandstam (MandNr, Bank1, Konto1, BLZ1, Bank2, Konto2, BLZ2) VALUES "
    "(1, 'Sparkasse', '4711', '80040000', 'Volksbank', '0815', '10010010')\n"
    "INSERT INTO EINST (Nr) VALUES (1)\n"
    "INSERT INTO d_blz (BLZ, LfdNr, BIC) VALUES ('80040000', 1, 'COBADEFF570')\n"
    "INSERT INTO d_blz (BLZ, LfdNr, BIC) VALUES ('80040000', 2, NULL)\n"
    "INSERT INTO d_blz (BLZ, LfdNr, BIC) VALUES ('10010010', 1, 'PBNKDEFFXXX')\n"
    "INSERT INTO d_blz (BLZ, LfdNr, BIC) VALUES ('10010010', 2, NULL)\n"
    "INSERT INTO d_blz (BLZ, LfdNr, BIC) VALUES ('99999999', 1, NULL)\n";

/// The tenant with the rows above, passed by the base stage alone: the follow-up stage
/// replaces the bank codes checked here.
struct Tenant : testing::Tenant {
    Tenant() : testing::Tenant(kRows, testing::baseAnd({})) {}
};

using testing::Outcome;

// What the mandates' step tells on every pass while the fixture's members stay as they are.
const std::vector<std::string> kMandatesLeft = {
    "No SEPA mandate is created for these addresses: another address has the same mandate "
    "reference (AdrNr): 1, 12",
    "No SEPA mandate is created for these addresses: the mandate key (address number, "
    "membership number and count) is longer than its 35 characters (AdrNr): 12345"};

const char* const kMandateKeys =
    "SELECT CAST(AdrNr AS varchar) + '=' + MandKey AS v FROM AdrSepa ORDER BY AdrNr";

const char* const kReferences =
    "SELECT CAST(AdrNr AS varchar) + '=' + ISNULL(mandatsrefenz, 'NULL') AS v FROM Adresse "
    "ORDER BY AdrNr";

TEST(SepaMandates, FirstPassConvertsMembersContractsDebitsAndBankCodes) {
    Tenant t;
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty()) << t.ui.dialogs.front().message;

    // Tables and the columns whose types are easy to get wrong.
    EXPECT_EQ(t.primaryKey("AdrSepa"), (std::vector<std::string>{"AdrNr", "MandatsNr"}));
    EXPECT_EQ(t.primaryKey("AdrSepaVer"),
              (std::vector<std::string>{"AdrNr", "MandatsNr", "LfdNr"}));
    EXPECT_EQ(t.primaryKey("RuckLastGrund"), std::vector<std::string>{"Kennung"});
    const std::vector<std::array<const char*, 3>> types = {
        {"AdrSepa", "MandKey", "varchar(35) NOT NULL"},
        {"AdrSepa", "Typ", "char(1) NOT NULL"},
        {"AdrSepa", "GueltigAb", "datetime"},
        {"AdrSepaVer", "LfdNr", "int NOT NULL"},
        {"MgVert", "EmailKIH", "varchar(240)"},
        {"Adresse", "EmailKIH", "varchar(240)"},
        {"EINST", "mRef", "char(1)"},
        {"MgLast", "SEPAKenn", "varchar(4)"},
        {"MgLast", "GUID", "uniqueidentifier"},
        {"Rechn", "DatumPren", "datetime"},
        {"mandstam", "SEPAErstTage", "int"},
        {"Mandstam", "GlaeubigerId", "varchar(35)"},
        {"SportartenV", "SPORTART", "varchar(120)"},
        {"AdrSArt", "SPORTART", "varchar(120)"},
        {"Mgart", "FalligkeitTag", "int"},
        {"MgSolln", "RgNr", "varchar(10)"},
        {"MgSolln", "AssBeitID", "uniqueidentifier"},
        {"f5kasses", "BlgNumNichtAutoHZ", "char(1)"},
    };
    for (const auto& [table, col, type] : types)
        EXPECT_EQ(t.typeOf(table, col), type) << table << "." << col;

    // Every member 'N', then every direct-debit member 'J'.
    EXPECT_EQ(t.column("SELECT CAST(AdrNr AS varchar) + EinzugLastMandLiegtVor AS v FROM Adresse "
                       "ORDER BY AdrNr"),
              (std::vector<std::string>{"1J", "3J", "4J", "5J", "6J", "7J", "8J", "9J", "10J",
                                        "11N", "12J", "12345J", "123456N"}));
    // References: set where empty, kept where entered, left out where too long.
    EXPECT_EQ(t.column(kReferences),
              (std::vector<std::string>{"1=123", "3=3A5", "4=NULL", "5=5 7 ", "6=M-2013-07", "7=78",
                                        "8=REF-8", "9=99", "10=1010", "11=1111", "12=123",
                                        "12345=12345" + kThirty, "123456=NULL"}));
    std::vector<std::string> notes = {
        "The mandate reference (address number and membership number) is longer than "
        "mandatsrefenz's 35 characters and is not set for the addresses (AdrNr): 123456"};
    notes.insert(notes.end(), kMandatesLeft.begin(), kMandatesLeft.end());
    EXPECT_EQ(t.ui.notes, notes);

    // The club's accounts: first copied by the fee protocol's stretch (1 and 2), then
    // rebuilt by the SEPA transfer's in the same pass.
    EXPECT_EQ(t.column("SELECT CAST(LfdNr AS varchar) + '|' + Bank + '|' + Konto AS v FROM "
                       "MandKonten ORDER BY LfdNr"),
              (std::vector<std::string>{"3|Sparkasse|4711", "4|Volksbank|0815"}));

    // Contracts: the holder's address; AbwAdrNr 0 without address 0 gives NULL.
    EXPECT_EQ(t.column("SELECT VertragNr + ':' + ISNULL(StrasseKIH, 'NULL') + '|' + "
                       "ISNULL(PlzKIH, 'NULL') + '|' + ISNULL(OrtKIH, 'NULL') + '|' + "
                       "ISNULL(EmailKIH, 'NULL') AS v FROM MgVert ORDER BY AdrNr, VertragNr"),
              (std::vector<std::string>{"V1:Hauptstr. 1|06366|Köthen|eins@example.org",
                                        "V2:NULL|NULL|NULL|NULL", "V1:NULL|NULL|NULL|NULL"}));
    EXPECT_EQ(t.column("SELECT Prenotifikation AS v FROM MgVert"),
              (std::vector<std::string>{"N", "N", "N"}));

    EXPECT_EQ(t.column("SELECT IndSepa AS v FROM MgLast"), std::vector<std::string>{"N"});
    EXPECT_EQ(t.column("SELECT CAST(SEPAErstTage AS varchar) + '/' + CAST(SEPAFolgeTage AS "
                       "varchar) AS v FROM mandstam"),
              std::vector<std::string>{"5/2"});
    // A bank code without BIC takes its sibling's (corrected) one, or stays NULL.
    EXPECT_EQ(t.column("SELECT BLZ + '/' + CAST(LfdNr AS varchar) + '=' + ISNULL(BIC, 'NULL') AS "
                       "v FROM d_blz ORDER BY BLZ, LfdNr"),
              (std::vector<std::string>{"10010010/1=PBNKDEFFXXX", "10010010/2=PBNKDEFFXXX",
                                        "80040000/1=COBADEFFXXX", "80040000/2=COBADEFFXXX",
                                        "99999999/1=NULL"}));
    EXPECT_EQ(t.column("SELECT BIC1 AS v FROM Adresse WHERE AdrNr=1"),
              std::vector<std::string>{"COBADEFFXXX"});
    EXPECT_EQ(t.column("SELECT Firma4Vor + AutoShowFalligBeitrag AS v FROM EINST"),
              std::vector<std::string>{"JJ"});
    EXPECT_EQ(t.column("SELECT name AS v FROM sysobjects WHERE name='FK_AdrFunktion_Adresse'"),
              std::vector<std::string>{});
}

TEST(SepaMandates, SecondPassAddsNoColumnAndLeavesReferencesAndSettings) {
    Tenant t;
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    // What the club does between the runs: a reference cleared, another entered, a
    // direct debit written without SEPA file, lead times of its own.
    t.exec("UPDATE Adresse SET mandatsrefenz=NULL WHERE AdrNr=3");
    t.exec("UPDATE Adresse SET mandatsrefenz='NEU-1' WHERE AdrNr=4");
    t.exec("UPDATE Adresse SET EinzugLastMandLiegtVor='N' WHERE AdrNr=1");
    t.exec("UPDATE MgLast SET SEPAXML='', IndSepa='J'");
    t.exec("UPDATE mandstam SET SEPAErstTage=14, SEPAFolgeTage=NULL");
    const auto columnsBefore = t.column(
        "SELECT TABLE_NAME + '.' + COLUMN_NAME AS v FROM Information_Schema.Columns ORDER BY 1");
    t.ui.notes.clear();

    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_TRUE(t.ui.dialogs.empty()) << t.ui.dialogs.front().message;
    EXPECT_EQ(t.ui.notes, kMandatesLeft);
    EXPECT_EQ(t.column("SELECT TABLE_NAME + '.' + COLUMN_NAME AS v FROM "
                       "Information_Schema.Columns ORDER BY 1"),
              columnsBefore);
    EXPECT_EQ(t.column(kReferences),
              (std::vector<std::string>{"1=123", "3=NULL", "4=NEU-1", "5=5 7 ", "6=M-2013-07",
                                        "7=78", "8=REF-8", "9=99", "10=1010", "11=1111", "12=123",
                                        "12345=12345" + kThirty, "123456=NULL"}));
    // The reference entered since gets its mandate; the cleared one keeps its own.
    EXPECT_EQ(t.column(kMandateKeys),
              (std::vector<std::string>{"3=3A51", "4=41", "5=571", "6=691", "7=781", "8=81"}));
    EXPECT_EQ(t.column("SELECT EinzugLastMandLiegtVor AS v FROM Adresse WHERE AdrNr=1"),
              std::vector<std::string>{"N"});
    EXPECT_EQ(t.column("SELECT IndSepa AS v FROM MgLast"), std::vector<std::string>{"N"});
    EXPECT_EQ(t.column("SELECT CAST(SEPAErstTage AS varchar) + '/' + CAST(SEPAFolgeTage AS "
                       "varchar) AS v FROM mandstam"),
              std::vector<std::string>{"14/2"});
}

TEST(SepaMandates, MandatesForMembersWithAReferenceOfTheirOwn) {
    Tenant t;
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    // Not for 1 and 12 (one reference), 4 (none), 9 (left), 10 (another holder), 11
    // (pays otherwise), 12345 (key of 36 characters); the membership number enters the
    // key without blanks, a missing one not at all.
    const char* const rows =
        "SELECT CAST(AdrNr AS varchar) + '|' + MandatsNr + '|' + MandKey + '|' + Lastschriftart "
        "+ '|' + Typ + '|' + Status + '|' + CONVERT(varchar(23), AngelegtAm, 121) + '|' + "
        "CONVERT(varchar(23), UnterschriftDatum, 121) + '|' + CONVERT(varchar(23), GueltigAb, "
        "121) AS v FROM AdrSepa ORDER BY AdrNr";
    const std::string day = "2026-12-04 00:00:00.000";
    const std::string rest = "|Basis|W|Aktiv|" + day + "|" + day + "|" + day;
    const std::vector<std::string> mandates = {"3|3A5|3A51" + rest, "5|5 7 |571" + rest,
                                               "6|M-2013-07|691" + rest, "7|78|781" + rest,
                                               "8|REF-8|81" + rest};
    EXPECT_EQ(t.column(rows), mandates);
    EXPECT_EQ(t.column("SELECT CAST(COUNT(*) AS varchar) AS v FROM AdrSepa WHERE "
                       "COALESCE(GultigBis, ErsteVerwendung, LetzteVerwendung, WiderrufenAm) IS "
                       "NOT NULL"),
              std::vector<std::string>{"0"});

    // The next pass writes none, and tells again who has none.
    t.ui.notes.clear();
    ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
    EXPECT_EQ(t.column(rows), mandates);
    EXPECT_EQ(t.ui.notes, kMandatesLeft);
}

TEST(SepaMandates, MandateDatesAreTodayWhateverTheSessionsDateFormat) {
    for (const char* format : {"dmy", "mdy"}) {
        SCOPED_TRACE(format);
        Tenant t;
        t.sessionSetup = std::string("SET DATEFORMAT ") + format;
        // Each mandate reads the clock once: its three dates are one day, the next
        // mandate's the next (4 December is 12 April when read the other way round).
        int calls = 0;
        t.context.today = [&calls] { return db::Timestamp{2026, 12, 4 + calls++}; };
        ASSERT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.column("SELECT CONVERT(char(8), AngelegtAm, 112) + CONVERT(char(8), "
                           "UnterschriftDatum, 112) + CONVERT(char(8), GueltigAb, 112) AS v "
                           "FROM AdrSepa ORDER BY AdrNr"),
                  (std::vector<std::string>{"202612042026120420261204", "202612052026120520261205",
                                            "202612062026120620261206", "202612072026120720261207",
                                            "202612082026120820261208"}));
    }
}

// The state two undisturbed passes leave.
const std::string& undisturbed() {
    static const std::string state = [] {
        Tenant t;
        EXPECT_EQ(t.pass(), Outcome::Done) << t.failure;
        EXPECT_EQ(t.pass(), Outcome::Done) << t.failure;
        return maskHelpReload(t.server.dump());
    }();
    return state;
}

TEST(SepaMandates, EachPolicyHoldsAndTheNextRunFinishes) {
    struct Case {
        const char* failing;  ///< a text of the statement that fails once
        Outcome outcome;      ///< of the pass it fails in
        std::vector<std::string> dialogs;
        /// A marker column that the rolled-back gate adds again on the next run, after
        /// the columns added since: the table's rows then list it elsewhere.
        const char* movedColumnTable = nullptr;
    };
    const std::string title = ui::dialogCaption(ui::DialogKind::Plain);
    const Case cases[] = {
        // Table creations: a warning each, the key's also when the table failed; without
        // the mandates' table the mandates' step fails, which ends the run.
        {"CREATE TABLE AdrSepa (", Outcome::RunEnded, {"Warnung", "Warnung"}},
        {"[PK_AdrSepaVer] PRIMARY KEY", Outcome::Done, {"Warnung"}},
        {"CREATE TABLE RuckLastGrund", Outcome::Done, {"Warnung", "Warnung"}},
        // Up to step 15 a failure ends the run.
        {"UPDATE Adresse SET EinzugLastMandLiegtVor='N'", Outcome::RunEnded, {}},
        {"UPDATE MgVert SET\nStrasseKIH=", Outcome::RunEnded, {}},
        {"UPDATE Adresse SET mandatsrefenz=", Outcome::RunEnded, {}},
        {"UPDATE Adresse SET EinzugLastMandLiegtVor='J'", Outcome::RunEnded, {}},
        {"UPDATE MgLast SET IndSepa='N' WHERE IndSepa IS NULL", Outcome::RunEnded, {}},
        {"UPDATE d_blz SET BIC=", Outcome::RunEnded, {}},
        {"INSERT INTO AdrSepa (AdrNr, MandatsNr", Outcome::RunEnded, {}},
        {"SELECT COUNT(*)+1 AS MaxBr FROM AdrSepa", Outcome::RunEnded, {}},
        {"UPDATE f5bw4sgA SET Druck='N'", Outcome::RunEnded, {}},
        // From step 16 on a message box, and the stage goes on.
        {"UPDATE EINST SET Firma4Vor='J'", Outcome::Done, {title}, "EINST"},
        {"WHERE NAME='FK_AdrFunktion_Adresse'", Outcome::Done, {title}},
        {"DROP CONSTRAINT FK_AdrFunktion_Adresse", Outcome::Done, {"Warnung"}},
        {"ALTER COLUMN GlaeubigerId varchar(35)", Outcome::Done, {title}},
        {"UPDATE Adresse SET BIC1='COBADEFFXXX'", Outcome::Done, {title}},
        {"UPDATE EINST SET AutoShowFalligBeitrag='J'", Outcome::Done, {title}, "EINST"},
        {"UPDATE f5kasses SET BlgNumNichtAutoHZ='N'", Outcome::Done, {title}},
        {"ALTER COLUMN RgNr VARCHAR (10)", Outcome::Done, {title}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        Tenant t;
        t.faults->addFirst(c.failing, 1, "Lock request time out period exceeded.");
        EXPECT_EQ(t.pass(), c.outcome) << t.failure;
        ASSERT_EQ(t.faults->fired(), 1) << "the statement was sent";
        std::vector<std::string> captions;
        for (const auto& d : t.ui.dialogs) captions.push_back(d.caption);
        EXPECT_EQ(captions, c.dialogs);
        ASSERT_TRUE(t.passUntilQuiet()) << t.failure;
        std::vector<std::string> differs =
            testing::difference(undisturbed(), maskHelpReload(t.server.dump()));
        if (c.movedColumnTable) {
            const std::string rows = std::string("INSERT INTO [dbo].[") + c.movedColumnTable + "]";
            differs.erase(std::remove_if(differs.begin(), differs.end(),
                                         [&](const std::string& line) {
                                             return line.compare(2, rows.size(), rows) == 0;
                                         }),
                          differs.end());
            EXPECT_EQ(t.column("SELECT Firma4Vor + AutoShowFalligBeitrag AS v FROM EINST"),
                      std::vector<std::string>{"JJ"});
        }
        EXPECT_EQ(differs, std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace norvan::migrations
