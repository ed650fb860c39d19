// The sports-statistics stretch run by the stage frame on the simulated server,
// over a tenant database that holds the product's base schema: the DSA tables
// and columns, the federation list and its cleaning, the fee-kind names.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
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

const std::string kDb = "Norvan001";
const std::string kServerMessage = "Meldung des Servers";

std::string baseSchema() {
    static const std::string text = [] {
        std::ifstream in(std::string(NORVAN_SOURCE_DIR) + "/data/sim/base_schema.sql",
                         std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }();
    return text;
}

/// The lines that only `before` or only `after` holds, each marked - or +, in sorted order:
/// the template scripts re-create their tables on every pass, in another order.
std::vector<std::string> changedLines(const std::string& before, const std::string& after) {
    auto split = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const auto a = split(before), b = split(after);
    std::vector<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    for (auto& l : out) l = "- " + l;
    const std::size_t gone = out.size();
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(out));
    for (std::size_t i = gone; i < out.size(); ++i) out[i] = "+ " + out[i];
    return out;
}

class SportsStatistics : public ::testing::Test {
  protected:
    SportsStatistics() {
        context.referenceData.text = [this](std::string_view n) {
            return std::string(data.script(n));
        };
        context.referenceData.complete = [this](std::string_view n) { return data.complete(n); };
        context.allowPartialReferenceData = true;
    }

    void SetUp() override {
        server.runScript("CREATE DATABASE " + kDb);
        server.runScript("USE " + kDb + "\nGO\n" + baseSchema());
    }

    /// One pass of the whole base stage. False when a failure ended it (its message in
    /// `failure`).
    bool pass() {
        passStart = server.transcript().size();
        ui.dialogs.clear();
        auto connection = std::make_unique<db::FaultConnection>(server.connect(), faults);
        connection->open("Provider=SQLOLEDB.1;Initial Catalog=" + kDb + ";Data Source=sim;");
        schema::Toolkit tk(*connection, ui);
        tk.setDatabaseName(kDb);
        Catalogue catalogue;
        catalogue.base = standardCatalogue().base;
        try {
            acOKExecute(tk, context, catalogue);
            return true;
        } catch (const db::Error& e) {
            failure = e.what();
        } catch (const PassEnded& e) {
            failure = e.what();
        }
        return false;
    }

    /// The statements (not the queries) of the last pass that contain `part`.
    std::vector<std::string> executed(const std::string& part = "") const {
        std::vector<std::string> out;
        const auto& t = server.transcript();
        for (std::size_t i = passStart; i < t.size(); ++i)
            if (t[i].kind == "execute" && t[i].sql.find(part) != std::string::npos)
                out.push_back(t[i].sql);
        return out;
    }

    void exec(const std::string& sql) { server.execute(kDb, sql); }
    /// The column `v` of a query, NULL as "NULL".
    std::vector<std::string> column(const std::string& sql) {
        const db::Rows rows = server.query(kDb, sql);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const db::Value& v = rows.value(i, "v");
            out.push_back(v ? *v : "NULL");
        }
        return out;
    }
    std::string typeOf(const std::string& table, const std::string& col) {
        const db::Rows r =
            server.query(kDb,
                         "SELECT DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, IS_NULLABLE FROM "
                         "Information_Schema.Columns WHERE Table_Name='" +
                             table + "' AND Column_Name='" + col + "'");
        if (r.empty()) return "missing";
        std::string type = r.text(0, "DATA_TYPE");
        if (!r.text(0, "CHARACTER_MAXIMUM_LENGTH").empty())
            type += "(" + r.text(0, "CHARACTER_MAXIMUM_LENGTH") + ")";
        return type + (r.text(0, "IS_NULLABLE") == "YES" ? "" : " NOT NULL");
    }
    std::vector<std::string> primaryKey(const std::string& table) {
        return column(
            "SELECT c.name AS v FROM sys.indexes AS i INNER JOIN sys.index_columns AS ic ON "
            "i.object_id = ic.object_id AND i.index_id = ic.index_id INNER JOIN sys.columns AS c "
            "ON c.object_id = ic.object_id AND c.column_id = ic.column_id WHERE i.is_primary_key "
            "= 1 AND OBJECT_NAME(i.object_id)='" +
            table + "' ORDER BY ic.key_ordinal");
    }
    std::vector<std::string> openGates() {
        return column("SELECT Gate AS v FROM tblUpdateGate ORDER BY Gate");
    }

    sim::Server server;
    std::shared_ptr<db::FaultRules> faults = std::make_shared<db::FaultRules>();
    testing::RecordingUi ui;
    refdata::ReferenceData data = refdata::ReferenceData::builtIn();
    RunContext context{};
    std::size_t passStart = 0;
    std::string failure;
};

