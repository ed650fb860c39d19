#include <gtest/gtest.h>

#include "Fakes.h"
#include "schema/Toolkit.h"
#include "ui/Ui.h"

namespace norvan::schema {
namespace {

using testing::FakeConnection;
using testing::FaultyFake;
using testing::RecordingUi;
using testing::rows;

const char* const kCacheQuery =
    "SELECT Table_Catalog, Table_Schema, Table_Name, Column_Name FROM "
    "Information_Schema.Columns WHERE 1=1\r\n AND Table_Schema='dbo'\r\n";

/// Puts the just-added flag into a known state through the toolkit itself, so that a
/// test can tell whether an operation set, cleared or kept it.
void presetJustAdded(Toolkit& toolkit, FakeConnection& connection, bool value) {
    if (value) {
        toolkit.AddField("Preset", "Flag", "int", "", "NULL");  // not in the cache: added
    } else {
        toolkit.DropConstraint("Preset", "NoSuchConstraint");  // nothing found: cleared
    }
    connection.sent.clear();
    ASSERT_EQ(toolkit.justAdded(), value);
}

class ToolkitTest : public ::testing::Test {
  protected:
    ToolkitTest() { tk.setDatabaseName("Norvan001"); }

    /// Loads a cache of the given table/column pairs of Norvan001.
    void loadCache(std::vector<std::pair<std::string, std::string>> columns) {
        std::vector<std::vector<db::Value>> values;
        for (auto& [t, c] : columns) values.push_back({"Norvan001", "dbo", t, c});
        db.answer("Information_Schema.Columns WHERE 1=1",
                  rows({"Table_Catalog", "Table_Schema", "Table_Name", "Column_Name"}, values));
        tk.loadColumnCache();
        db.sent.clear();
    }

