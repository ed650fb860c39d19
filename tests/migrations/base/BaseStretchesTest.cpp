// The first four stretches of the base stage (club settings, tax keys,
// chart-of-accounts templates, document paths) run by the stage frame on the
// simulated server, over a tenant database that holds only the product's base
// schema.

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
#include "migrations/Stretches.h"
#include "refdata/ReferenceData.h"
#include "sim/Demo.h"
#include "sim/Server.h"

namespace norvan::migrations {
namespace {

using testing::RecordingUi;

// The tenant database that SetUp creates and that pass() targets; other tests create their own
// databases beside it.
const std::string kDb = "Norvan001";

// Reads a file below the source tree byte for byte; a missing file throws rather than yielding an
// empty schema.
std::string readFile(const std::string& relative) {
    const std::string path = std::string(NORVAN_SOURCE_DIR) + "/" + relative;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The lines that only `before` or only `after` holds, each marked - or +; empty when equal.
std::vector<std::string> changedLines(const std::string& before, const std::string& after) {
    // Sorted so set_difference can pair the lines up. Duplicates count separately, so a line held
    // twice before and once after gives one "- " entry.
    auto split = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const auto a = split(before), b = split(after);
    std::vector<std::string> gone, added, out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(added));
    for (const auto& l : gone) out.push_back("- " + l);
    for (const auto& l : added) out.push_back("+ " + l);
    return out;
}

// compare with the prefix length also handles a shorter `s`: "AB" against "ABC" compares unequal,
// so it returns false.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

/// A statement of the template scripts (dropped, re-created and filled on every pass).
bool isTemplateScriptBatch(const std::string& sql) {
    // Matches the statements of the template scripts so that tests can drop them; the scripts run
    // on every pass.
    return startsWith(sql, "IF EXISTS (SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES") ||
           startsWith(sql, "CREATE TABLE [dbo].[F5") || startsWith(sql, "INSERT INTO [dbo].[F5") ||
           startsWith(sql, "SET IDENTITY_INSERT");
}

class BaseStretches : public ::testing::Test {
  protected:
    // Reference texts come from the built-in data. Partial data is allowed by default so the
    // incomplete chart-template set Memo1 is loaded; the partial-data test switches this off.
    BaseStretches() {
        context.referenceData.text = [this](std::string_view n) {
            return std::string(data.script(n));
        };
        context.referenceData.complete = [this](std::string_view n) { return data.complete(n); };
        context.allowPartialReferenceData = true;
    }

    /// A tenant database that holds only the base schema.
    void SetUp() override {
        // Each test gets a fresh tenant holding only the base schema; the case-driven tests add
        // their own databases next to it.
        server.runScript("CREATE DATABASE " + kDb);
        server.runScript("USE " + kDb + "\nGO\n" + baseSchema());
    }

    static const std::string& baseSchema() {
        // Read once per process and shared by every test of this file and of DemoServer.
        static const std::string text = readFile("data/sim/base_schema.sql");
        return text;
    }

    /// One pass of the base stage over the four stretches. False when a failure
    /// that no step handles ended it, or ended just this pass (its message in `failure`).
    bool pass() { return passOn(kDb); }
    bool passOn(const std::string& database) {
        // Marks where this pass starts in the server's transcript; executed(), sent() and
        // wasSent() only look from here on.
        passStart = server.transcript().size();
        points.clear();
        // Statements pass through the shared fault rules before reaching the simulated server.
        auto connection = std::make_unique<db::FaultConnection>(server.connect(), faults);
        connection->open("Provider=SQLOLEDB.1;Initial Catalog=" + database + ";Data Source=sim;");
        schema::Toolkit tk(*connection, ui);
        tk.setDatabaseName(database);
        // The base stretches of the product's catalogue, each counting the points it reaches.
        Catalogue catalogue;
        // Rebuilds the product's base stretches with each run wrapped to record how many progress
        // points it added, keeping the name and declared point count.
        for (const StretchEntry& stretch : standardCatalogue().base) {
            catalogue.base.push_back({stretch.name,
                                      [this, run = stretch.run](Stage& s) {
                                          const int before = s.progressCounter();
                                          run(s);
                                          points.push_back(s.progressCounter() - before);
                                      },
                                      stretch.progressPoints});
        }
        // Both a run-ending db::Error and a pass-ending PassEnded count as a failed pass here;
        // only the message in `failure` tells them apart.
        try {
            acOKExecute(tk, context, catalogue);
            return true;
        } catch (const db::Error& e) {
            failure = e.what();
            return false;
        } catch (const PassEnded& e) {
            failure = e.what();
            return false;
        }
    }

    /// The progress points each base stretch reached in the last pass.
    const std::vector<int>& pointsPerStretch() const { return points; }
    /// The progress points each base stretch declares.
    static std::vector<int> declaredPoints() {
        // The points each base stretch declares, in catalogue order, to compare with
        // pointsPerStretch().
        std::vector<int> out;
        for (const StretchEntry& stretch : standardCatalogue().base)
            out.push_back(stretch.progressPoints);
        return out;
    }

    /// The statements (not the queries) of the last pass, in order.
    std::vector<std::string> executed() const {
        // Only transcript entries of kind "execute"; queries such as existence checks are left
        // out.
        std::vector<std::string> out;
        const auto& t = server.transcript();
        for (std::size_t i = passStart; i < t.size(); ++i)
            if (t[i].kind == "execute") out.push_back(t[i].sql);
        return out;
    }
    /// Everything the last pass sent, queries included.
    std::vector<std::string> sent() const {
        // Everything the last pass sent, queries and failed statements included.
        std::vector<std::string> out;
        const auto& t = server.transcript();
        for (std::size_t i = passStart; i < t.size(); ++i) out.push_back(t[i].sql);
        return out;
    }
    bool wasSent(const std::string& sql) const {
        const auto all = sent();
        return std::find(all.begin(), all.end(), sql) != all.end();
    }

    db::Rows q(const std::string& sql, const std::string& database = kDb) {
        return server.query(database, sql);
    }
    void exec(const std::string& sql) { server.execute(kDb, sql); }
    // `fromWhere` is a table name with an optional WHERE clause, e.g. "GuVKennz WHERE
    // RimNr='VII'"; the count comes back as a number.
    int count(const std::string& fromWhere) {
        return std::stoi(q("SELECT COUNT(*) AS n FROM " + fromWhere).text(0, "n"));
    }
    // Reads column `v` of each row; callers alias the column they want as v.
    std::vector<std::string> column(const std::string& sql, const std::string& database = kDb) {
        const db::Rows rows = q(sql, database);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const db::Value& v = rows.value(i, "v");
            out.push_back(v ? *v : "NULL");
        }
        return out;
    }
    /// A column's type as its declaration reads: varchar(40), numeric(19,8), int.
    std::string typeOf(const std::string& table, const std::string& col) {
        // Builds the type text from the catalogue. A length gives "varchar(40)", numeric without a
        // length gives "numeric(19,8)", and NOT NULL is added when the column is not nullable. An
        // empty length text counts as no length.
        const db::Rows r =
            q("SELECT DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, "
              "IS_NULLABLE FROM Information_Schema.Columns WHERE Table_Name='" +
              table + "' AND Column_Name='" + col + "'");
        // No row means the table or column does not exist.
        if (r.empty()) return "missing";
        std::string type = r.text(0, "DATA_TYPE");
        if (!r.text(0, "CHARACTER_MAXIMUM_LENGTH").empty())
            type += "(" + r.text(0, "CHARACTER_MAXIMUM_LENGTH") + ")";
        else if (type == "numeric" || type == "decimal")
            type += "(" + r.text(0, "NUMERIC_PRECISION") + "," + r.text(0, "NUMERIC_SCALE") + ")";
        return type + (r.text(0, "IS_NULLABLE") == "YES" ? "" : " NOT NULL");
    }
    /// The columns of a table's primary key, in key order.
    std::vector<std::string> primaryKey(const std::string& table,
                                        const std::string& database = kDb) {
        // Joins the primary-key index to its columns and orders them by key_ordinal, so the result
        // shows key order, not table order.
        return column(
            "SELECT c.name AS v FROM sys.indexes AS i INNER JOIN sys.index_columns AS ic ON "
            "i.object_id = ic.object_id AND i.index_id = ic.index_id INNER JOIN sys.columns AS c "
            "ON c.object_id = ic.object_id AND c.column_id = ic.column_id WHERE i.is_primary_key = "
            "1 "
            "AND OBJECT_NAME(i.object_id)='" +
                table + "' ORDER BY ic.key_ordinal",
            database);
    }