// --- first and second pass ---------------------------------------------------------

TEST_F(SportsStatistics, FirstPassBuildsTheTablesAndColumnsAndASecondChangesNothing) {
    exec("INSERT INTO Adresse (AdrNr, Name) VALUES (1, 'Adler')");
    exec("INSERT INTO Mandstam (MandNr, Name1) VALUES (1, 'TSV')");
    ASSERT_TRUE(pass()) << failure;
    EXPECT_TRUE(ui.dialogs.empty());

    struct Expected {
        const char* table;
        const char* column;
        const char* type;
    };
    const Expected columns[] = {
        {"Adresse", "DSAKennziffer", "varchar(30)"},
        {"Adresse", "DSAMitglNr", "varchar(30)"},
        {"Adresse", "Hausnummer", "varchar(10)"},
        {"Adresse", "Ausweisnummer", "varchar(20)"},
        {"Adresse", "Gueltigkeitsdatum", "datetime"},
        {"SportartenV", "DSAFach", "varchar(3)"},
        {"tblDSAExport", "Landname", "varchar(30)"},
        {"tblDSA7", "AdrNr", "int"},
        {"tblDSA7", "LfdNr", "int NOT NULL"},
        {"tblDSA7", "Telefon3", "varchar(40)"},
        {"tblDSALogin", "Firmename", "varchar(30) NOT NULL"},
        {"DSAFachverband", "Bezeichnung", "varchar(200) NOT NULL"},
        {"tblDSAExport", "Sportart", "numeric"},
        {"tblDSAExport", "Auswahl", "char(1) NOT NULL"},
        {"MgSolln", "ArtName", "varchar(120)"},
        {"Adresse", "DSAVerband", "varchar(250)"},
        {"Adresse", "DSASportArt", "varchar(4)"},
        {"Adresse", "DSA_SMK", "char(1)"},
        {"Adresse", "DSA_SVK", "char(1)"},
        {"Adresse", "DSABeantragt", "char(1)"},
        {"Mandstam", "VereinOhneOnlKonten", "char(1)"},
    };
    for (const Expected& c : columns)
        EXPECT_EQ(typeOf(c.table, c.column), c.type) << c.table << "." << c.column;
    EXPECT_EQ(primaryKey("tblDSA7"), std::vector<std::string>{"LfdNr"});
    EXPECT_EQ(primaryKey("DSAFachverband"), std::vector<std::string>{"Nr"});
    EXPECT_EQ(primaryKey("tblDSAExport"), (std::vector<std::string>{"Benutzer", "AdrNr"}));
    EXPECT_EQ(primaryKey("tblDSALogin"), std::vector<std::string>{});
    EXPECT_EQ(column("SELECT name AS v FROM sys.indexes WHERE name='IX_tblDSA7_AdrNr'"),
              std::vector<std::string>{"IX_tblDSA7_AdrNr"});

    // The list's names arrive broken over lines; the cleaning of the same pass joins them
    // with one blank.
    EXPECT_EQ(column("SELECT Bezeichnung AS v FROM DSAFachverband WHERE Nr='101'"),
              std::vector<std::string>{"Allgemeiner Deutscher Hochschulsportverband (ADH)"});
    EXPECT_EQ(column("SELECT Nr AS v FROM DSAFachverband WHERE Bezeichnung LIKE '%' + CHAR(13) + "
                     "'%' OR Bezeichnung LIKE '%' + CHAR(10) + '%' OR Bezeichnung LIKE '%  %'"),
              std::vector<std::string>{});
    EXPECT_EQ(column("SELECT DSA_SMK + DSA_SVK + DSABeantragt AS v FROM Adresse"),
              std::vector<std::string>{"NNN"});
    EXPECT_EQ(column("SELECT VereinOhneOnlKonten AS v FROM Mandstam"),
              std::vector<std::string>{"N"});
    EXPECT_EQ(openGates(), std::vector<std::string>{});

    const std::string afterFirst = maskHelpReload(server.dump());
    ASSERT_TRUE(pass()) << failure;
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(executed("DSAFachverband"), std::vector<std::string>{});
    EXPECT_EQ(executed("tblDSA7"), std::vector<std::string>{});
    EXPECT_EQ(executed("ADD DSA"), std::vector<std::string>{});
    EXPECT_EQ(changedLines(afterFirst, maskHelpReload(server.dump())), std::vector<std::string>{});
}