    FaultyFake line;
    FakeConnection& db = line.fake;
    db::FaultRules& faults = *line.faults;
    RecordingUi ui;
    Toolkit tk{line.connection, ui};
};

TEST_F(ToolkitTest, CacheIsLoadedWithOneQueryAndUpperCasedKeys) {
    db.answer(
        "Information_Schema.Columns",
        rows({"Table_Catalog", "Table_Schema", "Table_Name", "Column_Name"},
             {{"Norvan001", "dbo", "Adresse", "IBAN1"}, {"Norvan001", "dbo", "inter", "Nr"}}));
    tk.loadColumnCache();
    ASSERT_EQ(db.all(), std::vector<std::string>{kCacheQuery});
    EXPECT_TRUE(tk.columnCache().contains("NORVAN001-DBO-ADRESSE-IBAN1"));
    EXPECT_TRUE(tk.columnCache().contains("NORVAN001-DBO-INTER-NR"));
    EXPECT_EQ(tk.columnCache().size(), 2u);
    EXPECT_TRUE(ui.dialogs.empty());
}

struct AddFieldCase {
    const char *table, *column, *type, *size, *nullability;
    const char* statement;  // nullptr: nothing is sent
};

TEST_F(ToolkitTest, AddFieldStatementsAndCacheLookups) {
    loadCache({{"Adresse", "IBAN1"}, {"Interes", "Eintritt"}, {"Inter", "Nr"}});
    const AddFieldCase cases[] = {
        {"Mandstam", "Mitgliederverwaltung", "char", "(1)", "Null",
         "ALTER TABLE dbo.Mandstam ADD Mitgliederverwaltung  char (1) Null"},
        {"Mandstam", "VereinUebUntgliedAbt", "smallint", "", "NULL",
         "ALTER TABLE dbo.Mandstam ADD VereinUebUntgliedAbt  smallint  NULL"},
        {"F6KOST", "Etat", "numeric", "(18,8)", "NULL",
         "ALTER TABLE dbo.F6KOST ADD Etat  numeric (18,8) NULL"},
        {"Adresse", "IBAN1", "varchar", "(40)", "NULL", nullptr},
        {"Interes", "Eintritt ", "datetime", "", "NULL", nullptr},  // trailing blank trimmed
        {"inter", "Nr", "Int", "", "NULL", nullptr},                // case of table ignored
        {"INTER", "nr", "Int", "", "NULL", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        db.sent.clear();
        presetJustAdded(tk, db, !c.statement);  // the opposite of what must come out
        tk.AddField(c.table, c.column, c.type, c.size, c.nullability);
        if (c.statement) {
            EXPECT_EQ(db.executed(), std::vector<std::string>{c.statement});
            EXPECT_TRUE(tk.justAdded());
        } else {
            EXPECT_TRUE(db.sent.empty());
            EXPECT_FALSE(tk.justAdded());
        }
        EXPECT_EQ(ui.busyDepth, 0);
    }
}

TEST_F(ToolkitTest, CacheIsNotRefreshedDuringThePass) {
    loadCache({{"PASSDB", "DSA"}});
    // Added once: the server now has it, the cache still does not.
    tk.AddField("PASSDB", "DOSB2", "bit", "", "NULL");
    EXPECT_TRUE(tk.justAdded());
    faults.add("ADD DOSB2", 0, "Column names in each table must be unique.");
    tk.AddField("PASSDB", "DOSB2", "bit", "", "NULL");
    EXPECT_EQ(faults.fired(), 1) << "the second call tries again";
    EXPECT_FALSE(tk.justAdded()) << "a failed addition is no addition: its gate stays shut";
    EXPECT_TRUE(ui.dialogs.empty());
    // Dropped by a statement: the cache still knows it.
    db.sent.clear();
    tk.AddField("PASSDB", "DSA", "bit", "", "NULL");
    EXPECT_TRUE(db.sent.empty());
    EXPECT_FALSE(tk.justAdded());
}

TEST_F(ToolkitTest, FailedCacheLoadOpensNoGateOnExistingColumns) {
    faults.add("Information_Schema.Columns WHERE 1=1", 0, "Timeout expired");
    faults.add("ALTER TABLE dbo.EINST ADD Kn5a", 0, "Column names in each table must be unique.");
    tk.loadColumnCache();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].kind, ui::DialogKind::Error);
    EXPECT_EQ(ui.dialogs[0].caption, "Fehler");
    EXPECT_EQ(ui.dialogs[0].message, "Timeout expired");
    presetJustAdded(tk, db, true);
    tk.AddField("EINST", "Kn5a", "bit", "", "NULL");
    EXPECT_FALSE(tk.justAdded());
    EXPECT_EQ(ui.dialogs.size(), 1u) << "the failed addition stays silent";
}

TEST_F(ToolkitTest, AddFieldOFIgnoresEverything) {
    loadCache({});
    faults.add("ALTER TABLE", 0, "boom");
    tk.AddFieldOF("Mandstam", "X", "int", "", "NULL");
    EXPECT_FALSE(tk.justAdded());
    EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(ToolkitTest, AlterStringFieldAsksTheServerAndChangesOnlyAnotherLength) {
    const std::string query =
        "SELECT * FROM [Norvan001].Information_Schema.Columns WHERE Table_Catalog='Norvan001' "
        "AND Table_Schema='dbo' AND Table_Name='Adresse' AND Column_Name='Strasse'";
    struct Case {
        std::vector<std::vector<db::Value>> length;
        bool popuniBefore;
        std::vector<std::string> executed;
        bool popuniAfter;
    };
    const std::string alter =
        "ALTER TABLE [Norvan001].dbo.Adresse ALTER COLUMN Strasse  Varchar (50) Null";
    const Case cases[] = {
        {{{"50"}}, true, {}, true},  // already 50: nothing, flag kept
        {{{"50"}}, false, {}, false},
        {{}, true, {}, false},             // no such column: flag cleared
        {{{"-1"}}, true, {}, false},       // unlimited (max): never narrowed, flag cleared
        {{{"40"}}, false, {alter}, true},  // wider
        {{{"60"}}, false, {alter}, true},  // narrower too
        {{{std::nullopt}}, false, {alter}, true},
    };
    for (const auto& c : cases) {
        FakeConnection fresh;
        Toolkit t(fresh, ui);
        t.setDatabaseName("Norvan001");
        fresh.answer("Information_Schema.Columns", rows({"CHARACTER_MAXIMUM_LENGTH"}, c.length));
        presetJustAdded(t, fresh, c.popuniBefore);
        t.AlterStringField("Adresse", "Strasse", "Varchar", "(40)", "Null", "50");
        ASSERT_FALSE(fresh.sent.empty());
        EXPECT_EQ(fresh.sent[0].sql, query);
        EXPECT_EQ(fresh.executed(), c.executed);
        EXPECT_EQ(t.justAdded(), c.popuniAfter);
    }
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ToolkitTest, NamesFromTheServerCannotChangeAStatement) {
    struct Case {
        const char* database;
        const char* from;
        const char* literal;
    };
    const Case cases[] = {
        {"Norvan-1", "[Norvan-1]", "'Norvan-1'"},
        {"Norvan O'Hara", "[Norvan O'Hara]", "'Norvan O''Hara'"},
        {"Norvan]x", "[Norvan]]x]", "'Norvan]x'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        FakeConnection fresh;
        Toolkit t(fresh, ui);
        t.setDatabaseName("Norvan001");
        fresh.answer("Information_Schema.Columns", rows({"CHARACTER_MAXIMUM_LENGTH"}, {{"40"}}));
        t.AlterStringField("RgTmp", "Text", "varchar", "(40)", "NULL", "200", c.database);
        ASSERT_EQ(fresh.sent.size(), 2u);
        EXPECT_EQ(fresh.sent[0].sql,
                  std::string("SELECT * FROM ") + c.from +
                      ".Information_Schema.Columns WHERE Table_Catalog=" + c.literal +
                      " AND Table_Schema='dbo' AND "
                      "Table_Name='RgTmp' AND Column_Name='Text'");
        EXPECT_EQ(fresh.sent[1].sql, std::string("ALTER TABLE ") + c.from +
                                         ".dbo.RgTmp ALTER COLUMN Text  varchar (200) NULL");
    }
    // The key name that DropPrimaryKey reads back, and the table name in its literal.
    db.answer("is_primary_key", rows({"IndexName"}, {{"PK_a]; DROP TABLE Adresse --"}}));
    tk.DropPrimaryKey("O'Brien");
    ASSERT_EQ(db.sent.size(), 2u);
    EXPECT_NE(db.sent[0].sql.find("OBJECT_NAME(ic.OBJECT_ID)='O''Brien'\r\n"), std::string::npos);
    EXPECT_EQ(db.sent[1].sql,
              "ALTER TABLE dbo.O'Brien\r\n DROP CONSTRAINT [PK_a]]; DROP TABLE Adresse --]\r\n");
}

TEST_F(ToolkitTest, AlterStringFieldFailures) {
    db.answer("Information_Schema.Columns", rows({"CHARACTER_MAXIMUM_LENGTH"}, {{"30"}}));
    faults.add("ALTER COLUMN", 0, "String or binary data would be truncated.");
    tk.AlterStringField("Adresse", "Ort", "varchar", "(30)", "NULL", "20");
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].kind, ui::DialogKind::Warning);
    EXPECT_EQ(ui.dialogs[0].caption, "Warnung");
    EXPECT_EQ(ui.dialogs[0].message, "String or binary data would be truncated.");
    EXPECT_TRUE(tk.justAdded());

    FaultyFake broken;
    Toolkit t(broken.connection, ui);
    broken.faults->add("Information_Schema", 0, "Database 'x' does not exist.");
    EXPECT_THROW(t.AlterStringField("A", "B", "varchar", "", "NULL", "5", "x"), db::Error);
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ToolkitTest, AddIndexStatements) {
    struct Case {
        const char *f1, *f2, *f3, *f4;
        const char* statement;
    };
    const Case cases[] = {
        {"AdrNr", "", "", "", "CREATE NONCLUSTERED INDEX IX_T ON F5Bew4s (AdrNr)"},
        {"A", "B", "", "D", "CREATE NONCLUSTERED INDEX IX_T ON F5Bew4s (A, B, D)"},
        {"A", "B", "C", "D", "CREATE NONCLUSTERED INDEX IX_T ON F5Bew4s (A, B, C, D)"},
        {"", "B", "", "", "CREATE NONCLUSTERED INDEX IX_T ON F5Bew4s (, B)"},
    };
    for (const auto& c : cases) {
        db.sent.clear();
        presetJustAdded(tk, db, true);
        tk.AddIndex("F5Bew4s", "IX_T", c.f1, c.f2, c.f3, c.f4);
        ASSERT_EQ(db.sent.size(), 2u);
        EXPECT_EQ(db.sent[0].sql, "SELECT * FROM SysIndexes WHERE Name='IX_T'");
        EXPECT_EQ(db.sent[1].sql, c.statement);
        EXPECT_TRUE(tk.justAdded()) << "AddIndex leaves the flag alone";
    }
    db.sent.clear();
    db.answer("SysIndexes", rows({"name"}, {{"IX_T"}}));  // on any table
    presetJustAdded(tk, db, false);
    tk.AddIndex("Other", "IX_T", "A");
    EXPECT_EQ(db.sent.size(), 1u);
    EXPECT_FALSE(tk.justAdded());
}

TEST_F(ToolkitTest, AddIndexFailureWarnsAndGoesOn) {
    faults.add("CREATE NONCLUSTERED", 0, "Invalid column name 'X'.");
    tk.AddIndex("T", "IX", "X");
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].caption, "Warnung");
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ToolkitTest, DropConstraintAndPrimaryKey) {
    presetJustAdded(tk, db, true);
    tk.DropConstraint("Adresse", "DF_Adresse_X");
    EXPECT_EQ(db.all(),
              std::vector<std::string>{"SELECT * FROM sysobjects WHERE NAME='DF_Adresse_X'"});
    EXPECT_FALSE(tk.justAdded());

    db.sent.clear();
    db.answer("sysobjects", rows({"name"}, {{"DF_Adresse_X"}}));
    faults.add("ALTER TABLE dbo.Adresse\r\n DROP CONSTRAINT DF_Adresse_X\r\n", 0,
               "'DF_Adresse_X' is not a constraint.");
    tk.DropConstraint("Adresse", "DF_Adresse_X");
    EXPECT_EQ(faults.fired(), 1) << "the drop was sent";
    EXPECT_TRUE(tk.justAdded()) << "set, also after a failed drop";
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].message, "'DF_Adresse_X' is not a constraint.");

    db.sent.clear();
    tk.DropPrimaryKey("d_blz");
    ASSERT_EQ(db.all().size(), 1u);
    EXPECT_EQ(db.all()[0],
              " SELECT  distinct i.name AS IndexName\r\n"
              " FROM    sys.indexes AS i INNER JOIN\r\n"
              " sys.index_columns AS ic ON  i.OBJECT_ID = ic.OBJECT_ID\r\n"
              " AND i.index_id = ic.index_id\r\n"
              " WHERE   i.is_primary_key = 1\r\n"
              " and OBJECT_NAME(ic.OBJECT_ID)='d_blz'\r\n");
    EXPECT_FALSE(tk.justAdded());

    db.sent.clear();
    db.answer("is_primary_key", rows({"IndexName"}, {{"PK_d_blz"}}));
    tk.DropPrimaryKey("d_blz");
    EXPECT_EQ(db.executed(),
              std::vector<std::string>{"ALTER TABLE dbo.d_blz\r\n DROP CONSTRAINT [PK_d_blz]\r\n"});
    EXPECT_TRUE(tk.justAdded());
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ToolkitTest, ExistenceQueriesAreUnguarded) {
    faults.add("SELECT", 0, "Connection broken");
    EXPECT_THROW(tk.AddIndex("T", "IX", "A"), db::Error);
    EXPECT_THROW(tk.DropConstraint("T", "C"), db::Error);
    EXPECT_THROW(tk.DropPrimaryKey("T"), db::Error);
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(ui.busyDepth, 0) << "the cursor comes back also when a failure leaves";
}