    // One simulated server shared by every pass and every database of a test.
    sim::Server server;
    /// Faults for the passes' connections; a statement they refuse is not in the transcript.
    std::shared_ptr<db::FaultRules> faults = std::make_shared<db::FaultRules>();
    // Dialogs, notes and gauge values pile up over passes; tests clear them between passes where
    // they count per pass.
    RecordingUi ui;
    refdata::ReferenceData data = refdata::ReferenceData::builtIn();
    RunContext context{};
    // Progress points per base stretch in the last pass, cleared at the start of each pass.
    std::vector<int> points;
    std::size_t passStart = 0;
    // Message of the last failed pass; a successful pass does not clear it.
    std::string failure;
};

// --- first pass over the base schema -------------------------------------------

struct ExpectedColumn {
    // Table name as the update spells it in its statements.
    const char* table;
    const char* column;
    // Type text in typeOf's format, e.g. "int NOT NULL" or "numeric(18,8)".
    const char* type;
};

// Every column the base stretches add, with the type a first pass must leave.
const ExpectedColumn kAddedColumns[] = {
    {"Mandstam", "VereinUebUntgliedAbt", "smallint"},
    {"Mandstam", "Mitgliederverwaltung", "char(1)"},
    {"Mandstam", "Beitragseinzug", "char(1)"},
    {"Mandstam", "Finanzbuchaltung", "char(1)"},
    {"Mandstam", "FinanzbuchaltungMitKoSt", "char(1)"},
    {"Mandstam", "VereinUMStPflichtig", "char(1)"},
    {"Mandstam", "Vereinsart", "char(1)"},
    {"Inter", "Nr", "int"},
    {"Inter", "Landesverband", "varchar(30)"},
    {"Inter", "VerbandNr", "int"},
    {"Adresse", "IBAN1", "varchar(40)"},
    {"Adresse", "IBAN2", "varchar(40)"},
    {"Adresse", "IBAN3", "varchar(40)"},
    {"Adresse", "BIC1", "varchar(40)"},
    {"Adresse", "BIC2", "varchar(40)"},
    {"Adresse", "BIC3", "varchar(40)"},
    {"Adresse", "Vorwahl2", "varchar(10)"},
    {"Adresse", "Vorwahl3", "varchar(10)"},
    {"Adresse", "Vorwahl4", "varchar(10)"},
    {"Interes", "Eintritt", "datetime"},
    {"Interes", "Austritt", "datetime"},
    {"Interes", "Status", "varchar(50)"},
    {"HyAdresse", "IBAN1", "varchar(40)"},
    {"HyAdresse", "IBAN2", "varchar(40)"},
    {"HyAdresse", "IBAN3", "varchar(40)"},
    {"HyAdresse", "BIC1", "varchar(40)"},
    {"HyAdresse", "BIC2", "varchar(40)"},
    {"HyAdresse", "BIC3", "varchar(40)"},
    {"HyAdresse", "Vorwahl2", "varchar(10)"},
    {"HyAdresse", "Vorwahl3", "varchar(10)"},
    {"HyAdresse", "Vorwahl4", "varchar(10)"},
    {"F5Kont", "Steuersammelkonto", "varchar(1)"},
    {"F6KOST", "Kostenart", "varchar(10)"},
    {"F6KOST", "Etat", "numeric(18,8)"},
    {"AdrFunktion", "AdrNr", "int NOT NULL"},
    {"AdrFunktion", "Funktion", "varchar(80) NOT NULL"},
    {"AdrFunktion", "Nr", "int"},
    {"AdrFunktion", "DatumVon", "datetime"},
    {"AdrFunktion", "DatumBis", "datetime"},
    {"Interes1", "Nr", "int"},
    {"Interes1", "Datum", "datetime"},
    {"F5Dat", "Klasse", "char(1)"},
    {"F5Dat", "LfdNr", "int NOT NULL"},
    {"F5BEW4", "Parent", "int"},
    {"F5kennzD", "BILANZ_GUV", "varchar(6) NOT NULL"},
    {"F5kennzD", "KENNZAHLH", "varchar(4) NOT NULL"},
    {"F5kennzD", "Nr", "int NOT NULL"},
    {"F5kennzD", "BEZEICHG", "varchar(100)"},
    {"GuVKennz", "RimNr", "varchar(4) NOT NULL"},
    {"GuVKennz", "Kennz", "varchar(1) NOT NULL"},
    {"GuVKennz", "Bezeichnung", "varchar(50) NOT NULL"},
    {"GuVKennzD", "RimNr", "varchar(4) NOT NULL"},
    {"GuVKennzD", "Kennz", "varchar(1) NOT NULL"},
    {"GuVKennzD", "Nr", "int NOT NULL"},
    {"GuVKennzD", "Bezeichnung", "varchar(50) NOT NULL"},
    {"GuVKennzD", "EA", "char(1)"},
    {"F5Kont", "KennzEUR", "varchar(7)"},
    {"SportartenV", "LV", "varchar(60)"},
    {"PASS", "AutoDatSichDeaktiv", "char(1)"},
    {"F6KOST", "EtatE", "numeric(18,8)"},
    {"F6KOST", "EtatK", "numeric(18,8)"},
    {"PASS", "Vorlage_V", "varchar(240)"},
    {"PASS", "Vorl_SB_V", "varchar(240)"},
    {"PASS", "Rechn_Ver", "varchar(240)"},
    {"PASS", "Liste_Verz", "varchar(240)"},
    {"PASS", "VORLAGE_SP", "varchar(240)"},
    {"Kontakt", "WordFile", "varchar(240)"},
    {"W_Vorl", "DatumVon", "datetime"},
    {"W_Vorl", "DatumBis", "datetime"},
    {"F5Kont", "KoSt", "int"},
    {"F6KoStGr", "KoStGr", "int NOT NULL"},
    {"F6KoStGr", "Bezeichnung", "varchar(60) NOT NULL"},
    {"tblLSB", "Kennung", "varchar(50) NOT NULL"},
    {"tblLSB", "Bezeichnung", "varchar(50) NOT NULL"},
    {"Mandstam", "LSB", "varchar(50)"},
    {"Adresse", "Firma4", "varchar(100)"},
    {"Mandstam", "FibuKost", "char(1)"},
    {"Adresse", "Telefon3", "varchar(240)"},
    {"HyAdresse", "Telefon3", "varchar(240)"},
    {"AdresseZukunft", "Telefon3", "varchar(240)"},
    {"LogAdr", "Telefon3", "varchar(240)"},
    {"Adresse", "DtOfSgntr", "datetime"},
    {"Adresse", "SEPA_FE", "char(1)"},
    {"Mandstam", "GlaeubigerId", "varchar(35)"},  // widened by the SEPA mandate stretch
    {"Mandstam", "IBAN1", "varchar(30)"},
    {"Mandstam", "BIC1", "varchar(30)"},
    {"RECHN", "EMailGesendet", "char(1)"},
    {"RECHN", "EMailSendeDatum", "datetime"},
};

// Stems of the invoice-line columns; the first-pass test appends 11 to 15, giving e.g.
// ArtikelNr_11 to ArtikelNr_15, 80 columns in all.
const ExpectedColumn kInvoiceLine[] = {
    {"RECHN", "ArtikelNr_", "varchar(10)"},  {"RECHN", "Anzahl_", "numeric(19,8)"},
    {"RECHN", "Text1_", "varchar(60)"},      {"RECHN", "Text2_", "varchar(60)"},
    {"RECHN", "Netto_", "numeric(19,8)"},    {"RECHN", "MwSt_", "numeric(19,8)"},
    {"RECHN", "MwSt_Bet_", "numeric(19,8)"}, {"RECHN", "Brutto_", "numeric(19,8)"},
    {"RECHN", "EK_Art_", "numeric(19,8)"},   {"RECHN", "Spanne_", "numeric(19,8)"},
    {"RECHN", "Rabatt_", "numeric(19,8)"},   {"RECHN", "VK_Art_", "numeric(19,8)"},
    {"RECHN", "VK_Preis_", "numeric(19,8)"}, {"RECHN", "Konto", "int"},
    {"RECHN", "KoSt", "varchar(10)"},        {"RECHN", "KoTr", "int"},
};

// The monthly budgets of F6KOST: each month with K and with E, the product's spellings.
const char* const kBudgetMonths[] = {"Januar",    "Februrar", "Marz",     "April",
                                     "Mai",       "Juni",     "Juli",     "August",
                                     "September", "Oktober",  "November", "Dezember"};

// The seven chart-of-accounts templates as the reference script Memo1 names them.
const char* const kChartTemplates[] = {"F5KontMonosportverein",
                                       "F5KontSportvereinOhneAnlagevermogen",
                                       "F5KontSportvereinMitAnlagevermogen",
                                       "F5KontMitBezahltenSport",
                                       "F5KontKulturverein",
                                       "F5KontKulturvereinUndSportverein",
                                       "F5KontSonstiger"};
// The seven tax-key templates as the reference script Memo2 names them.
const char* const kTaxKeyTemplates[] = {"F5DatMonosportverein",
                                        "F5DatSportvereinOhneAnlagevermogen",
                                        "F5DatSportvereinMitAnlagevermogen",
                                        "F5DatMitBezahltenSport",
                                        "F5DatKulturverein",
                                        "F5DatKulturUndSportverein",
                                        "F5DatSonstiger"};

/// Rows the reference script inserts into `table`.
int scriptRows(std::string_view script, const std::string& table) {
    // The closing bracket keeps one table from counting inserts into another whose name it begins,
    // e.g. F5Kont against F5KontSonstiger.
    const std::string needle = "INSERT INTO [dbo].[" + table + "]";
    int n = 0;
    // Each search restarts one past the last hit, so every occurrence is counted once; the match
    // is case-sensitive.
    for (auto at = script.find(needle); at != std::string::npos; at = script.find(needle, at + 1))
        ++n;
    return n;
}

TEST_F(BaseStretches, FirstPassBuildsEverythingOverTheBaseSchema) {
    // Three addresses: one with a function, one with an empty one, one with NULL. The expected
    // filling below copies the first two and leaves out the NULL row.
    exec("INSERT INTO Adresse (AdrNr, Funktion) VALUES (1, 'Vorsitzende')");
    exec("INSERT INTO Adresse (AdrNr, Funktion) VALUES (2, '')");
    exec("INSERT INTO Adresse (AdrNr, Funktion) VALUES (3, NULL)");
    ASSERT_TRUE(pass()) << failure;
    // A first pass over the base schema must not show a single dialog.
    EXPECT_TRUE(ui.dialogs.empty()) << ui.dialogs[0].message;

    for (const ExpectedColumn& c : kAddedColumns)
        EXPECT_EQ(typeOf(c.table, c.column), c.type) << c.table << "." << c.column;
    // Twelve months times K and E gives 24 budget columns on F6KOST.
    for (const char* month : kBudgetMonths)
        for (const char* kind : {"K", "E"})
            EXPECT_EQ(typeOf("F6KOST", std::string(month) + kind), "numeric(19,8)")
                << month << kind;
    // Five invoice lines times 16 stems gives 80 columns on RECHN.
    for (int line = 11; line <= 15; ++line)
        for (const ExpectedColumn& c : kInvoiceLine) {
            const std::string name = c.column + std::to_string(line);
            EXPECT_EQ(typeOf(c.table, name), c.type) << name;
        }

    // Keys and indexes.
    EXPECT_EQ(primaryKey("F5Dat"), (std::vector<std::string>{"STEUERSCHL", "LfdNr"}));
    EXPECT_EQ(primaryKey("AdrFunktion"), (std::vector<std::string>{"AdrNr", "Funktion"}));
    EXPECT_EQ(primaryKey("F5kennzD"), (std::vector<std::string>{"BILANZ_GUV", "KENNZAHLH", "Nr"}));
    EXPECT_EQ(primaryKey("GuVKennzD"), (std::vector<std::string>{"Nr", "RimNr", "Kennz"}));
    EXPECT_EQ(primaryKey("tblLSB"), std::vector<std::string>{"Kennung"});
    EXPECT_EQ(primaryKey("F6KoStGr"), std::vector<std::string>{"KoStGr"});
    EXPECT_EQ(primaryKey("d_str"), std::vector<std::string>{"Nr"});
    EXPECT_EQ(primaryKey("d_orte"), std::vector<std::string>{"Nr"});
    // FK_AdrFunktion_Adresse is created with AdrFunktion and dropped again by the
    // SEPA mandate stretch at the end of the stage.
    EXPECT_EQ(count("sysobjects WHERE name='FK_AdrFunktion_Adresse'"), 0);
    for (const char* name :
         {"PK_AdrFunktion", "PK_F5kennzD", "FK_F5kennzD_F5kennz", "PK_GuVKennz", "PK_GuVKennzD",
          "FK_GuVKennzD_GuVKennz", "PK_F5DAT", "PK_F6KoStGr", "PK_tblLSB"})
        EXPECT_EQ(count(std::string("sysobjects WHERE name='") + name + "'"), 1) << name;
    // A delete_referential_action of 1 is CASCADE, so deleting a section deletes its entries.
    EXPECT_EQ(column("SELECT CAST(delete_referential_action AS varchar) AS v FROM sys.foreign_keys "
                     "WHERE name='FK_GuVKennzD_GuVKennz'"),
              std::vector<std::string>{"1"});
    for (const char* index : {"iSuchText", "iLfdNr", "iParent"})
        EXPECT_EQ(count(std::string("SysIndexes WHERE name='") + index + "'"), 1) << index;

    // First fillings.
    EXPECT_EQ(
        column("SELECT CAST(AdrNr AS varchar) + ':' + Funktion + ':' + CAST(Nr AS varchar) AS v "
               "FROM AdrFunktion ORDER BY AdrNr"),
        (std::vector<std::string>{"1:Vorsitzende:1", "2::1"}));
    // The reload writes 13 income-statement sections.
    EXPECT_EQ(count("GuVKennz"), 13);
    EXPECT_EQ(count("GuVKennz WHERE RimNr='VII' AND Kennz='A'"), 1);
    EXPECT_EQ(column("SELECT Bezeichnung AS v FROM GuVKennz WHERE RimNr='VI' AND Kennz='B'"),
              std::vector<std::string>{"Geschäftsbetriebe Nebentätigkeiten Sport"});
    EXPECT_EQ(count("tblLSB"), 18);
    EXPECT_EQ(
        column("SELECT Bezeichnung AS v FROM tblLSB WHERE Kennung='LSB \xE2\x80\x93 Saarland'"),
        std::vector<std::string>{"Landessportverband für das Saarland"});

    // The fourteen templates: the layout and rows of the reference scripts.
    const std::string_view memo1 = data.script("Memo1");
    const std::string_view memo2 = data.script("Memo2");
    // Each chart template gets the 106 columns of its layout and exactly the rows that Memo1
    // inserts into it.
    for (const char* t : kChartTemplates) {
        EXPECT_EQ(count(std::string("Information_Schema.Columns WHERE Table_Name='") + t + "'"),
                  106)
            << t;
        EXPECT_EQ(count(t), scriptRows(memo1, t)) << t;
        EXPECT_EQ(primaryKey(t), (std::vector<std::string>{"BUCHJAHR", "KONTONR"})) << t;
    }
    for (const char* t : kTaxKeyTemplates) {
        // Each tax-key template gets 8 columns and 10 rows, and Memo2 inserts exactly 10 rows into
        // each.
        EXPECT_EQ(count(std::string("Information_Schema.Columns WHERE Table_Name='") + t + "'"), 8)
            << t;
        EXPECT_EQ(count(t), 10) << t;
        EXPECT_EQ(scriptRows(memo2, t), 10) << t;
        EXPECT_EQ(primaryKey(t), (std::vector<std::string>{"STEUERSCHL", "LfdNr"})) << t;
    }

    // The gauge went through the stretches' progress points, 100 % at the last.
    EXPECT_EQ(pointsPerStretch(), declaredPoints());
    ASSERT_GE(ui.gauge.size(), 3u);
    EXPECT_EQ(ui.gauge.front(), 1);
    // Here 100 is third from last, so one more gauge value comes between it and the closing 0.
    EXPECT_EQ(ui.gauge[ui.gauge.size() - 3], 100);
    EXPECT_EQ(ui.gauge.back(), 0);
}

TEST_F(BaseStretches, StatementsGoOutInTheCatalogueOrderWithTheirExactTexts) {
    ASSERT_TRUE(pass()) << failure;
    // Exact statement texts, spacing and CRLFs included, in the order they must go out; other
    // statements may come between them.
    const std::vector<std::string> anchors = {
        "ALTER TABLE dbo.Mandstam ADD VereinUebUntgliedAbt  smallint  NULL",
        "ALTER TABLE dbo.Mandstam ADD Mitgliederverwaltung  char (1) NULL",
        "ALTER TABLE dbo.inter ADD Nr  Int  NULL",
        "CREATE TABLE dbo.AdrFunktion (\r\nAdrNr integer NOT NULL,\r\nFunktion Varchar(80) NOT "
        "NULL,\r\nNr integer NULL,\r\nDatumVon datetime NULL,\r\nDatumBis datetime NULL)\r\n",
        "ALTER TABLE [dbo].[AdrFunktion]  ADD\r\nCONSTRAINT [PK_AdrFunktion] PRIMARY KEY "
        "CLUSTERED\r\n([AdrNr],[Funktion]) ON [PRIMARY]\r\n",
        "INSERT INTO AdrFunktion (AdrNr, Funktion, Nr)\r\nSELECT AdrNr, Funktion, 1 FROM Adresse "
        "WHERE (Funktion IS NOT NULL OR Funktion<>'')\r\n",
        "ALTER TABLE dbo.Interes1 ADD Datum  datetime  NULL",
        "ALTER TABLE dbo.F5Dat ADD Klasse  char (1) NULL",
        "ALTER TABLE dbo.F5DAT ADD LfdNr  INT IDENTITY (1,1) NOT NULL",
        "ALTER TABLE dbo.F5DAT\r\n DROP CONSTRAINT [PK_F5DAT]\r\n",
        "ALTER TABLE [dbo].[F5DAT] WITH NOCHECK ADD  CONSTRAINT [PK_F5DAT] PRIMARY KEY  CLUSTERED "
        "([STEUERSCHL],[LfdNr])  ON [PRIMARY] ",
        "UPDATE F5Dat SET STEUERSCHL=16 WHERE STEUERSCHL=1160",
        "UPDATE F5Kont SET STSCHL=19 WHERE STSCHL=1190",
        "DELETE FROM  dbo.GuVKennz\r\n",
        "INSERT INTO GuVKennz (RimNr, Kennz, Bezeichnung)\r\nVALUES ('I','A','Einnahmen')\r\n",
        "ALTER TABLE [dbo].[GuVKennzD]  WITH CHECK ADD  CONSTRAINT [FK_GuVKennzD_GuVKennz] FOREIGN "
        "KEY([RimNr],[Kennz])\r\nREFERENCES [dbo].[GuVKennz] ([RimNr],[Kennz]) ON UPDATE CASCADE "
        "ON "
        "DELETE CASCADE\r\n",
        "ALTER TABLE dbo.F6KOST ADD DezemberE  numeric (19,8) NULL",
        "ALTER TABLE [dbo].[F5KontMonosportverein]  ADD CONSTRAINT [PK_F5KontMonosportverein] "
        "PRIMARY KEY CLUSTERED (\r\n[BUCHJAHR] ASC,\r\n[KONTONR] ASC\r\n)WITH (IGNORE_DUP_KEY = "
        "OFF) "
        "ON [PRIMARY]\r\n",
        "ALTER TABLE [dbo].[F5DatSonstiger]  ADD CONSTRAINT [PK_F5DatSonstiger] PRIMARY KEY "
        "CLUSTERED (\r\n[STEUERSCHL] ASC,\r\n[LfdNr] ASC\r\n)WITH (IGNORE_DUP_KEY = OFF) ON "
        "[PRIMARY]\r\n",
        "CREATE NONCLUSTERED INDEX iSuchText ON F5BEW4 (BUCHJAHR, InterneNr, SUCHTEXT)",
        "UPDATE F5BEW4 SET SuchText='HAUPT' WHERE ISNULL(SuchText,'')=''\r\n",
        "UPDATE F5bew4 SET DIALOG_STAP='B' WHERE DIALOG_STAP='K'\r\n",
        "UPDATE PASS SET AutoDatSichDeaktiv='N'",
        "UPDATE GuVKennzD SET EA='E' WHERE Kennz='A'",
        "UPDATE F5BuText SET [Text]='Aufnahmegebühren' WHERE [Text]='AUFNAHMEGEBÜHREN'",
        "ALTER TABLE d_str ADD CONSTRAINT [PK_d_str] PRIMARY KEY CLUSTERED ([Nr]) ON [PRIMARY]",
        "ALTER TABLE dbo.Kontakt ALTER COLUMN WordFile varchar(240) Null",
        "UPDATE W_Vorl SET DatumVon=DATEADD(dd, DATEDIFF(dd,0,Datum), 0) + CAST(CAST(DATEPART(hh, "
        "UhrZeit) AS VarChar)+':'+Right('0'+CAST(DATEPART(mi, UhrZeit) AS VarChar),2) AS DateTime)",
        "UPDATE W_Vorl SET DatumBis=DatumVon+0.03",
        "INSERT INTO tblLSB (Kennung, Bezeichnung)\r\nVALUES\r\n('BSB Nord', 'Badischer Sportbund "
        "Nord')\r\n",
        "UPDATE mandstam SET FibuKost='N'",
        "ALTER TABLE dbo.AdresseZukunft ALTER COLUMN Telefon3 varchar(240) Null",
        "UPDATE Adresse SET SEPA_FE='N'",
        "ALTER TABLE dbo.RECHN ADD ArtikelNr_11  varchar (10) NULL",
        "ALTER TABLE dbo.RECHN ADD Konto11  int  NULL",
        "ALTER TABLE dbo.RECHN ADD KoTr15  int  NULL",
    };
    const std::vector<std::string> all = sent();
    auto at = all.begin();
    // Each anchor is searched only after the previous one's match, so an anchor sent too early
    // fails as "out of order".
    for (const std::string& anchor : anchors) {
        auto found = std::find(at, all.end(), anchor);
        ASSERT_NE(found, all.end()) << "not sent, or out of order: " << anchor;
        at = found + 1;
    }
    // The chart-of-accounts templates' CREATE statement, column lines as the layout gives them.
    const std::string create = [&] {
        for (const std::string& s : all)
            if (startsWith(s, "CREATE TABLE dbo.F5KontMonosportverein (")) return s;
        return std::string();
    }();
    // Column lines keep the layout's bracketed spelling and widths, e.g. numeric(19, 8) beside
    // AktBelegNr's numeric(18, 8).
    EXPECT_NE(create.find("\r\n[BUCHJAHR] [smallint] NOT NULL,\r\n[KONTONR] [int] NOT NULL,\r\n"
                          "[BEZEICHG] [varchar](40) NULL,\r\n[ABHABEN] [numeric](19, 8) NULL,\r\n"),
              std::string::npos);
    EXPECT_NE(create.find("[MOUMSHMÄRZ] [numeric](19, 8) NULL,\r\n"), std::string::npos);
    EXPECT_NE(create.find("[AktBelegNr] [numeric](18, 8) NULL,\r\n"), std::string::npos);
    EXPECT_NE(create.find("\r\n[KennzEUR] [varchar](7) NULL\r\n) ON [PRIMARY]\r\n"),
              std::string::npos);
    EXPECT_TRUE(
        wasSent("CREATE TABLE dbo.F5DatKulturUndSportverein (\r\n[STEUERSCHL] [smallint] NOT "
                "NULL,\r\n[MWSTKTO] [int] NULL,\r\n[VORST_KTO] [int] NULL,\r\n[BFG_BASIS] "
                "[smallint] NULL,\r\n[BFB_GGKTO] [smallint] NULL,\r\n[BEG] [varchar](5) "
                "NULL,\r\n[Klasse] [char](1) NULL,\r\n[LfdNr] [int] IDENTITY(1,1) NOT "
                "NULL\r\n) ON [PRIMARY]\r\n"));
}

// --- second pass -----------------------------------------------------------------

TEST_F(BaseStretches, SecondPassSendsOnlyTheEveryPassStatementsAndChangesNoData) {
    // An address with an area code, so the merge statement has a row to work on during the first
    // pass.
    exec(
        "INSERT INTO Adresse (AdrNr, Vorwahl, Telefon1, Funktion) VALUES (1, '03471', '555201', "
        "'Kassenwart')");
    ASSERT_TRUE(pass()) << failure;
    // The help reload rewrites its rows on each pass, so the dump is masked before comparing.
    const std::string afterFirst = maskHelpReload(server.dump());

    ASSERT_TRUE(pass()) << failure;
    EXPECT_TRUE(ui.dialogs.empty());
    std::vector<std::string> statements;
    // Template batches are left out, since the scripts drop and rebuild the templates on every
    // pass.
    for (const std::string& s : executed())
        if (!isTemplateScriptBatch(s)) statements.push_back(s);
    // The exact statements of a second pass; any one-time step that goes out again shows up as an
    // extra entry.
    EXPECT_EQ(statements,
              (std::vector<std::string>{
                  "UPDATE F5Kont SET STSCHL=19 WHERE STSCHL=1190",
                  "UPDATE F5Kont SET STSCHL=17 WHERE STSCHL=1170",
                  "UPDATE F5Kont SET STSCHL=7 WHERE STSCHL=1070",
                  "UPDATE F5Kont SET STSCHL=16 WHERE STSCHL=1160",
                  "UPDATE F5BEW4 SET SuchText='HAUPT' WHERE ISNULL(SuchText,'')=''\r\n",
                  "UPDATE F5BEW4 SET Parent=-1 WHERE Parent IS NULL\r\n",
                  "UPDATE F5Kasses SET KB='B' WHERE KB='K'\r\n",
                  "UPDATE F5bew4s SET Stapel='Bankbuch' WHERE Stapel='Kassenbuch'\r\n",
                  "UPDATE F5bew4sg SET Stapel='Bankbuch' WHERE Stapel='Kassenbuch'\r\n",
                  "UPDATE F5bw4sga SET Stapel='Bankbuch' WHERE Stapel='Kassenbuch'\r\n",
                  "UPDATE F5bw4sa SET Stapel='Bankbuch' WHERE Stapel='Kassenbuch'\r\n",
                  "UPDATE F5bew4 SET DIALOG_STAP='B' WHERE DIALOG_STAP='K'\r\n",
                  "UPDATE F5BuText SET [Text]='Aufnahmegebühren' WHERE [Text]='AUFNAHMEGEBÜHREN'",
                  "UPDATE F5BuText SET [Text]='Beitrag' WHERE [Text]='BEITRAG'",
                  "UPDATE F5BuText SET [Text]='Spende' WHERE [Text]='SPENDE'",
                  executed()[15],  // the area-code merge, checked on its own below
                  "ALTER TABLE d_str ADD CONSTRAINT [PK_d_str] PRIMARY KEY CLUSTERED ([Nr]) ON "
                  "[PRIMARY]",
                  "ALTER TABLE d_orte ADD CONSTRAINT [PK_d_orte] PRIMARY KEY CLUSTERED ([Nr]) ON "
                  "[PRIMARY]",
                  "ALTER TABLE dbo.Kontakt ALTER COLUMN WordFile varchar(240) Null",
                  "ALTER TABLE dbo.Pass ALTER COLUMN Vorlage_V varchar(240) Null",
                  "ALTER TABLE dbo.Pass ALTER COLUMN Vorl_SB_V varchar(240) Null",
                  "ALTER TABLE dbo.Pass ALTER COLUMN Rechn_Ver varchar(240) Null",
                  "ALTER TABLE dbo.Pass ALTER COLUMN Liste_Verz varchar(240) Null",
                  "ALTER TABLE dbo.Pass ALTER COLUMN VORLAGE_SP varchar(240) Null",
                  "ALTER TABLE dbo.Adresse ALTER COLUMN Firma4 varchar(100) Null",
                  "ALTER TABLE dbo.Adresse ALTER COLUMN Telefon3 varchar(240) Null",
                  "ALTER TABLE dbo.HyAdresse ALTER COLUMN Telefon3 varchar(240) Null",
                  "ALTER TABLE dbo.AdresseZukunft ALTER COLUMN Telefon3 varchar(240) Null",
                  "ALTER TABLE dbo.LogAdr ALTER COLUMN Telefon3 varchar(240) Null",
                  "DELETE FROM [dbo].[tblHelpGruppe]\r\n",
                  "INSERT INTO [dbo].[tblHelpGruppe] (Kennung,Nr) VALUES "
                  "('Mitgliederverwaltung',1)\r\n",
                  "INSERT INTO [dbo].[tblHelpGruppe] (Kennung,Nr) VALUES "
                  "('Beitragsverwaltung',2)\r\n",
                  "INSERT INTO [dbo].[tblHelpGruppe] (Kennung,Nr) VALUES "
                  "('Finanzbuchhaltung',3)\r\n",
                  std::string(data.script("memoHelp")),
                  "UPDATE tblVersion SET Version='20.1'\r\n",
                  "ALTER TABLE dbo.D_BLZ ALTER COLUMN BANK varchar(255) NULL",
                  "ALTER TABLE dbo.D_BLZ ALTER COLUMN Ort varchar(255) NULL",
                  // sports statistics: the fee-kind names
                  "UPDATE MgVert SET ArtName=A.Bezeichnung FROM MgVert V LEFT JOIN MgArt A ON "
                  "A.Art=V.Art",
                  "ALTER TABLE MgSolln ALTER COLUMN ArtName varchar(120) NULL",
                  "UPDATE MgSolln SET ArtName=A.Bezeichnung FROM MgSolln V INNER JOIN MgArt A ON "
                  "A.Art=V.Art",
                  // SEPA mandates
                  "UPDATE MgLast SET IndSepa='N' WHERE SEPAXML IS NULL OR SEPAXML=''",
                  "UPDATE d_blz SET BIC= (select TOP 1 BIC from d_blz B where B.BLZ=d_blz.BLZ "
                  "AND ISNULL(bic,'')<>'')  where bic IS NULL",
                  "UPDATE mandstam SET SEPAErstTage=5 WHERE SEPAErstTage IS NULL",
                  "UPDATE mandstam SET SEPAFolgeTage=2 WHERE SEPAFolgeTage IS NULL",
                  "ALTER TABLE dbo.mandstam ALTER COLUMN GlaeubigerId varchar(35) Null",
                  "UPDATE D_BLZ SET BIC='COBADEFFXXX' WHERE BIC='COBADEFF570'",
                  "UPDATE Adresse SET BIC1='COBADEFFXXX' WHERE BIC1='COBADEFF570'",
                  "ALTER TABLE dbo.SportartenV ALTER COLUMN SPORTART varchar(120) Null",
                  "ALTER TABLE dbo.ADRSART ALTER COLUMN SPORTART varchar(120) Null",
                  "ALTER TABLE MgSolln ALTER COLUMN RgNr VARCHAR (10) NULL",
              }));
    // Slot 15 is the area-code merge, an UPDATE of Adresse that sets Telefon1.
    EXPECT_TRUE(startsWith(executed()[15], "UPDATE Adresse SET Telefon1="));
    // The second pass changes no data: the masked dumps show no line added or gone.
    EXPECT_EQ(changedLines(afterFirst, maskHelpReload(server.dump())), std::vector<std::string>{});
    EXPECT_EQ(pointsPerStretch(), declaredPoints());
}

// --- appointments -----------------------------------------------------------------

TEST_F(BaseStretches, NewAppointmentColumnsAreFilledFromDateAndTime) {
    // Row 1: the date from Datum and the hours and minutes from UhrZeit give 2024-03-15 09:05:00.
    // The seconds and Datum's own time are dropped. DatumBis = DatumVon + 0.03 days = 43.2
    // minutes, so 09:48:12.
    exec(
        "INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr, Datum, UhrZeit) VALUES "
        "('20240315', 'ANNA', 1, '09:05', 1, '20240315 17:30:00', '19000101 09:05:37')");
    // Row 2 has no time and row 3 has no date; both leave DatumVon and DatumBis NULL.
    exec(
        "INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr, Datum, UhrZeit) VALUES "
        "('20240316', 'ANNA', 1, '10:00', 2, '20240316', NULL)");
    exec(
        "INSERT INTO W_Vorl (G_DATUM, BENUTZER, ADRNR, ZEIT, LfdNr, Datum, UhrZeit) VALUES "
        "('20240317', 'ANNA', 1, '11:00', 3, NULL, '19000101 11:00:00')");
    ASSERT_TRUE(pass()) << failure;
    const char* const both =
        "SELECT ISNULL(CONVERT(varchar(19), DatumVon, 120), '-') + '|' + "
        "ISNULL(CONVERT(varchar(19), DatumBis, 120), '-') AS v FROM W_Vorl ORDER BY LfdNr";
    EXPECT_EQ(column(both),
              (std::vector<std::string>{"2024-03-15 09:05:00|2024-03-15 09:48:12", "-|-", "-|-"}));

    // DatumVon there already, DatumBis new: the start is still rewritten.
    exec("ALTER TABLE W_Vorl DROP COLUMN DatumBis");
    exec("UPDATE W_Vorl SET DatumVon='20000101'");
    ASSERT_TRUE(pass()) << failure;
    EXPECT_EQ(column(both)[0], "2024-03-15 09:05:00|2024-03-15 09:48:12");

    // A later pass leaves them alone.
    exec("UPDATE W_Vorl SET UhrZeit='19000101 12:00:00'");
    ASSERT_TRUE(pass()) << failure;
    EXPECT_EQ(column(both)[0], "2024-03-15 09:05:00|2024-03-15 09:48:12");
}

// --- conversions -------------------------------------------------------------------

TEST_F(BaseStretches, OneTimeConversionsFollowTheirNewColumnAndCleanUpsRunEveryPass) {
    // Income-statement entries there before EA.
    exec(
        "CREATE TABLE GuVKennz (RimNr varchar(4) NOT NULL, Kennz varchar(1) NOT NULL, "
        "Bezeichnung varchar(50) NOT NULL)");
    exec(
        "CREATE TABLE GuVKennzD (RimNr varchar(4) NOT NULL, Kennz varchar(1) NOT NULL, "
        "Nr int NOT NULL, Bezeichnung varchar(50) NOT NULL)");
    exec("INSERT INTO GuVKennz VALUES ('VII', 'A', 'Sonstige Geschäftsbetriebe')");
    exec("INSERT INTO GuVKennzD VALUES ('I', 'A', 1, 'Beiträge')");
    exec("INSERT INTO GuVKennzD VALUES ('I', 'B', 1, 'Übungsleiter')");
    exec("INSERT INTO PASS (BENUTZER) VALUES ('ANNA')");
    exec("INSERT INTO Mandstam (MandNr) VALUES (1)");
    exec("INSERT INTO Adresse (AdrNr) VALUES (1)");
    exec("INSERT INTO F5Kasses (Konto, KB) VALUES (920, 'K')");
    exec("INSERT INTO F5Bew4s (BUCHJAHR, Stapel, LfdNr) VALUES (2024, 'Kassenbuch', 1)");
    exec("INSERT INTO F5BuText (Nr, [Text]) VALUES (1, 'BEITRAG')");
    exec("INSERT INTO F5BuText (Nr, [Text]) VALUES (2, 'AUFNAHMEGEBÜHREN')");
    exec(
        "INSERT INTO F5BEW4 (BUCHJAHR, InterneNr, LfdNr, SUCHTEXT, DIALOG_STAP) VALUES "
        "(2024, 1, 1, NULL, 'K')");
    // One string of five flags: EA of the A entries, EA of the B entries, AutoDatSichDeaktiv,
    // FibuKost and SEPA_FE.
    const char* const state =
        "SELECT (SELECT MIN(EA) FROM GuVKennzD WHERE Kennz='A') + (SELECT MIN(EA) FROM GuVKennzD "
        "WHERE Kennz='B') + (SELECT MIN(AutoDatSichDeaktiv) FROM PASS) + (SELECT MIN(FibuKost) "
        "FROM Mandstam) + (SELECT MIN(SEPA_FE) FROM Adresse) AS v";
    // The every-pass clean-ups joined with "|": cash book kind, batch name, the two booking texts,
    // and SUCHTEXT:Parent:DIALOG_STAP of F5BEW4.
    const char* const cleanUps =
        "SELECT (SELECT MIN(KB) FROM F5Kasses) + '|' + (SELECT MIN(Stapel) FROM F5Bew4s) + '|' + "
        "(SELECT MIN([Text]) FROM F5BuText WHERE Nr=1) + '|' + (SELECT MIN([Text]) FROM F5BuText "
        "WHERE Nr=2) + '|' + (SELECT MIN(SUCHTEXT) + ':' + CAST(MIN(Parent) AS varchar) + ':' + "
        "MIN(DIALOG_STAP) FROM F5BEW4) AS v";

    ASSERT_TRUE(pass()) << failure;
    // "EANNN": A entries get E and B entries get A; the three new flag columns start as N.
    EXPECT_EQ(column(state), std::vector<std::string>{"EANNN"});
    EXPECT_EQ(column(cleanUps),
              std::vector<std::string>{"B|Bankbuch|Beitrag|Aufnahmegebühren|HAUPT:-1:B"});

    // The columns exist now: values set since are left alone, also where they disagree.
    exec("UPDATE GuVKennzD SET EA='X'");
    exec("UPDATE PASS SET AutoDatSichDeaktiv='J'");
    exec("UPDATE Mandstam SET FibuKost='J'");
    exec("UPDATE Adresse SET SEPA_FE='J'");
    exec("UPDATE F5Kasses SET KB='K'");
    exec("UPDATE F5BuText SET [Text]='SPENDE' WHERE Nr=1");
    ASSERT_TRUE(pass()) << failure;
    // "XXJJJ": no one-time conversion ran again.
    EXPECT_EQ(column(state), std::vector<std::string>{"XXJJJ"});
    // The clean-ups did run again: KB is back to B and SPENDE became Spende.
    EXPECT_EQ(column(cleanUps),
              std::vector<std::string>{"B|Bankbuch|Spende|Aufnahmegebühren|HAUPT:-1:B"});
}

// --- tax keys ---------------------------------------------------------------------

TEST_F(BaseStretches, NewClassColumnReKeysAndRenumbersTheTaxKeysOnce) {
    // Six tax keys in insert order, so the identity LfdNr added by the pass numbers them 1 to 6.
    for (const char* key : {"19", "1190", "1170", "1070", "1160", "0"})
        exec(std::string("INSERT INTO F5Dat (STEUERSCHL) VALUES (") + key + ")");
    exec("INSERT INTO F5Kont (BUCHJAHR, KONTONR, STSCHL) VALUES (2024, 4100, 1190)");
    // The re-key maps 1190→19, 1170→17, 1070→7 and 1160→16. The old 19 and the renumbered 1190
    // then both read 19, kept apart by LfdNr 1 and 2.
    ASSERT_TRUE(pass()) << failure;
    // 19 and 1190 both end as 19, told apart by their running numbers.
    EXPECT_EQ(column("SELECT CAST(STEUERSCHL AS varchar) + '/' + CAST(LfdNr AS varchar) AS v "
                     "FROM F5Dat ORDER BY LfdNr"),
              (std::vector<std::string>{"19/1", "19/2", "17/3", "7/4", "16/5", "0/6"}));
    EXPECT_EQ(column("SELECT CAST(STSCHL AS varchar) AS v FROM F5Kont"),
              std::vector<std::string>{"19"});

    // Later passes leave F5Dat alone (a key entered since stays) but renumber the chart.
    exec("INSERT INTO F5Dat (STEUERSCHL) VALUES (1190)");
    exec("INSERT INTO F5Kont (BUCHJAHR, KONTONR, STSCHL) VALUES (2024, 4200, 1160)");
    ASSERT_TRUE(pass()) << failure;
    EXPECT_EQ(count("F5Dat WHERE STEUERSCHL=1190"), 1);
    EXPECT_EQ(column("SELECT CAST(STSCHL AS varchar) AS v FROM F5Kont ORDER BY KONTONR"),
              (std::vector<std::string>{"19", "16"}));
    // No statement of this pass names F5DAT, so the re-key step was not entered at all.
    for (const std::string& s : executed()) EXPECT_EQ(s.find("F5DAT"), std::string::npos) << s;
}

TEST_F(BaseStretches, TaxKeyReKeyFindsAKeyUnderAnotherName) {
    // Tenants whose key on F5Dat is named PK_F5Dat_1 instead of the product's name.
    struct Case {
        const char* name;
        const char* before;  // run before the pass, or ""
    };
    const Case cases[] = {
        {"Klasse new", ""},
        // What an earlier updater left when its drop of PK_F5DAT failed: Klasse and
        // LfdNr in place, the old key still on STEUERSCHL alone.
        {"Klasse and LfdNr there from a re-key that stopped at the drop",
         "ALTER TABLE F5Dat ADD Klasse char(1) NULL, LfdNr int IDENTITY(1,1) NOT NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pointer arithmetic gives each case its own database: Norvan200 and Norvan201.
        const std::string db = std::string("Norvan") + std::to_string(200 + (&c - cases));
        server.runScript("CREATE DATABASE " + db);
        server.runScript("USE " + db + "\nGO\n" + baseSchema());
        // Swaps the base schema's key for one on STEUERSCHL alone under another name.
        server.execute(db, "ALTER TABLE F5Dat DROP CONSTRAINT PK_F5DAT");
        server.execute(db,
                       "ALTER TABLE F5Dat ADD CONSTRAINT PK_F5Dat_1 PRIMARY KEY CLUSTERED "
                       "(STEUERSCHL)");
        // An empty `before` text means no extra setup.
        if (*c.before) server.execute(db, c.before);
        server.execute(db, "INSERT INTO F5Dat (STEUERSCHL) VALUES (1190)");
        server.execute(db, "INSERT INTO F5Kont (BUCHJAHR, KONTONR, STSCHL) VALUES (2024, 1, 1190)");
        ASSERT_TRUE(passOn(db)) << failure;
        // The drop uses the name found on the server, not the product's key name.
        EXPECT_TRUE(wasSent("ALTER TABLE dbo.F5DAT\r\n DROP CONSTRAINT [PK_F5Dat_1]\r\n"));
        EXPECT_EQ(primaryKey("F5Dat", db), (std::vector<std::string>{"STEUERSCHL", "LfdNr"}));
        // The re-created key takes the product's name PK_F5DAT.
        EXPECT_EQ(column("SELECT name AS v FROM sys.indexes WHERE is_primary_key = 1 AND "
                         "OBJECT_NAME(object_id)='F5Dat'",
                         db),
                  std::vector<std::string>{"PK_F5DAT"});
        // Tax keys and chart renumbered alike.
        EXPECT_EQ(column("SELECT CAST(STEUERSCHL AS varchar) + '/' + (SELECT CAST(MIN(STSCHL) AS "
                         "varchar) FROM F5Kont) AS v FROM F5Dat",
                         db),
                  std::vector<std::string>{"19/19"});

        // Re-keyed for good: the next pass leaves F5Dat alone.
        ASSERT_TRUE(passOn(db)) << failure;
        // A key that already holds LfdNr ends the re-key for good.
        for (const std::string& s : executed()) EXPECT_EQ(s.find("F5DAT"), std::string::npos) << s;
    }
    EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(BaseStretches, TaxKeyReKeyStoppedHalfWayIsFinishedByTheNextPass) {
    exec("INSERT INTO F5Dat (STEUERSCHL) VALUES (1190)");
    exec("INSERT INTO F5Kont (BUCHJAHR, KONTONR, STSCHL) VALUES (2024, 4100, 1190)");
    // Fails the first add of the new key only once, so the following pass is left to finish the
    // work.
    faults->add("WITH NOCHECK ADD", 1, "Could not create constraint or index.");
    ASSERT_FALSE(pass());
    EXPECT_EQ(failure, "Could not create constraint or index.");
    // Class column, running number and key drop are rolled back with the re-key.
    EXPECT_EQ(typeOf("F5Dat", "Klasse"), "missing");
    EXPECT_EQ(typeOf("F5Dat", "LfdNr"), "missing");
    // The key is back on STEUERSCHL alone, so the next pass finds the re-key still to do.
    EXPECT_EQ(primaryKey("F5Dat"), std::vector<std::string>{"STEUERSCHL"});

    // The next pass repeats the whole: chart and tax keys agree.
    ASSERT_TRUE(pass()) << failure;
    EXPECT_EQ(primaryKey("F5Dat"), (std::vector<std::string>{"STEUERSCHL", "LfdNr"}));
    // The repeated re-key renumbers F5Dat and F5Kont together, 1190 → 19 in both.
    EXPECT_EQ(column("SELECT CAST(STEUERSCHL AS varchar) AS v FROM F5Dat"),
              std::vector<std::string>{"19"});
    EXPECT_EQ(column("SELECT CAST(STSCHL AS varchar) AS v FROM F5Kont"),
              std::vector<std::string>{"19"});

    // Once the key holds LfdNr the re-key is done for good.
    ASSERT_TRUE(pass()) << failure;
    for (const std::string& s : executed()) EXPECT_EQ(s.find("F5DAT"), std::string::npos) << s;
}

TEST_F(BaseStretches, TaxKeyReKeyObstaclesEndTheRunAtMostOnceAndLoseNoKey) {
    // Obstacles that keep the re-key from finishing, and how each run through the tenant must turn
    // out.
    struct Case {
        const char* name;
        const char* obstacle;
        bool firstPassEnds;              ///< the unguarded re-key of the pass adding Klasse
        bool laterPassesEnd;             ///< the re-key, re-entered, ends this database's pass
        std::size_t notesOnLaterPasses;  ///< the obstacle or the unfinished gate reported
        std::vector<std::string> keyAfter;
    };
    // Two obstacles: a foreign key that blocks the drop of the old key, and an identity column
    // that rules out LfdNr.
    const Case cases[] = {
        // The server refuses to drop a key that a foreign key references: the re-key is
        // rolled back on every run, and the chart is never renumbered without the tax keys.
        {"a foreign key on the old key",
         "CREATE TABLE dbo.F5DatRef (STEUERSCHL int NOT NULL CONSTRAINT FK_F5DatRef "
         "REFERENCES F5Dat (STEUERSCHL))",
         true,
         true,
         1,
         {"STEUERSCHL"}},
        // A table has one identity column at most: LfdNr cannot be added, and the
        // old key stays, since nothing could take its place.
        {"an identity column already there",
         "ALTER TABLE F5Dat ADD Nr int IDENTITY(1,1) NOT NULL",
         false,
         false,
         1,
         {"STEUERSCHL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Databases Norvan300 and Norvan301, one per case.
        const std::string db = std::string("Norvan") + std::to_string(300 + (&c - cases));
        server.runScript("CREATE DATABASE " + db);
        server.runScript("USE " + db + "\nGO\n" + baseSchema());
        server.execute(db, c.obstacle);
        server.execute(db, "INSERT INTO F5Dat (STEUERSCHL) VALUES (1190)");
        server.execute(db, "INSERT INTO F5Kont (BUCHJAHR, KONTONR, STSCHL) VALUES (2024, 1, 1190)");

        // The first pass ends only where the case says so; `failure` is printed when it does not
        // match.
        EXPECT_EQ(passOn(db), !c.firstPassEnds) << failure;
        // Every later run gets past this database to the next one.
        for (int run = 2; run <= 3; ++run) {
            SCOPED_TRACE("run " + std::to_string(run));
            ui.dialogs.clear();
            ui.notes.clear();
            EXPECT_EQ(passOn(db), !c.laterPassesEnd) << failure;
            EXPECT_TRUE(ui.dialogs.empty());
            // One note per later run reports the obstacle, with no dialog.
            EXPECT_EQ(ui.notes.size(), c.notesOnLaterPasses);
            ASSERT_TRUE(pass()) << "the next database: " << failure;
        }
        // The old key stays in place in both cases.
        EXPECT_EQ(primaryKey("F5Dat", db), c.keyAfter);
        EXPECT_EQ(q("SELECT COUNT(*) AS n FROM F5Dat", db).text(0, "n"), "1") << "no row lost";
        // Where the re-key is rolled back each time, the chart keeps the tax key's old number too:
        // 1190 in both tables.
        if (c.laterPassesEnd) {
            EXPECT_EQ(q("SELECT CAST(STEUERSCHL AS varchar) + '/' + (SELECT CAST(MIN(STSCHL) AS "
                        "varchar) FROM F5Kont) AS n FROM F5Dat",
                        db)
                          .text(0, "n"),
                      "1190/1190")
                << "tax keys and chart alike";
        }
    }
}

// --- income-statement sections ------------------------------------------------------

TEST_F(BaseStretches, SectionsAreReloadedOnlyWithoutSectionSeven) {
    // The first pass creates GuVKennzD with its cascading foreign key, so entries can be deleted
    // with their section.
    ASSERT_TRUE(pass()) << failure;
    struct Case {
        const char* name;
        std::vector<const char*> rows;  // (RimNr, Kennz) kept in GuVKennz before the pass
        int rowsAfter;
        int entriesAfter;  // GuVKennzD entries below I A afterwards
    };
    // The sections kept beforehand decide the outcome. Without VII the table is reloaded to 13
    // rows and the I A entry cascades away; with VII A or VII B the two rows and the entry stay.
    const Case cases[] = {
        {"no section VII: reloaded, entries cascade away", {"'I','A'", "'II','B'"}, 13, 0},
        {"VII A kept", {"'I','A'", "'VII','A'"}, 2, 1},
        {"VII B kept", {"'I','A'", "'VII','B'"}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM GuVKennz");
        // Each case keeps section I A so the GuVKennzD entry below satisfies its foreign key.
        for (const char* row : c.rows)
            exec(std::string("INSERT INTO GuVKennz (RimNr, Kennz, Bezeichnung) VALUES (") + row +
                 ", 'eigene')");
        exec(
            "INSERT INTO GuVKennzD (RimNr, Kennz, Nr, Bezeichnung) VALUES ('I', 'A', 1, "
            "'Beiträge')");
        ASSERT_TRUE(pass()) << failure;
        EXPECT_EQ(count("GuVKennz"), c.rowsAfter);
        EXPECT_EQ(count("GuVKennzD"), c.entriesAfter);
        // After a reload none of the tenant's own section names ("eigene") remains.
        if (c.rowsAfter == 13) {
            EXPECT_EQ(count("GuVKennz WHERE Bezeichnung='eigene'"), 0);
        }
        // Removes the entry so the next case starts without one.
        exec("DELETE FROM GuVKennzD");
    }
}

// --- tables present in another form --------------------------------------------------

TEST_F(BaseStretches, ExistingTablesAndObjectsOfTheSameNameAreLeftAlone) {
    // The tenant's own tblLSB already has the product's columns plus a row of its own, which must
    // keep.
    exec("CREATE TABLE tblLSB (Kennung varchar(50) NOT NULL, Bezeichnung varchar(50) NOT NULL)");
    exec("INSERT INTO tblLSB (Kennung, Bezeichnung) VALUES ('XY', 'Eigener Verband')");
    // A view with the table's name counts as existing, so AdrFunktion is neither created nor
    // filled from Adresse.
    exec("CREATE VIEW AdrFunktion AS SELECT AdrNr, Funktion FROM Adresse");
    // A chart template with another layout, reduced to one column.
    exec("CREATE TABLE F5KontSonstiger (KONTONR int NOT NULL)");
    exec("INSERT INTO Adresse (AdrNr, Funktion) VALUES (1, 'Vorsitzende')");
    ASSERT_TRUE(pass()) << failure;
    EXPECT_EQ(column("SELECT Kennung AS v FROM tblLSB"), std::vector<std::string>{"XY"});
    // No statement names either object, including no key or filling step.
    for (const std::string& s : executed()) {
        EXPECT_EQ(s.find("tblLSB"), std::string::npos) << s;
        EXPECT_EQ(s.find("AdrFunktion"), std::string::npos) << s;
    }
    EXPECT_TRUE(ui.dialogs.empty());
    // A template of another layout is not created again, but the template scripts replace it.
    const auto all = executed();
    // The template is not created, yet it ends with the full 106 columns because the template
    // scripts drop and rebuild it.
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const std::string& s) {
        return startsWith(s, "CREATE TABLE dbo.F5KontSonstiger (");
    }));
    EXPECT_EQ(count("Information_Schema.Columns WHERE Table_Name='F5KontSonstiger'"), 106);
}

// --- reference data carried only in part -------------------------------------------------

TEST_F(BaseStretches, PartialChartTemplatesKeepTheTenantsFullTemplatesUnlessAllowed) {
    // Memo1 is carried incomplete and Memo2 complete; the rest of the test relies on that.
    ASSERT_FALSE(data.complete("Memo1"));  // the carried chart templates hold telling rows only
    ASSERT_TRUE(data.complete("Memo2"));
    // A tenant whose templates hold more than the carried rows: the product's full set.
    ASSERT_TRUE(pass()) << failure;
    // A template's rows as "KONTONR:BEZEICHG", ordered, to compare before and after.
    auto rowsOf = [this](const std::string& t) {
        return column("SELECT CAST(KONTONR AS varchar) + ':' + ISNULL(BEZEICHG, '') AS v FROM " +
                      t + " ORDER BY KONTONR");
    };
    std::vector<std::vector<std::string>> full;
    for (const char* t : kChartTemplates) {
        // An extra row 4711 in each chart template stands for a tenant that holds the product's
        // full set.
        exec(std::string("INSERT INTO ") + t +
             " (BUCHJAHR, KONTONR, BEZEICHG) VALUES (2010, 4711, 'Konto des vollen Satzes')");
        full.push_back(rowsOf(t));
    }

    // Partial data not allowed: no chart template is dropped or refilled, the set is
    // reported, and the complete tax-key templates are still rebuilt.
    context.allowPartialReferenceData = false;
    // Clearing the reported sets lets this pass report Memo1 again, as a new run would.
    context.reportedIncomplete.clear();
    ui.notes.clear();
    // Emptying one tax-key template shows that Memo2 is still applied while Memo1 is held back.
    exec("DELETE FROM F5DatSonstiger");
    ASSERT_TRUE(pass()) << failure;
    for (std::size_t i = 0; i < std::size(kChartTemplates); ++i)
        EXPECT_EQ(rowsOf(kChartTemplates[i]), full[i]) << kChartTemplates[i];
    // With partial data not allowed, no statement names any chart template.
    for (const std::string& sql : executed())
        for (const char* t : kChartTemplates) EXPECT_EQ(sql.find(t), std::string::npos) << sql;
    ASSERT_EQ(ui.notes.size(), 1u);
    EXPECT_NE(ui.notes[0].find("Memo1"), std::string::npos) << ui.notes[0];
    // The emptied tax-key template is back to its 10 rows.
    EXPECT_EQ(count("F5DatSonstiger"), 10);
    EXPECT_TRUE(ui.dialogs.empty());

    // Partial data allowed: the script replaces every chart template with its rows.
    context.allowPartialReferenceData = true;
    ui.notes.clear();
    // Allowed again, the script replaces each chart template, so row 4711 disappears and only the
    // script's rows remain.
    ASSERT_TRUE(pass()) << failure;
    const std::string_view memo1 = data.script("Memo1");
    for (const char* t : kChartTemplates) {
        EXPECT_EQ(count(t), scriptRows(memo1, t)) << t;
        EXPECT_EQ(count(std::string(t) + " WHERE KONTONR=4711"), 0) << t;
    }
    EXPECT_TRUE(ui.notes.empty());
}

// --- failure policies ------------------------------------------------------------------

TEST_F(BaseStretches, EachStatementFailsUnderItsOwnPolicy) {
    // A statement made to fail, the statement that follows it, and whether the pass goes on and
    // which dialog appears.
    struct Case {
        const char* name;
        const char* failing;  // a text of the failing statement
        const char* next;     // the statement right after it
        bool runGoesOn;
        const char* dialog;  // caption shown, or "" for none
    };
    // Warning cases show a dialog and go on; an ignored failure goes on silently; unguarded
    // failures end the pass without a dialog.
    const Case cases[] = {
        {"warning dialog", "UPDATE F5Kasses SET KB='B'",
         "UPDATE F5bew4s SET Stapel='Bankbuch' WHERE Stapel='Kassenbuch'\r\n", true, "Warnung"},
        {"index under the warning dialog", "CREATE NONCLUSTERED INDEX iLfdNr",
         "CREATE NONCLUSTERED INDEX iParent ON F5BEW4 (Parent)", true, "Warnung"},
        {"ignored", "ALTER COLUMN Firma4",
         "ALTER TABLE dbo.Adresse ALTER COLUMN Telefon3 varchar(240) Null", true, ""},
        {"unguarded", "SET [Text]='Beitrag'",
         "UPDATE F5BuText SET [Text]='Spende' WHERE [Text]='SPENDE'", false, ""},
        {"unguarded widening", "dbo.Pass ALTER COLUMN Rechn_Ver",
         "ALTER TABLE dbo.Pass ALTER COLUMN Liste_Verz varchar(240) Null", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a database of its own.
        faults->clear();
        // Databases Norvan100 to Norvan104, one per case, so an ended pass leaves nothing behind
        // for the next case.
        const std::string db = std::string("Norvan") + std::to_string(100 + (&c - cases));
        server.runScript("CREATE DATABASE " + db);
        server.runScript("USE " + db + "\nGO\n" + baseSchema());
        // The rule fires once, on the first statement containing the case's text.
        faults->add(c.failing, 1, "Meldung des Servers");
        ui.dialogs.clear();
        const bool completed = passOn(db);
        EXPECT_EQ(completed, c.runGoesOn);
        // Only a pass that ended carries the server's message in `failure`.
        if (!c.runGoesOn) {
            EXPECT_EQ(failure, "Meldung des Servers");
        }
        // The next statement is sent exactly when the pass went on past the failure.
        EXPECT_EQ(wasSent(c.next), c.runGoesOn);
        if (*c.dialog) {
            ASSERT_EQ(ui.dialogs.size(), 1u);
            EXPECT_EQ(ui.dialogs[0].caption, c.dialog);
            // The dialog shows the server's message unchanged.
            EXPECT_EQ(ui.dialogs[0].message, "Meldung des Servers");
        } else {
            EXPECT_TRUE(ui.dialogs.empty());
        }
    }
}

TEST_F(BaseStretches, ADatabaseWithoutFutureAddressesEndsTheRunAtTheirWidening) {
    // Without AdresseZukunft, the unguarded widening of its Telefon3 fails and ends the pass.
    exec("DROP TABLE AdresseZukunft");
    ASSERT_FALSE(pass());
    EXPECT_NE(failure.find("AdresseZukunft"), std::string::npos) << failure;
    const auto all = executed();
    ASSERT_FALSE(all.empty());
    // The failed widening is the last statement recorded; nothing after it was sent.
    EXPECT_EQ(all.back(), "ALTER TABLE dbo.AdresseZukunft ALTER COLUMN Telefon3 varchar(240) Null");
    EXPECT_TRUE(ui.dialogs.empty());
    // The busy state is ended even though the pass ended with an exception.
    EXPECT_EQ(ui.busyDepth, 0);
}

// --- area codes --------------------------------------------------------------------------

TEST_F(BaseStretches, AreaCodeIsMergedAndClearedTogether) {
    // Cases: both parts present; both NULL; only an area code; only a number that already holds
    // its area code.
    exec("INSERT INTO Adresse (AdrNr, Vorwahl, Telefon1) VALUES (1, '03471', '555201')");
    exec("INSERT INTO Adresse (AdrNr, Vorwahl, Telefon1) VALUES (2, NULL, NULL)");
    exec("INSERT INTO Adresse (AdrNr, Vorwahl, Telefon1) VALUES (3, '034712', NULL)");
    exec("INSERT INTO Adresse (AdrNr, Vorwahl, Telefon1) VALUES (4, NULL, '03471 555204')");
    // Area code and number together one wider than Telefon1 (40).
    exec(
        "INSERT INTO Adresse (AdrNr, Vorwahl, Telefon1) VALUES (5, '0347112345', "
        "'5552050000555205000055520500001')");

    // The statement fails once, and the pass ends there: nothing is cleared unmerged.
    faults->add("Vorwahl=NULL", 1, "Lock request time out period exceeded.");
    ASSERT_FALSE(pass());
    EXPECT_EQ(column("SELECT ISNULL(Vorwahl,'-') + '|' + ISNULL(Telefon1,'-') AS v FROM Adresse "
                     "ORDER BY AdrNr"),
              (std::vector<std::string>{"03471|555201", "-|-", "034712|-", "-|03471 555204",
                                        "0347112345|5552050000555205000055520500001"}));

    // The next passes merge each area code exactly once; the over-long row keeps both
    // parts and is reported.
    const std::vector<std::string> merged = {"-|03471555201", "-|", "-|034712", "-|03471 555204",
                                             "0347112345|5552050000555205000055520500001"};
    // A second run shows no area code is prepended twice, and the over-long row is reported again
    // on each pass.
    for (int run = 0; run < 2; ++run) {
        ui.notes.clear();
        ASSERT_TRUE(pass()) << failure;
        EXPECT_EQ(column("SELECT ISNULL(Vorwahl,'-') + '|' + ISNULL(Telefon1,'-') AS v FROM "
                         "Adresse ORDER BY AdrNr"),
                  merged);
        ASSERT_EQ(ui.notes.size(), 1u);
        EXPECT_NE(ui.notes[0].find("Telefon1"), std::string::npos);
        // The note names row 5, shown by ": 5" in its text.
        EXPECT_NE(ui.notes[0].find(": 5"), std::string::npos) << ui.notes[0];
        EXPECT_TRUE(ui.dialogs.empty());
    }
}

TEST_F(BaseStretches, AreaCodeMergeReadsTheDeclaredWidthOfTelefon1) {
    // 40 digits plus the area code "0" makes 41 characters.
    const std::string longNumber(40, '5');  // with its area code one wider than 40
    struct Case {
        const char* declaration;
        bool merged;
    };
    // The merge uses the declared width: varchar(max) and varchar(60) take 41 characters, while
    // nvarchar(40) does not, so that row stays unmerged and is reported.
    const Case cases[] = {{"varchar(max)", true}, {"nvarchar(40)", false}, {"varchar(60)", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declaration);
        // Each case starts from an empty Adresse before the column is redeclared.
        exec("DELETE FROM Adresse");
        exec(std::string("ALTER TABLE Adresse ALTER COLUMN Telefon1 ") + c.declaration + " NULL");
        exec("INSERT INTO Adresse (AdrNr, Vorwahl, Telefon1) VALUES (1, '03471', '555201')");
        exec("INSERT INTO Adresse (AdrNr, Vorwahl, Telefon1) VALUES (2, '0', '" + longNumber +
             "')");
        ui.notes.clear();
        ASSERT_TRUE(pass()) << failure;
        EXPECT_EQ(column("SELECT ISNULL(Vorwahl,'-') + '|' + ISNULL(Telefon1,'-') AS v FROM "
                         "Adresse ORDER BY AdrNr"),
                  (std::vector<std::string>{"-|03471555201",
                                            c.merged ? "-|0" + longNumber : "0|" + longNumber}));
        EXPECT_EQ(ui.notes.size(), c.merged ? 0u : 1u);
    }
}

// --- the demo server ------------------------------------------------------------------

/// The demo server as the program loads it: databases, base schema, rows.
class DemoServer : public BaseStretches {
  protected:
    // Left empty so the fixture's tenant is not created; loadDemo builds the demo databases
    // instead.
    void SetUp() override {}
};

TEST_F(DemoServer, DemoDatabasesPassTwiceWithoutAFailure) {
    sim::loadDemo(server, sim::readDemoScripts(std::string(NORVAN_SOURCE_DIR) + "/data/sim"));

    for (int run = 1; run <= 2; ++run) {
        // Two runs over the three demo databases, in the order the update would take them.
        for (const std::string db : {"Norvan", "Norvan001", "Norvan002"}) {
            SCOPED_TRACE(db + ", pass " + std::to_string(run));
            ASSERT_TRUE(passOn(db)) << failure;
            EXPECT_TRUE(ui.dialogs.empty()) << ui.dialogs.front().message;
            EXPECT_TRUE(ui.notes.empty()) << ui.notes.front();
            const auto& t = server.transcript();
            // Any failed statement must belong to the second run and be one of the two key
            // additions on d_str and d_orte, which already exist by then.
            for (std::size_t i = passStart; i < t.size(); ++i) {
                // Only the primary keys of streets and places fail, once they exist.
                if (t[i].ok) continue;
                EXPECT_EQ(run, 2) << t[i].sql << ": " << t[i].error;
                EXPECT_TRUE(startsWith(t[i].sql, "ALTER TABLE d_str ADD CONSTRAINT") ||
                            startsWith(t[i].sql, "ALTER TABLE d_orte ADD CONSTRAINT"))
                    << t[i].sql;
            }
        }
    }
    // The demo data leaves two rows with tax key 19 in Norvan002 and no four-digit key in
    // Norvan001 after the re-key.
    EXPECT_EQ(server.query("Norvan002", "SELECT COUNT(*) AS n FROM F5Dat WHERE STEUERSCHL=19")
                  .text(0, "n"),
              "2");
    EXPECT_EQ(server.query("Norvan001", "SELECT COUNT(*) AS n FROM F5Dat WHERE STEUERSCHL>999")
                  .text(0, "n"),
              "0");
}

}  // namespace
}  // namespace norvan::migrations