// --- the federation list and its cleaning ----------------------------------------------

TEST_F(SportsStatistics, FederationTableThereBeforeIsNotFilledButCleanedWhenLandnameIsNew) {
    // Of the Part's examples: line breaks of every kind, a doubled blank, and a run of
    // three blanks that one pass of the cleaning leaves at two.
    exec(
        "CREATE TABLE DSAFachverband (Nr VARCHAR(3) NOT NULL, Bezeichnung VARCHAR(200) NOT "
        "NULL)");
    exec(
        "CREATE TABLE tblDSAExport (Benutzer varchar(50) NOT NULL, AdrNr int NOT NULL, Auswahl "
        "char(1) NOT NULL)");
    exec(
        "INSERT INTO DSAFachverband VALUES ('001','Deutscher ' + CHAR(13) + CHAR(10) + "
        "'Verband'), ('002','A' + CHAR(10) + 'B'), ('003','C' + CHAR(13) + 'D'), "
        "('004','E  F'), ('005','G   H')");
    ASSERT_TRUE(pass()) << failure;
    EXPECT_EQ(column("SELECT Bezeichnung AS v FROM DSAFachverband ORDER BY Nr"),
              (std::vector<std::string>{"Deutscher Verband", "A B", "C D", "E F", "G  H"}));
    EXPECT_EQ(executed("INSERT INTO DSAFachverband"), std::vector<std::string>{});
    EXPECT_EQ(primaryKey("DSAFachverband"), std::vector<std::string>{});

    // Landname is there now: the names are left as they are.
    exec("UPDATE DSAFachverband SET Bezeichnung='X  Y' WHERE Nr='004'");
    ASSERT_TRUE(pass()) << failure;
    EXPECT_EQ(column("SELECT Bezeichnung AS v FROM DSAFachverband WHERE Nr='004'"),
              std::vector<std::string>{"X  Y"});
}

TEST_F(SportsStatistics, AnObjectOfATablesNameCountsAsTheTable) {
    // The export table already has Landname: the cleaning, which a view could not take,
    // does not run.
    exec("CREATE VIEW DSAFachverband AS SELECT 1 AS Nr");
    exec("CREATE VIEW tblDSALogin AS SELECT 1 AS Benutzer");
    exec(
        "CREATE TABLE tblDSAExport (Benutzer varchar(50) NOT NULL, AdrNr int NOT NULL, Landname "
        "varchar(30) NULL)");
    ASSERT_TRUE(pass()) << failure;
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(executed("CREATE TABLE DSAFachverband"), std::vector<std::string>{});
    EXPECT_EQ(executed("CREATE TABLE tblDSALogin"), std::vector<std::string>{});
    EXPECT_EQ(executed("INSERT INTO DSAFachverband"), std::vector<std::string>{});
}