TEST_F(ToolkitTest, SQLExecSplitsAtGoLines) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> batches;
    };
    const Case cases[] = {
        {"ends with GO", "A\r\nB\r\nGO\r\n", {"A\nB\n"}},
        {"text after the last GO is never sent", "A\r\nGO\r\nB\r\nC", {"A\n"}},
        {"no GO at all", "A\r\nB\r\n", {}},
        {"go in any case, blanks around", "A\n  go  \nB\rGo\r\n", {"A\n", "B\n"}},
        {"GO with more on its line is a line",
         "A\r\nGO -- next\r\nGO 2\r\nGO",
         {"A\nGO -- next\nGO 2\n"}},
        {"blank lines kept, lines untrimmed", "  A \r\n\r\nB\r\nGO", {"  A \n\nB\n"}},
        {"GO right after GO sends an empty batch", "A\nGO\nGO\n", {"A\n", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.sent.clear();
        tk.SQLExec(c.script);
        EXPECT_EQ(db.executed(), c.batches);
    }
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ToolkitTest, SQLExecReportsAFailingBatchAndStartsTheNextOneEmpty) {
    faults.add("DROP TABLE x\n", 0, "Cannot drop the table 'x'");
    tk.SQLExec("DROP TABLE x\r\nGO\r\nCREATE TABLE y (a int)\r\nGO\r\n");
    EXPECT_EQ(faults.fired(), 1);
    EXPECT_EQ(db.executed(), std::vector<std::string>{"CREATE TABLE y (a int)\n"});
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].kind, ui::DialogKind::Plain);
    EXPECT_EQ(ui.dialogs[0].caption, ui::kApplicationTitle);
    EXPECT_EQ(ui.dialogs[0].message, "Cannot drop the table 'x'");
}

TEST_F(ToolkitTest, ControlTableHelpers) {
    tk.pLSBEinfuegen("BLSV", "Bayerischer Landessportverband");
    tk.pRechtEinfuegen(57, "Sepa Mandate", "SEPA");
    tk.pRechtEinfuegen(11, "Bank", "Bank", true);
    EXPECT_EQ(db.executed(),
              (std::vector<std::string>{
                  "INSERT INTO tblLSB (Kennung, Bezeichnung)\r\nVALUES\r\n"
                  "('BLSV', 'Bayerischer Landessportverband')\r\n",
                  "INSERT INTO tblRechte (BENUTZER, RB, Bezeichnung, Kurzname, Ind)\r\n"
                  " SELECT BENUTZER, 57, 'Sepa Mandate', 'SEPA', 'J' FROM PASS WHERE "
                  "LEN(BENUTZER)<=12\r\n",
                  "INSERT INTO tblRechte (BENUTZER, RB, Bezeichnung, Kurzname, Ind)\r\n"
                  " SELECT BENUTZER, 11, 'Bank', 'Bank', 'J' FROM PASS WHERE LEN(BENUTZER)<=12\r\n"
                  " AND NOT EXISTS (SELECT * FROM tblRechte R WHERE R.BENUTZER=PASS.BENUTZER AND "
                  "R.RB=11 AND R.Kurzname='Bank')\r\n"}));
    faults.add("INSERT", 0, "Invalid object name");
    tk.pLSBEinfuegen("A", "B");
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0].caption, "Warnung");
    EXPECT_THROW(tk.pRechtEinfuegen(1, "a", "b"), db::Error);
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST(PolicyTest, EachPolicyShowsOrSwallowsOrPassesOn) {
    struct Case {
        OnFailure policy;
        bool dialog;
        ui::DialogKind kind;
        std::string caption;
    };
    const Case cases[] = {
        {OnFailure::Warning, true, ui::DialogKind::Warning, "Warnung"},
        {OnFailure::Error, true, ui::DialogKind::Error, "Fehler"},
        {OnFailure::MessageBox, true, ui::DialogKind::Plain, ui::kApplicationTitle},
        {OnFailure::Ignore, false, {}, ""},
    };
    for (const auto& c : cases) {
        RecordingUi ui;
        int after = 0;
        EXPECT_FALSE(guarded(ui, c.policy, [] { throw db::Error("Msg 208"); }));
        ++after;
        EXPECT_EQ(after, 1);
        ASSERT_EQ(ui.dialogs.size(), c.dialog ? 1u : 0u);
        if (c.dialog) {
            EXPECT_EQ(ui.dialogs[0].kind, c.kind);
            EXPECT_EQ(ui.dialogs[0].caption, c.caption);
            EXPECT_EQ(ui.dialogs[0].message, "Msg 208");
        }
        EXPECT_TRUE(guarded(ui, c.policy, [] {}));
    }
    RecordingUi ui;
    EXPECT_THROW(guarded(ui, OnFailure::Unguarded, [] { throw db::Error("x"); }), db::Error);
    EXPECT_TRUE(ui.dialogs.empty());
}

}  // namespace
}  // namespace norvan::schema