TEST_F(SportsStatistics, WithoutTheFullListTheLoadAndItsCleaningWaitForARunThatHasIt) {
    // A real server with the list this build carries: neither the load nor the cleaning
    // of names it would bring; both gates stay open without a failure.
    context.allowPartialReferenceData = false;
    ASSERT_TRUE(pass()) << failure;
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(column("SELECT COUNT(*) AS v FROM DSAFachverband"), std::vector<std::string>{"0"});
    EXPECT_EQ(executed("REPLACE(Bezeichnung"), std::vector<std::string>{});
    EXPECT_EQ(openGates(), (std::vector<std::string>{"DSAFachverband", "tblDSAExport.Landname"}));
    const auto noted = [&](const std::string& note) {
        return std::count(ui.notes.begin(), ui.notes.end(), note);
    };
    EXPECT_EQ(noted("Reference data set MemoDSAFach is incomplete in this build; it is left out "
                    "and the rows in place are kept."),
              1);
    EXPECT_EQ(noted("Unfinished in Norvan001: tblDSAExport.Landname (last error: waits for the "
                    "gate DSAFachverband)"),
              1);

    // A later run with the full list loads it and cleans its names.
    context.allowPartialReferenceData = true;
    ASSERT_TRUE(pass()) << failure;
    EXPECT_EQ(column("SELECT Bezeichnung AS v FROM DSAFachverband WHERE Nr='101'"),
              std::vector<std::string>{"Allgemeiner Deutscher Hochschulsportverband (ADH)"});
    EXPECT_EQ(primaryKey("DSAFachverband"), std::vector<std::string>{"Nr"});
    EXPECT_EQ(openGates(), std::vector<std::string>{});
}

// --- DSA member rows -------------------------------------------------------------------

TEST_F(SportsStatistics, DsaRowsWithoutAddressAreDeletedOnceTogetherWithTheNewColumn) {
    exec("CREATE TABLE tblDSA7 (LfdNr int IDENTITY(1,1) NOT NULL, MitglNr varchar(15) NULL)");
    exec("INSERT INTO tblDSA7 (MitglNr) VALUES ('7'), ('8')");
    ASSERT_TRUE(pass()) << failure;
    EXPECT_EQ(column("SELECT COUNT(*) AS v FROM tblDSA7"), std::vector<std::string>{"0"});
    EXPECT_EQ(column("SELECT name AS v FROM sys.indexes WHERE name='IX_tblDSA7_AdrNr'"),
              std::vector<std::string>{"IX_tblDSA7_AdrNr"});

    exec("INSERT INTO tblDSA7 (MitglNr, AdrNr) VALUES ('9', 9)");
    ASSERT_TRUE(pass()) << failure;
    EXPECT_EQ(column("SELECT MitglNr AS v FROM tblDSA7"), std::vector<std::string>{"9"});
}

// --- fee-kind names ------------------------------------------------------------------------

TEST_F(SportsStatistics, FeeKindNamesAreRefreshedAndAReceivablesNameOutlivesItsFeeKind) {
    exec("INSERT INTO Mgart (Art, Bezeichnung) VALUES (1, 'Beitrag Erwachsene'), (2, 'Spende')");
    exec(
        "INSERT INTO MgVert (AdrNr, VertragNr, Art, ArtName) VALUES (1, 'V1', 1, 'alt'), "
        "(1, 'V2', 9, 'Kurs 2011')");
    exec(
        "INSERT INTO MgSolln (AdrNr, VertragNr, Jahr, Monat, Art, ArtName) VALUES "
        "(1, 'V1', 2013, 1, 2, NULL), (1, 'V2', 2011, 5, 9, 'Kurs 2011')");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(pass()) << failure;
        // Contracts follow their fee kind, a lost one NULL; receivables keep a lost one's name.
        EXPECT_EQ(column("SELECT ISNULL(ArtName,'NULL') AS v FROM MgVert ORDER BY VertragNr"),
                  (std::vector<std::string>{"Beitrag Erwachsene", "NULL"}));
        EXPECT_EQ(column("SELECT ArtName AS v FROM MgSolln ORDER BY VertragNr"),
                  (std::vector<std::string>{"Spende", "Kurs 2011"}));
    }
}

// --- failure policies ------------------------------------------------------------------------

TEST_F(SportsStatistics, EachStatementFailsUnderItsOwnPolicyAndTheNextPassFinishesTheGate) {
    struct Case {
        const char* failing;  // a text of the statement that fails once
        bool passGoesOn;
        const char* after;  // a query whose `v` the pass after the failure's must give
        const char* expected;
    };
    const Case cases[] = {
        {"CREATE TABLE tblDSA7", true,
         "SELECT COUNT(*) AS v FROM sys.indexes WHERE "
         "name='PK_tblDSA7'",
         "1"},
        {"CONSTRAINT [PK_DSAFachverband]", true,
         "SELECT COUNT(*) AS v FROM sys.indexes WHERE "
         "name='PK_DSAFachverband'",
         "1"},
        {"INSERT INTO DSAFachverband", true, "SELECT Bezeichnung AS v FROM DSAFachverband",
         "Allgemeiner Deutscher Hochschulsportverband (ADH)"},
        {"CREATE TABLE tblDSALogin", true,
         "SELECT COUNT(*) AS v FROM sysobjects WHERE "
         "name='tblDSALogin'",
         "1"},
        {"REPLACE(Bezeichnung,'  '", false, "SELECT Bezeichnung AS v FROM DSAFachverband",
         "Allgemeiner Deutscher Hochschulsportverband (ADH)"},
        {"DELETE FROM tblDSA7", false,
         "SELECT COUNT(*) AS v FROM Information_Schema.Columns "
         "WHERE Table_Name='tblDSA7' AND Column_Name='AdrNr'",
         "1"},
        {"UPDATE MgVert SET ArtName", false, "SELECT COUNT(*) AS v FROM tblUpdateGate", "0"},
        {"ALTER COLUMN ArtName", false, "SELECT COUNT(*) AS v FROM tblUpdateGate", "0"},
        {"UPDATE Adresse SET DSA_SMK", false, "SELECT DSABeantragt AS v FROM Adresse", "N"},
        {"SET VereinOhneOnlKonten='N'", false, "SELECT VereinOhneOnlKonten AS v FROM Mandstam",
         "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        server.runScript("DROP DATABASE " + kDb);
        SetUp();
        exec("INSERT INTO Adresse (AdrNr, Name) VALUES (1, 'Adler')");
        exec("INSERT INTO Mandstam (MandNr, Name1) VALUES (1, 'TSV')");
        faults->clear();
        faults->add(c.failing, 1, kServerMessage);
        EXPECT_EQ(pass(), c.passGoesOn);
        if (c.passGoesOn) {
            // A table not created also fails its key: a dialog of its own.
            ASSERT_FALSE(ui.dialogs.empty());
            EXPECT_EQ(ui.dialogs[0].caption, "Warnung");
            EXPECT_EQ(ui.dialogs[0].message, kServerMessage);
        } else {
            EXPECT_EQ(failure, kServerMessage);
            EXPECT_TRUE(ui.dialogs.empty());
        }
        ASSERT_TRUE(pass()) << failure;
        EXPECT_EQ(column(c.after), std::vector<std::string>{c.expected});
        EXPECT_TRUE(ui.dialogs.empty());
    }
}

}  // namespace
}  // namespace norvan::migrations
